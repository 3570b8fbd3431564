// The account manager of the login screen: one tap logs in with a stored account. The
// automatic login itself is stepped by the login screens (ModController::autoLoginStep).
#include <algorithm>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "core/account_list.h"
#include "ui/canvas.h"
#include "ui/screens/login_screen.h"

namespace game::behaviours {
namespace {

// Gives the login screen only while it is the one being shown. Null covers a canvas that does not
// exist yet, no current screen, and any other screen.
LoginScreen* currentLoginScreen() {
  Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas || !canvas->currentScreen || canvas->currentScreen != canvas->loginScreen.get())
    return nullptr;
  return dynamic_cast<LoginScreen*>(canvas->currentScreen);
}

// The account becomes the tab's stored login, the password sealed by the store.
void loginWithAccount(const ActionParam& param) {
  const auto* account = std::any_cast<Account>(&param);
  if (!account) return;
  // The account is stored whichever screen is current, and before the fields are refilled and
  // login() is called. Away from the login screen the tap only changes the stored login and closes
  // the manager.
  LoginScreen::storeAccount(account->userName, account->password);
  if (LoginScreen* screen = currentLoginScreen()) {
    screen->refillFields();
    screen->login();
  }
  ModController::state().accountManagerOpen = false;
}

void deleteAccount(const ActionParam& param) {
  const auto* account = std::any_cast<Account>(&param);
  if (!account) return;
  ModController::State& s = ModController::state();
  const auto found = std::find(s.accounts.begin(), s.accounts.end(), *account);
  if (found == s.accounts.end()) return;
  // The position is taken before the erase, which invalidates found. The two button lists run
  // parallel to accounts: deleting the third of five accounts removes entry 2 from all three
  // lists.
  const auto index = found - s.accounts.begin();
  s.accounts.erase(found);
  // A button list may be shorter than accounts. With two buttons, index 2 fails the check and the
  // list stays as it is; erasing past its end would be undefined behaviour.
  if (index < static_cast<std::ptrdiff_t>(s.accountButtons.size()))
    s.accountButtons.erase(s.accountButtons.begin() + index);
  if (index < static_cast<std::ptrdiff_t>(s.accountDeleteButtons.size()))
    s.accountDeleteButtons.erase(s.accountDeleteButtons.begin() + index);
  AccountList::instance().removeAccount(*account);
}

class AutomaticLogin final : public AutomationBehaviour {
 public:
  // True means that the action is known, not that it had an effect: a login or delete whose param
  // holds no Account still returns true.
  bool perform(int action, const ActionParam& param) override {
    switch (action) {
      case ModController::kOpenAccountManager:
        ModController::state().accountManagerOpen = true;
        return true;
      case ModController::kLoginWithAccount:
        loginWithAccount(param);
        return true;
      case ModController::kDeleteAccount:
        deleteAccount(param);
        return true;
      case ModController::kCloseAccountManager:
        ModController::state().accountManagerOpen = false;
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

AutomationBehaviour& automaticLogin() {
  static AutomaticLogin behaviour;
  return behaviour;
}

}  // namespace game::behaviours
