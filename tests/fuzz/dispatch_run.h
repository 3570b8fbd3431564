#pragma once

// One input of the dispatcher's fuzz target, run as a tab of its own: a fresh tab (every
// per-tab object goes with the last one), a fresh data folder and the process-wide services as
// at start, the world scenario's stored game data and map, then the input's messages through
// the tab's Controller, one game step and one paint into an off-screen frame, the calls of the
// root's frame loop. The tab's clock is a fake one and the random numbers come from a fixed
// seed, so an input means the same alone, after any other and on every machine. The tab dials
// nothing: its connections are capturing ones, and its own sessions find no host.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/canvas_app.h"
#include "app/tab_links.h"
#include "core/account_list.h"
#include "core/automation_log.h"
#include "core/download_transform.h"
#include "core/draw_context.h"
#include "core/image/image.h"
#include "core/sound_player.h"
#include "engine/color.h"
#include "engine/files.h"
#include "engine/sdl_renderer.h"
#include "incoming/controller.h"
#include "net/data_session.h"
#include "net/message.h"
#include "net/resolver.h"
#include "net/resource_hand_off.h"
#include "net/session.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/counting_root.h"
#include "tests/fixtures/fake_clock.h"
#include "tests/fuzz/dispatch_input.h"
#include "tests/fuzz/dispatch_reach.h"
#include "tests/incoming/game_data_blocks.h"
#include "tests/incoming/world_session.h"
#include "ui/app_object.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/map/tile_map.h"
#include "world/world.h"

namespace fuzzinput {

// The tab's own sessions look every host up here, the first step of any socket: each lookup
// is counted and fails, so no socket is ever made.
class NoNetworkResolver : public net::Resolver {
 public:
  void start(const std::string& host, int port, std::shared_ptr<net::NameLookup> lookup) override {
    std::fprintf(stderr, "dispatch run: the tab's own session dialled %s:%d\n", host.c_str(), port);
    lookups.fetch_add(1);
    lookup->fail("no network in a dispatch run");
  }
  std::atomic<int> lookups{0};
};

// What an input leaves that can be seen from outside: the requests it made the tab send, the
// servers it asked to dial, the painted frame, and where the map and the player stand.
struct Observed {
  int sessionLookups = 0;  // the tab's own sessions' attempts to reach a server
  std::vector<std::pair<int, net::Bytes>> requests;
  std::vector<std::string> dialled;
  std::vector<engine::Rgba> frame;
  std::string summary;
};

class DispatchRun {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;

  // Process-wide, once: no display or sound card, a fixed random seed (a value set by the
  // caller wins) and a folder of the run's own for the data.
  DispatchRun() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("CLIENT_RANDOM_SEED", "1", 0);
    std::string folder = (scratchBase() / "fuzz-dispatch-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    folder_ = folder;
    engine::files::setDataFolder(folder_ / "data");
  }
  ~DispatchRun() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  DispatchRun(const DispatchRun&) = delete;
  DispatchRun& operator=(const DispatchRun&) = delete;

  // How the next runs read the server's large amounts (32-bit by default, as the client starts).
  void setAmountsAs32Bit(bool on) { amountsAs32Bit_ = on; }
  // The tab the next runs play in: 1, or 2 for the second tab (whose screens differ).
  void setTabNumber(int number) { tabNumber_ = number; }
  // The next runs' messages go through HandlerReach's counting tables; the map's entry before
  // them is not counted.
  void countReach(bool on) { countReach_ = on; }

  // The frame is read back only when asked: the fuzz target needs the paint, not its pixels.
  Observed run(std::span<const uint8_t> input, bool readFrame = true) {
    startProcessOver();
    noNetwork_.lookups = 0;
    Observed seen;
    {
      FreshTab fresh(noNetwork_, tabNumber_);
      game::Controller& controller = game::Controller::instance();
      for (net::Message& message : incomingtest::enterMeadowMap()) controller.onMessage(message);
      fresh.main.take();
      fresh.second.take();
      for (net::Message& message : splitDispatchInput(input)) {
        if (countReach_)
          game::Controller::receive(HandlerReach::instance().table(), message);
        else
          controller.onMessage(message);
      }
      // The root's fixed step, then its paint.
      fresh.app.update();
      game::Image::servePendingRequest();
      net::ResourceHandOff::serveResourceRequest();
      const std::vector<engine::Rgba> pixels = paint(fresh.app, 1, readFrame);
      if (readFrame) seen.frame = pixels;
      for (auto* c : {&fresh.main, &fresh.second}) {
        for (auto& sent : c->take()) seen.requests.emplace_back(sent.command, sent.payload);
        for (auto& d : c->dialled()) seen.dialled.push_back(d);
      }
      seen.summary = summary();
      // The same state painted at the game's other zoom, where every device pixel is doubled:
      // a server's number that fits at zoom 1 may not fit at zoom 2.
      paint(fresh.app, 2, false);
    }
    // The tab is gone and its sessions' threads with it: every lookup has been counted.
    seen.sessionLookups = noNetwork_.lookups.load();
    return seen;
  }

 private:
  // Everything an input can change of a tab, in the order the tab needs it.
  struct FreshTab {
    FreshTab(net::Resolver& noNetwork, int tabNumber) : tab{tabNumber} {
      net::Session::instance().setResolver(noNetwork);
      net::DataSession::instance().setResolver(noNetwork);
      game::Requests::instance().useConnections({&main, &second});
      game::installGameWiring();
      game::AppObject::Config config;
      config.pixelWidth = kWidth;
      config.pixelHeight = kHeight;
      config.showStartupScreen = false;
      game::AppObject::create(std::move(config));
      // The game data a client keeps from earlier sessions: maps, skills, item templates.
      incomingtest::readStoredGameData();
    }
    ~FreshTab() { game::Requests::instance().useConnections({}); }
    // The connections outlive the tab that points at them.
    fixtures::CapturingConnection main;
    fixtures::CapturingConnection second;
    game::Tab tab;
    game::TabScope scope{tab};
    int exits = 0;
    fixtures::CountingRoot root{tab, exits};
    fixtures::FakeClock clock;
    game::CanvasApp app;
  };

  // One paint into a frame of its own (nothing the renderer keeps goes from one input to the
  // next) at that zoom; the pixels when asked.
  static std::vector<engine::Rgba> paint(game::CanvasApp& app, int zoom, bool read) {
    game::DrawContext::setZoom(zoom);
    const std::unique_ptr<engine::HeadlessRenderer> frame =
        engine::makeHeadlessRenderer(kWidth * zoom, kHeight * zoom);
    if (!frame) std::abort();
    game::DrawContext g(*frame);
    frame->beginFrame();
    app.paint(g);
    frame->endFrame();
    g.reset();
    game::DrawContext::setZoom(1);
    return read ? frame->pixels() : std::vector<engine::Rgba>{};
  }

  // Every input stores its records anew, each write synced: in memory where the machine
  // has a memory file system, so that the disk's syncs do not set the pace.
  static std::filesystem::path scratchBase() {
    const std::filesystem::path memory = "/dev/shm";
    std::error_code ec;
    if (!std::getenv("TMPDIR") && std::filesystem::is_directory(memory, ec) &&
        access(memory.c_str(), W_OK | X_OK) == 0)
      return memory;
    return std::filesystem::temp_directory_path();
  }

  // The process-wide state an input can reach, as a fresh start has it.
  void startProcessOver() {
    if (!engine::files::clearFolder(engine::files::dataFolder())) std::abort();
    net::Message::setLongAsInt(amountsAs32Bit_);
    game::AutomationLog::setDebugMode(false);
    game::DownloadTransform::setEnabled(false);
    game::AccountList::instance().forget();
    game::SoundFunc::reset();
  }

  static std::string summary() {
    const game::Char& player = game::Char::player();
    const game::World& world = game::World::instance();
    return "map " + std::to_string(game::TileMap::state().mapId) + ", player " +
           std::to_string(player.charId) + " at " + std::to_string(player.x) + "," +
           std::to_string(player.y) + " hp " + std::to_string(player.hp) + ", " +
           std::to_string(world.characters.size()) + " characters, " +
           std::to_string(world.monsters.size()) + " monsters, " +
           std::to_string(world.mapItems.size()) + " items";
  }

  std::filesystem::path folder_;
  NoNetworkResolver noNetwork_;
  bool amountsAs32Bit_ = true;
  int tabNumber_ = 1;
  bool countReach_ = false;
};

}  // namespace fuzzinput
