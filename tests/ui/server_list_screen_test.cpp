#include "ui/screens/server_list_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/record_store.h"
#include "core/text_cipher.h"
#include "engine/clock.h"
#include "net/data_session.h"
#include "net/session.h"
#include "protocol/commands.h"
#include "protocol/requests.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/eventually.h"
#include "tests/fixtures/fake_clock.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/fixtures/log_capture.h"
#include "tests/fixtures/process_threads.h"
#include "tests/fixtures/protocol_test_keys.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/fixtures/refusing_port.h"
#include "tests/fixtures/shared_clock.h"
#include "tests/ui/canvas_test_fixture.h"
#include "tests/ui/recording_automation_hooks.h"
#include "ui/background.h"
#include "ui/game_ui_impl.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_grid_screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/text_delivery.h"
#include "ui/widgets/message_dialog.h"

namespace {

using game::RecordStore;
using game::ServerGridScreen;
using game::ServerListScreen;
using game::ServerListState;

// The canvas with a real server list and server grid.
class ServerListScreenTest : public uitest::CanvasTest {
 protected:
  void SetUp() override { makeScreens(false); }
  void TearDown() override { net::Session::instance().setClock(nullptr); }
  void makeScreens(bool realLogin) {
    makeApp(false, true, realLogin);
    canvas->serverSelectScreen = std::make_shared<ServerListScreen>();
    screen_ = static_cast<ServerListScreen*>(canvas->serverSelectScreen.get());
    // The start's "Xóa dữ liệu" told the screen just replaced.
    list.clearDataCommand.reset();
  }
  void useList(const std::string& text) {
    list.listText = text;
    ASSERT_TRUE(list.parse(text));
  }
  void choose(int index) {
    list.selectedServer = index;
    screen_->selectServer();
    screen_->switchTo();
  }
  void tap(const game::UiCommand& c) {
    canvas->pointerPressedAt(c.x + 2, c.y + 2);
    canvas->pointerReleasedAt(c.x + 2, c.y + 2);
    frame();
  }
  std::string dialogText() const {
    if (canvas->currentDialog != canvas->messageDialog.get()) return {};
    std::string text;
    for (const auto& line : canvas->messageDialog->lines) text += line;
    return text;
  }
  bool asksToChangeServer() const {
    return dialogText().find(ServerListScreen::kChangeServerQuestion) != std::string::npos;
  }
  // Frames until the change-server question shows; -1 when it never does. Each frame comes
  // once the last connection attempt has reported how it went, and the session's clock moves
  // by the game's step with each, so the count is the watchdog's alone, however slowly the
  // machine connects.
  int framesUntilQuestion(int limit = 400) {
    net::Session::instance().setClock(&sessionClock());
    for (int i = 1; i <= limit; ++i) {
      EXPECT_TRUE(fixtures::eventually([] { return !fixtures::threadRuns("Session connect"); }));
      sessionClock().advanceMillis(kStepMillis);
      frame();
      if (asksToChangeServer()) return i;
    }
    return -1;
  }
  ServerListState& list = ServerListState::instance();
  ServerListScreen* screen_ = nullptr;
  static constexpr int kStepMillis = 20;  // the game's fixed step
  // Outlives the tab's sessions, which read it on their threads until they are joined.
  static fixtures::SharedClock& sessionClock() {
    static fixtures::SharedClock clock;
    return clock;
  }
};

TEST(ServerListCaption, PlayCaptionCutsLongAccountsAndHidesCommaNames) {
  const struct {
    const char* account;
    bool guest;
    std::string caption;
  } cases[] = {
      {"", false, "Chơi mới"},
      {"", true, "Chơi tiếp"},
      {"hoa", false, "Chơi TK: hoa"},
      {"a,b", true, "Chơi TK: "},
      {"abcdefghijklmnopqrstuvwxyz", false, "Chơi TK: abcdefghijklmn..."},
      {"ngườichơiđặcbiệtsố", false, "Chơi TK: ngườichơiđặcbi..."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ServerListScreen::playCaption(c.account, c.guest), c.caption) << c.account;
}

TEST_F(ServerListScreenTest, MakingTheScreenLogsTheBuiltInEntryEnciphered) {
  list.builtInList = "Ferrowick:10.0.0.7:14445:0,0,0";
  fixtures::LogCapture log(true);
  ServerListScreen again;
  const std::vector<std::string> lines = log.texts(fixtures::LogCapture::Level::Debug);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      game::TextCipher::encipherText("Ferrowick:10.0.0.7:14445:0,0,0")),
            lines.end());
}

TEST_F(ServerListScreenTest, TheMenuDependsOnTheStoredAccount) {
  useList("A:h:1:0,B:h:2:0,0,0");
  list.selectedServer = 1;
  screen_->switchTo();
  auto actions = [&] {
    std::vector<int> ids;
    for (const auto& c : screen_->commands()) ids.push_back(c->actionId);
    return ids;
  };
  EXPECT_EQ(actions(), (std::vector<int>{3, 7, 17}));
  EXPECT_EQ(screen_->commands()[2]->caption, "Máy chủ: B");
  const int count = 3;
  for (int j = 0; j < count; ++j) {
    EXPECT_EQ(screen_->commands()[j]->y, canvas->viewport().halfHeight - count * 15 + 28 + 30 * j);
    EXPECT_EQ(screen_->commands()[j]->x, (canvas->viewport().screenWidth - 160) / 2);
  }

  RecordStore::saveString("acc", "hoa");
  screen_->switchTo();
  EXPECT_EQ(actions(), (std::vector<int>{3, 10100, 7, 17}));
  EXPECT_EQ(screen_->commands()[0]->caption, "Chơi TK: hoa");
}

TEST_F(ServerListScreenTest, TabAndTheArrowsWalkTheButtonsAndTheCentreKeyFollows) {
  useList("A:h:1:0,0,0");
  RecordStore::saveString("acc", "hoa");
  list.firstShow = true;  // the list view
  list.connectionState = 2;
  screen_->switchTo();
  ASSERT_EQ(screen_->commands().size(), 4u);
  constexpr int kTab = -26, kDown = -2, kUp = -1;
  // Tab goes on as Down does and wraps at the last button; Up goes back over the first.
  const struct {
    int key;
    int focus;
  } walk[] = {{kTab, 1}, {kTab, 2}, {kDown, 3}, {kTab, 0}, {kUp, 3}, {kUp, 2}, {kTab, 3}};
  for (const auto& step : walk) {
    canvas->keyPressedIn(step.key);
    canvas->keyReleasedIn(step.key);
    frame();
    frame();  // the mark is drawn from the next update
    EXPECT_EQ(list.focusIndex, step.focus) << "after key " << step.key;
    EXPECT_TRUE(screen_->commands()[static_cast<std::size_t>(step.focus)]->isMarked);
    ASSERT_NE(screen_->centre, nullptr);
    EXPECT_EQ(screen_->centre->actionId,
              screen_->commands()[static_cast<std::size_t>(step.focus)]->actionId);
  }
  // Tab and Down in one frame are one step.
  canvas->keyPressedIn(kTab);
  canvas->keyPressedIn(kDown);
  frame();
  frame();
  EXPECT_EQ(list.focusIndex, 0);
}

TEST_F(ServerListScreenTest, TheDebugAddressEntryCarriesNoPassword) {
  uitest::RecordingListener automation;
  list.debugMode = true;
  list.changeIpListener = &automation;
  RecordStore::saveString("acc", "10.0.0.1:5000");
  RecordStore::saveString("pass", "secret1");
  useList("A:h:1:0,0,0");
  screen_->switchTo();
  const auto& last = screen_->commands().back();
  EXPECT_EQ(last->caption, "Đổi IP");
  EXPECT_EQ(last->listener, &automation);
  EXPECT_EQ(game::paramText(last->param), "10.0.0.1:5000|");
}

TEST_F(ServerListScreenTest, WhileOfflineTheServerButtonWorksAndThePlayButtonDialsFirst) {
  useList("A:h:1:0,B:h:2:1,0,0");
  list.firstShow = true;  // the list view
  screen_->switchTo();
  list.connectionState = 0;
  tap(*screen_->commands()[1]);  // "Đổi tài khoản"
  EXPECT_EQ(canvas->currentScreen, screen_);
  EXPECT_EQ(login, nullptr);

  tap(*screen_->commands()[2]);  // the server button
  ASSERT_NE(canvas->regionSelectScreen, nullptr);
  EXPECT_EQ(canvas->currentScreen, canvas->regionSelectScreen.get());

  list.connectionState = 2;
  screen_->switchTo();
  tap(*screen_->commands()[1]);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(canvas->currentScreen, login);

  // "Chơi mới" after a dismissed message (the watchdog stopped): the watchdog dials again from
  // its first try, and the button's action waits for the connection.
  screen_->switchTo();
  list.connectionState = 0;
  list.autoConnect = false;
  list.connectPolls = 3;
  tap(*screen_->commands()[0]);
  EXPECT_EQ(canvas->currentScreen, screen_);
  EXPECT_EQ(list.playAfterConnect, ServerListScreen::kPlay);
  EXPECT_TRUE(list.autoConnect);
  EXPECT_LE(list.connectPolls, 1);
  canvas->closeDialog();  // the wait box of the first try
  list.connectionState = 2;
  screen_->update();
  EXPECT_EQ(list.playAfterConnect, 0);
  EXPECT_EQ(canvas->currentScreen, login);
}

TEST_F(ServerListScreenTest, ARefusingServerIsTriedFourTimesThenTheQuestionComes) {
  const fixtures::RefusingPort refusing;
  useList("A:127.0.0.1:" + std::to_string(refusing.port()) + ":0,0,0");
  choose(0);
  const int frames = framesUntilQuestion();
  ASSERT_GT(frames, 4 * ServerListScreen::kWaitFrames);
  EXPECT_LT(frames, 6 * ServerListScreen::kWaitFrames);

  // "Không": four more attempts, then the question again.
  canvas->closeDialog();
  screen_->perform(ServerListScreen::kChangeServerNo, {});
  EXPECT_EQ(list.connectPolls, 0);
  EXPECT_GT(framesUntilQuestion(), 4 * ServerListScreen::kWaitFrames);

  // "Có": the server grid.
  screen_->perform(ServerListScreen::kChangeServerYes, {});
  EXPECT_EQ(canvas->currentScreen, canvas->regionSelectScreen.get());
}

// A server that accepts and hangs up 600 ms later, before any login is answered: each such
// connection is a failed try, so the watchdog's four tries end in the question, which stays,
// with no further connection, until the player answers it.
TEST_F(ServerListScreenTest, AServerThatHangsUpSoonGetsTheFourTriesThenAQuestionThatStays) {
  fixtures::FakeGameServer server;
  server.setCloseAfter(600);
  useList("A:127.0.0.1:" + std::to_string(server.port()) + ":0,0,0");
  choose(0);
  // At the game's own pace of 50 frames a second, so that a wait is as long as in play.
  const auto paced = [&] {
    frame();
    engine::sleepMillis(20);
  };
  for (int i = 0; i < 50 * 15 && !asksToChangeServer(); ++i) paced();
  ASSERT_TRUE(asksToChangeServer()) << server.clientCount() << " connections";
  EXPECT_EQ(server.clientCount(), ServerListScreen::kPollsBeforeAsking);
  for (int i = 0; i < 150; ++i) {
    paced();
    ASSERT_TRUE(asksToChangeServer()) << "the question went after " << i << " frames";
  }
  EXPECT_EQ(server.clientCount(), ServerListScreen::kPollsBeforeAsking);

  // "Không" is the answer: the question goes and the tries start again.
  canvas->messageDialog->rightCommand->performAction();
  EXPECT_FALSE(asksToChangeServer());
  for (int i = 0; i < 50 && server.clientCount() == ServerListScreen::kPollsBeforeAsking; ++i)
    paced();
  EXPECT_EQ(server.clientCount(), ServerListScreen::kPollsBeforeAsking + 1);
}

// Two taps on "Chơi mới" sent the guest request twice. The first waits for its answer on the
// login screen, with the status check's time to get it; while a wait box or the waiting screen
// is up the list's buttons send nothing.
TEST_F(ServerListScreenTest, ARequestWaitingForItsAnswerIsNotSentAgain) {
  fixtures::FakeGameServer server;
  useList("A:127.0.0.1:" + std::to_string(server.port()) + ":0,0,0");
  choose(0);
  ASSERT_TRUE(stepUntil([&] { return list.connectionState == 2 && !canvas->currentDialog; }));
  const auto count = [&] {
    const auto all = server.received();
    return std::count_if(all.begin(), all.end(), [](const auto& f) {
      return f.command == static_cast<int8_t>(game::Request::GUEST_ACCOUNT);
    });
  };
  // The requests of one connection arrive in order: once a marker sent after the taps is
  // there, whatever the taps sent is there too.
  const auto guestRequests = [&] {
    const auto marks = [&] {
      const auto all = server.received();
      return std::count_if(all.begin(), all.end(), [](const auto& f) {
        return f.command == static_cast<int8_t>(game::Request::ZONE_LIST);
      });
    };
    const auto before = marks();
    game::Requests::instance().requestZoneList();
    fixtures::eventually([&] { return marks() > before; });
    return count();
  };
  const game::UiCommand play = *screen_->commands().front();
  ASSERT_EQ(play.caption, "Chơi mới");
  tap(play);
  ASSERT_EQ(canvas->currentScreen, login);
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  for (int i = 0; i < 100; ++i) {
    canvas->paint(g);  // the waiting screen's status check runs in the paint
    frame();
  }
  EXPECT_EQ(canvas->currentScreen, login);
  EXPECT_TRUE(canvas->waiting);
  EXPECT_EQ(guestRequests(), 1);

  screen_->switchTo();
  canvas->showCancelable("Xin chờ");
  tap(play);
  EXPECT_EQ(guestRequests(), 1);
  canvas->closeDialog();
  canvas->showWaiting();
  tap(play);
  EXPECT_EQ(guestRequests(), 1);
  canvas->waiting = false;
  tap(play);
  EXPECT_EQ(guestRequests(), 2);
}

TEST_F(ServerListScreenTest, AServerThatStallsTheKeyExchangeIsNotDialledAgain) {
  fixtures::FakeGameServer server;
  server.setAutoKey(false);  // accepts, never answers the key request
  useList("A:127.0.0.1:" + std::to_string(server.port()) + ":0,0,0");
  choose(0);
  EXPECT_EQ(framesUntilQuestion(8 * ServerListScreen::kWaitFrames), -1);
  ASSERT_TRUE(server.waitForClient());
  EXPECT_EQ(server.clientCount(), 1);
}

TEST_F(ServerListScreenTest, AnAcceptingServerEndsTheWaitWithoutAQuestion) {
  fixtures::FakeGameServer server;
  useList("Nha:127.0.0.1:" + std::to_string(server.port()) + ":0,0,0");
  choose(0);
  EXPECT_EQ(app->serverPort, server.port());
  EXPECT_EQ(RecordStore::loadByte("svselect"), 0);
  EXPECT_EQ(canvas->login.serverName, "Nha");
  ASSERT_TRUE(stepUntil([&] { return list.connectionState == 2; }));
  frame();
  EXPECT_EQ(canvas->currentDialog, nullptr);
  for (int i = 0; i < 200; ++i) frame();
  EXPECT_FALSE(asksToChangeServer());
  // The server counts a connection on its own thread, which may lag the client's.
  ASSERT_TRUE(stepUntil([&] { return server.clientCount() > 0; }));
  EXPECT_EQ(server.clientCount(), 1);
}

TEST_F(ServerListScreenTest, AServerSentListIsStoredAsTheCurrentListAndKeepsTheChoice) {
  useList("X:192.0.2.1:1:0,Home:127.0.0.1:14445:0,0,0");
  list.listText = "Home:127.0.0.1:14445:0,0,0";
  list.selectedServer = 1;
  RecordStore::saveByte("svselect", 1);

  ASSERT_TRUE(
      ServerListScreen::parseServerList("New:198.51.100.7:9:0,Home:127.0.0.1:14445:0,"
                                        "Far:198.51.100.8:9:1,0,0"));
  ASSERT_EQ(list.entries.size(), 3u);
  // The player's server moved to index 1 and stays chosen.
  EXPECT_EQ(RecordStore::loadByte("svselect"), 1);
  EXPECT_EQ(app->serverHost, "127.0.0.1");
  // The record keeps the current list text, not the one the server sent.
  EXPECT_EQ(ServerListState::readStoredText(), "Home:127.0.0.1:14445:0,0,0");

  EXPECT_FALSE(ServerListScreen::parseServerList("Bad:h:0:0,0,0"));
  EXPECT_EQ(list.entries.size(), 3u);
}

// Reloading hands the current list text to the list's own command, which reads it.
TEST_F(ServerListScreenTest, ReloadingHandsTheListTextToTheListsOwnCommand) {
  list.listText = "Home:127.0.0.1:14445:0,Far:198.51.100.8:9:1,0,0";
  ServerListScreen::reloadServerList();
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[1].name, "Far");
  EXPECT_EQ(game::TextDelivery::state().lastServed.lock(), list.listCommand);

  std::vector<std::string> got;
  list.listCommand->chatAction = [&](const std::string& text) { got.push_back(text); };
  ServerListScreen::reloadServerList();
  EXPECT_EQ(got, std::vector<std::string>{list.listText});
}

// The form's "Chọn máy chủ" reads the current list with its groups, not the stored one, which
// keeps the first group only.
TEST_F(ServerListScreenTest, ChoosingAServerFromTheFormKeepsTheListsGroups) {
  makeScreens(true);
  list.listText = "Home:127.0.0.1:14445:0,Far:198.51.100.8:9:1,0,0";
  ServerListState::storeText(list.listText);
  game::LoginScreen form;
  form.perform(game::LoginScreen::kChooseServer, {});
  EXPECT_EQ(list.countOfKind(1), 1);
  EXPECT_EQ(canvas->currentScreen, screen_);
}

TEST_F(ServerListScreenTest, AnUnreadableStoredListFallsBackAndIsRewritten) {
  list.listText = "Home:127.0.0.1:14445:0,0,0";
  ServerListState::storeText("garbage without servers");
  RecordStore::saveByte("svselect", 0);
  ServerListScreen::loadServerList();
  ASSERT_EQ(list.entries.size(), 1u);
  EXPECT_EQ(list.entries[0].name, "Home");
  EXPECT_EQ(ServerListState::readStoredText(), list.listText);

  // A readable stored list wins over the current text.
  ServerListState::storeText("IP:192.0.2.4:777:0,0,0");
  ServerListScreen::loadServerList();
  ASSERT_EQ(list.entries.size(), 1u);
  EXPECT_EQ(list.entries[0].host, "192.0.2.4");
  EXPECT_EQ(app->serverPort, 777);
}

TEST_F(ServerListScreenTest, ASwitchOrderLogsInOnlyOnATrustedServer) {
  makeScreens(true);  // the login screen that sends the stored account
  fixtures::installTestProtocolKeys();
  RecordStore::saveString(game::LoginScreen::kAccountRecord, "Thanh.Mai");
  RecordStore::saveString(game::LoginScreen::kPasswordRecord, "Suong7Pw");
  fixtures::CapturingConnection main;
  game::Requests::instance().useConnections({&main, &main});
  const auto logins = [&] {
    const auto sent = main.take();
    return std::count_if(sent.begin(), sent.end(), [](const auto& m) {
      return m.command == static_cast<int>(game::Request::ACCOUNT) && !m.payload.empty() &&
             m.payload[0] == static_cast<uint8_t>(game::AccountRequest::LOGIN);
    });
  };
  list.builtInList = "Home:127.0.0.1:14445:0,0,0";
  useList("Home:127.0.0.1:14445:0,Elsewhere:203.0.113.9:14445:0,0,0");
  screen_->switchTo();
  const auto run = [&](int index) {
    ServerListScreen::orderSwitch(index);
    for (int i = 0; i < ServerListScreen::kSwitchLoginFrame + 1; ++i) screen_->update();
  };

  run(1);
  EXPECT_EQ(list.selectedServer, 1);
  EXPECT_EQ(logins(), 0);
  ASSERT_NE(canvas->loginScreen, nullptr);
  EXPECT_EQ(canvas->currentScreen, canvas->loginScreen.get());  // the player logs in by hand

  run(0);
  EXPECT_EQ(list.selectedServer, 0);
  EXPECT_EQ(logins(), 1);

  run(7);  // not listed: ignored
  EXPECT_EQ(list.selectedServer, 0);
  EXPECT_FALSE(list.switchPending);

  // The server's order names its server at once, before the reset; the list connects to it
  // frames later.
  game::CanvasGameUi ui;
  ui.switchToServer(1);
  EXPECT_EQ(list.selectedServer, 1);
  EXPECT_TRUE(list.switchPending);
  EXPECT_EQ(canvas->currentScreen, canvas->serverSelectScreen.get());
  ui.switchToServer(7);  // not listed: the selection stays
  EXPECT_EQ(list.selectedServer, 1);
  game::Requests::instance().useConnections({});
}

TEST_F(ServerListScreenTest, PlayWithoutAnAccountAsksForAGuestAccount) {
  fixtures::CapturingConnection main;
  game::Requests::instance().useConnections({&main, &main});
  useList("A:h:1:0,0,0");
  screen_->switchTo();
  list.connectionState = 2;  // offline, the play button dials first
  screen_->perform(ServerListScreen::kPlay, {});
  const auto sent = main.take();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(canvas->currentScreen, login);
  // The list had a connection that the session has lost since: the server is down.
  EXPECT_EQ(dialogText(), game::Canvas::kServerDownText);
}

TEST_F(ServerListScreenTest, TheDownloadViewStartsTheDownloadAndCancelReturns) {
  fixtures::CapturingConnection main;
  game::Requests::instance().useConnections({&main, &main});
  useList("A:h:1:0,0,0");
  RecordStore::saveString("ResVersion", "7");
  screen_->enterDownloadMode();
  EXPECT_FALSE(screen_->listShown());
  EXPECT_TRUE(list.downloading);
  ASSERT_NE(list.downloadCommand, nullptr);
  EXPECT_EQ(list.downloadCommand->caption, "Hủy");
  EXPECT_EQ(main.take().size(), 2u);  // the data and the first resource

  list.downloadCommand->performAction();
  EXPECT_TRUE(screen_->listShown());
  EXPECT_FALSE(list.downloading);
  EXPECT_TRUE(list.autoConnect);  // the watchdog dials again
  EXPECT_EQ(list.connectionState, -1);
  EXPECT_EQ(RecordStore::loadString("ResVersion"), std::nullopt);  // downloaded data cleared
}

// A data server that accepts and never sends its key held the download's requests for ever.
// After its wait it is given up and the download is asked for on the game connection, even when
// an earlier request had fallen back there already (as after a first silent data server).
TEST_F(ServerListScreenTest, ASilentDataServerIsGivenUpAndTheDownloadGoesToTheGameConnection) {
  fixtures::FakeClock clock;
  fixtures::FakeGameServer silent;
  silent.setAutoKey(false);
  fixtures::CapturingConnection main;
  net::DataSession& data = net::DataSession::instance();
  game::Requests& requests = game::Requests::instance();
  requests.useConnections({&main, &data});
  const auto downloadRequests = [&] {
    const auto sent = main.take();
    return std::count_if(sent.begin(), sent.end(), [](const auto& m) {
      return m.command == static_cast<int>(game::Request::UPDATE_DATA) ||
             m.command == static_cast<int>(game::Request::UPDATE_RESOURCE);
    });
  };
  useList("A:h:1:0,0,0");
  screen_->switchTo();
  requests.requestResource(1);  // no data connection yet
  ASSERT_TRUE(requests.sentViaMainSession());
  main.take();

  data.connect(silent.host(), silent.port());
  ASSERT_TRUE(stepUntil([&] { return data.awaitingKey(); }));
  frame();                            // the canvas has seen it waiting
  ServerListScreen::offerDownload();  // as a fresh install's resource version does
  EXPECT_EQ(downloadRequests(), 0);   // held for the data server's key

  clock.advanceMillis(game::Canvas::kDataKeyWaitMs - 1);
  frame();
  EXPECT_TRUE(data.isConnected());
  EXPECT_EQ(downloadRequests(), 0);

  clock.advanceMillis(1);
  frame();
  EXPECT_FALSE(data.isConnected());
  EXPECT_TRUE(silent.waitForClientClosed());
  EXPECT_EQ(downloadRequests(), 2);  // the data and the first resource
  EXPECT_FALSE(screen_->listShown());
  EXPECT_EQ(data.queuedToSend(), 0u);  // nothing left for a later data connection to send
  requests.useConnections({});
}

// "Hủy" on the download view and a new choice of the server each start both connections again:
// the list's play button then reaches the game server, and the data server is dialled anew.
TEST_F(ServerListScreenTest, EveryWayBackFromTheDownloadReconnectsBothConnections) {
  fixtures::FakeGameServer silent;
  silent.setAutoKey(false);
  fixtures::FakeGameServer server;
  server.setDataServer(silent.host(), silent.port(), 1);
  useList("A:127.0.0.1:" + std::to_string(server.port()) + ":0,0,0");
  const auto connectedTo = [&](int connections) -> testing::AssertionResult {
    if (stepUntil([&] {
          return list.connectionState == 2 && !canvas->currentDialog &&
                 server.clientCount() == connections && silent.clientCount() == connections;
        }))
      return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << server.clientCount() << " game and " << silent.clientCount() << " data connections";
  };
  choose(0);
  ASSERT_TRUE(connectedTo(1));
  ServerListScreen::offerDownload();
  ASSERT_NE(list.downloadCommand, nullptr);
  ASSERT_EQ(list.downloadCommand->caption, "Hủy");
  tap(*list.downloadCommand);
  EXPECT_TRUE(screen_->listShown());
  ASSERT_TRUE(connectedTo(2));

  const game::UiCommand play = *screen_->commands().front();
  ASSERT_EQ(play.caption, "Chơi mới");
  tap(play);
  EXPECT_TRUE(stepUntil([&] {
    const auto got = server.received();
    return std::any_of(got.begin(), got.end(), [](const auto& f) {
      return f.command == static_cast<int8_t>(game::Request::GUEST_ACCOUNT);
    });
  }));

  choose(0);
  EXPECT_TRUE(connectedTo(3));
}

// "Xóa dữ liệu" asks first; its "Có" deletes the downloads and the numbered records the server
// kept (the notices' marks share their names), and keeps the player's own.
TEST_F(ServerListScreenTest, DeletingTheDataTakesTheServersNumberedRecordsAndKeepsTheAccount) {
  RecordStore::saveString("acc", "tai.khoan");
  RecordStore::saveData("QZmap", {1});
  RecordStore::saveData("905", {7, 8, 9});
  RecordStore::saveData("-2147483648", {1});
  RecordStore::saveByte("12", 1);
  screen_->perform(ServerListScreen::kAskClearData, {});
  ASSERT_EQ(canvas->currentDialog, canvas->messageDialog.get());
  EXPECT_TRUE(RecordStore::loadData("905"));
  ASSERT_TRUE(canvas->messageDialog->leftCommand);
  EXPECT_EQ(canvas->messageDialog->leftCommand->caption, "Có");
  canvas->messageDialog->leftCommand->performAction();
  for (const char* gone : {"QZmap", "905", "-2147483648", "12"})
    EXPECT_FALSE(RecordStore::loadData(gone)) << gone;
  EXPECT_EQ(RecordStore::loadString("acc"), "tai.khoan");
}

// A window that grows after the list was made: "Xóa dữ liệu" follows its label to the new
// corner, and a tap on a button that now stands where the corner was reaches that button.
TEST_F(ServerListScreenTest,
       AfterTheWindowGrowsTheButtonsTakeTheirTapsAndTheClearCommandIsInTheCorner) {
  useList("Nha:h:1:0,0,0");
  list.firstShow = true;
  list.connectionState = 2;
  canvas->resize(512, 300);
  ServerListScreen::createClearDataCommand();
  screen_->switchTo();
  canvas->resize(960, 515);
  const auto asksToClear = [&] {
    return dialogText().find(ServerListScreen::kClearDataQuestion) != std::string::npos;
  };
  for (const auto& command : screen_->commands()) {
    if (command->caption != "Đổi tài khoản") continue;
    tap(*command);
    EXPECT_FALSE(asksToClear());
    EXPECT_NE(canvas->currentScreen, screen_);
  }
  screen_->switchTo();
  canvas->currentDialog = nullptr;
  tap(*list.clearDataCommand);
  EXPECT_EQ(list.clearDataCommand->x, 960 - 78);
  EXPECT_EQ(list.clearDataCommand->y, 515 - 26);
  EXPECT_TRUE(asksToClear());
}

TEST_F(ServerListScreenTest, TheListViewPaintsItsButtonsAndABlinkingLightWhileConnecting) {
  useList("Nha:h:1:0,0,0");
  list.firstShow = true;
  ServerListScreen::createClearDataCommand();
  screen_->switchTo();
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  using Kind = fixtures::RecordingRenderer::Kind;
  const auto paintAt = [&](int frame) {
    rec.clear();
    canvas->frameCount = frame;
    screen_->paint(g);
    std::vector<std::string> texts;
    for (const auto& call : rec.callsOf(Kind::Text)) texts.push_back(call.text);
    // The light is the only 7 × 7 cell of the view.
    const float side = 7.0f * game::DrawContext::zoom();
    const auto lights = std::count_if(rec.calls().begin(), rec.calls().end(), [&](const auto& c) {
      return c.rect.w == side && c.rect.h == side;
    });
    return std::make_pair(texts, static_cast<int>(lights));
  };
  list.connectionState = -1;
  const auto [texts, dark] = paintAt(5);
  EXPECT_EQ(dark, 0);
  for (const char* expected :
       {"Máy chủ: Nha", "Đổi tài khoản", "Chơi mới", "Xóa dữ liệu", ServerListState::kSiteText})
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  // The light shows in frames 11..19 of every 20.
  EXPECT_EQ(paintAt(15).second, dark + 1);
  EXPECT_EQ(paintAt(31).second, dark + 1);
  EXPECT_EQ(paintAt(40).second, dark);
  list.connectionState = 2;
  EXPECT_EQ(paintAt(5).second, dark + 1);
}

// With game data stored the list sets up the sky of the screens before play, however it is
// shown; shown afresh (not re-shown by the canvas), it also tells the automation the player
// left the game.
TEST_F(ServerListScreenTest, ShowingTheListLoadsItsSkyAndLeavesTheGame) {
  useList("Nha:h:1:0,0,0");
  const auto& sky = game::Background::state();
  auto& hooks = uitest::recordingHooks();
  screen_->showServerList();
  EXPECT_EQ(sky.bgType, -1);  // no data yet: the download view's black screen
  RecordStore::saveString("ResVersion", "7");
  screen_->showServerList();
  EXPECT_EQ(sky.bgType, 2);
  EXPECT_TRUE(hooks.callsStartingWith("leftGame").empty());
  screen_->switchTo();
  EXPECT_EQ(sky.bgType, 2);
  EXPECT_EQ(hooks.callsStartingWith("leftGame").size(), 1u);
}

TEST_F(ServerListScreenTest, TheListAndTheGridDrawOverTheBackground) {
  useList("Nha:h:1:0,Xa:h:2:0,Moi:h:3:0,0,0");
  list.firstShow = true;
  list.connectionState = 2;
  screen_->switchTo();
  const auto save = [&](const char* name) {
    fixtures::HeadlessFrame frame(640, 360);
    paintCanvas(frame);
    EXPECT_TRUE(frame.savePng(name));
    // The buttons stand out from the background around the middle.
    EXPECT_GT(frame.bounds(frame.at(0, 180), 8).w, 100) << name;
  };
  save("server_list.png");
  tap(*screen_->commands()[2]);
  ASSERT_EQ(canvas->currentScreen, canvas->regionSelectScreen.get());
  save("server_grid.png");
}

// The end of a resource download sets the world view up from the pictures it stored, then
// shows the server list.
TEST_F(ServerListScreenTest, AFinishedDownloadSetsUpTheWorldViewAndShowsTheList) {
  game::GameScreen::State& view = game::GameScreen::state();
  view.images.sparkles = {};
  view.sparkFrame = {3, 3};
  view.portraitTextWidth = 0;
  list.downloading = true;
  game::CanvasGameUi ui;
  ui.resourceDownloadDone();
  for (const auto& picture : view.images.sparkles) EXPECT_TRUE(picture);
  EXPECT_EQ(view.sparkFrame, (std::array<int, 2>{-1, -1}));
  EXPECT_EQ(view.portraitTextWidth, 84);
  EXPECT_FALSE(list.downloading);
  EXPECT_EQ(canvas->currentScreen, canvas->serverSelectScreen.get());
}

}  // namespace
