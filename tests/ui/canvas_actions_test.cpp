/*
 * Runs numbered canvas actions through `canvas->perform` and checks what they send, show or close.
 * The fixture routes requests into a capturing connection and gives the player an NPC target, so a
 * test can compare exact payload bytes without a server. Actions that need an answer are followed
 * through by running the command that the menu or dialog offers. Reading the captured requests
 * also empties them, so each check sees just what was sent since the previous read.
 */
#include <gtest/gtest.h>

#include "protocol/commands.h"
#include "protocol/requests.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/screens/server_list_state.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/message_dialog.h"
#include "world/char.h"
#include "world/npc.h"
#include "world/npc_template.h"

namespace {

using game::Request;
using Bytes = net::Bytes;

// Remembers, with each request, whether a dialog was open when it went out.
class OrderedConnection : public fixtures::CapturingConnection {
 public:
  void sendMessage(const net::Message& message) override {
    // Taken while the send is still in progress, so it shows whether the action closed its dialog
    // before or after sending.
    dialogOpen.push_back(game::Canvas::instance().currentDialog != nullptr);
    CapturingConnection::sendMessage(message);
  }
  // One entry per request, in sending order; `take()` on the base does not shorten it.
  std::vector<bool> dialogOpen;
};

class CanvasActionsTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    // Both connection slots point at the same object, so a request is captured whichever
    // connection it is meant for.
    game::Requests::instance().useConnections({&main, &main});
    canvas->menu = menu;
    npc->npcTemplate = std::make_shared<game::NpcTemplate>();
    // This id comes back as the first byte of the NPC menu payloads below.
    npc->npcTemplate->templateId = 7;
    game::Char::player().targetNpc = npc;
  }
  // Drains the connection: requests with other commands are discarded too, so check those first or
  // use `take()` directly.
  std::vector<Bytes> sentOf(Request command) {
    std::vector<Bytes> out;
    for (auto& s : main.take())
      if (s.command == static_cast<int>(command)) out.push_back(s.payload);
    return out;
  }
  OrderedConnection main;
  // The player's target, of template 7.
  std::shared_ptr<game::Npc> npc = std::make_shared<game::Npc>(-1, 0, 0, 0, 7, 0);
  std::shared_ptr<uitest::CountingMenu> menu = std::make_shared<uitest::CountingMenu>();
  // What the player typed into the input dialog.
  void type(std::string_view text) { canvas->inputDialog->textField.setText(text); }
};

TEST_F(CanvasActionsTest, NumberAnswersCloseTheDialogInTheirOwnOrder) {
  canvas->showMessage("?");
  canvas->perform(game::Canvas::kAnswerMenuNumberBeforeClosing, int32_t{5});
  canvas->showMessage("?");
  canvas->perform(game::Canvas::kAnswerMenuNumberAfterClosing, int32_t{6});
  EXPECT_EQ(main.dialogOpen, (std::vector<bool>{true, false}));
  EXPECT_EQ(canvas->currentDialog, nullptr);
  const auto sent = main.take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].command, static_cast<int>(Request::MENU_NUMBER_BEFORE_CLOSING));
  // The `int32_t` argument goes out as four bytes, highest first.
  EXPECT_EQ(sent[0].payload, (Bytes{0, 0, 0, 5}));
  EXPECT_EQ(sent[1].command, static_cast<int>(Request::MENU_NUMBER_AFTER_CLOSING));
}

TEST_F(CanvasActionsTest, CloseCodesCloseTheDialog) {
  for (int code : {999, 101024, 888394, 888395, 888396}) {
    canvas->showMessage("?");
    canvas->perform(code, {});
    EXPECT_EQ(canvas->currentDialog, nullptr) << code;
  }
  canvas->showMessage("?");
  canvas->perform(123456, {});  // unknown codes do nothing
  EXPECT_NE(canvas->currentDialog, nullptr);
}

TEST_F(CanvasActionsTest, ANpcMenuOfOneEntryIsSentAtOnceAndALongerOneIsShown) {
  menu->selected = 3;
  canvas->perform(game::Canvas::kNpcSubMenu, std::vector<std::string>{"title"});
  // Template 7, the menu entry selected when the action ran (3), then 0 for the sole entry.
  EXPECT_EQ(sentOf(Request::NPC_MENU_CHOICE), (std::vector<Bytes>{{7, 3, 0}}));
  EXPECT_FALSE(menu->shows);

  canvas->perform(game::Canvas::kNpcSubMenu, std::vector<std::string>{"title", "Mua", "Bán"});
  ASSERT_TRUE(menu->shows);
  EXPECT_EQ(menu->kind, game::Canvas::kNpcSubMenuKind);
  // The first string is the title and gets no command, so three strings give two entries.
  ASSERT_EQ(menu->commands.size(), 2u);
  EXPECT_EQ(menu->commands[1]->caption, "Bán");
  EXPECT_EQ(main.take().size(), 0u);

  menu->selected = 1;  // the player picks the second entry
  menu->commands[1]->performAction();
  // The middle 3 was kept from when the submenu opened; changing `selected` to 1 affects the last
  // byte only.
  EXPECT_EQ(sentOf(Request::NPC_MENU_CHOICE), (std::vector<Bytes>{{7, 3, 1}}));

  game::Char::player().targetNpc.reset();
  canvas->perform(game::Canvas::kNpcSubMenu, std::vector<std::string>{"title"});
  EXPECT_TRUE(main.take().empty());
}

TEST_F(CanvasActionsTest, TheProtectionPasswordMustBeSixDigits) {
  struct Case {
    const char* text;
    const char* message;  // null: the password goes out
  };
  // Eleven nines exceed the 32-bit range and get the digits message, although their length is
  // wrong as well.
  const Case cases[] = {
      {"12345", "Mật khẩu phải có độ dài là 6 ký tự."},
      {"", "Mật khẩu phải có độ dài là 6 ký tự."},
      {"12a456", "Mật khẩu bảo vệ chỉ cho nhập số."},
      {"99999999999", "Mật khẩu bảo vệ chỉ cho nhập số."},
      {"123456", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Removes the message left by the previous case, so the dialog checks below concern this case
    // alone.
    canvas->closeDialog();
    type(c.text);
    canvas->perform(game::Canvas::kSendProtectionPassword, {});
    const auto sent = sentOf(Request::GAME_DATA);
    if (c.message) {
      EXPECT_TRUE(sent.empty());
      ASSERT_NE(canvas->currentDialog, nullptr);
      EXPECT_EQ(canvas->messageDialog->lines.at(0), c.message);
    } else {
      ASSERT_EQ(sent.size(), 1u);
      // 123456 is 0x0001E240; as signed bytes, 0xE2 reads -0x1E. The leading 37 precedes the
      // number.
      EXPECT_EQ(sent[0], (Bytes{37, 0, 1, -0x1E, 0x40}));
      EXPECT_EQ(canvas->currentDialog, nullptr);
    }
  }
}

TEST_F(CanvasActionsTest, CancellingProtectionAsksFirstAndSendsOnYes) {
  type("654321");
  canvas->perform(game::Canvas::kAskCancelProtection, {});
  ASSERT_EQ(canvas->currentDialog, canvas->messageDialog.get());
  const auto yes = canvas->messageDialog->leftCommand;
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->caption, "Có");
  EXPECT_TRUE(sentOf(Request::GAME_DATA).empty());
  yes->performAction();
  // 654321 is 0x0009FBF1, so 0xFB and 0xF1 appear as -0x05 and -0x0F.
  EXPECT_EQ(sentOf(Request::GAME_DATA), (std::vector<Bytes>{{41, 0, 9, -0x05, -0x0F}}));
  EXPECT_EQ(canvas->currentDialog, nullptr);
}

TEST_F(CanvasActionsTest, DismissStopsTheServerListsAutomaticConnect) {
  auto& list = game::ServerListState::instance();
  // Both fields start away from their expected end values, so the checks fail if the action leaves
  // them untouched.
  list.autoConnect = true;
  list.connectPolls = 3;
  canvas->showMessage("?");
  canvas->perform(game::Canvas::kDismiss, {});
  EXPECT_EQ(canvas->currentDialog, nullptr);
  EXPECT_FALSE(list.autoConnect);
  EXPECT_EQ(list.connectPolls, 0);
}

TEST_F(CanvasActionsTest, QuitAsksTheRootToExit) {
  canvas->perform(game::Canvas::kQuitGame, {});
  EXPECT_EQ(exits, 1);
}

}  // namespace
