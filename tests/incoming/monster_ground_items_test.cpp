// Items between the ground and the characters from bytes through the tab's dispatcher: the
// player's pick-up with its optional amounts, the money kinds, another character's pick-up and
// the drops of characters, the server and the player.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "net/data_writer.h"
#include "tests/incoming/monster_model_world.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/items/map_item.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using game::ItemTemplate;
using game::ItemTemplates;
using game::MapItem;
using Strings = std::vector<std::string>;

// These are template ids, not the ids of items on the ground. SetUp gives each its type, and the
// money tests turn on the types 9, 10 and 34; the bean's type 6 stands for an ordinary item.
constexpr int16_t kGold = 90;
constexpr int16_t kGems = 91;
constexpr int16_t kRubies = 92;
constexpr int16_t kBean = 93;

// Puts items straight into the world's list and sends pick-up messages for them, so a test sees
// both the item's state and what it did to the purses and texts.
class GroundItemsTest : public MonsterModelWorldTest {
 protected:
  void SetUp() override {
    MonsterModelWorldTest::SetUp();
    // The tuples must deduce to one type for the list to compile. The ids decay to int16_t, the
    // names to const char* and the types stay int, which is why the type is cast on its way into
    // the template.
    for (auto [id, type, name] :
         {std::tuple{kGold, 9, "Vàng Đồi"}, std::tuple{kGems, 10, "Ngọc Sương"},
          std::tuple{kRubies, 34, "Hồng Thạch"}, std::tuple{kBean, 6, "Hạt Mơ"}}) {
      ItemTemplates::add(std::make_shared<ItemTemplate>(id, static_cast<int8_t>(type), 3, name, "",
                                                        1, 0, 0, -1, true));
    }
    // The three purses start at different sums, so money added to the wrong one shows up in the
    // checks.
    player().gold = 1000;
    player().gems = 50;
    player().rubies = 7;
  }

  // The new item goes to the end of the list, so the tests find it through back() or by the order
  // of their putDown calls.
  void putDown(int16_t itemId, int16_t templateId, int x = 140, int y = 360) {
    game::World::instance().mapItems.push_back(MapItem::lying(-1, itemId, templateId, x, y, 0));
  }

  // The length of the tail decides how far the message goes: an empty one ends after the text, {6}
  // gives the amount only, and {1, 250} gives the amount and the money delta.
  void pickUp(int16_t itemId, const std::string& text, std::vector<int16_t> tail) {
    receive(-20, [&](net::DataWriter& w) {
      w.writeShort(itemId);
      w.writeUTF(text);
      for (int16_t v : tail) w.writeShort(v);
    });
  }
};

// -20 PICK_ITEM: id, text, [amount, [money delta for types 9, 10 and 34]]. Money goes to its own
// purse and rises over the player; a missing tail leaves the purse as it is.
TEST_F(GroundItemsTest, MoneyPickUpsFillThePurseOfTheirKind) {
  struct Case {
    const char* name;
    int16_t templateId;
    std::vector<int16_t> tail;
    int64_t gold;
    int gems;
    int rubies;
    std::string text;
  };
  // With {1, 250} the gold goes from 1000 to 1250 and "+250" rises in colour 1. With {6} there is
  // no delta, so 6 is only shown.
  const Case cases[] = {
      {"gold", kGold, {1, 250}, 1250, 50, 7, "+250/1"},
      {"gems", kGems, {1, 4}, 1000, 54, 7, "+4/2"},
      {"rubies", kRubies, {1, 3}, 1000, 50, 10, "+3/0"},
      {"a negative amount carries its sign", kGold, {1, -40}, 960, 50, 7, "-40/1"},
      {"one value only: the purse stays", kGold, {6}, 1000, 50, 7, "+6/1"},
      {"no tail", kGems, {}, 1000, 50, 7, "+0/2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one player, so each round starts again from the same sums.
    player().gold = 1000;
    player().gems = 50;
    player().rubies = 7;
    putDown(5, c.templateId);
    pickUp(5, "", c.tail);
    EXPECT_EQ(player().gold, c.gold);
    EXPECT_EQ(player().gems, c.gems);
    EXPECT_EQ(player().rubies, c.rubies);
    EXPECT_EQ(flyTexts(), (Strings{c.text}));
    // A picked-up item is not removed at once: it stays in the list, flying to a point 10 above
    // the player's y.
    EXPECT_EQ(game::World::instance().mapItems.back()->state, MapItem::kFlying);
    EXPECT_EQ(game::World::instance().mapItems.back()->targetY, player().y - 10);
    // The next round uses id 5 again, so this round's item must go or two items would share the
    // id.
    game::World::instance().mapItems.clear();
  }
}

// An amount of 2 is named in the line and an amount of 0 is left out. The text "x" gives no line
// at all, while a longer text is shown as it is.
TEST_F(GroundItemsTest, OtherPickUpsGoToTheInformationLinesAndTextsOfOneLetterAreDropped) {
  player().targetItem = std::shared_ptr<MapItem>();
  putDown(6, kBean);
  pickUp(6, "", {2});
  putDown(7, kBean);
  pickUp(7, "", {0});
  putDown(8, kBean);
  pickUp(8, "x", {});
  putDown(9, kBean);
  pickUp(9, "Túi đầy", {});
  EXPECT_EQ(infoLines(), (Strings{"Bạn nhận được 2 Hạt Mơ", "Bạn nhận được Hạt Mơ", "Túi đầy"}));
  EXPECT_TRUE(flyTexts().empty());
  // Gold without a tail is not a non-money line.
  EXPECT_EQ(player().gold, 1000);
}

TEST_F(GroundItemsTest, APickUpOfAnItemNotOnTheGroundReadsOnlyItsId) {
  putDown(3, kGold);
  // The target is a weak reference and the list still owns the item, so an expired target below
  // means that the message cleared it, not that the item was destroyed.
  player().targetItem = game::World::instance().mapItems[0];
  pickUp(4, "", {1, 500});
  EXPECT_TRUE(player().targetItem.expired());
  EXPECT_EQ(player().gold, 1000);
  EXPECT_EQ(game::World::instance().mapItems[0]->state, MapItem::kLying);
}

// -19 PICK_ITEM_OTHER: the item flies to the character, which turns towards it.
TEST_F(GroundItemsTest, AnotherCharacterPicksUpAndFacesTheItem) {
  // The other character stands at x 300. An item at 250 is on its left and keeps direction -1; the
  // one at 310 turns it to 1.
  putDown(11, kBean, 250);
  other->direction = -1;
  receive(-19, [&](net::DataWriter& w) {
    w.writeShort(11);
    w.writeInt(kOtherId);
  });
  EXPECT_EQ(other->direction, -1);
  putDown(12, kBean, 310);
  receive(-19, [&](net::DataWriter& w) {
    w.writeShort(12);
    w.writeInt(kOtherId);
  });
  EXPECT_EQ(other->direction, 1);
  // Item 11 is still in the list after its pick-up, so item 12 has index 1 and item 13 will have
  // index 2.
  EXPECT_EQ(game::World::instance().mapItems[1]->targetX, other->x);
  EXPECT_EQ(game::World::instance().mapItems[1]->targetY, other->y - 10);
  // A character not in the map changes nothing.
  putDown(13, kBean, 310);
  receive(-19, [](net::DataWriter& w) {
    w.writeShort(13);
    w.writeInt(1);
  });
  EXPECT_EQ(game::World::instance().mapItems[2]->state, MapItem::kLying);
}

TEST_F(GroundItemsTest, DropsFallFromTheirCharacterOrLieWhereTheServerPutsThem) {
  // -14 DROP_ITEM_OTHER.
  receive(-14, [&](net::DataWriter& w) {
    w.writeInt(kOtherId);
    // The item's id, its template and the point where it lands. The cast keeps the braced list to
    // a single type, without which it would not compile.
    for (int v : {21, int{kBean}, 330, 360}) w.writeShort(v);
  });
  ASSERT_EQ(game::World::instance().mapItems.size(), 1u);
  EXPECT_EQ(game::World::instance().mapItems[0]->x, other->x);
  EXPECT_EQ(game::World::instance().mapItems[0]->targetX, 330);
  // An absent character reads nothing more.
  receive(-14, [](net::DataWriter& w) { w.writeInt(1); });

  // 68 GROUND_ITEM_ADD: owner -2 carries one more value.
  receive(68, [](net::DataWriter& w) {
    for (int v : {22, int{kBean}, 100, 360}) w.writeShort(v);
    w.writeInt(-2);
    w.writeShort(30);
  });
  receive(68, [](net::DataWriter& w) {
    for (int v : {23, int{kBean}, 110, 360}) w.writeShort(v);
    w.writeInt(kOtherId);
  });
  // Three items: one dropped by the character and two added by the server. The drop of the absent
  // character added none.
  ASSERT_EQ(game::World::instance().mapItems.size(), 3u);
  EXPECT_EQ(game::World::instance().mapItems[1]->ownerId, -2);
  EXPECT_EQ(game::World::instance().mapItems[1]->state, MapItem::kLying);
  EXPECT_EQ(game::World::instance().mapItems[2]->ownerId, kOtherId);

  // -18 DROP_ITEM: the player's bag slot empties; an empty slot drops nothing.
  game::World::instance().playerLists().bag.assign(2, nullptr);
  game::World::instance().playerLists().bag[1] = std::make_shared<game::Item>();
  game::World::instance().playerLists().bag[1]->itemTemplate = ItemTemplates::get(kBean);
  // The message names no template: the dropped item takes it from the bag slot.
  const auto drop = [&](int slot) {
    receive(-18, [&](net::DataWriter& w) {
      w.writeByte(slot);
      for (int v : {24, 150, 360}) w.writeShort(v);
    });
  };
  // Slot 0 is empty and slot 5 lies beyond the two slots of the bag, so neither adds an item.
  drop(0);
  drop(5);
  EXPECT_EQ(game::World::instance().mapItems.size(), 3u);
  drop(1);
  ASSERT_EQ(game::World::instance().mapItems.size(), 4u);
  EXPECT_EQ(game::World::instance().mapItems[3]->itemTemplate->id, kBean);
  // The item starts at the player's x, not at the 150 of the message.
  EXPECT_EQ(game::World::instance().mapItems[3]->x, player().x);
  EXPECT_EQ(game::World::instance().playerLists().bag[1], nullptr);
}

}  // namespace
}  // namespace incomingtest
