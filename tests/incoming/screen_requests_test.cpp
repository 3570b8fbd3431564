// Handlers that make a screen act, run on a tab with no canvas and no screen: what they ask
// is read from the recording screens.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "incoming/controller.h"
#include "incoming/handler_table.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tab/tab.h"
#include "tests/fixtures/recording_game_ui.h"
#include "tests/fixtures/recording_world_events.h"
#include "world/char.h"
#include "world/world.h"

namespace {

using game::Command;

// Runs the callback against a fresh writer and wraps the resulting bytes under the command's
// number. The callback alone decides the body, so one that writes nothing gives a message with an
// empty body, and one that stops early gives a cut message.
net::Message messageOf(Command command, const std::function<void(net::DataWriter&)>& write) {
  net::DataWriter w;
  write(w);
  return net::Message(static_cast<int>(command), w.toArray());
}

// Puts recorders in the world's two outgoing seats, so a test compares plain strings instead of
// looking at a real screen. A test sends a message with receive and gets back the calls it caused,
// in order.
class ScreenRequestsTest : public ::testing::Test {
 protected:
  // Runs after the members are constructed, so the tab scope is already in force when the world is
  // reached and given its recorders.
  void SetUp() override {
    game::World::instance().setGameUi(&ui);
    game::World::instance().setEvents(&events);
  }

  // Clears the recorder first, so the result holds the calls of this one message. The result is a
  // copy, which a later receive cannot change. Dispatch reads from the message, which is why a
  // newly built one is handed over for each call.
  std::vector<std::string> receive(net::Message&& m) {
    ui.calls.clear();
    game::Controller::dispatch(game::HandlerTable::instance(), m);
    return ui.calls;
  }

  // Must stay declared before scope_, which is built from it. Members are destroyed in reverse
  // order, so the scope also ends before its tab does.
  game::Tab tab_{1};
  game::TabScope scope_{tab_};
  fixtures::RecordingGameUi ui;
  fixtures::RecordingWorldEvents events;
};

// Each row pairs a message body with the calls it must cause. The rows run in order against the
// same world and nothing is reset between them but the recorded calls, so a new row should not
// rely on untouched world state.
TEST_F(ScreenRequestsTest, HandlersOpenTheScreensByNameWithTheValuesTheyRead) {
  struct Case {
    const char* what;
    Command command;
    std::function<void(net::DataWriter&)> write;
    // The calls in the order they must come, without the countdown call that the loop below puts
    // in front of them.
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {"a refused login shows its text",
       Command::LOGIN_RESULT,
       [](net::DataWriter& w) {
         // False is the refusal, and the text follows it. The screen is told that the login was
         // answered before it is told of the refusal.
         w.writeBoolean(false);
         w.writeUTF("Sai mật khẩu");
       },
       {"loginAnswered", "loginRefused Sai mật khẩu"}},
      {"the registration form",
       Command::REGISTER_FORM,
       [](net::DataWriter& w) { w.writeByte(3); },
       {"openRegistrationForm 3"}},
      {"another server of the list",
       Command::SWITCH_SERVER,
       [](net::DataWriter& w) { w.writeByte(2); },
       {"switchToServer 2"}},
      {"the guest account logs in",
       Command::GUEST_ACCOUNT,
       [](net::DataWriter& w) { w.writeUTF("khach_42"); },
       {"loginAsGuest khach_42"}},
      {"the login's countdown",
       Command::LOGIN_WAIT,
       [](net::DataWriter& w) { w.writeShort(30); },
       {"loginCountdown 30"}},
      {"the server switch",
       Command::SERVER_SWITCH,
       [](net::DataWriter& w) { w.writeByte(1); },
       {"setServerSwitch 1"}},
      {"back to the server list",
       Command::SHOW_SERVER_LIST,
       [](net::DataWriter&) {},
       {"showServerList"}},
      {"the trip in the vehicle",
       Command::SPACESHIP_TRAVEL,
       [](net::DataWriter& w) {
         w.writeShort(12);
         w.writeByte(2);
       },
       {"startTrip 12 2"}},
      {"the lucky draw's balls",
       Command::LUCKY_WHEEL,
       [](net::DataWriter& w) {
         // Sub-command 0 and a count of 2, then that many shorts. The recorded call shows the
         // count but not 301 and 302, so this row does not prove that those two values were passed
         // on correctly.
         w.writeByte(0);
         w.writeByte(2);
         w.writeShort(301);
         w.writeShort(302);
         w.writeByte(1);
         w.writeInt(5000);
         w.writeShort(77);
       },
       {"openLuckyDraw 2 kind 1 price 5000 ticket 77"}},
      {"a card collection of a character card and a monster card",
       Command::CARD_COLLECTION,
       [](net::DataWriter& w) {
         // Sub-command 0 carries the whole collection, here with a count of 2. The progress row
         // further down uses sub-command 3 of the same command.
         w.writeByte(0);
         w.writeShort(2);
         // A character card wearing four parts.
         w.writeShort(41);
         w.writeShort(900);
         w.writeByte(1);
         w.writeByte(3);
         w.writeByte(10);
         // This byte decides the layout that follows: 1 brings four part numbers, while the 0 in
         // the same place of the monster card brings a single short, 13. A mismatch would shift
         // all the fields after it.
         w.writeByte(1);
         for (int part : {5, 6, 7, 8}) w.writeShort(part);
         w.writeUTF("Ông Lão Núi");
         w.writeUTF("Giữ cổng làng");
         // Comes back as the number after the @ sign: 2 for this card, 0 for the monster card.
         w.writeByte(2);
         w.writeByte(1);
         w.writeByte(0);
         // A monster card, not owned yet.
         w.writeShort(42);
         w.writeShort(901);
         w.writeByte(0);
         w.writeByte(0);
         w.writeByte(5);
         w.writeByte(0);
         w.writeShort(13);
         w.writeUTF("Rắn Đá");
         w.writeUTF("");
         w.writeByte(0);
         w.writeByte(0);
         w.writeByte(0);
       },
       {"showCardCollection 41:Ông Lão Núi@2 figure 5 6 7 8 42:Rắn Đá@0 monster 13"}},
      {"a card's progress",
       Command::CARD_COLLECTION,
       [](net::DataWriter& w) {
         w.writeByte(3);
         w.writeShort(42);
         w.writeByte(4);
         w.writeByte(5);
       },
       {"cardProgress 42 4/5"}},
      {"the account's characters",
       Command::CHARACTER_LIST,
       [](net::DataWriter& w) {
         // The count, then for each character an int id, a name, three part shorts and a long.
         w.writeByte(2);
         w.writeInt(7);
         w.writeUTF("Lan Khê");
         for (int part : {1, 2, 3}) w.writeShort(part);
         w.writeLong(900);
         w.writeInt(8);
         w.writeUTF("Bạch Vân");
         for (int part : {4, 5, 6}) w.writeShort(part);
         // 4294967296 does not fit in 32 bits, so the expected text fails if the value is narrowed
         // anywhere between the reader and the screen.
         w.writeLong(int64_t{1} << 32);
       },
       {"loginAnswered", "showCharacterList 7:Lan Khê 1,2,3 900 8:Bạch Vân 4,5,6 4294967296"}},
      {"the server's form with its fields",
       Command::INPUT_DIALOG,
       [](net::DataWriter& w) {
         w.writeUTF("Nhập mã quà");
         // Two fields follow, each a caption and a kind byte. They come back in brackets in the
         // order they were written.
         w.writeByte(2);
         w.writeUTF("Mã số");
         w.writeByte(0);
         w.writeUTF("Mật khẩu");
         w.writeByte(2);
       },
       {"openServerForm Nhập mã quà [Mã số 0] [Mật khẩu 2]"}},
      {"a form with a negative count has no fields",
       Command::INPUT_DIALOG,
       [](net::DataWriter& w) {
         w.writeUTF("x");
         // The count is read as a signed byte, so -3 must end as an empty field list and not as a
         // large unsigned count.
         w.writeByte(-3);
       },
       {"openServerForm x"}},
      {"the map cleared for the next",
       Command::MAP_CLEAR,
       [](net::DataWriter&) {},
       {"resetWorldScreenForMap"}},
      {"the zone list",
       Command::OPEN_UIZONE,
       [](net::DataWriter& w) {
         // One zone: id 7, crowd 1, 3 players of 10, and a 0 meaning that no top names follow. The
         // screen hears only that the list arrived; the stored values are checked in the zone test
         // below.
         for (int b : {1, 7, 1, 3, 10, 0}) w.writeByte(b);
       },
       {"zoneListArrived"}},
      {"the player's own dragon, the second kind",
       Command::DRAGON_SUMMON,
       [](net::DataWriter& w) {
         w.writeByte(0);
         w.writeShort(5);
         w.writeShort(9);
         w.writeByte(1);
         // The id is looked up when the message is built, not when the table is, and has to be the
         // player's own for this row's calls.
         w.writeInt(game::Char::player().charId);
         w.writeUTF("");
         w.writeShort(30);
         w.writeShort(40);
         w.writeByte(1);
       },
       {"placeDragon 30,40 second", "hidePanel", "startDragonTransition 1"}},
      {"a dragon gone in another map",
       Command::DRAGON_SUMMON,
       [](net::DataWriter& w) { w.writeByte(1); },
       {"forgetDragon"}},
      {"the skills read again",
       Command::CHARACTER_SUB_COMMAND,
       [](net::DataWriter& w) {
         // The first byte picks the sub-command. Here 2 is followed by a count of zero skills, and
         // the choice is still restarted.
         w.writeByte(2);
         w.writeByte(0);
       },
       {"restartSkillChoice"}},
      {"the key skill slots",
       Command::CHARACTER_SUB_COMMAND,
       [](net::DataWriter& w) {
         w.writeByte(61);
         // Sub-command 61 names what was stored, then gives a length as an int and that many
         // bytes. The name picks the call: KSkill sets the key slots, CSkill the skill in use. The
         // -1 in the middle must be passed on and not dropped.
         w.writeUTF("KSkill");
         w.writeInt(3);
         for (int b : {4, -1, 6}) w.writeByte(b);
       },
       {"setKeySkills 4 -1 6"}},
      {"no skill in use stored",
       Command::CHARACTER_SUB_COMMAND,
       [](net::DataWriter& w) {
         w.writeByte(61);
         w.writeUTF("CSkill");
         // Length zero is a valid answer and is reported as none.
         w.writeInt(0);
       },
       {"setCurrentSkill none"}},
      {"the friend list, whose answer ends the wait",
       Command::FRIEND_LIST,
       [](net::DataWriter& w) {
         // Even with no friends to show, the list opens first and the wait ends after it.
         w.writeByte(0);
         w.writeByte(0);
       },
       {"showFriendList", "endWaiting"}},
      {"a rank page with its title and flag",
       Command::TOP_LIST,
       [](net::DataWriter& w) {
         // The flag is written ahead of the title but recorded after it, so the 1 at the end of
         // the expected text is this byte.
         w.writeByte(1);
         w.writeUTF("Cao thủ");
         w.writeByte(0);
       },
       {"showRankList Cao thủ 1"}},
      {"a clan search that found none",
       Command::CLAN_SEARCH,
       [](net::DataWriter& w) { w.writeByte(0); },
       {"showClanSearch 0"}},
      {"another clan's members, none",
       Command::CLAN_MEMBERS,
       [](net::DataWriter& w) { w.writeByte(0); },
       {"showViewedClanMembers 0"}},
      {"a shop's tab captions of one and two lines, each tab empty",
       Command::SHOP,
       [](net::DataWriter& w) {
         w.writeByte(0);
         w.writeByte(2);
         // A caption is split at its line break into two lines. One without a break, such as the
         // next tab's, leaves the second line empty and is recorded as [Mũ|].
         w.writeUTF("Áo\nGiáp");
         w.writeByte(0);
         w.writeUTF("Mũ");
         w.writeByte(0);
       },
       {"openShop 0 [Áo|Giáp] [Mũ|]"}},
      {"another player asks to trade",
       Command::TRADE,
       [](net::DataWriter& w) {
         // The first byte picks the trade action, and the body after it differs: 0 carries a
         // player id as an int, 2 a slot as a byte, 6 the money as an int and an item count.
         w.writeByte(0);
         w.writeInt(77);
       },
       {"askTrade 77"}},
      {"the player's offered item goes back",
       Command::TRADE,
       [](net::DataWriter& w) {
         w.writeByte(2);
         w.writeByte(4);
       },
       {"withdrawTradeItem 4"}},
      {"the partner's offer of money and no items",
       Command::TRADE,
       [](net::DataWriter& w) {
         // The partner's side is locked before the offer is shown, and the expected order holds
         // the handler to that.
         w.writeByte(6);
         w.writeInt(300);
         w.writeByte(0);
       },
       {"lockPartnerOffer", "showPartnerOffer 300"}},
      {"the combine page's chosen bag items",
       Command::COMBINE,
       [](net::DataWriter& w) {
         w.writeByte(1);
         // The count of the indexes that follow; it does not appear in the recorded call.
         w.writeByte(2);
         w.writeByte(3);
         w.writeByte(5);
       },
       {"chooseCombineItems 3 5"}},
      {"a combine result with both icons, played at a point no NPC holds",
       Command::COMBINE,
       [](net::DataWriter& w) {
         w.writeByte(6);
         // 11 and 12 return as the main and result icons, and the last two shorts, 100 and 50, as
         // the anchor. The anchor is set before the effect starts.
         w.writeShort(11);
         w.writeShort(12);
         w.writeShort(900);
         w.writeShort(100);
         w.writeShort(50);
       },
       {"anchorCombineEffect 100,50", "endWaiting",
        "startCombineEffect 0 kind 3 main 11 result 12"}},
      {"the intrinsic's choices by tab",
       Command::INTRINSIC,
       [](net::DataWriter& w) {
         w.writeByte(1);
         w.writeByte(2);
         w.writeUTF("Nội\nlực");
         // One choice in the first tab and, further down, none in the second. The recorded call
         // shows the choice's 300 but leaves out its text.
         w.writeByte(1);
         w.writeShort(300);
         w.writeUTF("Dòng 0");
         w.writeUTF("Khí");
         w.writeByte(0);
       },
       {"openStatChoice [Nội|lực] 300 [Khí|]"}},
      {"the player vanishes from the map",
       Command::CHAR_TRAVEL_EFFECT,
       [](net::DataWriter& w) {
         w.writeInt(game::Char::player().charId);
         w.writeByte(2);
       },
       {"dropCentreKey"}},
      {"the captcha creature asks",
       Command::MONSTER_CAPTCHA,
       [](net::DataWriter& w) {
         w.writeByte(0);
         w.writeShort(0);
         w.writeUTF("xyz");
       },
       {"setFocusKey 0"}},
      {"the captcha creature leaves",
       Command::MONSTER_CAPTCHA,
       [](net::DataWriter& w) { w.writeByte(2); },
       {"setFocusKey 1"}},
      {"the map event's end",
       Command::EVENT_PROGRESS,
       [](net::DataWriter& w) { w.writeByte(100); },
       {"eventProgressed 100"}},
      {"the clan's box",
       Command::BOX_ITEMS,
       [](net::DataWriter& w) {
         w.writeByte(1);
         // This second byte makes it the clan's box. The next row omits it and still opens the
         // player's own box, so here a missing byte is a normal case and not a cut message.
         w.writeByte(1);
       },
       {"openBox clan"}},
      {"the player's own box, its flag left out",
       Command::BOX_ITEMS,
       [](net::DataWriter& w) { w.writeByte(1); },
       {"openBox own"}},
      {"a plain item list of two empty entries",
       Command::CHAR_FLAG,
       [](net::DataWriter& w) {
         w.writeByte(0);
         // Two entries, each just a -1. An empty entry has no further fields, so the second -1
         // directly follows the first.
         w.writeByte(2);
         w.writeShort(-1);
         w.writeShort(-1);
       },
       {"showItemList -1 -1"}},
      {"the skill shortcuts",
       Command::SKILL_SHORTCUTS,
       [](net::DataWriter& w) {
         // Ten slots, with -1 for an empty one. The same ten values must reach three separate
         // calls, in the order listed.
         for (int v : {4, 2, -1, -1, -1, -1, -1, -1, -1, 7}) w.writeByte(v);
       },
       {"setKeySkills 4 2 -1 -1 -1 -1 -1 -1 -1 7", "setScreenSkills 4 2 -1 -1 -1 -1 -1 -1 -1 7",
        "setCurrentSkill 4 2 -1 -1 -1 -1 -1 -1 -1 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The countdown is recorded ahead of the handler's own calls for all rows. The whole list is
    // compared, so a missing, extra or reordered call fails the row.
    std::vector<std::string> expected{"restartWaitCountdown 15"};
    expected.insert(expected.end(), c.asked.begin(), c.asked.end());
    EXPECT_EQ(receive(messageOf(c.command, c.write)), expected);
  }
}

// Calls made before the failing read remain, so an expected list may be partly filled: the
// character list still reports the login as answered but never shows the list.
TEST_F(ScreenRequestsTest, AMessageCutShortOpensNothing) {
  // The handler stops at the read, before the screen.
  struct Case {
    const char* what;
    Command command;
    std::function<void(net::DataWriter&)> write;
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {"the registration form without its flag",
       Command::REGISTER_FORM,
       [](net::DataWriter&) {},
       {}},
      {"a character list without its second character",
       Command::CHARACTER_LIST,
       [](net::DataWriter& w) {
         // Promises two characters while the body ends after the first, so reading the second
         // one's id runs out of bytes.
         w.writeByte(2);
         w.writeInt(7);
         w.writeUTF("Lan Khê");
         for (int part : {1, 2, 3}) w.writeShort(part);
         w.writeLong(900);
       },
       {"loginAnswered"}},
      {"a form without its last field's kind",
       Command::INPUT_DIALOG,
       [](net::DataWriter& w) {
         w.writeUTF("Nhập mã quà");
         // One field is promised and its caption is there, but its kind byte is not, so the form
         // must not open even with a readable title.
         w.writeByte(1);
         w.writeUTF("Mã số");
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A cut body does not suppress the countdown call, so it is expected here too.
    std::vector<std::string> expected{"restartWaitCountdown 15"};
    expected.insert(expected.end(), c.asked.begin(), c.asked.end());
    EXPECT_EQ(receive(messageOf(c.command, c.write)), expected);
  }
}

// The zones are read into the world's records before the screen hears of them; a cut message
// keeps the zones read, the rest zero.
TEST_F(ScreenRequestsTest, TheZoneListIsKeptInTheWorldAsFarAsItWasRead) {
  // Held by reference, so the checks after each receive see the current records and not a
  // snapshot.
  const game::Zones& zones = game::World::instance().zones;
  // Takes raw bytes, so wider values are spelled out by hand: a string is a two-byte length and
  // its characters (0, 1, 'A'), and an int is four bytes, highest first (0, 0, 0, 1).
  const auto zoneMessage = [](std::vector<int> bytes) {
    return messageOf(Command::OPEN_UIZONE, [bytes](net::DataWriter& w) {
      for (int b : bytes) w.writeByte(b);
    });
  };
  // Two zones. The first is 0, 1, 10, 20 with flag 0, so it ends there. The second is 1, 2, 15, 20
  // with flag 1, so two names with their ranks follow: A with 1 and B with 2.
  receive(zoneMessage(
      {2, 0, 1, 10, 20, 0, 1, 2, 15, 20, 1, 0, 1, 'A', 0, 0, 0, 1, 0, 1, 'B', 0, 0, 0, 2}));
  ASSERT_EQ(zones.count(), 2);
  const game::Zone& second = zones.list()[1];
  EXPECT_EQ(zones.list()[0].topName1, "");
  EXPECT_EQ(std::make_tuple(second.id, second.crowd, second.players, second.capacity),
            std::make_tuple(1, 2, 15, 20));
  EXPECT_EQ(std::make_tuple(second.topName1, second.topRank1, second.topName2, second.topRank2),
            std::make_tuple(std::string("A"), 1, std::string("B"), 2));

  // Three zones are promised, but the bytes end after the second one's id and crowd. Unlike the
  // cut messages above, this one still tells the screen that the list arrived.
  EXPECT_EQ(receive(zoneMessage({3, 0, 1, 10, 20, 0, 1, 2})),
            (std::vector<std::string>{"restartWaitCountdown 15", "zoneListArrived"}));
  // The promised count holds although the third zone was never reached.
  ASSERT_EQ(zones.count(), 3);
  EXPECT_EQ(zones.list()[1].crowd, 2);
  // The earlier message left 15 here, so zero also shows that old records are not carried over.
  EXPECT_EQ(zones.list()[1].players, 0);
  EXPECT_EQ(zones.list()[2].id, 0);

  // A negative count empties the list that held three zones.
  receive(zoneMessage({-1}));
  EXPECT_EQ(zones.count(), 0);
}

// The handler is fetched from the table and called directly, without the dispatcher in between, so
// that the exception itself can be observed.
TEST_F(ScreenRequestsTest, AWorldWithoutScreensRefusesTheHandlers) {
  game::World::instance().setGameUi(nullptr);
  net::Message m = messageOf(Command::SHOW_SERVER_LIST, [](net::DataWriter&) {});
  const auto handler = game::HandlerTable::instance().find(game::Stage::First, m.command());
  // Stops the test here if the lookup fails, since the next line calls through the pointer.
  ASSERT_NE(handler, nullptr);
  EXPECT_THROW(handler(game::World::instance(), m), std::logic_error);
}

}  // namespace
