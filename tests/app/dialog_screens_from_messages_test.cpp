// What the screens make of what the server asks and says, through the tab's real dispatcher in
// the meadow map: NPC menus and conversations, the server's menus, questions and their answers,
// pop-ups and their link, the input dialog and form, the world chat and the tickers.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_table.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "protocol/commands.h"
#include "tests/app/dispatch_world.h"
#include "tests/incoming/npc_messages.h"
#include "tests/incoming/world_session.h"
#include "ui/app_object.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/panel/panel.h"
#include "ui/screens/server_input_form.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/invitation_box.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/soft_key_dialog.h"
#include "world/char.h"
#include "world/npc.h"
#include "world/world.h"

namespace {

using namespace incomingtest;

using game::Canvas;
using game::Char;
using game::GameScreen;
using game::Request;
using game::TalkBox;
using game::UiCommandPtr;

// Scripted server messages go in through receive(), and the tests then read the menus, talk boxes,
// dialogs and panel that result. Where the player answers, a command on the screen is performed,
// and the payload it sends is compared byte by byte. The fixture puts the player on a map with one
// NPC and collects what is sent in requests, which sentOf() filters by command. Much of the screen
// state is static, so it outlives a single message, and tests reset or hide what an earlier step
// left before they rely on it.
constexpr int kKeeper = 0;

// Bytes as they go out, written as unsigned values.
net::Bytes wire(std::initializer_list<int> values) {
  // The cast folds values above 127 into the signed byte, so 0xFF is stored as -1 and 0xFE as -2.
  // Expected payloads can then be written the way they look on the wire.
  net::Bytes out;
  for (int v : values) out.push_back(static_cast<int8_t>(v));
  return out;
}  // the meadow's NPC template: Bà Tư Lúa, menu entry "Mua" / "Bán"

net::Message npcPopup(int face, const std::string& text, int buttons, const std::string& link = "",
                      const std::string& caption = "") {
  return messageOf(-70, [&](net::DataWriter& w) {
    w.writeShort(face);
    w.writeUTF(text);
    w.writeByte(buttons);
    // The link and its caption are on the wire for a button count of 1 alone. With any other count
    // both arguments are dropped and the message ends after the count.
    if (buttons == 1) {
      w.writeUTF(link);
      w.writeUTF(caption);
    }
  });
}

class DialogScreensFromMessagesTest : public DispatchWorldTest {
 protected:
  void SetUp() override {
    DispatchWorldTest::SetUp();
    // Captions such as "Có" and "Tiếp tục" are compared literally below, so the Vietnamese texts
    // have to be loaded before any message builds a screen.
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    enterMeadow();
    // keeper() takes the first NPC without a check of its own, and several tests count on no other
    // NPC being present.
    ASSERT_EQ(world().npcs.size(), 1u);
  }
  void TearDown() override {
    // Both places that hold a talk box are static. Left alone, a box from this test would still be
    // there when the next one asks whether a box opened.
    TalkBox::state() = {};
    Char::state().activeTalkBox.reset();
    DispatchWorldTest::TearDown();
  }

  static game::World& world() { return game::World::instance(); }
  static std::shared_ptr<game::Npc> keeper() { return world().npcs[0]; }
  // The target decides how the NPC messages are read and shown, so tests call this before
  // receive(), not after it.
  static void faceTheKeeper() { Char::player().targetNpc = keeper(); }

  // The cast is unchecked: it holds as long as the canvas menu really is a game::Menu.
  game::Menu& menu() { return static_cast<game::Menu&>(*canvas->menu); }
  std::vector<std::string> menuCaptions() {
    std::vector<std::string> out;
    // A hidden menu yields an empty list even if its old items are still stored, so a comparison
    // with captions also proves that the menu is open.
    if (!menu().showing) return out;
    for (const UiCommandPtr& c : menu().items) out.push_back(c->caption);
    return out;
  }
  // The open menu's entry as the player chooses it.
  void choose(std::size_t index) {
    // A failed assertion here leaves this helper alone; the calling test goes on and fails at its
    // own checks.
    ASSERT_LT(index, menu().items.size());
    menu().selected = static_cast<int>(index);
    // The command is copied out before the menu closes, so it does not depend on what hide() does
    // to the items. Closing first also means that a menu opened by the action stays open.
    const UiCommandPtr entry = menu().items[index];
    menu().hide();
    entry->performAction();
  }

  // Payloads come back in sending order and without the command byte. The list behind them grows
  // during the whole test, so loops that expect exactly one request clear it on each pass.
  std::vector<net::Bytes> sentOf(Request r) const {
    std::vector<net::Bytes> out;
    for (const auto& s : requests)
      if (s.command == static_cast<int8_t>(r)) out.push_back(s.payload);
    return out;
  }
  void perform(const UiCommandPtr& c) {
    ASSERT_TRUE(c);
    // Anything sent earlier is thrown away here, so that only what this command sends is added to
    // requests. choose() does no such thing, which is why its callers drain sent themselves before
    // and after.
    sent.take();
    c->performAction();
    for (auto& s : sent.take()) requests.push_back(s);
  }
};

// ---- NPC menus and conversations.

TEST_F(DialogScreensFromMessagesTest,
       TheFacedNpcsMenuShowsItsOptionsAndSpeechAndAChoiceGoesToTheServer) {
  faceTheKeeper();
  // No face is written, because the faced NPC speaks for itself and the message ends after the
  // options.
  receive(npcMenu(kKeeper, "Cháu cần gì?", {"Rương đồ", "Trò chuyện"}, std::nullopt));
  EXPECT_EQ(menuCaptions(), (std::vector<std::string>{"Rương đồ", "Trò chuyện"}));
  const auto box = TalkBox::active();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->speaker, keeper());
  ASSERT_FALSE(box->lines.empty());
  EXPECT_EQ(box->lines.front(), "Cháu cần gì?");

  sent.take();
  choose(1);
  for (auto& s : sent.take()) requests.push_back(s);
  // The last byte is the position of the chosen entry: choose(1) takes "Trò chuyện", so 1 goes
  // out.
  const net::Bytes want{0, kKeeper, 1};
  ASSERT_EQ(sentOf(Request::NPC_OPTION).size(), 1u);
  EXPECT_EQ(sentOf(Request::NPC_OPTION)[0], want);
}

// An NPC the player does not face, present or not, lends a stand-in whose face follows the
// options; the face missing ends the message before anything shows.
TEST_F(DialogScreensFromMessagesTest, AMenuOfAnNpcNotFacedReadsAFaceForItsStandIn) {
  struct Case {
    const char* name;
    int templateId;
    std::optional<int> face;
    bool shown;
  } cases[] = {
      {"present, not faced", kKeeper, 4242, true},
      {"absent", 9, 4243, true},
      {"absent, no face", 9, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no box, no open menu and no target. Without this the last case, which
    // expects nothing to show, would find the box and menu of the case before it.
    TalkBox::state() = {};
    Char::state().activeTalkBox.reset();
    menu().hide();
    Char::player().targetNpc.reset();
    receive(npcMenu(c.templateId, "Xin chào", {"Hỏi đường"}, c.face));
    const auto box = TalkBox::active();
    EXPECT_EQ(box != nullptr, c.shown);
    EXPECT_EQ(menu().showing, c.shown);
    if (!box) continue;
    ASSERT_TRUE(box->speaker);
    // Even with the keeper on the map, the speaker is a separate object as long as the player does
    // not face him.
    EXPECT_NE(box->speaker, keeper());
    EXPECT_EQ(box->speaker->avatarId, *c.face);
    EXPECT_EQ(box->speaker->x, -100);
  }
}

TEST_F(DialogScreensFromMessagesTest, AMenuOfNoOptionsShowsTheSpeechAlone) {
  faceTheKeeper();
  receive(npcMenu(kKeeper, "Hôm nay bà bận.", {}, std::nullopt));
  EXPECT_FALSE(menu().showing);
  ASSERT_TRUE(TalkBox::active());
}

TEST_F(DialogScreensFromMessagesTest, AConversationOfTheMapsNpcComesPageByPageAndReadsNoFace) {
  game::Panel& panel = game::Panel::main();
  // The panel has to be open when the message arrives, or the check on closing at the end would
  // have nothing to observe.
  panel.showMain();
  panel.show();
  panel.openGuard = 0;
  // A face after the words would belong to another message: it stays unread and harmless.
  receive(npcChat(kKeeper, "Trời đẹp quá.\nGhé làng bên nhé.", 77));
  const auto box = TalkBox::state().pagedBox;
  ASSERT_TRUE(box);
  EXPECT_EQ(box->speaker, keeper());
  // The line break splits the words into two pages, and the command shown with the first of them
  // offers to continue.
  EXPECT_EQ(box->pages.size(), 2u);
  ASSERT_TRUE(box->centreCommand);
  EXPECT_EQ(box->centreCommand->caption, "Tiếp tục");
  EXPECT_TRUE(panel.closing) << "the main panel steps back for the conversation";
}

TEST_F(DialogScreensFromMessagesTest, AConversationOfAnAbsentNpcHasAStandInEvenWithoutItsFace) {
  receive(npcChat(5, "Nhiệm vụ mới.", 321));
  auto box = TalkBox::state().pagedBox;
  ASSERT_TRUE(box);
  ASSERT_TRUE(box->speaker);
  EXPECT_EQ(box->speaker->charId, 5);
  EXPECT_EQ(box->speaker->avatarId, 321);
  EXPECT_TRUE(world().npcs.size() == 1u) << "the stand-in joins no list of the map";

  // The first conversation's box is dropped, so the box found next can only come from the message
  // that has no face.
  TalkBox::state() = {};
  receive(npcChat(8, "Không có mặt.", std::nullopt));
  box = TalkBox::state().pagedBox;
  ASSERT_TRUE(box);
  EXPECT_EQ(box->pages.front(), "Không có mặt.");
}

TEST_F(DialogScreensFromMessagesTest,
       TheServersEntriesComeBeforeTheFacedNpcsOwnAndNothingShowsUnfaced) {
  // The message carries no count: the entries run to the end of its data, so an empty message
  // means no entries.
  const auto entries = [] {
    return messageOf(33, [](net::DataWriter& w) {
      w.writeUTF("Nhận quà");
      w.writeUTF("Đổi điểm");
    });
  };
  receive(entries());
  EXPECT_FALSE(menu().showing);

  faceTheKeeper();
  receive(entries());
  EXPECT_EQ(menuCaptions(), (std::vector<std::string>{"Nhận quà", "Đổi điểm", "Mua"}));
  // The action tells the two sources apart. The server's entries ask with kNpcMenuAgain, while the
  // NPC's own entry opens its submenu.
  EXPECT_EQ(menu().items[0]->actionId, Canvas::kNpcMenuAgain);
  EXPECT_EQ(menu().items[2]->actionId, Canvas::kNpcSubMenu);
  // No entries of the server: the NPC's own alone.
  menu().hide();
  // The menu was hidden first, so the captions read next belong to this message and not to the one
  // before.
  receive(messageOf(33, [](net::DataWriter&) {}));
  EXPECT_EQ(menuCaptions(), (std::vector<std::string>{"Mua"}));
}

TEST_F(DialogScreensFromMessagesTest,
       TheServersMenuIgnoresItsTitleStaysUntilChosenAndSendsTheValue) {
  // After the title and the count, each entry is a caption followed by a short, which is the value
  // sent back when that entry is chosen.
  receive(messageOf(27, [](net::DataWriter& w) {
    w.writeUTF("Tiêu đề");
    w.writeByte(2);
    w.writeUTF("Làng Cỏ");
    w.writeShort(301);
    w.writeUTF("Đồi Gió");
    w.writeShort(-2);
  }));
  EXPECT_EQ(menuCaptions(), (std::vector<std::string>{"Làng Cỏ", "Đồi Gió"}));
  EXPECT_TRUE(menu().pinned);
  sent.take();
  choose(1);
  for (auto& s : sent.take()) requests.push_back(s);
  // The second entry carries -2, which is 0xFFFE as a big-endian short. The answer is therefore
  // the entry's value and not its position, which would be 1.
  const net::Bytes want = wire({0xFF, 0xFE});
  ASSERT_EQ(sentOf(Request::SERVER_MENU_ANSWER).size(), 1u);
  EXPECT_EQ(sentOf(Request::SERVER_MENU_ANSWER)[0], want);
}

TEST_F(DialogScreensFromMessagesTest, ASingleTalkChoiceIsTakenAtOnceAndAnyOtherIsShown) {
  faceTheKeeper();
  receive(messageOf(57, [](net::DataWriter& w) { w.writeUTF("Nói chuyện"); }));
  EXPECT_FALSE(menu().showing);
  const net::Bytes want{kKeeper, 0, 0};
  // No command was performed here: the request was sent while the message was being handled.
  ASSERT_EQ(sentOf(Request::NPC_MENU_CHOICE).size(), 1u);
  EXPECT_EQ(sentOf(Request::NPC_MENU_CHOICE)[0], want);

  // This menu also has a single entry, so it is the caption and not the count that decides whether
  // the choice is taken at once.
  receive(messageOf(57, [](net::DataWriter& w) { w.writeUTF("Xem hàng"); }));
  EXPECT_EQ(menuCaptions(), (std::vector<std::string>{"Xem hàng"}));
}

// ---- The server's questions and their answers.

TEST_F(DialogScreensFromMessagesTest,
       TheQuestionOverTheWorldSendsTheAnswerWithTheServersTwoNumbers) {
  struct Case {
    bool yes;
    uint8_t answer;
  } cases[] = {{true, 1}, {false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yes ? "Có" : "Không");
    // Without this the second pass would also find the first answer, and the count of one would
    // fail.
    requests.clear();
    receive(messageOf(-57, [](net::DataWriter& w) {
      w.writeUTF("Vào bang Mây Trắng?");
      w.writeInt(7);
      w.writeInt(-1);
    }));
    const auto box = GameScreen::state().invitationBox;
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->acceptCommand && box->declineCommand);
    perform(c.yes ? box->acceptCommand : box->declineCommand);
    // The answer comes first, 1 for yes and 2 for no, followed by the two ints unchanged: 7 as 00
    // 00 00 07 and -1 as four bytes of 0xFF.
    const net::Bytes want = wire({c.answer, 0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xFF});
    ASSERT_EQ(sentOf(Request::CLAN_INVITE).size(), 1u);
    EXPECT_EQ(sentOf(Request::CLAN_INVITE)[0], want);
    EXPECT_FALSE(GameScreen::state().invitationBox);
  }
}

TEST_F(DialogScreensFromMessagesTest, TheYesNoQuestionClosesTheMenuAndBothAnswersCloseIt) {
  faceTheKeeper();
  receive(npcMenu(kKeeper, "Chọn đi", {"Một"}, std::nullopt));
  ASSERT_TRUE(menu().showing);
  // A first byte of 1 closes the open menu and asks nothing; a first byte of 0, as below, is
  // followed by the question and a second string.
  receive(messageOf(-98, [](net::DataWriter& w) { w.writeByte(1); }));
  EXPECT_FALSE(menu().showing);
  EXPECT_EQ(canvas->currentDialog, nullptr);

  for (const bool yes : {true, false}) {
    receive(messageOf(-98, [](net::DataWriter& w) {
      w.writeByte(0);
      w.writeUTF("Nhận thưởng?");
      w.writeUTF("ma-thuong");
    }));
    game::SoftKeyDialog* dialog = canvas->currentDialog;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->leftCommand);
    EXPECT_EQ(dialog->leftCommand->caption, "Có");
    perform(yes ? dialog->leftCommand : dialog->rightCommand);
    // The dialog pointer is not followed after the answer; what counts is that the canvas no
    // longer has a current dialog, whichever side was chosen.
    EXPECT_EQ(canvas->currentDialog, nullptr) << (yes ? "Có" : "Không");
  }
}

// The panel's questions: "Có" of an item question uses the item (action 3 for mode 0, else 2),
// of the short question sells with its kind and id.
TEST_F(DialogScreensFromMessagesTest, ThePanelsQuestionsAnswerWithTheirItemRequests) {
  struct Case {
    const char* name;
    net::Message message;
    Request request;
    // Only the beginning of the payload is compared, since a request may carry more after these
    // bytes.
    net::Bytes start;
  };
  std::vector<Case> cases;
  for (int mode : {0, 4}) {
    cases.push_back({mode == 0 ? "use, mode 0" : "use, mode 4",
                     messageOf(-43,
                               [&](net::DataWriter& w) {
                                 w.writeByte(1);
                                 w.writeByte(6);
                                 w.writeByte(mode);
                                 // The 1 and the 6 of the question return unchanged behind the
                                 // action, so mode 0 gives 3, 1, 6 and mode 4 gives 2, 1, 6.
                                 w.writeUTF("Dùng vật phẩm?");
                               }),
                     Request::USE_ITEM, wire({mode == 0 ? 3 : 2, 1, 6})});
  }
  cases.push_back({"sell",
                   messageOf(7,
                             [](net::DataWriter& w) {
                               w.writeByte(1);
                               w.writeShort(12);
                               w.writeUTF("Bán vật phẩm?");
                             }),
                   Request::SHOP_SELL, net::Bytes{1, 1, 0, 12}});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    requests.clear();
    receive(c.message);
    game::SoftKeyDialog* dialog = canvas->currentDialog;
    ASSERT_NE(dialog, nullptr);
    perform(dialog->leftCommand);
    const auto sentList = sentOf(c.request);
    ASSERT_EQ(sentList.size(), 1u);
    // The size is checked first because the range built next would otherwise run past the end of a
    // shorter payload.
    ASSERT_GE(sentList[0].size(), c.start.size());
    EXPECT_EQ(net::Bytes(sentList[0].begin(), sentList[0].begin() + c.start.size()), c.start);
  }
}

TEST_F(DialogScreensFromMessagesTest,
       AnInvitationAsksOnlyForACharacterOfTheMapAndKindsThreeAndFour) {
  OtherCharacter visitor;
  visitor.id = 6301;
  receive(characterArrives(visitor));
  const auto invite = [](int kind, int32_t id) {
    return messageOf(-59, [=](net::DataWriter& w) {
      w.writeByte(kind);
      w.writeInt(id);
      w.writeInt(99);
      w.writeUTF("Thách đấu?");
    });
  };
  // Each refused message breaks one condition: here the character is on the map but the kind is 2,
  // and next the kind is right but nobody has the id 6399.
  receive(invite(2, visitor.id));
  EXPECT_FALSE(GameScreen::state().invitationBox);
  receive(invite(3, 6399));
  EXPECT_FALSE(GameScreen::state().invitationBox);
  receive(invite(4, visitor.id));
  const auto box = GameScreen::state().invitationBox;
  ASSERT_TRUE(box);
  perform(box->acceptCommand);
  // After the 1 for acceptance come the kind and the character's id, 6301 being 0x189D. The 99
  // from the message is not sent back.
  const net::Bytes want = wire({1, 4, 0, 0, 0x18, 0x9D});
  ASSERT_EQ(sentOf(Request::PLAYER_INVITE).size(), 1u);
  EXPECT_EQ(sentOf(Request::PLAYER_INVITE)[0], want);
}

TEST_F(DialogScreensFromMessagesTest, TheInputRequestSendsTheTypedTextWithItsValue) {
  receive(messageOf(88, [](net::DataWriter& w) {
    w.writeUTF("Nhập mã quà");
    w.writeShort(15);
  }));
  ASSERT_NE(canvas->inputDialog, nullptr);
  // The input dialog must also be the canvas's current dialog; the cast lets both be compared as
  // pointers to the same base type.
  ASSERT_EQ(canvas->currentDialog, static_cast<game::SoftKeyDialog*>(canvas->inputDialog));
  EXPECT_EQ(canvas->inputDialog->leftCommand->actionId, Canvas::kDismiss);
  canvas->inputDialog->textField.setText("QUA7");
  perform(canvas->inputDialog->rightCommand);
  ASSERT_EQ(sentOf(Request::SERVER_INPUT_ANSWER).size(), 1u);
  // The request's value 15 goes out first as a short, then the text with its own two-byte length,
  // 4 for "QUA7".
  const net::Bytes want{0, 15, 0, 4, 'Q', 'U', 'A', '7'};
  EXPECT_EQ(sentOf(Request::SERVER_INPUT_ANSWER)[0], want);
}

// ---- The pop-up and its link.

struct OpenedLinks {
  std::vector<std::string> links;
  void install() {
    // The opener keeps a pointer to this object, so the object has to live as long as a link may
    // be tapped. Returning true reports the link as opened while it is merely recorded.
    game::AppObject::instance().linkOpener = [this](std::string_view link) {
      links.emplace_back(link);
      return true;
    };
  }
};

TEST_F(DialogScreensFromMessagesTest, APopupsLinkOpensOnlyAsAPlainWebAddressAndOnlyAtTheTap) {
  OpenedLinks opened;
  opened.install();
  const int w = canvas->viewport().screenWidth;
  const int h = canvas->viewport().screenHeight;

  receive(npcPopup(55, "Sự kiện mới!", 1, "https://lang-co-may.example/su-kien", "Xem"));
  auto box = TalkBox::active();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->speaker->avatarId, 55);
  ASSERT_TRUE(box->leftCommand && box->rightCommand);
  // With a link there are two buttons side by side, and the one called rightCommand, which opens
  // the link, stands on the left of the middle.
  EXPECT_EQ(box->leftCommand->x, w / 2 + 11);
  EXPECT_EQ(box->rightCommand->x, w / 2 - 75);
  EXPECT_EQ(box->rightCommand->y, h - 35);
  EXPECT_EQ(box->rightCommand->caption, "Xem");
  // The caption is the server's; the box's last line shows where the button leads.
  EXPECT_EQ(box->lines, (std::vector<std::string>{"Sự kiện mới!", "→ lang-co-may.example"}));
  EXPECT_TRUE(opened.links.empty()) << "nothing opens before the tap";
  box->rightCommand->performAction();
  EXPECT_EQ(opened.links, (std::vector<std::string>{"https://lang-co-may.example/su-kien"}));

  // These cover schemes other than the web's, an address without a host, and addresses with a part
  // before "@", where the real host is the name after it. The words still show, but without the
  // link button and without the line naming the host.
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "http://",
                              "http://lang-co-may.example@khac.example/", "http://a@b/"}) {
    SCOPED_TRACE(refused);
    receive(npcPopup(55, "Mở thử", 1, refused, "Mở"));
    box = TalkBox::active();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->rightCommand);
    EXPECT_EQ(box->lines, (std::vector<std::string>{"Mở thử"}));
    ASSERT_TRUE(box->leftCommand);
    // The single remaining button moves to a place of its own instead of keeping the one it has
    // beside a link button.
    EXPECT_EQ(box->leftCommand->x, w / 2 - 35);
  }
  // The count is still the one from the first pop-up, so none of the refused links reached the
  // opener.
  EXPECT_EQ(opened.links.size(), 1u);

  receive(npcPopup(55, "Không nút", 2));
  box = TalkBox::active();
  ASSERT_TRUE(box);
  EXPECT_FALSE(box->leftCommand || box->rightCommand);
}

// ---- The chat and the tickers.

TEST_F(DialogScreensFromMessagesTest,
       AWorldChatLineWithoutSpeakerIsAnInfoLineAndWithOneGoesToTheMessages) {
  receive(messageOf(92, [](net::DataWriter& w) {
    w.writeUTF("");
    w.writeUTF("Máy chủ bảo trì lúc 9 giờ");
  }));
  // The newest notice stands at the back of the queue, behind any that were already waiting.
  EXPECT_EQ(GameScreen::state().noticeBubble.bubble.queue.back()->text,
            "Máy chủ bảo trì lúc 9 giờ");
  EXPECT_EQ(game::Panel::main().messageList.count(), 0);

  receive(messageOf(92, [](net::DataWriter& w) {
    w.writeUTF("Lan Anh");
    w.writeUTF("Ai đi săn không?");
    // A line with a speaker goes on with the speaker's id, five shorts and three single bytes,
    // which the line above did not have.
    w.writeInt(6400);
    for (int part : {11, 0, 12, 0, 13}) w.writeShort(part);
    w.writeByte(0);
    w.writeByte(1);
    w.writeByte(0);
  }));
  ASSERT_EQ(game::Panel::main().messageList.count(), 1);
  const auto entry = game::Panel::main().messageList.get(0);
  // The entry holds its speaker weakly, so the lock also shows that something else keeps the
  // character alive after the message has been handled.
  const auto speaker = entry->speaker.lock();
  ASSERT_TRUE(speaker);
  EXPECT_EQ(speaker->name, "Lan Anh");
  EXPECT_EQ(speaker->charId, 6400);
  // The five shorts are 11, 0, 12, 0 and 13, and the leg is the last of them.
  EXPECT_EQ(speaker->leg, 13);
  EXPECT_TRUE(speaker->blueTick);
  EXPECT_FALSE(speaker->redTick);
  EXPECT_TRUE(entry->speakerFlag);
}

TEST_F(DialogScreensFromMessagesTest, TheNumberSpinRollsTheLeadingDigitsOrSetsTheTextOverTheWorld) {
  receive(messageOf(-126, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(9);
    w.writeUTF("27a4");
    w.writeUTF("Số may mắn");
  }));
  // Reading stops at the first character that is no digit: "27a4" gives 2 and 7, and the 4 after
  // the letter is lost.
  EXPECT_EQ(GameScreen::state().luckyDigits, (std::vector<int>{2, 7}));
  EXPECT_EQ(GameScreen::state().luckyMessage, "Số may mắn");
  receive(messageOf(-126, [](net::DataWriter& w) {
    // A first byte of 0 is followed by the text alone, with no second number and no digits to
    // roll.
    w.writeByte(0);
    w.writeUTF("Vòng quay bắt đầu");
  }));
  EXPECT_EQ(GameScreen::state().topText, "Vòng quay bắt đầu");
}

TEST_F(DialogScreensFromMessagesTest,
       TheMarqueeGoesToTheTickerAndAServerFormOpensFromTheSecondDispatcher) {
  receive(messageOf(93, [](net::DataWriter& w) { w.writeUTF("!Boss Rồng Lửa xuất hiện"); }));
  EXPECT_TRUE(GameScreen::state().serverTicker.running());

  // After the title and the field count, each field is a label and one byte, so the two pairs here
  // must give two fields.
  receive(messageOf(-125, [](net::DataWriter& w) {
    w.writeUTF("Đăng ký giải");
    w.writeByte(2);
    w.writeUTF("Tên đội");
    w.writeByte(1);
    w.writeUTF("Mã số");
    w.writeByte(0);
  }));
  auto& form = game::InputFormScreen::instance();
  // The form replaces the current screen, unlike the input dialog, which opens as a dialog of the
  // canvas.
  EXPECT_EQ(canvas->currentScreen, &form);
  EXPECT_EQ(form.fields().size(), 2u);
}

}  // namespace
