#include "ui/game_ui_impl.h"

#include <optional>
#include <string>

#include "core/platform_services.h"
#include "core/record_store.h"
#include "net/session.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/screens/character_select_screen.h"
#include "ui/screens/create_character_screen.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/radar_screen.h"
#include "ui/screens/registration_form.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/screens/top_up_card_screen.h"
#include "world/world.h"

namespace game {
namespace {

LoginScreen* loginScreen(Canvas& c) { return dynamic_cast<LoginScreen*>(c.ensureLoginScreen()); }

bool loginScreenCurrent(const Canvas& c) {
  return c.loginScreen && c.currentScreen == c.loginScreen.get();
}

void switchToServerList(Canvas& c) {
  if (Screen* screen = c.ensureServerSelectScreen()) screen->switchTo();
}

}  // namespace

void CanvasGameUi::install() { World::instance().setGameUi(&Tab::current().get<CanvasGameUi>()); }

void CanvasGameUi::restartWaitCountdown(int seconds) {
  if (Canvas* c = Canvas::instanceOrNull()) c->waitSeconds = seconds;
}

void CanvasGameUi::endWaiting() {
  if (Canvas* c = Canvas::instanceOrNull()) c->waiting = false;
}

// A tab without a canvas has no dialog open.
void CanvasGameUi::closeDialog() {
  if (Canvas* c = Canvas::instanceOrNull()) c->closeDialog();
}

void CanvasGameUi::showServerText(const std::string& text) {
  Canvas& c = Canvas::instance();
  c.showMessage(text);
  c.hideNoticeBox();
  c.login.waitingForServer = false;
  c.waiting = false;
  if (c.currentScreen && loginScreenCurrent(c)) switchToServerList(c);
}

void CanvasGameUi::askRestartForData() {
  Canvas::instance().showMessageAction(Canvas::kDataRestartText, Canvas::kQuitGame, {});
}

void CanvasGameUi::askNewCharacterName(int32_t value) {
  Canvas& c = Canvas::instance();
  c.freezeScreen = false;
  c.closeDialog();
  c.askNewCharacterName(value);
}

void CanvasGameUi::loginAnswered() { ServerListState::instance().loginAnswered = true; }

void CanvasGameUi::characterList(net::DataReader& reader) {
  if (auto* screen = dynamic_cast<CharSelectScreen*>(Canvas::instance().characterSelectScreen.get()))
    screen->readList(reader);
}

void CanvasGameUi::loginRefused(const std::string& text) { Canvas::instance().showMessage(text); }

void CanvasGameUi::loginRestored() {
  Canvas& c = Canvas::instance();
  LoginScreen* login = loginScreen(c);
  if (login) login->guestMode = false;
  RecordStore::saveString(ServerListState::instance().guestRecord(), "");
  c.closeDialog();
  if (login) {
    login->refillFields();
    login->login();
    login->login();
  }
}

void CanvasGameUi::openCharacterCreation() {
  Canvas& c = Canvas::instance();
  c.waiting = false;
  c.login.proceed = false;
  c.closeDialog();
  CreateCharScreen::state().openedByServer = true;
  CreateCharScreen::instance().switchTo();
}

void CanvasGameUi::loginWithStoredAccount() {
  Canvas& c = Canvas::instance();
  if (LoginScreen* login = loginScreen(c)) login->guestMode = false;
  const std::optional<std::string> account = RecordStore::loadString(LoginScreen::kAccountRecord);
  const std::optional<std::string> password = RecordStore::loadString(LoginScreen::kPasswordRecord);
  Requests::instance().login(account.value_or(""), password.value_or(""), Canvas::gameVersion(), 0);
  c.login.proceed = true;
}

void CanvasGameUi::loginAsGuest(const std::string& name) {
  Canvas& c = Canvas::instance();
  if (LoginScreen* login = loginScreen(c)) login->guestMode = true;
  c.connectMain();
  RecordStore::saveString(ServerListState::instance().guestRecord(), name);
  c.sendClientInfoOfMain();
  Requests::instance().login(name, "", Canvas::gameVersion(), 1);
}

void CanvasGameUi::loginCountdown(int seconds) {
  LoginScreen::State& s = LoginScreen::state();
  s.reloginCountdown = seconds;
  s.countdownTime = PlatformServices::nowMillis();
  Canvas& c = Canvas::instance();
  c.login.countdown = seconds;
  c.closeDialog();
}

void CanvasGameUi::openRegistrationForm(int8_t flag) {
  Canvas& c = Canvas::instance();
  c.closeDialog();
  c.login.waitingForServer = false;
  c.waiting = false;
  RegisterScreen::showForm(flag);
}

void CanvasGameUi::switchToServer(int index) {
  Canvas& c = Canvas::instance();
  c.doResetToLoginScr(c.ensureServerSelectScreen());
  net::Session::instance().close();
  c.closeDialog();
  ServerListScreen::orderSwitch(index);
}

namespace {

LoginScreen* existingLoginScreen() {
  Canvas* c = Canvas::instanceOrNull();
  return c ? dynamic_cast<LoginScreen*>(c->loginScreen.get()) : nullptr;
}

}  // namespace

void CanvasGameUi::keepLoginFields() {
  if (LoginScreen* login = existingLoginScreen()) login->saveRemembered();
}

void CanvasGameUi::forgetUnusedAccount() {
  LoginScreen* login = existingLoginScreen();
  if (login && login->guestMode) {
    LoginScreen::storeAccount("", "");
  } else {
    RecordStore::saveString(ServerListState::instance().guestRecord(), "");
  }
}

void CanvasGameUi::openCardTopUp() { TopUpCardScreen::instance().switchTo(); }

void CanvasGameUi::showServerList() {
  Canvas& c = Canvas::instance();
  c.closeDialog();
  switchToServerList(c);
}

void CanvasGameUi::showServerListUnlessLogin(bool keepShown) {
  Canvas& c = Canvas::instance();
  // A list that already shows its play buttons keeps the player's focus and a key on its way,
  // which showing it again would drop.
  if (keepShown && c.serverSelectScreen && c.currentScreen == c.serverSelectScreen.get()) return;
  if (loginScreenCurrent(c)) return;
  switchToServerList(c);
}

bool CanvasGameUi::loadServerList(const std::string& text) {
  return ServerListScreen::parseServerList(text);
}

void CanvasGameUi::offerResourceDownload() { ServerListScreen::offerDownload(); }

void CanvasGameUi::setServerSwitch(bool allowed) { Canvas::instance().serverSwitch = allowed; }

void CanvasGameUi::characterBanner(const std::string& charKey, const std::string& banner) {
  Canvas::instance().setCharacterBanner(charKey, banner);
}

void CanvasGameUi::addExtraText(const std::string& text) { Canvas::instance().addExtraText(text); }

void CanvasGameUi::clearRadarCards() { RadarScreen::clearCards(); }

}  // namespace game
