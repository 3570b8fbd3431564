#include "core/scene_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/account_chooser.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "core/scene_view.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "net/data_session.h"
#include "net/message_handler.h"
#include "net/session.h"
#include "tab/tab.h"
#include "tab/tab_link.h"
#include "tests/app/tab_roots_fixture.h"
#include "tests/fixtures/eventually.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/fixtures/log_capture.h"
#include "ui/app_object.h"

namespace {

using fixtures::eventually;

using engine::EventType;
using engine::Key;
using game::SceneLoader;
using roots::key;

struct CountingHandler : net::MessageHandler {
  std::vector<int> commands;  // main thread
  std::atomic<int> connected{0};
  void onMessage(net::Message& m) override { commands.push_back(m.command()); }
  void onConnectionFail(bool) override {}
  void onDisconnected(bool) override {}
  void onConnectOK(bool) override { ++connected; }
};

// Notes each change of its tab's world-screen shown flag as "<tab> on" or "<tab> off".
class RecordingSceneView : public game::SceneView {
 public:
  RecordingSceneView(std::vector<std::string>& shown, int tab) : shown_(shown), tab_(tab) {}
  void setShown(bool on) override {
    shown_.push_back(std::to_string(tab_) + (on ? " on" : " off"));
  }

 private:
  std::vector<std::string>& shown_;
  int tab_;
};

// Notes its destruction, so a test sees that tab 2's state went with it.
struct Witness {
  std::atomic<bool>* gone = nullptr;
  ~Witness() {
    if (gone) *gone = true;
  }
};

class SceneLoaderTest : public roots::TabRootsTest {
 protected:
  // Creates tab 2 from the menu and runs frames until its root has started up.
  void createSecondTab() {
    SceneLoader::createOrSwitchSecondTab();
    runUntilStartedUp(2);
  }

  void expectActive(const char* scene) { EXPECT_EQ(SceneLoader::activeSceneName(), scene); }
};

TEST_F(SceneLoaderTest, CreateSwitchBackAndForthAndClose) {
  runUntilStartedUp(1);
  std::vector<std::string> shown;
  {
    game::TabScope scope(root(1)->tab());
    game::TabLink<game::SceneView>::set(std::make_unique<RecordingSceneView>(shown, 1));
  }
  expectActive("Main");
  EXPECT_FALSE(SceneLoader::newSceneLoaded());

  // Loading spans frames: the task yields until the scene is there, then shows it.
  SceneLoader::createOrSwitchSecondTab();
  EXPECT_EQ(root(2), nullptr);
  expectActive("Main");
  eng().runFrames(1);
  ASSERT_NE(root(2), nullptr);
  expectActive("Main2");
  EXPECT_TRUE(SceneLoader::newSceneLoaded());
  EXPECT_TRUE(root(2)->tab().isSecond());
  runUntilStartedUp(2);
  {
    game::TabScope scope(root(2)->tab());
    game::TabLink<game::SceneView>::set(std::make_unique<RecordingSceneView>(shown, 2));
  }

  // Asking again while tab 2 shows does nothing; from tab 1 it only switches.
  game::Main* second = root(2);
  SceneLoader::createOrSwitchSecondTab();
  eng().runFrames(2);
  EXPECT_EQ(root(2), second);
  SceneLoader::switchBackToFirstTab();
  expectActive("Main");
  SceneLoader::createOrSwitchSecondTab();
  expectActive("Main2");
  EXPECT_EQ(root(2), second);
  EXPECT_EQ(eng().scenes().loadedCount(), 2);
  SceneLoader::switchToOld();
  const std::vector<std::string> expectedShown = {"1 off", "2 off", "1 on", "1 off",
                                                  "2 on",  "2 off", "1 on"};
  EXPECT_EQ(shown, expectedShown);

  // Closing: tab 2's canvas stops at once, its root and tab go at the next frame.
  EXPECT_EQ(SceneLoader::closeSecondTab(), "Đã tắt Tab 2 và giải phóng tài nguyên");
  EXPECT_FALSE(calls[2].running);
  EXPECT_FALSE(SceneLoader::newSceneLoaded());
  eng().runFrames(1);
  EXPECT_EQ(root(2), nullptr);
  EXPECT_EQ(eng().scenes().loadedCount(), 1);
  expectActive("Main");

  // A second close only says so.
  {
    fixtures::LogCapture log;
    SceneLoader::unloadNew();
    EXPECT_EQ(log.texts(engine::log::Level::Warning),
              std::vector<std::string>{"the new scene is not loaded or not valid"});
  }

  // And tab 2 can be made again, from nothing.
  createSecondTab();
  EXPECT_NE(root(2), nullptr);
  EXPECT_EQ(calls[2].made, 2);
}

TEST_F(SceneLoaderTest, ClosingTheSecondTabFreesAllOfItAndTabOneRunsOn) {
  runUntilStartedUp(1);
  createSecondTab();
  std::atomic<bool> stateGone{false}, threadEnded{false};
  {
    game::TabScope scope(root(2)->tab());
    game::Tab::current().get<Witness>().gone = &stateGone;
    // A thread of tab 2 that runs until its tab closes.
    game::Tab::current().startThread("tab2 worker", [&] {
      while (!game::Tab::current().closing()) engine::sleepMillis(1);
      threadEnded = true;
    });
  }
  fixtures::FakeGameServer server;
  CountingHandler handler;
  {
    game::TabScope scope(root(2)->tab());
    net::Session::instance().setHandler(&handler);
    net::Session::instance().connect(server.host(), server.port());
  }
  ASSERT_TRUE(server.waitForClient());
  ASSERT_TRUE(eventually([&] { return handler.connected > 0; }));

  SceneLoader::switchBackToFirstTab();
  SceneLoader::closeSecondTab();
  eng().runFrames(1);
  EXPECT_EQ(root(2), nullptr);
  EXPECT_TRUE(stateGone);
  EXPECT_TRUE(threadEnded);
  EXPECT_TRUE(server.waitForClientClosed());

  const int updates = root(1)->updates;
  const int paints = calls[1].paints;
  eng().runFrames(5);
  EXPECT_GT(root(1)->updates, updates);
  EXPECT_GT(calls[1].paints, paints);
}

TEST_F(SceneLoaderTest, HiddenTabUpdatesAndPumpsButNeitherPaintsNorReadsInput) {
  fixtures::FakeGameServer first, second;
  CountingHandler firstHandler, secondHandler;
  runUntilStartedUp(1);
  createSecondTab();
  auto connect = [](game::Main* root, CountingHandler& handler, fixtures::FakeGameServer& server) {
    game::TabScope scope(root->tab());
    net::Session::instance().setHandler(&handler);
    net::Session::instance().connect(server.host(), server.port());
  };
  connect(root(1), firstHandler, first);
  connect(root(2), secondHandler, second);
  ASSERT_TRUE(
      eventually([&] { return firstHandler.connected > 0 && secondHandler.connected > 0; }));
  ASSERT_TRUE(first.waitForFrames(1));
  ASSERT_TRUE(second.waitForFrames(1));
  expectActive("Main2");
  // The roots keep their world's shown flag until the world screen takes it over.
  EXPECT_FALSE(root(1)->worldShown);
  EXPECT_TRUE(root(2)->worldShown);

  const int updates1 = calls[1].updates, paints1 = calls[1].paints, paints2 = calls[2].paints;
  calls[1].input.clear();
  calls[2].input.clear();
  first.send({21, {1, 2}});
  second.send({22, {3}});
  eng().postEvent(key(EventType::KeyDown, Key::A));
  // Each tab's messages reach its own controller, whichever tab shows. The messages may all
  // be in by the first frame; the hidden tab's update comes with a fixed step.
  ASSERT_TRUE(eventually([&] {
    eng().runFrames(1);
    return !firstHandler.commands.empty() && !secondHandler.commands.empty() &&
           calls[1].updates > updates1;
  }));
  EXPECT_EQ(firstHandler.commands, std::vector<int>{21});
  EXPECT_EQ(secondHandler.commands, std::vector<int>{22});
  EXPECT_GT(calls[1].updates, updates1);
  EXPECT_EQ(calls[1].paints, paints1);
  EXPECT_GT(calls[2].paints, paints2);
  EXPECT_TRUE(calls[1].input.empty());
  EXPECT_EQ(calls[2].input, std::vector<std::string>{"key 97"});

  for (game::Main* r : {root(1), root(2)}) {
    game::TabScope scope(r->tab());
    net::Session::instance().setHandler(nullptr);
    net::Session::instance().close();
  }
}

TEST_F(SceneLoaderTest, SecondTabKeepsTheWindowAndNeverQuitsTheApplication) {
  {
    game::Tab first(1);
    game::TabScope scope(first);
    game::RecordStore::saveByte("levelScreenKN", 1);
  }
  runUntilStartedUp(1);
  EXPECT_EQ(root(1)->screenLevel, 1);
  EXPECT_EQ(eng().screenWidth(), 720);
  EXPECT_EQ(eng().screenHeight(), 320);
  eng().setWindowSize(800, 480, false);
  createSecondTab();
  EXPECT_EQ(root(2)->screenLevel, -1);
  EXPECT_EQ(eng().screenWidth(), 800);

  {
    game::TabScope scope(root(2)->tab());
    game::Main::checkStoredVersion(*root(2), true, game::AppObject::kGameVersion);
    EXPECT_EQ(game::RecordStore::loadString("GameVersion"), game::AppObject::kGameVersion);
    EXPECT_EQ(game::RecordStore::loadByte("isPaintAura"), -1);
  }
  root(2)->exitGame();
  EXPECT_FALSE(calls[2].running);
  EXPECT_FALSE(eng().quitting());
  EXPECT_TRUE(calls[1].running);
}

// Each tab's quit leaves its one line, whether tab 2 went first or with the application; the
// application's end never writes tab 1's twice.
TEST_F(SceneLoaderTest, EachTabsQuitIsLoggedOnce) {
  for (const bool closedFirst : {true, false}) {
    SCOPED_TRACE(closedFirst ? "tab 2 closed first" : "tab 2 open at the end");
    restart();
    runUntilStartedUp(1);
    createSecondTab();
    fixtures::LogCapture log;
    auto quitLines = [&] {
      const std::vector<std::string> lines = log.texts();
      return std::count(lines.begin(), lines.end(), ">> QUIT <<");
    };
    if (closedFirst) {
      SceneLoader::switchBackToFirstTab();
      SceneLoader::closeSecondTab();
      eng().runFrames(3);
      EXPECT_EQ(quitLines(), 1);
    }
    root(1)->exitGame();
    eng().runFrames(1);
    eng().finishQuit();
    EXPECT_EQ(quitLines(), 2);
  }
}

TEST(AccountChooser, PicksTheExactUserName) {
  const std::vector<game::Account> accounts = {{"a", "pa"}, {"b", "pb"}};
  game::AccountChooser chooser;
  EXPECT_EQ(chooser.accountName, "");
  EXPECT_LE(game::PlatformServices::nowMillis() - chooser.lastStepTime, 1000);
  struct Case {
    const char* name;
    game::Account expected;
  };
  for (const Case& c : {Case{"b", {"b", "pb"}}, Case{"B", {}}, Case{"", {}}}) {
    chooser.accountName = c.name;
    EXPECT_EQ(chooser.pick(accounts), c.expected) << c.name;
  }
}

TEST(ElapsedOver, IsStrictlyMoreThanTheLimit) {
  const int64_t now = game::PlatformServices::nowMillis();
  EXPECT_FALSE(game::elapsedOver(now - 1000 + 50, 1000));
  EXPECT_TRUE(game::elapsedOver(now - 1001, 1000));
}

}  // namespace
