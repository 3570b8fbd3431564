#include "ui/screens/startup_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/draw_context.h"
#include "core/record_store.h"
#include "core/sound_player.h"
#include "core/text_table.h"
#include "engine/clock.h"
#include "engine/texture.h"
#include "engine/thread.h"
#include "net/session.h"
#include "protocol/commands.h"
#include "tab/tab.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/fixtures/sound_output_fixture.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/screens/server_list_state.h"
#include "ui/widgets/message_dialog.h"

namespace {

using game::RecordStore;
using game::ServerListState;
using game::StartupScreen;

class StartupScreenTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {}  // each test stores its records before the tab starts
  void start(std::string listText) {
    ServerListState::instance().listText = std::move(listText);
    makeApp(true);
    ASSERT_EQ(canvas->currentScreen, app->startupScreen());
  }
  // Frames until the start-up screen counted that many, or it is no longer current.
  void framesUntil(int startupFrame) {
    for (int i = 0; i < 1000 && StartupScreen::state().startupFrames < startupFrame &&
                    canvas->currentScreen == app->startupScreen();
         ++i)
      frame();
  }
  ServerListState& list = ServerListState::instance();
};

TEST_F(StartupScreenTest, AppliesTheStoredSettingsAndConnectsToTheStoredServer) {
  fixtures::FakeGameServer server;
  RecordStore::saveByte("svselect", 1);
  RecordStore::saveByte("isPlaySound", 0);
  RecordStore::saveByte("serverchat", 1);
  start("Xa:192.0.2.1:1:0, Gan:127.0.0.1:" + std::to_string(server.port()) + ":0, 0, 0");

  framesUntil(StartupScreen::kSettingsFrame);
  EXPECT_TRUE(canvas->settings().soundOn);  // nothing applied before frame 30
  frame();
  EXPECT_FALSE(canvas->settings().soundOn);
  EXPECT_FALSE(canvas->settings().serverChatOn);
  EXPECT_TRUE(game::TextTable::instance().textsLoaded);
  EXPECT_EQ(game::TextTable::instance().okLabel, "OK");
  EXPECT_EQ(app->serverHost, "127.0.0.1");
  EXPECT_EQ(app->serverPort, server.port());
  EXPECT_EQ(canvas->login.serverName, "Gan");

  ASSERT_TRUE(server.waitForClient());
  // The key request, then the client information under the exchanged key.
  EXPECT_TRUE(stepUntil([&] { return list.connectionState == 2; }));
  ASSERT_TRUE(server.waitForFrames(2));
  const auto received = server.received();
  const auto info = received[1];
  EXPECT_EQ(info.command, static_cast<int8_t>(game::Request::ACCOUNT));
  ASSERT_FALSE(info.payload.empty());
  EXPECT_EQ(info.payload[0], static_cast<uint8_t>(game::AccountRequest::CLIENT_INFO));

  framesUntil(StartupScreen::kLoginFrame + 1);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(canvas->currentScreen, login);
  EXPECT_TRUE(canvas->login.proceed);
}

// At frame 30 the clips load when the stored setting leaves sound on, and only then.
TEST_F(StartupScreenTest, TheStoredSoundSettingDecidesWhetherTheClipsLoad) {
  const struct {
    int stored;
    bool loads;
  } cases[] = {// No record leaves the setting as it was: on, the first time in the tab.
               {-1, true},
               {1, true},
               {0, false}};
  // The sound player serves the game's main thread at once.
  engine::setCurrentThreadName(game::Tab::kMainThreadName);
  for (const auto& c : cases) {
    sounds::Log log;
    game::SoundFunc::setOutput(std::make_unique<sounds::RecordingOutput>(log));
    if (c.stored != -1) RecordStore::saveByte("isPlaySound", c.stored);
    start("Gan:127.0.0.1:1:0,0,0");
    framesUntil(StartupScreen::kSettingsFrame);
    EXPECT_TRUE(log.loads.empty()) << c.stored;
    frame();
    EXPECT_EQ(game::SoundFunc::loaded(), c.loads) << c.stored;
    EXPECT_EQ(log.loads.empty(), !c.loads) << c.stored;
    RecordStore::clearAll();
    game::SoundFunc::reset();
  }
}

TEST_F(StartupScreenTest, AFirstStartReadsTheListAndAsksForAGroupWithoutConnecting) {
  fixtures::FakeGameServer server;
  start("Mot:127.0.0.1:" + std::to_string(server.port()) + ":0,Hai:127.0.0.1:2:1,0,-1");
  framesUntil(StartupScreen::kSettingsFrame + 1);
  ASSERT_NE(canvas->regionSelectScreen, nullptr);
  EXPECT_EQ(canvas->currentScreen, canvas->regionSelectScreen.get());
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[1].kind, 1);
  EXPECT_EQ(list.kindCounts, (std::array<int32_t, 3>{1, 1, 0}));
  EXPECT_EQ(list.defaultServer, -1);
  EXPECT_TRUE(game::TextTable::instance().textsLoaded);
  EXPECT_FALSE(server.waitForClient(100));
}

TEST_F(StartupScreenTest, AStoredServerBeyondTheListFallsBackToTheDefault) {
  RecordStore::saveByte("svselect", 9);
  start("A::1:0,B::2:0,C::3:0,0,2");
  framesUntil(StartupScreen::kSettingsFrame + 1);
  EXPECT_EQ(list.selectedServer, 2);
  EXPECT_EQ(RecordStore::loadByte("svselect"), 2);
}

TEST_F(StartupScreenTest, AServerThatNeverAnswersReturnsToTheServerList) {
  RecordStore::saveByte("svselect", 0);
  start("A::1:0,0,0");  // no address: nothing to connect to
  framesUntil(StartupScreen::kLoginFrame + 1);
  frame();
  frame();
  EXPECT_EQ(canvas->currentScreen, servers);
  ASSERT_EQ(canvas->currentDialog, canvas->messageDialog.get());
}

// A client started with its server away dials entry 0 again at each failure until the
// start-up's wait ends; then it says the server is away over the server list, where the player
// can pick another, and later failures of the tries leave the message where it is.
TEST_F(StartupScreenTest, WithTheServerAwayTheStartUpEndsOnTheServerListSayingSo) {
  int port = 0;
  {
    fixtures::FakeGameServer gone;
    port = gone.port();
  }
  RecordStore::saveByte("svselect", 0);
  start("Gan:127.0.0.1:" + std::to_string(port) + ":0,0,0");
  const auto awayShown = [&] {
    return canvas->currentDialog == canvas->messageDialog.get() &&
           !canvas->messageDialog->lines.empty() &&
           canvas->messageDialog->lines.front() == game::Canvas::kServerDownText;
  };
  int frames = 0;
  for (; frames < StartupScreen::kLoginFrame + 10 && canvas->currentScreen != servers; ++frames) {
    frame();
    engine::sleepMillis(5);
    ASSERT_FALSE(canvas->currentDialog && canvas->currentDialog == canvas->messageDialog.get() &&
                 canvas->messageDialog->lines.front() == game::Canvas::kRestartText);
  }
  ASSERT_EQ(canvas->currentScreen, servers);
  EXPECT_TRUE(awayShown());
  for (int i = 0; i < 100; ++i) {
    frame();
    engine::sleepMillis(5);
    ASSERT_TRUE(awayShown()) << "replaced " << i << " frames later";
  }
}

TEST_F(StartupScreenTest, WithoutALogoTheFirstFramesDrawNothing) {
  start("A::1:0,0,0");
  StartupScreen::state().logo = nullptr;  // as when none is packaged
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  app->startupScreen()->paint(g);
  EXPECT_TRUE(rec.calls().empty());
  auto logo = std::make_shared<game::Image>(engine::Texture::create(40, 20, {9, 9, 9, 255}));
  StartupScreen::state().logo = logo;
  app->startupScreen()->paint(g);
  EXPECT_FALSE(rec.callsOf(fixtures::RecordingRenderer::Kind::Texture).empty());
}

}  // namespace
