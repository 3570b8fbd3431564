#include <gtest/gtest.h>

#include <algorithm>

#include "core/platform_services.h"
#include "core/record_store.h"
#include "net/data_session.h"
#include "net/session.h"
#include "protocol/commands.h"
#include "protocol/requests.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/screens/server_list_state.h"
#include "ui/session_events.h"
#include "ui/widgets/message_dialog.h"
#include "world/resource_download.h"

namespace {

using game::Canvas;
using game::RecordStore;
using game::ServerListState;
using game::SessionEvents;

class CanvasConnectionTest : public uitest::CanvasTest {
 protected:
  std::string shownText() const {
    if (canvas->currentDialog != canvas->messageDialog.get()) return {};
    std::string text;
    for (const auto& line : canvas->messageDialog->lines) text += line;
    return text;
  }
  ServerListState& list = ServerListState::instance();
};

TEST_F(CanvasConnectionTest, ALostConnectionTellsThePlayerAndReturnsToTheServerList) {
  canvas->ensureLoginScreen()->switchTo();
  list.connectionState = 2;
  list.loginAnswered = true;  // a game, not a try
  list.connectPolls = 3;
  SessionEvents::instance().of(true).signalDisconnected();
  canvas->update();
  EXPECT_EQ(shownText(), Canvas::kServerDownText);
  EXPECT_EQ(list.connectionState, 0);
  EXPECT_EQ(canvas->currentScreen, login);

  canvas->update();
  ASSERT_NE(servers, nullptr);
  EXPECT_EQ(canvas->currentScreen, servers);
  EXPECT_EQ(login->leaves, 1);
  EXPECT_EQ(shownText(), Canvas::kServerDownText);  // the message stays over the list
  EXPECT_EQ(list.connectionState, -1);
  EXPECT_TRUE(list.firstShow);
  EXPECT_EQ(list.connectPolls, 0);  // the watchdog starts afresh
}

// Mid-download the stored files are only part of the set: the player is asked to restart, and
// OK quits, instead of the list.
TEST_F(CanvasConnectionTest, ALossDuringTheResourceDownloadAsksForARestart) {
  canvas->ensureServerSelectScreen()->switchTo();
  list.connectionState = 2;
  game::ResourceDownloadState::state().downloadingResources = true;
  SessionEvents::instance().of(true).signalDisconnected();
  canvas->update();
  canvas->update();
  EXPECT_EQ(shownText(), Canvas::kRestartText);
  EXPECT_EQ(list.connectionState, 0);
  EXPECT_FALSE(canvas->returnToServerList);
  canvas->messageDialog->centerCommand->performAction();
  EXPECT_EQ(exits, 1);
  game::ResourceDownloadState::state().downloadingResources = false;
}

// Accepted but lost before its login was answered: a failed try of the watchdog, which keeps
// its count and asks after its tries; no message of its own.
TEST_F(CanvasConnectionTest, ALossBeforeTheLoginIsAnsweredIsAFailedTryNotAMessage) {
  canvas->ensureLoginScreen()->switchTo();
  list.connectionState = 2;
  list.connectPolls = 3;
  SessionEvents::instance().of(true).signalDisconnected();
  canvas->update();
  EXPECT_EQ(shownText(), "");
  canvas->update();
  EXPECT_EQ(canvas->currentScreen, servers);
  EXPECT_EQ(list.connectionState, -1);
  EXPECT_EQ(list.connectPolls, 3);
}

TEST_F(CanvasConnectionTest, AFailedConnectOnTheServerListShowsTheListAgain) {
  canvas->ensureServerSelectScreen()->switchTo();
  canvas->showCancelable("Xin chờ");
  canvas->login.waitingForServer = true;
  SessionEvents::instance().of(true).signalConnectFailed();
  canvas->update();
  EXPECT_EQ(canvas->currentScreen, servers);
  EXPECT_EQ(canvas->currentDialog, nullptr);
  EXPECT_NE(login, nullptr);  // made for the next step
  EXPECT_TRUE(list.firstShow);
  EXPECT_FALSE(canvas->login.waitingForServer);
  EXPECT_EQ(list.connectionState, 0);
}

// Both connections report in one frame: each event is handled, none overwrites the other. The
// data connection's end offers the real server list's download again, which asks for the data.
TEST_F(CanvasConnectionTest, EventsOfBothConnectionsInOneFrameAreEachHandled) {
  makeApp(false, true);
  fixtures::CapturingConnection sent;
  game::Requests::instance().useConnections({&sent, &sent});
  const auto dataRequests = [&] {
    const auto all = sent.take();
    return std::count_if(all.begin(), all.end(), [](const auto& m) {
      return m.command == static_cast<int>(game::Request::UPDATE_DATA);
    });
  };
  ASSERT_TRUE(list.parse("One:10.0.0.1:14445:0,Two:10.0.0.2:14446:0,0,0"));
  list.selectedServer = 1;
  canvas->ensureServerSelectScreen()->switchTo();
  SessionEvents::instance().onConnectOK(true);
  SessionEvents::instance().onDisconnected(false);
  canvas->update();
  EXPECT_EQ(list.connectionState, 2);
  EXPECT_EQ(RecordStore::loadByte("svselect"), 1);
  EXPECT_EQ(app->serverHost, "10.0.0.2");
  EXPECT_EQ(app->serverPort, 14446);
  EXPECT_FALSE(list.firstShow);  // the download view
  EXPECT_EQ(dataRequests(), 1);
  // Taken once: the next frame does nothing more.
  canvas->update();
  EXPECT_EQ(dataRequests(), 0);
  game::Requests::instance().useConnections({});
}

// On the game's start-up screen every failure dials entry 0 again, with no message: the
// start-up's own wait ends the tries. The port of the first attempt is kept.
TEST_F(CanvasConnectionTest, StartUpFailuresDialEntryZeroAgainWithoutAMessage) {
  fixtures::CapturingConnection main;
  fixtures::CapturingConnection second;
  main.connected = false;
  main.attempting = true;  // each dial is under way until its failure is told
  game::Requests::instance().useConnections({&main, &second});
  ASSERT_TRUE(list.parse("A:10.0.0.1:1:0,B:10.0.0.2:2:0,C:10.0.0.3:3:0,0,0"));
  list.selectedServer = 1;
  app->serverPort = 777;
  canvas->currentScreen = canvas->startScreen;
  for (int failure = 0; failure < 4; ++failure) {
    SessionEvents::instance().of(true).signalConnectFailed();
    canvas->update();
    EXPECT_EQ(list.selectedServer, 0) << failure;
    EXPECT_EQ(RecordStore::loadByte("svselect"), 0) << failure;
    EXPECT_EQ(shownText(), "") << failure;
  }
  EXPECT_EQ(main.dialled(), std::vector<std::string>(4, "10.0.0.1:777"));
  EXPECT_EQ(canvas->currentScreen, canvas->startScreen);
  game::Requests::instance().useConnections({});
}

// The second tab's start-up tries entry 0, then entry 2, then asks for a restart whose OK
// quits: never an endless loop.
TEST_F(CanvasConnectionTest, TheSecondTabsStartUpRetriesAreBoundedAndEndInTheQuitMessage) {
  game::Tab tab2(2);
  game::TabScope scope(tab2);
  int secondExits = 0;
  fixtures::CountingRoot secondRoot{tab2, secondExits};
  game::Canvas& second = makePlainApp().canvas();
  ServerListState& list2 = ServerListState::instance();
  ASSERT_TRUE(list2.parse("A::1:0,B::2:0,C::3:0,0,0"));
  list2.selectedServer = 1;
  uitest::CountingScreen start{"start"};
  second.currentScreen = second.startScreen = &start;
  auto fail = [&] {
    SessionEvents::instance().of(true).signalConnectFailed();
    second.update();
  };
  const auto shown = [&] {
    std::string text;
    if (second.currentDialog == second.messageDialog.get())
      for (const auto& line : second.messageDialog->lines) text += line;
    return text;
  };
  fail();
  EXPECT_EQ(list2.selectedServer, 0);
  fail();
  EXPECT_EQ(list2.selectedServer, 2);
  EXPECT_EQ(RecordStore::loadByte("svselect"), 2);
  EXPECT_EQ(shown(), "");
  fail();
  EXPECT_EQ(shown(), Canvas::kRestartText);
  second.messageDialog->centerCommand->performAction();
  EXPECT_EQ(secondExits, 1);
}

TEST_F(CanvasConnectionTest, PlatformSignalsCountAsTheGameConnection) {
  canvas->ensureLoginScreen()->switchTo();
  game::PlatformServices::signalDisconnected();
  canvas->update();
  EXPECT_EQ(shownText(), Canvas::kServerDownText);
}

// The tab dials through the connections its requests use: a test's (or a fuzz run's)
// capturing connection takes the attempt, and the tab's own sessions never start one.
TEST_F(CanvasConnectionTest, DiallingGoesToTheInstalledConnectionsNotTheSessions) {
  fixtures::CapturingConnection main;
  fixtures::CapturingConnection second;
  main.connected = false;
  second.connected = false;
  game::Requests::instance().useConnections({&main, &second});
  app->serverHost = "10.0.0.7";
  app->serverPort = 14447;
  app->secondHost = "10.0.0.8";
  app->secondPort = 14448;
  canvas->connectMain();
  canvas->connectSecond();
  EXPECT_EQ(main.dialled(), std::vector<std::string>{"10.0.0.7:14447"});
  EXPECT_EQ(second.dialled(), std::vector<std::string>{"10.0.0.8:14448"});
  EXPECT_FALSE(net::Session::instance().connecting());
  EXPECT_FALSE(net::DataSession::instance().connecting());
  game::Requests::instance().useConnections({});
}

}  // namespace
