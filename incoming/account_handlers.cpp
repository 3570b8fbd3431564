// The road from the login to the character list: the server's answers around logging in and
// the switches it sets for the session. Controller2 reads its commands of this family first.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/debug_log.h"
#include "core/image/image_cache.h"
#include "engine/log.h"
#include "incoming/dispatch_failure.h"
#include "incoming/handler_families.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/game_sound.h"
#include "world/game_ui.h"
#include "world/map/weather_layer.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

// 0: the account's characters; shown once the whole list was read (a short message keeps the
// list shown before).
void characterList(World& world, net::Message& m) {
  GameUi& ui = world.gameUi();
  ui.loginAnswered();
  net::DataReader& r = m.reader();
  // An entry is at least an id, an empty name, three parts and the power: 20 bytes. A negative
  // or oversized count fails here, before the screen changes.
  const int n = r.checkCount(r.readByte(), 20);
  engine::log::debug("character list of " + std::to_string(n));
  std::vector<CharEntry> list;
  for (int i = 0; i < n; ++i) {
    CharEntry& e = list.emplace_back();
    e.id = r.readInt();
    e.name = r.readUTF();
    e.head = r.readShort();
    e.body = r.readShort();
    e.leg = r.readShort();
    e.power = r.readLong();
  }
  ui.showCharacterList(std::move(list));
}

// 1: true when the guest account became the player's own: the guest is forgotten and the
// stored account logs in again.
void loginResult(World& world, net::Message& m) {
  GameUi& ui = world.gameUi();
  ui.loginAnswered();
  const bool restored = m.reader().readBoolean();
  DebugLog::logInfo(restored ? "login answer: restored" : "login answer: not restored");
  if (!restored) {
    ui.loginRefused(m.reader().readUTF());
    return;
  }
  ui.loginRestored();
}

// 2: the account has no character yet.
void createCharacter(World& world, net::Message&) {
  GameUi& ui = world.gameUi();
  ui.loginAnswered();
  if (!GameData::state().worldDataLoaded) GameData::loadPartTable();
  // A map that was still loading when the session went back to the account is not waited for.
  Char::state().mapLoading = false;
  ui.openCharacterCreation();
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
        world.gameUi().characterBanner(
            std::to_string(charId), std::to_string(bannerId) + "," + std::to_string(seconds));
        break;
      }
      case 3:
        WeatherLayer::setSparkleExtraId(r.readShort());
        break;
      case 4:
        world.gameUi().addExtraText(r.readUTF());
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
void loginAgainWithStoredAccount(World& world, net::Message& m) {
  if (m.reader().readByte() != 1) return;
  world.gameUi().loginWithStoredAccount();
}

// Controller2 -101: the server made a guest account for this server; it logs in with it.
void guestAccount(World& world, net::Message& m) {
  world.gameUi().loginAsGuest(m.reader().readUTF());
}

// Controller2 122: the login screen logs in again after that many seconds.
void loginWait(World& world, net::Message& m) {
  const int16_t seconds = m.reader().readShort();
  DebugLog::logInfo("logging in again in " + std::to_string(seconds) + " seconds");
  world.gameUi().loginCountdown(seconds);
}

// Controller2 42: the account registration form.
void registerForm(World& world, net::Message& m) {
  world.gameUi().openRegistrationForm(m.reader().readByte());
}

// Controller2 48: the server sends the player to another server of the list.
void switchServer(World& world, net::Message& m) {
  world.gameUi().switchToServer(m.reader().readByte());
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
