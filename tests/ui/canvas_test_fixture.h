#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "engine/files.h"
#include "net/session.h"
#include "tab/tab.h"
#include "tab/tab_root.h"
#include "tests/fixtures/counting_root.h"
#include "tests/fixtures/eventually.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/ui/game_wiring.h"
#include "ui/app_object.h"
#include "ui/canvas.h"
#include "ui/game_links.h"
#include "ui/screen.h"

namespace uitest {

// A screen that counts what the canvas asks of it.
class CountingScreen : public game::Screen {
 public:
  explicit CountingScreen(std::string name = "screen") : name(std::move(name)) {}
  void update() override { ++updates; }
  void updateKeys() override {
    ++keySteps;
    Screen::updateKeys();
  }
  void onLeave() override { ++leaves; }
  void keyTyped(int code) override { typed.push_back(code); }
  std::string name;
  int updates = 0;
  int keySteps = 0;
  int leaves = 0;
  std::vector<int> typed;
};

// A layer that shows while told to and counts its updates.
class CountingLayer : public game::CanvasLayer {
 public:
  bool isShowing() const override { return shows; }
  void update() override { ++updates; }
  void paint(game::DrawContext&) override { ++paints; }
  bool shows = false;
  int updates = 0;
  int paints = 0;
};

class CountingMenu : public game::CanvasMenu {
 public:
  bool isShowing() const override { return shows; }
  void update() override { ++updates; }
  void paint(game::DrawContext&) override {}
  void updateInput() override { ++inputs; }
  void show(std::vector<game::UiCommandPtr> c, int k) override {
    commands = std::move(c);
    kind = k;
    shows = true;
  }
  void hide() override { shows = false; }
  int selectedIndex() const override { return selected; }
  bool shows = false;
  int updates = 0;
  int inputs = 0;
  int selected = 0;
  int kind = -1;
  std::vector<game::UiCommandPtr> commands;
};

class CountingPanel : public game::CanvasPanel {
 public:
  bool isShowing() const override { return shows; }
  void update() override { ++updates; }
  void paint(game::DrawContext&) override {}
  engine::RectI rect() const override { return {0, 0, 176, 300}; }
  void updateInput() override { ++inputs; }
  bool popupShowing() const override { return false; }
  void updatePopupInput() override {}
  void paintPopup(game::DrawContext&) override {}
  bool closesOnOutsideTouch() const override { return true; }
  void close() override { shows = false; }
  void scrollBy(int step) override { scrolled += step; }
  void resetForLogin(bool) override { shows = false; }
  bool shows = false;
  int updates = 0;
  int inputs = 0;
  int scrolled = 0;
};

// A notice box that keeps the wait texts it is asked to show.
class CountingNoticeBox : public game::CanvasNoticeBox {
 public:
  bool isShowing() const override { return shows; }
  void update() override {}
  void paint(game::DrawContext&) override {}
  void showWaitNotice() override {
    waits.push_back("Xin chờ");
    shows = true;
  }
  void hide() override { shows = false; }
  // It shows nothing but wait notices.
  bool holdsInput() const override { return shows; }
  bool shows = false;
  std::vector<std::string> waits;
};

// Counting stand-ins for the login and the server list screen, unless the real ones are asked
// for, each made when the canvas first asks; the other screens are the game's own.
class StandInScreens : public game::CanvasScreens {
 public:
  StandInScreens(CountingScreen*& login, CountingScreen*& servers, bool realServerList,
                 bool realLogin)
      : login_(login), servers_(servers), realServerList_(realServerList), realLogin_(realLogin) {}
  std::shared_ptr<game::Screen> makeLoginScreen() override {
    return realLogin_ ? CanvasScreens::makeLoginScreen() : make("login", login_);
  }
  std::shared_ptr<game::Screen> makeServerSelectScreen() override {
    return realServerList_ ? CanvasScreens::makeServerSelectScreen() : make("servers", servers_);
  }

 private:
  static std::shared_ptr<game::Screen> make(std::string name, CountingScreen*& made) {
    auto s = std::make_shared<CountingScreen>(std::move(name));
    made = s.get();
    return s;
  }
  CountingScreen*& login_;
  CountingScreen*& servers_;
  bool realServerList_;
  bool realLogin_;
};

// A tab with its root, its application object and canvas, a temporary data folder, and counting
// stand-ins for the login and server list screens; the tab's links are the game's own.
class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() {
    engine::files::setDataFolder(temp_.path() / "data");
    game::installGameLinks();
  }

  void SetUp() override { makeApp(false); }

  // The application object of the tab in scope (tab 2 for instance) with its own screens, on
  // the fixture's 640 x 360 canvas and without the start-up screen.
  static game::AppObject& makePlainApp() {
    game::installGameLinks();
    game::AppObject::Config config;
    config.pixelWidth = 640;
    config.pixelHeight = 360;
    config.showStartupScreen = false;
    uitest::wireGame();
    return game::AppObject::create(std::move(config));
  }

  void makeApp(bool startupScreen, bool realServerList = false, bool realLogin = false) {
    game::AppObject::Config config;
    config.pixelWidth = 640;
    config.pixelHeight = 360;
    config.showStartupScreen = startupScreen;
    config.screens = std::make_unique<StandInScreens>(login, servers, realServerList, realLogin);
    uitest::wireGame();
    app = &game::AppObject::create(std::move(config));
    canvas = &app->canvas();
    if (!startupScreen) canvas->currentScreen = &screen;
  }

  // One step of the canvas with the game session's messages handed over, as the tab's root
  // runs it.
  void frame() {
    canvas->update();
    net::Session::instance().pumpMessages();
  }
  // Frames until done holds, for what the connection threads bring about; false when it never
  // does.
  bool stepUntil(const std::function<bool()>& done) {
    return fixtures::eventually([&] {
      frame();
      return done();
    });
  }
  // Frames until the server holds count frames of the client.
  bool framesUntilReceived(const fixtures::FakeGameServer& server, std::size_t count) {
    return stepUntil([&] { return server.received().size() >= count; });
  }

  // Paints the canvas into the frame, as the tab's root does at a repaint.
  void paintCanvas(fixtures::HeadlessFrame& frame) {
    frame.render([&](engine::Renderer& r) {
      game::DrawContext g(r);
      canvas->paint(g);
    });
  }

  fixtures::TempDir temp_;
  game::Tab tab_{1};
  game::TabScope scope_{tab_};
  int exits = 0;
  fixtures::CountingRoot root_{tab_, exits};
  game::AppObject* app = nullptr;
  game::Canvas* canvas = nullptr;
  CountingScreen screen{"play"};
  CountingScreen* login = nullptr;
  CountingScreen* servers = nullptr;
};

}  // namespace uitest

namespace uitest {

// Keeps the actions it is asked to perform.
class RecordingListener : public game::ActionListener {
 public:
  void perform(int action, const game::ActionParam&) override { actions.push_back(action); }
  std::vector<int> actions;
};

}  // namespace uitest
