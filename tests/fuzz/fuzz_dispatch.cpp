// Arbitrary messages through the dispatcher of a fully built tab (its application object,
// canvas, screens and data folder): each input is a run of messages (dispatch_input.h), handed to
// the tab's Controller in order, as the session's pump does. The seed corpus holds recorded
// sessions that enter a map before the characters' and fights' messages, so that mutations reach
// those handlers with a loaded map.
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
#include "ui/app_object.h"
#include "ui/game_links.h"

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
  for (net::Message& message : fuzzinput::splitDispatchInput({data, size}))
    controller.onMessage(message);
  return 0;
}
