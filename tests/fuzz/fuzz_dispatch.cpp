// Arbitrary messages through the dispatcher of a fully built tab (its application object,
// canvas, screens and data folder): each input is a run of messages (dispatch_input.h), handed to
// the tab's Controller in order, as the session's pump does. Each input starts with the player
// standing in the world scenario's map with its monsters and NPC and no other character (the
// map is entered again only when an input left it), so that the characters' and fights'
// handlers meet a loaded map; the seed corpus holds recorded sessions of such messages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/files.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "protocol/incoming/controller.h"
#include "protocol/incoming/game_data_readers.h"
#include "tab/tab.h"
#include "tests/fixtures/counting_root.h"
#include "tests/fuzz/dispatch_input.h"
#include "tests/incoming/game_data_blocks.h"
#include "tests/incoming/world_session.h"
#include "ui/app_object.h"
#include "ui/game_links.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/effects/effect_list.h"
#include "world/landing_ship.h"
#include "world/map/tile_map.h"

namespace {

struct FuzzTab {
  FuzzTab() {
    std::string folder = (std::filesystem::temp_directory_path() / "fuzz-dispatch-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    engine::files::setDataFolder(std::filesystem::path(folder) / "data");
    game::installGameLinks();
    game::AppObject::Config config;
    config.pixelWidth = 640;
    config.pixelHeight = 360;
    config.showStartupScreen = false;
    game::AppObject& app = game::AppObject::create(std::move(config));
    // No server to dial: a handler that connects finds no host.
    app.serverHost.clear();
    // The game data a client keeps from earlier sessions: maps, skills, item templates.
    incomingtest::readStoredGameData();
  }
  game::Tab tab{1};
  game::TabScope scope{tab};
  int exits = 0;
  fixtures::CountingRoot root{tab, exits};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static FuzzTab* fuzzTab = new FuzzTab();  // lives for the whole run
  (void)fuzzTab;
  game::Controller& controller = game::Controller::instance();
  game::GameScreen::State& screen = game::GameScreen::state();
  if (game::TileMap::state().mapId != incomingtest::meadowMap().mapId || screen.monsters.empty() ||
      game::Char::player().charId != incomingtest::WorldCharacter{}.id) {
    for (net::Message& message : incomingtest::enterMeadowMap()) controller.onMessage(message);
  }
  // What earlier inputs left in the map goes: its characters, items, effects and ships.
  screen.characters.clear();
  screen.mapItems.clear();
  game::EffectList::clear();
  game::LandingShip::clearAll();
  controller.messageHold = false;
  for (net::Message& message : fuzzinput::splitDispatchInput({data, size}))
    controller.onMessage(message);
  return 0;
}
