// The pick-ups and the player's drop on the world: what the purse gains, what is shown, and
// which item leaves the ground for whom.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "tests/world/tab_test.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/items/map_item.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

using game::Char;
using game::MapItem;
using game::World;
using Strings = std::vector<std::string>;

// Feeds pick-up and drop calls straight to World and compares the player, the ground list and the
// recorded event lines with what each call should leave behind. The fixture registers three item
// templates and fixes where the player stands, since the flying texts are checked with their
// coordinates. Items go down through putDown, and the pointer it returns lets a test read the
// item's state after the call. Player, item list and event recording are shared state, so the
// table-driven test resets them around each case.
constexpr int16_t kGold = 90;
constexpr int16_t kRubies = 92;
constexpr int16_t kBean = 93;

class WorldGroundItemsTest : public worldtest::TabTest {
 protected:
  WorldGroundItemsTest() {
    game::ItemTemplates::add(
        std::make_shared<game::ItemTemplate>(kGold, 9, 3, "Vàng Đồi", "", 1, 0, 0, -1, true));
    game::ItemTemplates::add(
        std::make_shared<game::ItemTemplate>(kRubies, 34, 3, "Hồng Thạch", "", 1, 0, 0, -1, true));
    game::ItemTemplates::add(
        std::make_shared<game::ItemTemplate>(kBean, 6, 3, "Hạt Mơ", "", 1, 0, 0, -1, true));
    // The flying texts are expected at 100,170: the player's x, and his y less his body height,
    // 200 - 30.
    Char& p = Char::player();
    p.x = 100;
    p.y = 200;
    p.bodyHeight = 30;
  }

  // Appends straight to the world's list and returns the same object, so a state change made by
  // World shows through the returned pointer. The template must already be registered under
  // templateId.
  static std::shared_ptr<MapItem> putDown(int16_t id, int16_t templateId, int x = 140) {
    auto item = MapItem::lying(-1, id, templateId, x, 200, 0);
    World::instance().mapItems.push_back(item);
    return item;
  }
};

TEST_F(WorldGroundItemsTest, ThePlayersPickUpFillsThePurseOrSaysWhatHeGot) {
  const std::string gold = std::to_string(game::FlyingTextStyle::kGold);
  const std::string red = std::to_string(game::FlyingTextStyle::kLoss);
  // An empty optional stands for a field the message ended before. The gold and rubies here are
  // the totals after the pick-up, not the gains.
  struct Case {
    const char* name;
    int16_t templateId;
    std::optional<std::string> text;
    std::optional<int16_t> amount;
    std::optional<int16_t> change;
    int64_t gold;
    int32_t rubies;
    Strings shown;
  };
  // Each case starts from 1000 gold and 7 rubies, so a change of 250 ends at 1250 and one of -40
  // at 960. Where both are present the change is what shows, not the amount: +250, although the
  // amount is 1.
  const Case cases[] = {
      {"gold: the change goes to the purse",
       kGold,
       "",
       1,
       250,
       1250,
       7,
       {"flyingText +250 100,170 colour " + gold}},
      {"a loss carries its sign",
       kGold,
       "",
       1,
       -40,
       960,
       7,
       {"flyingText -40 100,170 colour " + gold}},
      {"rubies rise in red", kRubies, "", 1, 3, 1000, 10, {"flyingText +3 100,170 colour " + red}},
      {"without its change the purse stays and the amount shows",
       kGold,
       "",
       6,
       std::nullopt,
       1000,
       7,
       {"flyingText +6 100,170 colour " + gold}},
      {"another item's change is no money",
       kBean,
       "",
       2,
       250,
       1000,
       7,
       {"infoLine " + game::TextTable::instance().youReceived + " 2 Hạt Mơ"}},
      {"the server's line replaces the amount",
       kGold,
       "Túi đầy",
       1,
       250,
       1250,
       7,
       {"infoLine Túi đầy"}},
      {"a line of one letter is not shown", kBean, "x", 2, std::nullopt, 1000, 7, {}},
      {"a message cut before its text: the item only flies",
       kGold,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       1000,
       7,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Char& p = Char::player();
    p.gold = 1000;
    p.rubies = 7;
    // The aimed item is a different one from the item picked up, and the list still holds it when
    // the call starts. An expired target therefore means the pick-up itself ended the aim.
    p.targetItem = putDown(1, kBean, 300);
    const auto item = putDown(5, c.templateId);
    events_.calls.clear();
    World::instance().playerPicksUp({5, c.text, c.amount, c.change});
    EXPECT_TRUE(p.targetItem.expired());
    EXPECT_EQ(item->state, MapItem::kFlying);
    // The item flies to a point 10 above the player's y, here 190.
    EXPECT_EQ(item->targetY, p.y - 10);
    EXPECT_EQ(p.gold, c.gold);
    EXPECT_EQ(p.rubies, c.rubies);
    EXPECT_EQ(events_.calls, c.shown);
    // The next case puts down ids 1 and 5 again; leftovers would repeat those ids on the ground.
    World::instance().mapItems.clear();
  }
}

// The character stands at 200 facing 1; the item at 150 lies to his left, so he must turn to -1.
TEST_F(WorldGroundItemsTest, AnotherCharactersPickUpTurnsItTowardsTheItem) {
  auto other = std::make_shared<Char>();
  other->charId = 12;
  other->x = 200;
  other->direction = 1;
  World::instance().characters.push_back(other);
  const auto left = putDown(3, kBean, 150);
  World::instance().characterPicksUp(12, 3);
  EXPECT_EQ(left->state, MapItem::kFlying);
  EXPECT_EQ(other->direction, -1);
  // A character not in the map takes nothing.
  const auto right = putDown(4, kBean, 250);
  World::instance().characterPicksUp(13, 4);
  EXPECT_EQ(right->state, MapItem::kLying);
}

TEST_F(WorldGroundItemsTest, ThePlayerDropsOnlyWhatHisBagSlotHolds) {
  game::PlayerLists& own = game::World::instance().playerLists();
  own.bag.assign(2, nullptr);
  own.bag[1] = std::make_shared<game::Item>();
  own.bag[1]->itemTemplate = game::ItemTemplates::get(kBean);
  // One slot below the bag, one empty and one just past its two places: each is refused and leaves
  // the ground untouched.
  for (int slot : {-1, 0, 2}) EXPECT_FALSE(World::instance().playerDrops(slot, 8, 150, 200));
  EXPECT_TRUE(World::instance().mapItems.empty());
  EXPECT_TRUE(World::instance().playerDrops(1, 8, 150, 200));
  ASSERT_EQ(World::instance().mapItems.size(), 1u);
  EXPECT_EQ(World::instance().mapItems[0]->itemTemplate->id, kBean);
  // The slot is emptied in place, so the other items keep their slot numbers.
  EXPECT_EQ(own.bag[1], nullptr);
}

}  // namespace
