// Arbitrary messages through the dispatcher of a fully built tab (its application object,
// canvas, screens and data folder): each input is a run of [command byte][length byte][payload],
// handed to the tab's Controller in order, as the session's pump does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/files.h"
#include "net/message.h"
#include "protocol/incoming/controller.h"
#include "tab/tab.h"
#include "tests/fixtures/counting_root.h"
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
  std::size_t at = 0;
  while (at + 2 <= size) {
    const int command = static_cast<int8_t>(data[at]);
    const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
    at += 2;
    net::Bytes payload(data + at, data + at + length);
    at += length;
    net::Message message(command, std::move(payload));
    controller.onMessage(message);
  }
  return 0;
}
