// The whole client when its server goes away and comes back: a play button dials it again
// behind the waiting box, says so when it cannot, and a waiting screen whose time runs out
// says why.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/mod_controller.h"
#include "core/platform_services.h"
#include "net/stream_session.h"
#include "protocol/commands.h"
#include "tab/tab.h"
#include "tests/app/client_flow_fixture.h"
#include "tests/fixtures/fake_game_server.h"
#include "ui/canvas.h"
#include "ui/screens/character_select_screen.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/widgets/message_dialog.h"

namespace {

using flow::ClientFlowTest;
using game::Canvas;

constexpr const char* kAccount = "ha.giang";
constexpr const char* kPlay = "Chơi TK: ha.giang";

// One character, "Tram", for any login: the choice shows once a login got through.
fixtures::FakeGameServer::Frame characters() {
  fixtures::FakeGameServer::Frame f;
  f.command = static_cast<int8_t>(game::Command::CHARACTER_LIST);
  f.payload = {1, 0, 0, 0x13, 0xED, 0, 4, 'T', 'r', 'a', 'm',  0, 6,
               0, 7, 0, 8,    0,    0, 0, 0,   0,   0,   0x10, 0};
  return f;
}

std::unique_ptr<fixtures::FakeGameServer> answeringServer(int port = 0) {
  auto server = std::make_unique<fixtures::FakeGameServer>(port);
  server->scriptSub(static_cast<int8_t>(game::Request::ACCOUNT),
                    static_cast<int8_t>(game::AccountRequest::LOGIN), {characters()});
  return server;
}

// The text of the message dialog while it shows, or empty.
std::string dialogText() {
  const Canvas& c = Canvas::instance();
  if (!c.currentDialog || c.currentDialog != c.messageDialog.get()) return {};
  std::string text;
  for (const std::string& line : c.messageDialog->lines) text += (text.empty() ? "" : " ") + line;
  return text;
}

bool onTheList() {
  return dynamic_cast<game::ServerListScreen*>(Canvas::instance().currentScreen) != nullptr;
}

bool onTheChoice() {
  return dynamic_cast<game::CharSelectScreen*>(Canvas::instance().currentScreen) != nullptr;
}

class ReconnectFlowTest : public ClientFlowTest {
 protected:
  // The list connected to a fresh server, with an account stored. Call with
  // ASSERT_NO_FATAL_FAILURE (as the steps below).
  void listWithAccount() {
    server = answeringServer();
    ASSERT_NO_FATAL_FAILURE(chooseServer(*server));
    ASSERT_TRUE(runUntil([] {
      return onTheList() && game::ServerListState::instance().connectionState == 2 &&
             !Canvas::instance().currentDialog;
    })) << "the server list never connected";
    ASSERT_NO_FATAL_FAILURE(logIn(kAccount, "SongLo5"));
  }

  void tapPlay() {
    const game::UiCommandPtr play = listCommand(kPlay);
    ASSERT_TRUE(play);
    tap(*play);
  }

  // The player is in the game (here the character choice) when the server goes; the client
  // says so and, after the message's OK, shows the list, where nothing dials by itself.
  void loseTheServerAfterLogin() {
    ASSERT_NO_FATAL_FAILURE(tapPlay());
    ASSERT_TRUE(runUntil(onTheChoice)) << "the character choice never showed";
    // A connection that ends at once is a failed try, not a lost server: this one has lived.
    // Its life counts on the tab's game time from the client's own connect, which came before
    // any answer it showed.
    ASSERT_NO_FATAL_FAILURE(liveLongerThanAFailedTry());
    port = server->port();
    server.reset();
    ASSERT_TRUE(runUntil([] { return dialogText() == Canvas::kServerDownText; }))
        << "the lost server was never told";
    tap(*inTab([] { return Canvas::instance().messageDialog->centerCommand; }));
    ASSERT_TRUE(runUntil([this] { return listCommand(kPlay) && dialogText().empty(); }));
    EXPECT_FALSE(inTab([] { return game::ServerListState::instance().autoConnect; }));
  }

  void liveLongerThanAFailedTry() {
    const int64_t choiceShown = inTab(game::PlatformServices::tickMillis);
    ASSERT_TRUE(runUntil([choiceShown] {
      return game::PlatformServices::tickMillis() - choiceShown > net::StreamSession::kShortLifeMs;
    }));
  }

  // The play button's login reached the server and its answer the choice.
  void expectLoginToTheChoice() {
    ASSERT_TRUE(awaitLogin(*server, 0)) << "no login reached the restarted server";
    ASSERT_TRUE(runUntil(onTheChoice)) << "the character choice never showed";
  }

  std::unique_ptr<fixtures::FakeGameServer> server;
  int port = 0;
};

TEST_F(ReconnectFlowTest, ThePlayButtonReachesARestartedServerBehindTheWaitBox) {
  ASSERT_NO_FATAL_FAILURE(listWithAccount());
  ASSERT_NO_FATAL_FAILURE(loseTheServerAfterLogin());
  server = answeringServer(port);
  ASSERT_NO_FATAL_FAILURE(tapPlay());
  ASSERT_NO_FATAL_FAILURE(expectLoginToTheChoice());
}

TEST_F(ReconnectFlowTest, ThePlayButtonSaysSoWhenTheServerStaysAwayAndPlaysWhenItIsBack) {
  ASSERT_NO_FATAL_FAILURE(listWithAccount());
  ASSERT_NO_FATAL_FAILURE(loseTheServerAfterLogin());
  ASSERT_NO_FATAL_FAILURE(tapPlay());
  // The tries run behind the wait box; nothing goes out before a connection is up.
  ASSERT_TRUE(runUntil([] { return dialogText() == "Xin chờ"; })) << "no wait box";
  const std::string question =
      std::string(Canvas::kServerDownText) + ". " + game::ServerListScreen::kChangeServerQuestion;
  ASSERT_TRUE(runUntil([&] { return dialogText() == question; }))
      << "the tries ended without a word";
  EXPECT_TRUE(inTab(onTheList));
  // "Không": the server is back, the tries go on and the tap's login follows them.
  server = answeringServer(port);
  tap(*inTab([] { return Canvas::instance().messageDialog->rightCommand; }));
  ASSERT_NO_FATAL_FAILURE(expectLoginToTheChoice());
}

// With the automatic login on, nobody is there to answer the loss message or tap play: the
// list dials on by itself until the server is back and the tab logs in again unasked.
TEST_F(ReconnectFlowTest, TheAutomaticLoginDialsALostServerAgainAndLogsInUnasked) {
  ASSERT_NO_FATAL_FAILURE(listWithAccount());
  ASSERT_NO_FATAL_FAILURE(tapPlay());
  ASSERT_TRUE(runUntil(onTheChoice)) << "the character choice never showed";
  inTab([] {
    game::ModController::State& hub = game::ModController::state();
    hub.autoLogin = true;
    game::ModController::AutoLoginState fresh;
    fresh.lastAttempt = game::PlatformServices::nowMillis();
    fresh.userName = kAccount;
    hub.autoLoginState = fresh;
  });
  ASSERT_NO_FATAL_FAILURE(liveLongerThanAFailedTry());
  port = server->port();
  server.reset();
  ASSERT_TRUE(runUntil([] { return dialogText() == Canvas::kServerDownText; }))
      << "the lost server was never told";
  // A few tries go by while it is away; none of them stops on the change-server question.
  ASSERT_TRUE(runUntil([] { return dialogText() == "Xin chờ"; })) << "nothing dialled";
  runFrames(game::ServerListScreen::kAutoLoginWaitFrames *
                  (game::ServerListScreen::kPollsBeforeAsking + 2));
  EXPECT_NE(inTab(dialogText), std::string(Canvas::kServerDownText) + ". " +
                                   game::ServerListScreen::kChangeServerQuestion);
  EXPECT_TRUE(inTab(onTheList));
  server = answeringServer(port);
  const auto login = awaitLogin(*server, 0);
  ASSERT_TRUE(login) << "no login reached the restarted server";
  const std::string payload(login->payload.begin(), login->payload.end());
  EXPECT_NE(payload.find(kAccount), std::string::npos);
  EXPECT_TRUE(runUntil(onTheChoice)) << "the character choice never showed";
  // It shows, not a wait that runs on behind it.
  EXPECT_TRUE(runUntil([] { return !Canvas::instance().waiting; }, 300));
  EXPECT_EQ(inTab(dialogText), "");
}

// A server that takes the connection and never answers a new player's request: the waiting
// screen runs its time on the tab's clock and then says why it ended.
TEST_F(ReconnectFlowTest, AWaitThatRunsOutSaysWhy) {
  fixtures::FakeGameServer silent;
  ASSERT_NO_FATAL_FAILURE(chooseServer(silent));
  ASSERT_TRUE(runUntil([] {
    return onTheList() && game::ServerListState::instance().connectionState == 2 &&
           !Canvas::instance().currentDialog;
  })) << "the server list never connected";
  tap(*listCommand("Chơi mới"));
  ASSERT_TRUE(runUntil([] { return Canvas::instance().waiting; })) << "no waiting screen";
  ASSERT_TRUE(silent.waitForFrames(3));  // the key request, the client info, the request
  runFrames(5);
  EXPECT_TRUE(inTab([] { return Canvas::instance().waiting && dialogText().empty(); }));
  // The machine stalls for the wait's length: one late frame, as after a stall.
  clock.advance(30'001'000);
  ASSERT_TRUE(runUntil([] { return onTheList() && !dialogText().empty(); }))
      << "the wait ended without a word";
  EXPECT_EQ(inTab(dialogText), Canvas::kNoAnswerText);
  EXPECT_FALSE(inTab([] { return Canvas::instance().waiting; }));
}

}  // namespace
