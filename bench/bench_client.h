#pragma once

// The whole client for the frame benchmarks, both tabs started and tab 1 shown.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/client_start.h"
#include "app/main.h"
#include "bench/call_recorder.h"
#include "core/draw_context.h"
#include "core/scene_loader.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/sdl_renderer.h"
#include "tab/tab.h"
#include "ui/screens/server_list_state.h"

namespace bench {

// Stepped by a sixtieth of a second a frame while the client starts (its first frames are
// then quick and the same every run), the machine's own clock once switched.
class StartClock : public engine::FrameClock {
 public:
  int64_t nowMicros() override {
    return real_ ? offset_ + engine::systemClock().nowMicros() : stepped_.nowMicros();
  }
  void sleepMicros(int64_t micros) override {
    if (real_) {
      engine::systemClock().sleepMicros(micros);
    } else {
      stepped_.sleepMicros(micros);
    }
  }
  void step() { stepped_.advance(1000000 / 60); }
  bool real() const { return real_; }
  void switchToSystem() {
    offset_ = stepped_.nowMicros() - engine::systemClock().nowMicros();
    real_ = true;
  }

 private:
  engine::ManualClock stepped_;
  bool real_ = false;
  int64_t offset_ = 0;
};

class Client {
 public:
  // serverList, when given, is tab 1's server list in place of the built-in one
  // ("name:host:port:group", ...), set before the tab's start-up reads it.
  explicit Client(engine::Engine::Display display, bool vsync = false,
                  bool skipUnchangedFrames = true, std::string serverList = {})
      : serverList_(std::move(serverList)) {
    folder_ = std::filesystem::temp_directory_path() / ("bench_client_" + std::to_string(getpid()));
    engine::files::setDataFolder(folder_ / "data");
    engine::files::ensureWritableFolder(folder_ / "data");
    engine::Engine::Options o;
    o.display = display;
    o.clock = &clock_;
    o.vsync = vsync;
    o.skipUnchangedFrames = skipUnchangedFrames;
    o.title = "bench client";
    engine_ = std::make_unique<engine::Engine>(o);
    game::addTabScenes(engine_->scenes());
    startUp(1);
    game::SceneLoader::createOrSwitchSecondTab();
    startUp(2);
    game::SceneLoader::switchBackToFirstTab();
    // Past the start-up screen's own first frames.
    frames(200);
  }
  ~Client() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  bool started() const { return game::Main::rootOf(1) && game::Main::rootOf(2); }

  // The calls the shown tab's paint makes on the renderer in the next frame, which still draws
  // as always: what a bare loop must draw to show the same screen.
  std::vector<CallRecorder::Call> recordFrame() {
    game::Main* root = game::Main::rootOf(1);
    if (!root || !engine_->renderer()) return {};
    CallRecorder recorder(*engine_->renderer());
    std::unique_ptr<game::DrawContext> own;
    {
      game::TabScope scope(root->tab());
      own = std::exchange(game::Main::state().g,
                          std::make_unique<game::DrawContext>(recorder));
    }
    frames(1);
    {
      game::TabScope scope(root->tab());
      game::Main::state().g = std::move(own);
    }
    return recorder.calls();
  }
  // The next frame as the player sees it, rows from the top; empty when it cannot be read.
  std::vector<engine::Rgba> shot(engine::Size* size) {
    engine::Renderer* r = engine_->renderer();
    *size = {};
    if (!r) return {};
    if (engine::HeadlessRenderer* off = engine_->headlessRenderer()) {
      r->forgetPresentedFrame();
      frames(1);
      *size = off->outputSize();
      return off->pixels();
    }
    r->captureNextFrame();
    frames(1);
    return r->capturedFrame(size);
  }
  engine::Engine& engine() { return *engine_; }
  StartClock& clock() { return clock_; }

  // Frames one after the other, each a sixtieth of a second later while the clock is stepped.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (!clock_.real()) clock_.step();
      engine_->frame();
    }
  }

 private:
  void startUp(int tab) {
    for (int i = 0; i < 400; ++i) {
      game::Main* root = game::Main::rootOf(tab);
      if (root && tab == 1 && !serverList_.empty()) {
        game::TabScope scope(root->tab());
        game::ServerListState& list = game::ServerListState::instance();
        list.listText = list.builtInList = std::exchange(serverList_, {});
      }
      if (root && root->startedUp) return;
      frames(1);
    }
  }

  std::string serverList_;
  std::filesystem::path folder_;
  StartClock clock_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bench
