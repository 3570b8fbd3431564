// The automatic login and the account list of the hub.
#include <cstdint>
#include <string>

#include "automation/mod_controller.h"
#include "core/account_list.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "ui/canvas.h"
#include "ui/screen.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_list_state.h"

namespace game {
namespace {

void show(Screen* screen) {
  Canvas& canvas = Canvas::instance();
  if (screen && canvas.currentScreen != screen) screen->switchTo();
}

// The stored account goes into the login screen's fields; the record store keeps "pass" sealed.
void applyAccount(const Account& account) {
  LoginScreen::storeAccount(account.userName, account.password);
  if (auto* login = dynamic_cast<LoginScreen*>(Canvas::instance().loginScreen.get()))
    login->refillFields();
}

void pressLogin() {
  if (auto* login = dynamic_cast<LoginScreen*>(Canvas::instance().loginScreen.get()))
    login->login();
  else
    LoginScreen::startLogin();
}

}  // namespace

bool ModController::autoLoginStep() {
  State& s = state();
  if (!s.autoLoginState) return false;
  AutoLoginState& login = *s.autoLoginState;
  const int64_t now = PlatformServices::nowMillis();
  if (login.done) {
    // A login that never brought the game screen (the server took it and went quiet) is not
    // waited for forever: the screens run again and the sequence starts over.
    if (now - s.autoLoginDoneTime <= kAutoLoginTimeoutMillis) return true;
    login.done = false;
    login.lastAttempt = now;
    return false;
  }
  if (now - login.lastAttempt <= 1000) return false;
  Canvas& canvas = Canvas::instance();
  if (ServerListState::instance().connectionState == 2) {
    if (canvas.loginScreen && canvas.currentScreen == canvas.loginScreen.get()) {
      if (!login.credentialsApplied) {
        const Account account = findAccount(s.accounts, login.userName);
        if (!account.userName.empty()) {
          applyAccount(account);
          login.credentialsApplied = true;
        }
        login.lastAttempt = now;
      }
      pressLogin();
      login.done = true;
      s.autoLoginDoneTime = now;
      return true;
    }
    show(canvas.ensureLoginScreen());
  } else {
    show(canvas.ensureServerSelectScreen());
  }
  login.lastAttempt = now;
  return false;
}

void ModController::saveAccounts() {
  // The shared list follows this tab's: the other tab reads it back at its next login screen.
  AccountList::instance().replaceAccounts(state().accounts);
}

void ModController::rememberAccount(const std::string& userName, const std::string& password) {
  AccountList& list = AccountList::instance();
  list.rememberAccount(userName, password);
  state().accounts = list.accounts();
}

}  // namespace game
