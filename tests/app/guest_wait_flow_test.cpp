// "Chơi mới" on a server that never answers the new account: the wait ends with its notice,
// and once its OK is pressed the server list dials again and plays by mouse as before.
#include <gtest/gtest.h>

#include "core/platform_services.h"
#include "net/session.h"
#include "protocol/commands.h"
#include "tests/app/client_flow_fixture.h"
#include "tests/fixtures/fake_game_server.h"
#include "ui/canvas.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/widgets/message_dialog.h"

namespace {

using flow::ClientFlowTest;
using game::Canvas;

class GuestWaitFlowTest : public ClientFlowTest {
 protected:
  bool connectedList() {
    return runUntil([] {
      return dynamic_cast<game::ServerListScreen*>(Canvas::instance().currentScreen) &&
             game::ServerListState::instance().connectionState == 2 &&
             !Canvas::instance().currentDialog && !Canvas::instance().waiting;
    });
  }
  fixtures::FakeGameServer server;
};

TEST_F(GuestWaitFlowTest, AfterAnUnansweredNewPlayerTheListTakesClicksAgain) {
  // The game's own time runs with the frames, so that the wait's end comes in frames.
  ASSERT_NO_FATAL_FAILURE(chooseServer(server));
  inTab([this] { game::PlatformServices::setClock(&clock); });
  ASSERT_TRUE(connectedList()) << "the server list never connected";
  const game::UiCommandPtr newPlayer = listCommand("Chơi mới");
  ASSERT_TRUE(newPlayer);
  tap(*newPlayer);
  ASSERT_TRUE(server.waitForFrames(1));
  // The server keeps silent: the wait gives up with its notice.
  ASSERT_TRUE(runUntil(
      [] {
        const auto* dialog = dynamic_cast<game::MessageDialog*>(Canvas::instance().currentDialog);
        if (!dialog) return false;
        std::string text;
        for (const std::string& line : dialog->lines) text += line + " ";
        return text.find("không trả lời") != std::string::npos;
      },
      4000))
      << "the wait never ended";
  save("guest_wait_no_answer.png");
  const game::UiCommandPtr ok = inTab([] { return Canvas::instance().currentDialog->centerCommand; });
  ASSERT_TRUE(ok);
  tap(*ok);
  ASSERT_TRUE(runUntil([] { return !Canvas::instance().currentDialog; }, 300))
      << "OK did not dismiss the notice";
  ASSERT_TRUE(connectedList()) << "the list is not back and connected: " << inTab([] {
    const Canvas& c = Canvas::instance();
    return std::string(dynamic_cast<game::ServerListScreen*>(c.currentScreen) ? "list" : "other") +
           " state " + std::to_string(game::ServerListState::instance().connectionState) +
           " dialog " + std::to_string(c.currentDialog != nullptr) + " waiting " +
           std::to_string(c.waiting) + " login wait " + std::to_string(c.login.waitingForServer) + " auto " + std::to_string(game::ServerListState::instance().autoConnect) + " session " + std::to_string(net::Session::instance().isConnected());
  });
  save("guest_wait_list_again.png");
  // A click on "Đổi tài khoản" opens the account form.
  const game::UiCommandPtr change = listCommand("Đổi tài khoản");
  ASSERT_TRUE(change);
  tap(*change);
  EXPECT_TRUE(runUntil(
      [] { return dynamic_cast<game::LoginScreen*>(Canvas::instance().currentScreen) != nullptr; },
      300))
      << "the click on \"Đổi tài khoản\" did nothing";
  inTab([] { game::PlatformServices::setClock(nullptr); });
}

}  // namespace
