// The player's own load and item lists through the tab's dispatcher, from bytes: the full load,
// the item record in its two option-count widths, empty slots, refused counts, the points with
// and without the extra stats, and the small value commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/record_store.h"
#include "incoming/controller.h"
#include "incoming/game_data_readers.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/incoming/handler_world.h"
#include "tests/incoming/world_session.h"
#include "tests/net/long_numbers.h"
#include "world/char.h"
#include "world/companion.h"
#include "world/effects/animated_effect.h"
#include "world/effects/dart_projectile.h"
#include "world/effects/effect.h"
#include "world/effects/short_effect.h"
#include "world/game_data.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using game::Char;
using game::World;

// Fixture for messages that name skills and items by id. It loads those tables first, then sends
// each message through the controller and lets a test look at the player, the world's lists, the
// recorded events and the requests sent back.
class PlayerLoadTest : public HandlerWorldTest {
 protected:
  void SetUp() override {
    HandlerWorldTest::SetUp();
    auto skills = net::DataReader(skillBlock(3));
    game::incoming::readSkillData(skills);
    // The item data comes in parts, one for each kind, and each part needs its own reader.
    for (int kind : kItemKinds) {
      auto part = net::DataReader(itemPart(4, kind));
      game::incoming::readItemData(part, false);
    }
  }

  // The first take() throws away requests left from earlier messages, so the result holds only the
  // answers to this one.
  std::vector<fixtures::CapturingConnection::Sent> receive(net::Message&& m) {
    sent.take();
    game::Controller::instance().onMessage(m);
    return sent.take();
  }

  // Whether the display was told a line that starts so.
  bool told(const std::string& start) const {
    // A prefix match that leaves the recording as it is. A line from an earlier message still
    // counts, so tests that repeat a message clear events.calls first.
    return std::any_of(events.calls.begin(), events.calls.end(),
                       [&](const std::string& c) { return c.rfind(start, 0) == 0; });
  }
};

// A bag list (-36 action 0) of the given slots, each written by its function.
net::Message bagList(const std::vector<std::function<void(net::DataWriter&)>>& slots) {
  // The slot count is a single byte and follows from the list, so it fits the slots written. Tests
  // that need a wrong count build the message by hand.
  return messageOf(-36, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(static_cast<int>(slots.size()));
    for (const auto& slot : slots) slot(w);
  });
}

// An item of template 0 with count options whose count byte is written as given.
void itemWithOptions(net::DataWriter& w, int countByte, int options) {
  // The count byte and the number of options written are separate, because 0x80 means 128 when
  // read unsigned and -128 when read signed. Each option takes three bytes, and its value is its
  // own index.
  w.writeShort(0);
  w.writeInt(1);
  w.writeUTF("");
  w.writeUTF("");
  w.writeByte(countByte);
  for (int i = 0; i < options; ++i) {
    w.writeByte(0);
    w.writeShort(i);
  }
}

TEST_F(PlayerLoadTest, TheFullLoadSetsThePlayer) {
  const WorldCharacter hero;
  const auto requests = receive(playerLoadAll(hero));
  const Char& p = Char::player();
  EXPECT_EQ(p.charId, hero.id);
  EXPECT_EQ(p.name, hero.name);
  EXPECT_EQ(p.head, hero.head);
  EXPECT_EQ(p.power, hero.power);
  ASSERT_TRUE(p.charClass);
  EXPECT_EQ(p.charClass->name, "Thủy Tộc");
  ASSERT_EQ(p.skills.size(), 1u);
  EXPECT_EQ(p.skills[0]->skillId, 501);
  EXPECT_EQ(p.usableSkills.size(), 1u);
  // The current skill is the very object in the list, not an equal copy, so the pointers are
  // compared.
  EXPECT_EQ(p.currentSkill, p.skills[0]);
  EXPECT_EQ(p.gold, 125000);
  EXPECT_EQ(p.gems, 12);
  EXPECT_EQ(p.rubies, 40);
  EXPECT_EQ(p.goldText, "125k");
  ASSERT_EQ(p.bodyItems.size(), 2u);
  EXPECT_EQ(p.bodyItems[1]->templateId(), 1);
  ASSERT_EQ(game::World::instance().playerLists().bag.size(), 3u);
  ASSERT_TRUE(game::World::instance().playerLists().bag[0]);
  ASSERT_TRUE(game::World::instance().playerLists().bag[0]->options);
  EXPECT_EQ(game::World::instance().playerLists().bag[0]->options->at(0).param, 7);
  // An empty slot stays in the list as a null pointer, so the bag has three slots though not all
  // hold an item.
  EXPECT_FALSE(game::World::instance().playerLists().bag[1]);
  EXPECT_EQ(game::World::instance().playerLists().box.size(), 1u);
  // The box has one slot and none in use: its size counts slots, while boxUsedSlots counts the
  // items in them.
  EXPECT_EQ(game::World::instance().boxUsedSlots, 0);
  EXPECT_EQ(p.status, Char::kFall);
  EXPECT_EQ(p.auraId, -1);
  // The class goes back to the server.
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].command, -41);
}

// A full load as a server sent it, with a worn item of 129 options (its count byte 0x81 read
// unsigned), a bag item whose option value is 65535, empty slots in every list, one part-map
// pair and every trailing value.
constexpr const char* kRecordedLoad =
    "0000001c860401000b000b53c6b0c6a16e67204d6169020000000000000f120600070004000201f501f60000"
    "00000034bf150000000f000000fa030000000000010003c3a16f000081000000000001000002000003000004"
    "00000500000600000700000800000900000a00000b00000c00000d00000e00000f0000100000110000120000"
    "1300001400001500001600001700001800001900001a00001b00001c00001d00001e00001f00002000002100"
    "002200002300002400002500002600002700002800002900002a00002b00002c00002d00002e00002f000030"
    "00003100003200003300003400003500003600003700003800003900003a00003b00003c00003d00003e0000"
    "3f00004000004100004200004300004400004500004600004700004800004900004a00004b00004c00004d00"
    "004e00004f00005000005100005200005300005400005500005600005700005800005900005a00005b00005c"
    "00005d00005e00005f00006000006100006200006300006400006500006600006700006800006900006a0000"
    "6b00006c00006d00006e00006f00007000007100007200007300007400007500007600007700007800007900"
    "007a00007b00007c00007d00007e00007f000080ffff000100000001000000000004ffff0001000000030000"
    "00000100ffffffff0000000000020000000000020001000000090000000000ffff0001003900630014001500"
    "16010000003c0100cb05ffff01";

TEST_F(PlayerLoadTest, TheFullLoadReadsARecordedMessage) {
  // fromHex gives an optional, so a damaged constant stops the test here and not at some later
  // field.
  const auto bytes = game::RecordStore::fromHex(kRecordedLoad);
  ASSERT_TRUE(bytes);
  receive(net::Message(-30, net::Bytes(bytes->begin(), bytes->end())));
  const Char& p = Char::player();
  EXPECT_EQ(p.charId, 7302);
  EXPECT_EQ(p.name, "Sương Mai");
  EXPECT_EQ(p.race, 1);
  EXPECT_EQ(p.power, 987654);
  ASSERT_EQ(p.skills.size(), 2u);
  EXPECT_EQ(p.currentSkill->skillId, 502);
  EXPECT_EQ(p.usableSkills.size(), 2u);
  EXPECT_EQ(p.gold, 3456789);
  EXPECT_EQ(p.rubies, 15);
  EXPECT_EQ(p.gems, 250);
  ASSERT_EQ(p.bodyItems.size(), 3u);
  ASSERT_TRUE(p.bodyItems[0] && p.bodyItems[0]->options);
  // The body list reads its option count unsigned, so 0x81 is 129. Read as signed it would be
  // -127.
  EXPECT_EQ(p.bodyItems[0]->options->size(), 129u);
  EXPECT_FALSE(p.bodyItems[1]);
  EXPECT_EQ(p.bodyItems[2]->templateId(), 1);
  ASSERT_EQ(game::World::instance().playerLists().bag.size(), 4u);
  EXPECT_FALSE(game::World::instance().playerLists().bag[0]);
  EXPECT_EQ(game::World::instance().playerLists().bag[1]->quantity, 3);
  // The option value is unsigned too: the bytes ffff give 65535, not -1.
  EXPECT_EQ(game::World::instance().playerLists().bag[1]->options->at(0).param, 65535);
  // An item's index is its slot in the list, and empty slots before it count as well.
  EXPECT_EQ(game::World::instance().playerLists().bag[3]->index, 3);
  ASSERT_EQ(game::World::instance().playerLists().box.size(), 2u);
  EXPECT_EQ(game::World::instance().boxUsedSlots, 1);
  // The pairs are split over two lists of equal length; entries with the same index belong
  // together, here 57 and 99.
  EXPECT_EQ(Char::state().partMapFrom, (std::vector<int16_t>{57}));
  EXPECT_EQ(Char::state().partMapTo, (std::vector<int16_t>{99}));
  EXPECT_EQ(game::World::instance().classNpcParts[1], (std::array<int16_t, 3>{20, 21, 22}));
  EXPECT_TRUE(p.markFlag);
  EXPECT_TRUE(p.blueTick);
  EXPECT_EQ(p.auraId, 203);
  EXPECT_EQ(p.setEffectId, 5);
  EXPECT_EQ(p.hatId, -1);
  EXPECT_TRUE(p.redTick);
}

TEST_F(PlayerLoadTest, AnOlderServersShorterLoadKeepsTheTrailingValues) {
  net::Message full = playerLoadAll(WorldCharacter{});
  const auto bytes = full.reader().rest();
  // Set before the load to values that differ from an untouched player's, so the checks can tell a
  // value that was kept from one that was reset.
  Char::player().auraId = 33;
  Char::player().redTick = true;
  // Without the three parts (5 bytes) and the last flag.
  receive(net::Message(-30, net::Bytes(bytes.begin(), bytes.end() - 6)));
  EXPECT_EQ(Char::player().charId, WorldCharacter{}.id);
  EXPECT_EQ(Char::player().auraId, 33);
  EXPECT_TRUE(Char::player().redTick);
}

TEST_F(PlayerLoadTest, EmptySlotsTakeTwoBytesAndKeepTheirPlaces) {
  // A template id of -1 ends the slot's record. If more bytes were read for it, the item in the
  // second slot would be read from the wrong place.
  receive(bagList({[](net::DataWriter& w) { w.writeShort(-1); },
                   [](net::DataWriter& w) { writeItem(w, 1, 4); },
                   [](net::DataWriter& w) { w.writeShort(-1); }}));
  const auto& bag = World::instance().playerLists().bag;
  ASSERT_EQ(bag.size(), 3u);
  EXPECT_FALSE(bag[0]);
  ASSERT_TRUE(bag[1]);
  EXPECT_EQ(bag[1]->quantity, 4);
  EXPECT_EQ(bag[1]->index, 1);
  EXPECT_FALSE(bag[2]);
}

TEST_F(PlayerLoadTest, TheOptionCountIsUnsignedInTheListsAndSignedInTheFullLoad) {
  // 0x80: 128 options in a bag list.
  receive(bagList({[](net::DataWriter& w) { itemWithOptions(w, 0x80, 128); }}));
  ASSERT_EQ(World::instance().playerLists().bag.size(), 1u);
  ASSERT_TRUE(World::instance().playerLists().bag[0]->options);
  EXPECT_EQ(World::instance().playerLists().bag[0]->options->size(), 128u);

  // The same record in the full load's bag is a negative count: the load stops at the bag.
  net::Message load = messageOf(-30, [](net::DataWriter& w) {
    net::Message full = playerLoadAll(WorldCharacter{});
    // The count of bytes before the bag follows the layout of playerLoadAll field by field: 68
    // bytes plus the length of the name. The last term is the two body items of 11 bytes each:
    // template 2, quantity 4, two empty texts of 2 and an option count of 1. A field added before
    // the bag must be added to this sum, or the bag count lands in the wrong place.
    const auto bytes = full.reader().rest();
    // Everything up to the bag count, from the full load: then one bag slot of 0x80 options.
    const std::size_t upToBag = 1 + 4 + 1 + 1 + 2 + 2 + WorldCharacter{}.name.size() + 1 + 1 + 8 +
                                2 + 2 + 1 + 1 + 2 + 8 + 4 + 4 + 1 + 2 * (2 + 4 + 2 + 2 + 1);
    w.write(std::span<const int8_t>(bytes.data(), upToBag));
    w.writeByte(1);
    itemWithOptions(w, 0x80, 128);
  });
  // The first half of the test left an item of 128 options in the bag. It is cleared so that it
  // can't pass for one read from the full load.
  World::instance().playerLists().bag.clear();
  receive(std::move(load));
  // Both body items are there, so the load did get as far as the bag and failed there, not
  // earlier.
  EXPECT_EQ(Char::player().bodyItems.size(), 2u);
  EXPECT_TRUE(World::instance().playerLists().bag.empty() ||
              !World::instance().playerLists().bag[0]);
}

TEST_F(PlayerLoadTest, ACountBeyondTheBytesIsRefusedBeforeTheListChanges) {
  receive(bagList({[](net::DataWriter& w) { writeItem(w, 1, 2); }}));
  receive(messageOf(-36, [](net::DataWriter& w) {
    w.writeByte(0);
    // 200 slots would need at least 400 bytes even if all were empty, and only one item follows.
    // The bag from the first message, with its quantity of 2, must survive.
    w.writeByte(200);
    writeItem(w, 1, 9);
  }));
  ASSERT_EQ(World::instance().playerLists().bag.size(), 1u);
  EXPECT_EQ(World::instance().playerLists().bag[0]->quantity, 2);
}

TEST_F(PlayerLoadTest, AQuantityChangeOfAnEmptySlotChangesNothing) {
  receive(bagList({[](net::DataWriter& w) { w.writeShort(-1); },
                   [](net::DataWriter& w) { writeItem(w, 1, 2); }}));
  // Action 2 sets the quantity of one slot. It is sent to the empty slot 0, to slot 7 beyond the
  // two slots, and to slot 1 with a quantity of 0, which empties the slot.
  auto change = [](int slot, int quantity) {
    return messageOf(-36, [=](net::DataWriter& w) {
      w.writeByte(2);
      w.writeByte(slot);
      w.writeInt(quantity);
    });
  };
  receive(change(0, 5));
  receive(change(7, 5));
  EXPECT_FALSE(World::instance().playerLists().bag[0]);
  receive(change(1, 0));
  EXPECT_FALSE(World::instance().playerLists().bag[1]);
}

TEST_F(PlayerLoadTest, PointsWithoutTheExtraStatsReadThemAsNone) {
  net::Message full = playerPoints(500, 300);
  const auto bytes = full.reader().rest();
  Char& p = Char::player();
  // Set first, so that 0 and false below come from the short message. Here missing values are
  // cleared, unlike the trailing values of the full load, which are kept.
  p.dodge = 9;
  p.coldResist = true;
  // Cut inside the extra stats.
  receive(net::Message(-42, net::Bytes(bytes.begin(), bytes.end() - 20)));
  EXPECT_EQ(p.maxHp, 500);
  EXPECT_EQ(p.currentKi, 300);
  EXPECT_EQ(p.dodge, 0);
  EXPECT_FALSE(p.coldResist);
}

// The cases run in order on one player and build on each other: both money changes start from the
// gold that the "money" case sets.
TEST_F(PlayerLoadTest, TheSmallValueCommands) {
  struct Case {
    const char* name;
    net::Message message;
    std::function<bool()> check;
  };
  Case cases[] = {
      {"stamina maximum", messageOf(-69, [](net::DataWriter& w) { w.writeShort(120); }),
       [] { return Char::player().maxStamina == 120; }},
      {"stamina", messageOf(-68, [](net::DataWriter& w) { w.writeShort(-5); }),
       [] { return Char::player().stamina == -5; }},
      {"money",
       messageOf(6,
                 [](net::DataWriter& w) {
                   // Gold is sent in 64 bits, gems and rubies in 32. The short texts use a decimal
                   // comma and a letter from a thousand up: 1500000 is "1,5m", 2500 is "2,5k" and
                   // 4 stays "4".
                   w.writeLong(1500000);
                   w.writeInt(2500);
                   w.writeInt(4);
                 }),
       [] {
         return Char::player().gold == 1500000 && Char::player().goldText == "1,5m" &&
                Char::player().gemText == "2,5k" && Char::player().rubies == 4 &&
                Char::player().rubyText == "4";
       }},
      {"level captions",
       messageOf(-41,
                 [](net::DataWriter& w) {
                   w.writeByte(2);
                   w.writeUTF("Tân Binh");
                   w.writeUTF("Chiến Binh");
                 }),
       [] { return Char::player().levelNames && Char::player().levelNames->size() == 2; }},
      {"money change",
       messageOf(-30,
                 [](net::DataWriter& w) {
                   // Sub-command 21 carries a signed change, so -500 takes gold away.
                   w.writeByte(21);
                   w.writeInt(-500);
                 }),
       [] { return Char::player().gold == 1500000 - 500; }},
      // The locked counter wraps at 32 bits as the server's does; neither number overflows.
      {"money change past the ends",
       messageOf(-30,
                 [](net::DataWriter& w) {
                   w.writeByte(21);
                   w.writeInt(std::numeric_limits<int32_t>::min());
                 }),
       [] {
         // Gold is 1499500 - 2147483648 = -2145984148. The locked counter moves the other way: it
         // stood at 500 after the first change, and 500 + 2147483648 wraps to the 32-bit minimum
         // plus 500.
         return Char::player().gold == 1500000 - 500 + std::numeric_limits<int32_t>::min() &&
                Char::player().lockedMoneyTransfer == std::numeric_limits<int32_t>::min() + 500;
       }},
      {"learn a skill",
       messageOf(-30,
                 [](net::DataWriter& w) {
                   // Sub-command 23 adds a skill to the player's list, so the check looks at its
                   // last entry.
                   w.writeByte(23);
                   w.writeShort(502);
                 }),
       [] {
         return !Char::player().skills.empty() && Char::player().skills.back()->skillId == 502;
       }},
  };
  for (Case& c : cases) {
    // The message is moved out of its case, so each case can be sent only once.
    receive(std::move(c.message));
    EXPECT_TRUE(c.check()) << c.name;
  }
}

// 95: the gold changes by a signed amount, shown over the player's head with its sign; 19: the
// two counters are unsigned, and one cut short keeps the first.
TEST_F(PlayerLoadTest, AGoldChangeShowsItsSignAndTheCountersStayPositive) {
  Char& player = Char::player();
  player.gold = 1000;
  player.x = 100;
  player.y = 300;
  player.bodyHeight = 30;
  // The gold carries over from row to row: 1000 + 1200 = 2200, then 2200 - 500 = 1700, and a
  // change of 0 leaves 1700 and shows "0" without a sign.
  const struct {
    int32_t delta;
    int64_t gold;
    const char* text;
  } cases[] = {{1200, 2200, "+1200"}, {-500, 1700, "-500"}, {0, 1700, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    events.calls.clear();
    receive(messageOf(95, [&](net::DataWriter& w) { w.writeInt(c.delta); }));
    EXPECT_EQ(player.gold, c.gold);
    EXPECT_EQ(player.goldText, game::Format::formatMoneyShort(c.gold));
    ASSERT_EQ(events.calls.size(), 1u);
    // The text rises 10 above the player's head: 300 - 30 - 10 = 260.
    EXPECT_EQ(events.calls[0], std::string("flyingText ") + c.text + " 100,260 colour " +
                                   std::to_string(game::FlyingTextStyle::kGold));
  }

  receive(messageOf(19, [](net::DataWriter& w) {
    // Both values lie beyond a signed 16-bit number: the bytes of -1 read as 65535, and 40000 must
    // not come out negative.
    w.writeShort(-1);
    w.writeShort(40000);
  }));
  EXPECT_EQ(player.counterA, 65535);
  EXPECT_EQ(player.counterB, 40000);
  // Only the first counter is sent. It is stored although the read of the second fails, which
  // leaves 40000 in place.
  receive(messageOf(19, [](net::DataWriter& w) { w.writeShort(7); }));
  EXPECT_EQ(player.counterA, 7);
  EXPECT_EQ(player.counterB, 40000);
}

TEST_F(PlayerLoadTest, ALevelUpReplacesTheOldLevelInTheListsAndTheSlots) {
  // Gives the player skill 501 to start from, in the skill list, among the usable skills and as
  // the current one.
  receive(messageOf(-30, [](net::DataWriter& w) {
    w.writeByte(2);
    w.writeByte(1);
    w.writeShort(501);
  }));
  // Drops what the first message asked of the screens, so only the level up's request is compared.
  ui.calls.clear();
  receive(messageOf(-30, [](net::DataWriter& w) {
    w.writeByte(62);
    w.writeShort(502);  // no kind byte: a level up
  }));
  const Char& p = Char::player();
  // Still one skill: 502 takes the place of 501 and is not added beside it. The usable skills and
  // the current skill must follow, or the player would go on using the old level.
  ASSERT_EQ(p.skills.size(), 1u);
  EXPECT_EQ(p.skills[0]->skillId, 502);
  ASSERT_EQ(p.usableSkills.size(), 1u);
  EXPECT_EQ(p.usableSkills[0]->skillId, 502);
  EXPECT_EQ(p.currentSkill->skillId, 502);
  EXPECT_EQ(asked(), (std::vector<std::string>{"replaceSkillLevel 502"}));
}

TEST_F(PlayerLoadTest, AnotherCharactersRecordAndParts) {
  auto other = std::make_shared<Char>();
  other->charId = 77;
  game::World::instance().characters.push_back(other);
  // Sub-command 11 gives the character's id, HP and maximum HP, then three parts. The last part,
  // -1, is not stored as it is: body 57 takes its place.
  receive(messageOf(-30, [](net::DataWriter& w) {
    w.writeByte(11);
    w.writeInt(77);
    w.writeInt(40);
    w.writeInt(90);
    w.writeShort(1);
    w.writeShort(2);
    w.writeShort(-1);  // the class default body
  }));
  EXPECT_EQ(other->hp, 40);
  EXPECT_EQ(other->maxHp, 90);
  EXPECT_EQ(other->body, 57);
  // The part updates are about other characters: the player's own id is not on the map.
  receive(playerLoadAll(WorldCharacter{}));
  // Remembered after the full load, since the next message offers other values for both.
  const int32_t ownBody = Char::player().body;
  const int64_t ownHp = Char::player().hp;
  receive(messageOf(-30, [](net::DataWriter& w) {
    w.writeByte(11);
    // The same sub-command with the player's own id. The lookup goes through the map's characters,
    // and the player is not among them.
    w.writeInt(WorldCharacter{}.id);
    w.writeInt(5);
    w.writeInt(90);
    w.writeShort(1);
    w.writeShort(2);
    w.writeShort(33);
  }));
  EXPECT_EQ(Char::player().body, ownBody);
  EXPECT_EQ(Char::player().hp, ownHp);
  // An id that is not on the map reads nothing more.
  receive(messageOf(-30, [](net::DataWriter& w) {
    // The message ends after the id, so a handler that read on for an unknown character would run
    // out of bytes.
    w.writeByte(9);
    w.writeInt(78);
  }));
  EXPECT_EQ(other->hp, 40);
}

// Sub-command 19 merges the box's stacks and closes its gaps, as the box screen then shows it.
TEST_F(PlayerLoadTest, TheBoxSortMergesStacksAndClosesGaps) {
  auto stackable =
      std::make_shared<const game::ItemTemplate>(1, 6, 3, "Đậu thần", "", 1, 0, 1, -1, true);
  auto plain = std::make_shared<const game::ItemTemplate>(2, 0, 3, "Áo", "", 1, 0, 2, -1, false);
  // Items point at their template directly, so these two templates need no place in ItemTemplates.
  auto item = [](const std::shared_ptr<const game::ItemTemplate>& t, int quantity, int index) {
    auto i = std::make_shared<game::Item>();
    i->itemTemplate = t;
    i->quantity = quantity;
    i->index = index;
    return i;
  };
  // Each index matches the slot the item takes in the box below; slot 1 is the gap.
  auto a = item(stackable, 3, 0);
  auto b = item(plain, 1, 2);
  auto a2 = item(stackable, 2, 3);
  game::PlayerLists& lists = game::World::instance().playerLists();
  lists.box = {a, nullptr, b, a2};
  receive(messageOf(-30, [](net::DataWriter& w) { w.writeByte(19); }));
  // The stacks of 3 and 2 become one of 5 in slot 0, and the plain item moves from slot 2 to slot
  // 1. The box keeps its four slots, with the empty ones at the end. Pointers are compared, so the
  // items kept must be the same objects, with their index brought up to date.
  EXPECT_EQ(lists.box, (std::vector<std::shared_ptr<game::Item>>{a, b, nullptr, nullptr}));
  EXPECT_EQ(a->quantity, 5);
  EXPECT_EQ(a->index, 0);
  EXPECT_EQ(b->index, 1);
}

// The effects of the main list that are darts, and the effect-table animations by number.
int dartCount() {
  // Counts by dynamic type, since the main list holds different kinds of effect.
  int n = 0;
  for (const auto& e : game::ShortEffect::state().generalEffects.items())
    if (dynamic_cast<const game::DartProjectile*>(e.get())) ++n;
  return n;
}
// The numbers come in the order of the list, which the tests compare as well. An effect counts
// only if its character is this very object; one whose character is gone gives a null pointer and
// is left out.
std::vector<int> animationsOn(const Char& c) {
  std::vector<int> ids;
  for (const auto& e : game::ShortEffect::state().generalEffects.items())
    if (const auto* a = dynamic_cast<const game::AnimatedEffect*>(e.get()))
      if (a->character.lock().get() == &c) ids.push_back(a->animation.id);
  return ids;
}

TEST_F(PlayerLoadTest, AGainFromTheCompanionsPictureSendsItsDartWithoutAHit) {
  auto& darts = game::GameData::state().dartTemplates;
  darts.resize(30);
  // Each dart's id equals its index in the table, so a lookup finds the same dart by either.
  for (std::size_t i = 0; i < darts.size(); ++i) darts[i].id = static_cast<int16_t>(i);
  struct Case {
    int subCommand;  // 5 HP, 6 KI
    int picture;
    int64_t from;
    int64_t to;
    int darts;
  };
  // The HP picture answers HP gains only, the KI picture KI gains; a loss sends nothing.
  for (const Case c : {Case{5, game::Companion::kHpPicture, 10, 50, 1},
                       Case{6, game::Companion::kKiPicture, 10, 50, 1},
                       Case{5, game::Companion::kKiPicture, 10, 50, 0},
                       Case{5, game::Companion::kHpPicture, 50, 10, 0}}) {
    // Darts of the round before would otherwise be counted again.
    game::ShortEffect::state().generalEffects.clear();
    Char& p = Char::player();
    p.companion = std::make_shared<game::Companion>();
    p.companion->imageId = static_cast<int16_t>(c.picture);
    // HP and KI start equal, so one starting value serves whichever of the two the sub-command
    // changes.
    p.hp = p.currentKi = c.from;
    p.status = Char::kStand;
    receive(messageOf(-30, [&](net::DataWriter& w) {
      w.writeByte(c.subCommand);
      w.writeNum(c.to);
    }));
    // The new value is stored in every case; the picture and the direction of the change decide
    // only about the dart.
    EXPECT_EQ(c.subCommand == 5 ? p.hp : p.currentKi, c.to);
    EXPECT_EQ(dartCount(), c.darts) << c.subCommand << " " << c.picture;
  }
  // The dart arrives without taking anything from the player.
  const int64_t hp = Char::player().hp;
  for (int i = 0; i < 200 && dartCount() > 0; ++i)
    game::ShortEffect::state().generalEffects.updateAll();
  EXPECT_EQ(dartCount(), 0);
  EXPECT_EQ(Char::player().hp, hp);
}

// A swing of the player's HP across the whole 64-bit range shows the most a text can say.
TEST_F(PlayerLoadTest, AnHpSwingBeyondSixtyFourBitsShowsTheLargestNumber) {
  // Stays alive to the end of the test, so it covers both the writing of the long number and its
  // reading by the dispatcher.
  nettest::LongNumbers longs;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  Char& p = Char::player();
  p.status = Char::kStand;
  p.hp = kMax;
  receive(messageOf(-30, [&](net::DataWriter& w) {
    w.writeByte(5);
    // The change from kMax to -kMax is twice what 64 bits can hold. The HP takes the new value
    // exactly, and the text shows the change held at kMax.
    w.writeNum(-kMax);
  }));
  EXPECT_EQ(p.hp, -kMax);
  EXPECT_TRUE(told("flyingText -" + std::to_string(kMax) + " HP "));
}

// -30 sub-command 7: another character's record (its aura level given), then its three parts.
net::Message playerLoad(int32_t id, int auraLevel) {
  // Builds the whole record, so a test varies only the id and the aura level. The level goes out
  // as one byte, and 205 must come back as 205 and not as -51.
  return messageOf(-30, [&](net::DataWriter& w) {
    w.writeByte(7);
    w.writeInt(id);
    w.writeInt(-1);  // clan
    w.writeByte(0);  // level index
    w.writeBool(false);
    w.writeByte(0);  // pk type
    w.writeByte(0);  // class index
    w.writeByte(0);  // race
    w.writeShort(6);
    w.writeUTF("Lục Bình");
    w.writeNum(80);
    w.writeNum(100);
    w.writeShort(-1);
    w.writeShort(-1);
    w.writeByte(auraLevel);
    w.writeByte(0);
    w.writeShort(200);
    w.writeShort(360);
    w.writeShort(1);
    w.writeShort(1);
    w.writeByte(0);  // effects
    w.writeShort(-1);
    w.writeByte(-1);
    w.writeShort(-1);
  });
}

TEST_F(PlayerLoadTest, AnotherCharactersLoadGivesItTheAuraOfItsLevel) {
  auto other = std::make_shared<Char>();
  other->charId = 88;
  game::World::instance().characters.push_back(other);
  receive(playerLoad(88, 205));
  EXPECT_EQ(other->name, "Lục Bình");
  // The aura is an effect whose id is the level itself.
  const auto aura = other->findEffect(205);
  ASSERT_TRUE(aura);
  EXPECT_EQ(aura->mode, game::Effect::MODE_FOLLOW_FACING);
  EXPECT_EQ(aura->layer, 2);
  EXPECT_EQ(aura->loops, -1);

  // Another level takes the old aura away; below 201 none follows.
  other->addEffect(std::make_shared<game::Effect>(201, other, 2, -1, 10, true));
  receive(playerLoad(88, 120));
  // Effect 201 was added by hand and 205 came with the first load. Both must go, so it is not only
  // the last aura that is cleared.
  EXPECT_FALSE(other->findEffect(201));
  EXPECT_FALSE(other->findEffect(205));
}

TEST_F(PlayerLoadTest, TheHpEventAndTheRevivalPlayTheirAnimationsOnTheCharacter) {
  auto& table = game::GameData::state().effectTemplates;
  // Large enough for animation 109, the highest number checked here. Ids start at 1, so entry 0 is
  // animation 1, and each entry gets a single frame.
  table.resize(110);
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i].id = static_cast<int>(i) + 1;
    table[i].frames = {{0, 0, 1}};
  }
  auto other = std::make_shared<Char>();
  other->charId = 90;
  game::World::instance().characters.push_back(other);
  // Event 1 glows and reads the maximum, event 2 is the hit reaction, others set the HP only.
  struct Case {
    int event;
    int64_t maxHp;
    std::vector<int> animations;
    int hurtFrames;
    bool barsHeld;
  };
  for (const Case& c : {Case{1, 300, {11, 104}, 0, false}, Case{2, 100, {8}, 6, true},
                        Case{3, 100, {}, 0, false}}) {
    // The three events run on one character, so the values that an event may change are put back
    // first.
    other->maxHp = 100;
    other->hurtFrames = 0;
    other->hpBarHold = false;
    game::ShortEffect::state().generalEffects.clear();
    events.calls.clear();
    receive(messageOf(-30, [&](net::DataWriter& w) {
      w.writeByte(14);
      w.writeInt(90);
      w.writeNum(70);
      w.writeByte(c.event);
      // A maximum of 300 is sent with every event. Only event 1 takes it; after events 2 and 3 the
      // maximum is still 100, which shows that they leave it unread.
      w.writeNum(300);
    }));
    EXPECT_EQ(other->hp, 70) << c.event;
    EXPECT_EQ(other->maxHp, c.maxHp) << c.event;
    EXPECT_EQ(animationsOn(*other), c.animations) << c.event;
    EXPECT_EQ(other->hurtFrames, c.hurtFrames) << c.event;
    EXPECT_EQ(other->hpBarHold, c.barsHeld) << c.event;
    // The display is told to hold the bars exactly when the character's own flag is set.
    EXPECT_EQ(told("holdHpMpBars"), c.barsHeld) << c.event;
  }

  game::ShortEffect::state().generalEffects.clear();
  receive(messageOf(-30, [](net::DataWriter& w) {
    // Sub-command 15 brings the character back: HP and maximum, then its place. It stands again,
    // and animation 109 plays on it.
    w.writeByte(15);
    w.writeInt(90);
    w.writeNum(300);
    w.writeNum(300);
    w.writeShort(50);
    w.writeShort(360);
  }));
  EXPECT_EQ(other->status, Char::kStand);
  EXPECT_EQ(animationsOn(*other), (std::vector<int>{109}));
}

TEST_F(PlayerLoadTest, TheFullLoadEmptiesTheCardListAndSendsTheClientTextWhenThereIsOne) {
  // Loads the same player again and returns the numbers of the commands sent in answer, in order.
  auto load = [&] {
    std::vector<int> commands;
    for (const auto& r : receive(playerLoadAll(WorldCharacter{}))) commands.push_back(r.command);
    return commands;
  };
  EXPECT_EQ(load(), (std::vector<int>{-41}));
  // Kept in a variable because asked() hands over its list; begin and end must come from the same
  // one.
  const std::vector<std::string> calls = asked();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "clearRadarCards"), calls.end());
  // Set only after the first load, so the same message is seen without and with the text. Command
  // 126 then follows -41.
  game::Format::adverts().clientText = "phiên bản thử";
  EXPECT_EQ(load(), (std::vector<int>{-41, 126}));
}

TEST_F(PlayerLoadTest, APkChangeKeepsAMonsterThePlayerMayStillHitAndCountsDownOnThePkMap) {
  // Gives the player the id that the PK messages below carry.
  receive(playerLoadAll(WorldCharacter{}));
  Char& p = Char::player();
  auto wild = std::make_shared<game::Monster>();
  auto own = std::make_shared<game::Monster>();
  // The test holds both monsters itself. An expired target therefore means that the handler let go
  // of it, not that the monster was destroyed.
  game::World::instance().monsters = {wild, own};
  p.ownMonster = own;
  auto pkType = [&](int type) {
    return messageOf(-30, [&](net::DataWriter& w) {
      w.writeByte(35);
      w.writeInt(WorldCharacter{}.id);
      w.writeByte(type);
    });
  };
  p.targetMonster = wild;
  // The PK type is 0 both times, so only the monster makes the difference: the wild one stays the
  // target, and the player's own is dropped.
  receive(pkType(0));
  EXPECT_EQ(p.targetMonster.lock(), wild);
  p.targetMonster = own;
  receive(pkType(0));
  EXPECT_TRUE(p.targetMonster.expired());

  // On the PK map every change starts the fight's countdown.
  const auto countdowns = [this] {
    const std::vector<std::string> calls = asked();
    return std::count(calls.begin(), calls.end(), "startDuelCountdown");
  };
  // The PK changes so far started no countdown. Reading the requests also takes them away, so the
  // next count covers only the change on map 130.
  EXPECT_EQ(countdowns(), 0);
  game::TileMap::state().mapId = 130;
  receive(pkType(0));
  EXPECT_EQ(countdowns(), 1);
}

// A task of two steps; the second is unnamed. Without counts the message ends after the steps.
net::Message taskMessage(bool withCounts) {
  // The message has the task's id, current step, name and text, then the steps, then the counts.
  // Each step has a name, an NPC, a map and a text.
  return messageOf(40, [&](net::DataWriter& w) {
    w.writeShort(14);
    w.writeByte(1);
    w.writeUTF("Tìm người giữ làng");
    w.writeUTF("Đi gặp bà ở cuối làng");
    w.writeByte(2);
    // Both steps carry the same NPC, map and text, so what differs afterwards comes from the
    // missing name alone.
    for (const char* name : {"Gặp bà", ""}) {
      w.writeUTF(name);
      w.writeByte(7);
      w.writeShort(21);
      w.writeUTF("Bà ở bờ sông");
    }
    // Leaves only the callback: the bytes written so far still become a message.
    if (!withCounts) return;
    w.writeShort(3);
    w.writeShort(5);
    w.writeShort(9);
  });
}

TEST_F(PlayerLoadTest, TheTaskSetsItsStepTablesAndItsCountsOnlyWhenSent) {
  game::PlayerLists& own = game::World::instance().playerLists();
  receive(taskMessage(true));
  ASSERT_TRUE(own.task);
  EXPECT_EQ(own.task->taskId, 14);
  EXPECT_EQ(own.task->stepIndex, 1);
  // The first of the three trailing numbers is the progress made, 3; the other two, 5 and 9,
  // belong to the steps in order.
  EXPECT_EQ(own.task->count, 3);
  EXPECT_EQ(own.task->stepCounts, (std::vector<int16_t>{5, 9}));
  ASSERT_EQ(own.task->stepNames.size(), 2U);
  EXPECT_EQ(own.task->stepNames[0], "Gặp bà");
  EXPECT_EQ(own.task->stepInfos[0], "Bà ở bờ sông");
  // An unnamed step keeps its character and map but neither name nor text.
  EXPECT_FALSE(own.task->stepNames[1]);
  EXPECT_FALSE(own.task->stepInfos[1]);
  // Both tables have one entry for each step, the unnamed one included, so the index of a step is
  // the same in all lists.
  EXPECT_EQ(game::World::instance().taskNpcTable, (std::vector<int16_t>{7, 7}));
  EXPECT_EQ(game::World::instance().taskMapTable, (std::vector<int16_t>{21, 21}));
  // The task's step opens the main panel's menu key.
  EXPECT_TRUE(told("taskStepEntered 14 1"));

  receive(taskMessage(false));
  ASSERT_TRUE(own.task);
  // Without counts the list still has an entry for each step, each set to -1.
  EXPECT_EQ(own.task->stepCounts, (std::vector<int16_t>{-1, -1}));

  // A step count beyond the bytes left is refused and the task stays as it was.
  const auto before = own.task;
  receive(messageOf(40, [](net::DataWriter& w) {
    w.writeShort(15);
    w.writeByte(0);
    w.writeUTF("");
    w.writeUTF("");
    // Announces 100 steps and ends there.
    w.writeByte(100);
  }));
  // The pointers are compared: the old task object must still be in place, not a new one with
  // equal fields.
  EXPECT_EQ(own.task, before);
}

}  // namespace
}  // namespace incomingtest
