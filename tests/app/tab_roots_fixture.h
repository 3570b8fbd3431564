#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/client_start.h"
#include "app/main.h"
#include "core/sound_player.h"
#include "app/tab_app.h"
#include "core/account_list.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "tests/fixtures/temp_dir.h"

namespace roots {

// What one tab's application object was asked to do.
struct Calls {
  int made = 0;
  int updates = 0;
  int paints = 0;
  // The context of the last paint and the renderer it drew on.
  const game::DrawContext* paintedWith = nullptr;
  const engine::Renderer* paintedOn = nullptr;
  bool running = true;
  bool busy = false;  // answers quitOnPause
  int resumes = 0;
  std::vector<std::string> input;  // "pressed 50,300", "key 95", ...
  std::function<void()> onUpdate;
};

class RecordingApp : public game::TabApp {
 public:
  explicit RecordingApp(Calls& calls) : calls_(calls) { ++calls_.made; }
  void update() override {
    ++calls_.updates;
    if (calls_.onUpdate) calls_.onUpdate();
  }
  void paint(game::DrawContext& g) override {
    ++calls_.paints;
    calls_.paintedWith = &g;
    calls_.paintedOn = &g.renderer();
  }
  void pointerPressed(int x, int y) override { note("pressed", x, y); }
  void pointerDragged(int x, int y) override { note("dragged", x, y); }
  void pointerReleased(int x, int y) override { note("released", x, y); }
  // Moves and zero scrolls come with every event; only what differs is worth keeping.
  void pointerMoved(int x, int y) override {
    lastMoved = std::to_string(x) + "," + std::to_string(y);
  }
  void keyPressed(int key) override { calls_.input.push_back("key " + std::to_string(key)); }
  void keyReleased(int key) override { calls_.input.push_back("up " + std::to_string(key)); }
  void scroll(int amount) override {
    if (amount != 0) calls_.input.push_back("scroll " + std::to_string(amount));
  }
  bool quitOnPause() const override { return calls_.busy; }
  void resumed() override { ++calls_.resumes; }
  void stopRunning() override { calls_.running = false; }

  std::string lastMoved;

 private:
  void note(const char* what, int x, int y) {
    calls_.input.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  Calls& calls_;
};

// The client's two scenes of roots on an engine (off-screen unless asked otherwise) with a
// stepped clock and a temporary data folder.
class ClientEngineTest : public ::testing::Test {
 protected:
  explicit ClientEngineTest(engine::Engine::Display display = engine::Engine::Display::Headless)
      : display_(display) {
    engine::files::setDataFolder(data.path() / "data");
    engine::files::ensureWritableFolder(data.path() / "data");
    // The process's account list outlives a test: a fresh data folder starts as a fresh
    // install does, with no account remembered by the test before.
    game::AccountList::instance().forget();
    startEngine();
  }

  ~ClientEngineTest() override {
    engine_.reset();
    game::Main::setAppFactory({});
    game::Main::setClipboardSource({});
    game::SoundFunc::reset();
  }

  // The client quits and starts again on the same data folder, as a returning player's does.
  void restart() {
    engine_.reset();
    startEngine();
  }

  engine::Engine& eng() { return *engine_; }
  game::Main* root(int tab) { return game::Main::rootOf(tab); }

  // Frames until the tab's root has run its start-up (at most a few seconds of game time).
  void runUntilStartedUp(int tab) {
    for (int i = 0; i < 200 && !(root(tab) && root(tab)->startedUp); ++i) eng().runFrames(1);
    ASSERT_TRUE(root(tab) && root(tab)->startedUp);
  }

  fixtures::TempDir data;
  engine::ManualClock clock;
  std::unique_ptr<engine::Engine> engine_;
  // The engine's design size from the next restart() on; none (1:1) unless a test asks.
  engine::Size designSize{};

 private:
  void startEngine() {
    game::SoundFunc::reset();
    engine::Engine::Options o;
    o.display = display_;
    o.clock = &clock;
    o.width = 1024;
    o.height = 600;
    // The virtual display's pointer rests inside the centred window; only the test's taps
    // are the player's.
    o.desktopPointer = false;
    // The frames' time is the test's clock: a window's present need not wait for the display.
    o.vsync = false;
    o.designSize = designSize;
    engine_ = std::make_unique<engine::Engine>(o);
    game::addTabScenes(engine_->scenes());
  }

  engine::Engine::Display display_;
};

// The same, with an application object per tab that records its calls.
class TabRootsTest : public ClientEngineTest {
 protected:
  TabRootsTest() {
    game::Main::setAppFactory([this](game::DrawContext*) -> std::unique_ptr<game::TabApp> {
      const int tab = game::Tab::current().number();
      auto app = std::make_unique<RecordingApp>(calls[tab]);
      apps[tab] = app.get();
      return app;
    });
  }
  // The application objects write to calls until the engine that holds them is gone.
  ~TabRootsTest() override { engine_.reset(); }

  std::map<int, Calls> calls;
  std::map<int, RecordingApp*> apps;
};

inline engine::Event mouse(engine::EventType type, float x, float y) {
  engine::Event e;
  e.type = type;
  e.button = static_cast<int>(engine::MouseButton::Left);
  e.mousePosition = {x, y};
  return e;
}

inline engine::Event key(engine::EventType type, engine::Key k,
                         uint32_t modifiers = engine::kModNone) {
  engine::Event e;
  e.type = type;
  e.key = k;
  e.modifiers = modifiers;
  return e;
}

}  // namespace roots
