// The road from the login to the character list: the server's answers around logging in and
// the switches it sets for the session. Controller2 reads its commands of this family first.
#include <cstdint>
#include <optional>
#include <string>

#include "core/debug_log.h"
#include "core/image/image_cache.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "incoming/dispatch_failure.h"
#include "incoming/handler_families.h"
#include "net/session.h"
#include "protocol/requests.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/screens/character_select_screen.h"
#include "ui/screens/create_character_screen.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/registration_form.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"
#include "world/game_sound.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/map/weather_layer.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

LoginScreen* loginScreen(Canvas& c) { return dynamic_cast<LoginScreen*>(c.ensureLoginScreen()); }

// 0: the account's characters; shown once the whole list was read.
void characterList(World&, net::Message& m) {
  Canvas& c = Canvas::instance();
  ServerListState::instance().loginAnswered = true;
  if (auto* screen = dynamic_cast<CharSelectScreen*>(c.characterSelectScreen.get()))
    screen->readList(m.reader());
}

// 1: true when the guest account became the player's own: the guest is forgotten and the
// stored account logs in again.
void loginResult(World&, net::Message& m) {
  Canvas& c = Canvas::instance();
  ServerListState& list = ServerListState::instance();
  list.loginAnswered = true;
  const bool restored = m.reader().readBoolean();
  DebugLog::logInfo(restored ? "login answer: restored" : "login answer: not restored");
  if (!restored) {
    c.showMessage(m.reader().readUTF());
    return;
  }
  LoginScreen* login = loginScreen(c);
  if (login) login->guestMode = false;
  RecordStore::saveString(list.guestRecord(), "");
  c.closeDialog();
  if (login) {
    login->refillFields();
    login->login();
  }
}

// 2: the account has no character yet.
void createCharacter(World&, net::Message&) {
  Canvas& c = Canvas::instance();
  ServerListState::instance().loginAnswered = true;
  c.waiting = false;
  c.login.proceed = false;
  if (!GameData::state().worldDataLoaded) GameData::loadPartTable();
  c.closeDialog();
  CreateCharScreen::state().openedByServer = true;
  CreateCharScreen::instance().switchTo();
}

// 24: small client settings; a short or unknown one changes what it read and stops.
void clientExtras(World& world, net::Message& m) {
  try {
    net::DataReader& r = m.reader();
    switch (r.readByte()) {
      case 0:
        Char::player().decorationId = r.readShort();
        world.events().settingsListStale();
        break;
      case 2: {
        const int32_t charId = r.readInt();
        const int seconds = r.readByte();
        const int bannerId = r.readShort();
        // Asked of the server while missing.
        (void)ImageCache::get("banner_" + std::to_string(bannerId));
        Canvas::instance().setCharacterBanner(
            std::to_string(charId), std::to_string(bannerId) + "," + std::to_string(seconds));
        break;
      }
      case 3:
        WeatherLayer::setSparkleExtraId(r.readShort());
        break;
      case 4:
        Canvas::instance().addExtraText(r.readUTF());
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
  }
}

// 69: whether the game menu offers "Xóa tài khoản".
void accountDeleteOption(World&, net::Message& m) {
  GameSound::instance().deleteAccountOption = m.reader().readByte() != 0;
}

// Controller2 -102: its first byte; 1 logs in again with the stored account. The rest of the
// payload is the resource download of the first stage.
void loginAgainWithStoredAccount(World&, net::Message& m) {
  if (m.reader().readByte() != 1) return;
  Canvas& c = Canvas::instance();
  if (LoginScreen* login = loginScreen(c)) login->guestMode = false;
  const std::optional<std::string> account = RecordStore::loadString(LoginScreen::kAccountRecord);
  const std::optional<std::string> password = RecordStore::loadString(LoginScreen::kPasswordRecord);
  Requests::instance().login(account.value_or(""), password.value_or(""), Canvas::gameVersion(), 0);
  c.login.proceed = true;
}

// Controller2 -101: the server made a guest account for this server; it logs in with it.
void guestAccount(World&, net::Message& m) {
  Canvas& c = Canvas::instance();
  if (LoginScreen* login = loginScreen(c)) login->guestMode = true;
  c.connectMain();
  const std::string name = m.reader().readUTF();
  RecordStore::saveString(ServerListState::instance().guestRecord(), name);
  c.sendClientInfoOfMain();
  Requests::instance().login(name, "", Canvas::gameVersion(), 1);
}

// Controller2 122: the login screen logs in again after that many seconds.
void loginWait(World&, net::Message& m) {
  const int16_t seconds = m.reader().readShort();
  DebugLog::logInfo("logging in again in " + std::to_string(seconds) + " seconds");
  LoginScreen::State& s = LoginScreen::state();
  s.reloginCountdown = seconds;
  s.countdownTime = PlatformServices::nowMillis();
  Canvas& c = Canvas::instance();
  c.login.countdown = seconds;
  c.closeDialog();
}

// Controller2 42: the account registration form.
void registerForm(World&, net::Message& m) {
  Canvas& c = Canvas::instance();
  c.closeDialog();
  c.login.waitingForServer = false;
  c.waiting = false;
  RegisterScreen::showForm(m.reader().readByte());
}

// Controller2 48: the server sends the player to another server of the list.
void switchServer(World&, net::Message& m) {
  const int index = m.reader().readByte();
  Canvas& c = Canvas::instance();
  c.doResetToLoginScr(c.ensureServerSelectScreen());
  net::Session::instance().close();
  c.closeDialog();
  ServerListScreen::orderSwitch(index);
}

}  // namespace

std::span<const HandlerEntry> accountHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::CHARACTER_LIST, Stage::First, &characterList, "CHARACTER_LIST"},
      {Command::LOGIN_RESULT, Stage::First, &loginResult, "LOGIN_RESULT"},
      {Command::CREATE_CHARACTER, Stage::First, &createCharacter, "CREATE_CHARACTER"},
      {Command::CLIENT_EXTRAS, Stage::First, &clientExtras, "CLIENT_EXTRAS"},
      {Command::ACCOUNT_DELETE_OPTION, Stage::First, &accountDeleteOption, "ACCOUNT_DELETE_OPTION"},
      {Command::RESOURCE_UPDATE_2, Stage::Controller2, &loginAgainWithStoredAccount,
       "RESOURCE_UPDATE_2"},
      {Command::GUEST_ACCOUNT, Stage::Controller2, &guestAccount, "GUEST_ACCOUNT"},
      {Command::LOGIN_WAIT, Stage::Controller2, &loginWait, "LOGIN_WAIT"},
      {Command::REGISTER_FORM, Stage::Controller2, &registerForm, "REGISTER_FORM"},
      {Command::SWITCH_SERVER, Stage::Controller2, &switchServer, "SWITCH_SERVER"},
  };
  return kEntries;
}

}  // namespace game
