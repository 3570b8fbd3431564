// What the server asks and says, through the tab's real dispatcher in the meadow map and no
// screen: what each message asks of the screens with the values it read, the speaker an NPC's
// words come from, and the notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record_store.h"
#include "core/text_table.h"
#include "net/data_error.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/incoming/handler_world.h"
#include "tests/incoming/npc_messages.h"
#include "tests/incoming/world_session.h"
#include "world/char.h"
#include "world/notice.h"
#include "world/npc.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using game::Char;

// Feeds hand-built server messages through the real handlers and compares what they ask of the
// screens, recorded as lines of text, with the values written into the message. The fixture
// installs a recording screen, enters the meadow and forgets the calls made on the way in. A test
// then builds a message, passes it to askedBy and compares the returned lines, whose order counts
// too. What those lines leave out is checked on the objects behind them: the last speaker, the
// world's NPC list, the notices and the event log.
constexpr int kKeeper = 0;

// The recording screens, keeping who spoke last and the last world chat line's speaker.
class SpeakerUi : public fixtures::RecordingGameUi {
 public:
  std::shared_ptr<game::Npc> speaker;
  std::shared_ptr<game::Char> chatSpeaker;

  void showNpcSpeech(const std::string& text, const std::shared_ptr<game::Npc>& npc) override {
    speaker = npc;
    RecordingGameUi::showNpcSpeech(text, npc);
  }
  void showNpcTalk(const std::string& text, const std::shared_ptr<game::Npc>& npc) override {
    speaker = npc;
    RecordingGameUi::showNpcTalk(text, npc);
  }
  void addWorldChat(const std::string& text, const std::shared_ptr<game::Char>& from,
                    bool plain) override {
    chatSpeaker = from;
    RecordingGameUi::addWorldChat(text, from, plain);
  }
};

class DialogMessagesTest : public HandlerWorldTest {
 protected:
  // The world gets a plain pointer to a member of this fixture, so the recorder is in place before
  // SetUp enters the meadow.
  DialogMessagesTest() { game::World::instance().setGameUi(&screens); }

  void SetUp() override {
    // The order matters: the base set-up comes first, the Vietnamese texts are loaded before any
    // message is handled, and the calls are cleared last, so that entering the map leaves nothing
    // in the record.
    HandlerWorldTest::SetUp();
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    enterMeadow();
    screens.calls.clear();
    ASSERT_EQ(world().npcs.size(), 1u);
  }

  static game::World& world() { return game::World::instance(); }
  // Reads the front of the list afresh at each call. A test that inserts an NPC before the keeper
  // must reach him by his new index instead.
  static std::shared_ptr<game::Npc> keeper() { return world().npcs[0]; }
  static void faceTheKeeper() { Char::player().targetNpc = keeper(); }

  // What the message asked of the screens, the wait countdown left out.
  std::vector<std::string> askedBy(net::Message&& m) {
    // Clearing first makes the result belong to this message alone. The speaker pointers are not
    // cleared here.
    screens.calls.clear();
    receive(m);
    std::vector<std::string> calls;
    // rfind with position 0 can match only at the start, so this is a prefix test that drops the
    // countdown whatever follows its name. The strings are moved out, so screens.calls holds
    // nothing useful afterwards; tests must use the returned list.
    for (std::string& c : screens.calls)
      if (c.rfind("restartWaitCountdown", 0) != 0) calls.push_back(std::move(c));
    return calls;
  }

  SpeakerUi screens;
};

using Asked = std::vector<std::string>;

// ---- NPC menus and conversations.

TEST_F(DialogMessagesTest, TheFacedNpcsMenuAsksForItsOptionsAndSpeechInItsOwnName) {
  // With the keeper faced, the menu message needs no face after its options, hence the nullopt
  // below, and the speech carries the keeper object itself.
  faceTheKeeper();
  EXPECT_EQ(askedBy(npcMenu(kKeeper, "Cháu cần gì?", {"Rương đồ", "Trò chuyện"}, std::nullopt)),
            (Asked{"showNpcMenu Rương đồ Trò chuyện", "showNpcSpeech Cháu cần gì?"}));
  EXPECT_EQ(screens.speaker, keeper());
  // No options: the speech alone has something to show.
  EXPECT_EQ(askedBy(npcMenu(kKeeper, "Hôm nay bà bận.", {}, std::nullopt)),
            (Asked{"showNpcMenu", "showNpcSpeech Hôm nay bà bận."}));
}

// An NPC the player does not face, present or not, lends a stand-in whose face follows the
// options; the face missing ends the message before anything is asked.
TEST_F(DialogMessagesTest, AMenuOfAnNpcNotFacedReadsAFaceForItsStandIn) {
  // The first two rows differ in whether the map holds the NPC, yet both need a face: for a menu
  // it is facing that counts, not presence. The third row leaves the face out, so reading it fails
  // before the menu or the speech is asked for.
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
    screens.speaker.reset();
    Char::player().targetNpc.reset();
    const Asked asked = askedBy(npcMenu(c.templateId, "Xin chào", {"Hỏi đường"}, c.face));
    if (!c.shown) {
      EXPECT_TRUE(asked.empty());
      continue;
    }
    EXPECT_EQ(asked, (Asked{"showNpcMenu Hỏi đường", "showNpcSpeech Xin chào"}));
    ASSERT_TRUE(screens.speaker);
    EXPECT_NE(screens.speaker, keeper());
    EXPECT_EQ(screens.speaker->avatarId, *c.face);
    EXPECT_EQ(screens.speaker->x, -100);
  }
  EXPECT_EQ(world().npcs.size(), 1u) << "a stand-in joins no list of the map";
}

TEST_F(DialogMessagesTest, AConversationOfTheMapsNpcReadsNoFaceAndAnAbsentOnesStandInDoes) {
  // A face after the words would belong to another message: it stays unread and harmless.
  EXPECT_EQ(askedBy(npcChat(kKeeper, "Trời đẹp quá.\nGhé làng bên nhé.", 77)),
            (Asked{"showNpcTalk Trời đẹp quá.\nGhé làng bên nhé."}));
  // Nobody is faced in this test, yet the keeper himself speaks: a conversation looks its NPC up
  // in the map, where a menu goes by the faced one. The 77 is therefore not taken as a face.
  EXPECT_EQ(screens.speaker, keeper());

  EXPECT_EQ(askedBy(npcChat(5, "Nhiệm vụ mới.", 321)), (Asked{"showNpcTalk Nhiệm vụ mới."}));
  ASSERT_TRUE(screens.speaker);
  EXPECT_EQ(screens.speaker->charId, 5);
  EXPECT_EQ(screens.speaker->avatarId, 321);
  EXPECT_EQ(world().npcs.size(), 1u) << "the stand-in joins no list of the map";

  // Without its face the words come all the same.
  EXPECT_EQ(askedBy(npcChat(8, "Không có mặt.", std::nullopt)),
            (Asked{"showNpcTalk Không có mặt."}));
  ASSERT_TRUE(screens.speaker);
  EXPECT_NE(screens.speaker, keeper());
}

TEST_F(DialogMessagesTest, TheServersEntriesComeWithTheFacedNpcsOwnAndNoneAreAskedUnfaced) {
  // The message is a bare run of strings with no count before them, so the handler has to go by
  // the end of the payload. An empty payload is thus a valid list of none.
  const auto entries = [] {
    return messageOf(33, [](net::DataWriter& w) {
      w.writeUTF("Nhận quà");
      w.writeUTF("Đổi điểm");
    });
  };
  // Held keys are dropped even when no NPC is faced and no menu follows. Once the keeper is faced,
  // his own entry, [Mua], comes after the server's two.
  EXPECT_EQ(askedBy(entries()), (Asked{"dropHeldKeys"}));
  faceTheKeeper();
  EXPECT_EQ(askedBy(entries()), (Asked{"dropHeldKeys", "showNpcMenu Nhận quà Đổi điểm [Mua]"}));
  // No entries of the server: the NPC's own alone.
  EXPECT_EQ(askedBy(messageOf(33, [](net::DataWriter&) {})),
            (Asked{"dropHeldKeys", "showNpcMenu [Mua]"}));
}

// ---- The server's menus, questions, pop-ups, tickers and forms: each asks its screen with
// the values it read.
TEST_F(DialogMessagesTest, EachMessageAsksItsScreenWithWhatItRead) {
  struct Case {
    const char* name;
    net::Message message;
    Asked asked;
  };
  // Where a message holds several numbers they mostly differ, so a swapped or skipped field
  // changes the recorded line. The item use question writes 1, 6, 4 and must come out as action 4
  // at 1,6.
  std::vector<Case> cases;
  cases.push_back({"server menu, its title ignored",
                   messageOf(27,
                             [](net::DataWriter& w) {
                               w.writeUTF("Tiêu đề");
                               w.writeByte(2);
                               w.writeUTF("Làng Cỏ");
                               // The shorts are signed: the second entry's -2 must come back as -2
                               // and not as 65534. Each caption is followed directly by its own
                               // number.
                               w.writeShort(301);
                               w.writeUTF("Đồi Gió");
                               w.writeShort(-2);
                             }),
                   {"showServerMenu Làng Cỏ=301 Đồi Gió=-2"}});
  cases.push_back({"single talk choice",
                   messageOf(57, [](net::DataWriter& w) { w.writeUTF("Nói chuyện"); }),
                   {"showNpcChoice Nói chuyện"}});
  cases.push_back({"question over the world",
                   messageOf(-57,
                             [](net::DataWriter& w) {
                               w.writeUTF("Vào bang Mây Trắng?");
                               w.writeInt(7);
                               w.writeInt(-1);
                             }),
                   {"askYesNo Vào bang Mây Trắng? 7 -1"}});
  cases.push_back({"yes/no of another kind only closes the menu",
                   messageOf(-98, [](net::DataWriter& w) { w.writeByte(1); }),
                   {"hideMenu"}});
  cases.push_back({"yes/no question",
                   messageOf(-98,
                             [](net::DataWriter& w) {
                               w.writeByte(0);
                               w.writeUTF("Nhận thưởng?");
                               w.writeUTF("ma-thuong");
                             }),
                   {"hideMenu", "askServerQuestion Nhận thưởng? ma-thuong"}});
  cases.push_back({"item use question",
                   messageOf(-43,
                             [](net::DataWriter& w) {
                               w.writeByte(1);
                               w.writeByte(6);
                               w.writeByte(4);
                               w.writeUTF("Dùng vật phẩm?");
                             }),
                   {"confirmItemAction 4 Dùng vật phẩm? at 1,6"}});
  cases.push_back({"sell question",
                   messageOf(7,
                             [](net::DataWriter& w) {
                               w.writeByte(1);
                               w.writeShort(12);
                               w.writeUTF("Bán vật phẩm?");
                             }),
                   {"confirmItemRequest 1 Bán vật phẩm? 12"}});
  cases.push_back({"invitation",
                   messageOf(-59,
                             [](net::DataWriter& w) {
                               w.writeByte(4);
                               w.writeInt(6301);
                               // This second number must be read to reach the text, though the
                               // recorded line does not show it.
                               w.writeInt(99);
                               w.writeUTF("Thách đấu?");
                             }),
                   {"askDuel 6301 Thách đấu? kind 4"}});
  cases.push_back({"input request",
                   messageOf(88,
                             [](net::DataWriter& w) {
                               w.writeUTF("Nhập mã quà");
                               w.writeShort(15);
                             }),
                   {"askServerLine Nhập mã quà 15"}});
  cases.push_back({"pop-up with its link",
                   messageOf(-70,
                             [](net::DataWriter& w) {
                               w.writeShort(55);
                               w.writeUTF("Sự kiện mới!");
                               // This byte decides whether more follows: after 1 come the link and
                               // its caption, while the next row's 2 ends the message. The caption
                               // is read but is not part of the recorded line.
                               w.writeByte(1);
                               w.writeUTF("https://lang-co-may.example/su-kien");
                               w.writeUTF("Xem");
                             }),
                   {"closeDialog",
                    "showNpcPopup 55 Sự kiện mới! buttons 1 https://lang-co-may.example/su-kien"}});
  cases.push_back({"pop-up without buttons",
                   messageOf(-70,
                             [](net::DataWriter& w) {
                               w.writeShort(55);
                               w.writeUTF("Không nút");
                               w.writeByte(2);
                             }),
                   {"closeDialog", "showNpcPopup 55 Không nút buttons 2"}});
  cases.push_back({"lucky number",
                   messageOf(-126,
                             [](net::DataWriter& w) {
                               w.writeByte(1);
                               // Nothing in the recorded line shows this 9, but skipping its read
                               // would shift the strings after it. With a first byte of 0, as in
                               // the next row, the text follows at once.
                               w.writeByte(9);
                               w.writeUTF("27a4");
                               w.writeUTF("Số may mắn");
                             }),
                   {"startLuckyNumber 27a4 Số may mắn"}});
  cases.push_back({"text over the world",
                   messageOf(-126,
                             [](net::DataWriter& w) {
                               w.writeByte(0);
                               w.writeUTF("Vòng quay bắt đầu");
                             }),
                   {"setTopText Vòng quay bắt đầu"}});
  cases.push_back(
      {"marquee",
       messageOf(93, [](net::DataWriter& w) { w.writeUTF("!Boss Rồng Lửa xuất hiện"); }),
       {"addServerNotice !Boss Rồng Lửa xuất hiện"}});
  cases.push_back({"server form, from the second dispatcher",
                   messageOf(-125,
                             [](net::DataWriter& w) {
                               w.writeUTF("Đăng ký giải");
                               w.writeByte(2);
                               w.writeUTF("Tên đội");
                               w.writeByte(1);
                               w.writeUTF("Mã số");
                               w.writeByte(0);
                             }),
                   {"openServerForm Đăng ký giải [Tên đội 1] [Mã số 0]"}});
  // The loop variable is a non-const reference because the message is moved out of its row. Each
  // row is therefore good for one run.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(askedBy(std::move(c.message)), c.asked);
  }
}

// ---- Notices and the world chat.

TEST_F(DialogMessagesTest, AWorldChatLineWithoutSpeakerIsAnInfoLineAndWithOneGoesToTheChat) {
  events.calls.clear();
  EXPECT_TRUE(askedBy(messageOf(92, [](net::DataWriter& w) {
                // An empty name marks a line without speaker. The payload ends after the text, so
                // the handler must not go on to the id and looks; the line arrives through the
                // events, and the screens are asked nothing.
                w.writeUTF("");
                w.writeUTF("Máy chủ bảo trì lúc 9 giờ");
              })).empty());
  EXPECT_NE(
      std::find(events.calls.begin(), events.calls.end(), "infoLine Máy chủ bảo trì lúc 9 giờ"),
      events.calls.end());

  EXPECT_EQ(askedBy(messageOf(92,
                              [](net::DataWriter& w) {
                                w.writeUTF("Lan Anh");
                                w.writeUTF("Ai đi săn không?");
                                w.writeInt(6400);
                                // The expected leg, 13, is the fifth of these shorts. Stopping one
                                // short would give 0 and shift the bytes read after them.
                                for (int part : {11, 0, 12, 0, 13}) w.writeShort(part);
                                w.writeByte(0);
                                w.writeByte(1);
                                w.writeByte(0);
                              })),
            (Asked{"addWorldChat Ai đi săn không? plain"}));
  const auto& speaker = screens.chatSpeaker;
  ASSERT_TRUE(speaker);
  EXPECT_EQ(speaker->name, "Lan Anh");
  EXPECT_EQ(speaker->charId, 6400);
  EXPECT_EQ(speaker->leg, 13);
  EXPECT_TRUE(speaker->blueTick);
  EXPECT_FALSE(speaker->redTick);
}

TEST_F(DialogMessagesTest, NoticesAreReadByTheirStoredMarkAndAnEmptyListEmptiesThem) {
  // The mark is stored under the notice's id as text. Id 7 has 1 and counts as read, 8 has -1 and
  // does not, and 9 has no mark saved here and must come out unread too.
  game::RecordStore::saveByte("7", 1);
  game::RecordStore::saveByte("8", -1);
  receive(messageOf(50, [](net::DataWriter& w) {
    w.writeByte(3);
    for (int id : {7, 8, 9}) {
      w.writeShort(id);
      w.writeUTF("Tin " + std::to_string(id));
      w.writeUTF("Nội dung");
    }
  }));
  const auto& notices = game::Notice::state().notices;
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_TRUE(notices[0]->read);
  EXPECT_FALSE(notices[1]->read);
  EXPECT_FALSE(notices[2]->read);
  // A count of 0 replaces the three notices with none; the new list is not added to the old one.
  receive(messageOf(50, [](net::DataWriter& w) { w.writeByte(0); }));
  EXPECT_TRUE(game::Notice::state().notices.empty());
}

// -73: the first NPC of the template is hidden (0) or shown (anything else); without an NPC of
// the template no flag is read; an NPC without a template before the match fails the command.
TEST_F(DialogMessagesTest, NpcVisibilityChangesOnlyTheFirstNpcOfItsTemplate) {
  // This NPC shares the keeper's template and stands behind him in the list, so it would change
  // too if the search went on past the first match.
  const auto second = std::make_shared<game::Npc>(1, 0, 120, 357, kKeeper, 0);
  world().npcs.push_back(second);
  const auto visible = [](int templateId, std::optional<int> flag) {
    return messageOf(-73, [=](net::DataWriter& w) {
      w.writeByte(templateId);
      if (flag) w.writeByte(*flag);
    });
  };
  // One flag is read, whatever follows it.
  net::Message followed = messageOf(-73, [](net::DataWriter& w) {
    w.writeByte(kKeeper);
    w.writeByte(0);
    w.writeByte(0);
  });
  // Three bytes are sent: the template and one flag are read, and one byte is left.
  EXPECT_EQ(unreadAfter(game::Stage::Second, std::move(followed)), 1);
  EXPECT_TRUE(keeper()->hidden);
  EXPECT_FALSE(second->hidden);
  EXPECT_THROW(unreadAfter(game::Stage::Second, visible(kKeeper, std::nullopt)), net::ReadError);
  // The missing flag throws before anything is written, so the keeper keeps the hidden state from
  // the step above.
  EXPECT_TRUE(keeper()->hidden);
  receive(visible(kKeeper, 5));
  EXPECT_FALSE(keeper()->hidden);
  // No NPC has template 9, so the search ends without reading the flag, and that byte is the one
  // left over.
  EXPECT_EQ(unreadAfter(game::Stage::Second, visible(9, 0)), 1);

  // Built with -1 where the NPC above has 1. Inserted at the front, it is met before the keeper,
  // who moves to index 1; the failure there leaves him shown although the message asked to hide
  // him.
  world().npcs.insert(world().npcs.begin(), std::make_shared<game::Npc>(-1, 0, 10, 357, 0, 0));
  EXPECT_THROW(unreadAfter(game::Stage::Second, visible(kKeeper, 0)), net::ReadError);
  EXPECT_FALSE(world().npcs[1]->hidden);
}

}  // namespace
}  // namespace incomingtest
