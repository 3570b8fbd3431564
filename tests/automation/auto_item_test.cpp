#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "automation/behaviours/auto_item.h"
#include "automation/mod_controller.h"
#include "incoming/controller.h"
#include "net/bytes.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/automation/combat_fixture.h"
#include "tests/fixtures/recording_game_ui.h"
#include "ui/automation_hooks.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/timed_effect.h"
#include "world/world.h"

namespace hubtest {
namespace {

using game::ModController;

class AutoItemTest : public CombatTest {
 protected:
  // The bag indexes named by the use requests sent since the last call.
  std::vector<int> usedIndexes() {
    std::vector<int> out;
    for (const auto& m : sent()) {
      EXPECT_EQ(m.command, cmd(game::Request::USE_ITEM));
      // Bag use (0, 1) by index.
      EXPECT_EQ(m.payload.size(), 3u);
      if (m.payload.size() == 3) {
        EXPECT_EQ(m.payload[0], 0);
        EXPECT_EQ(m.payload[1], 1);
        out.push_back(m.payload[2]);
      }
    }
    return out;
  }
};

TEST_F(AutoItemTest, UsesItemsMatchingIconAndIdOnlyTenSecondsAfterEnteringTheGame) {
  game::autoitem::state().autoItems = {{.iconID = 50, .id = 7}, {.iconID = 61, .id = 9}};
  // Template 7 twice (slots 3 and 5), template 9 under another icon, an unlisted template.
  game::World::instance().playerLists().bag = {nullptr, item(7, 50, 3), item(9, 60, 4),
                                               item(7, 50, 5), item(8, 50, 6)};

  game::autoitem::step();
  clock.advanceMillis(9999);
  game::autoitem::step();
  EXPECT_FALSE(game::autoitem::state().autoItemsReady);
  EXPECT_TRUE(usedIndexes().empty());

  clock.advanceMillis(1);
  game::autoitem::step();
  EXPECT_TRUE(game::autoitem::state().autoItemsReady);
  // Both slots of template 7 name the first one.
  EXPECT_EQ(usedIndexes(), (std::vector<int>{3, 3}));

  // Once the server starts the item's timer under its icon, the item is left alone until the
  // icon ends.
  net::DataWriter timer;
  timer.writeShort(50);
  timer.writeShort(60);
  net::Message started(-106, timer.toArray());
  fixtures::RecordingGameUi ui;
  game::World::instance().setGameUi(&ui);
  game::Controller::instance().onMessage(started);
  ASSERT_TRUE(game::TimedEffect::hasTimedEffect(50));
  game::autoitem::step();
  EXPECT_TRUE(usedIndexes().empty());
  game::TimedEffect::buffs().clear();
  game::autoitem::step();
  EXPECT_EQ(usedIndexes(), (std::vector<int>{3, 3}));

  // Back on the server list, the next game waits its ten seconds again.
  game::AutomationHooks::get().leftGame();
  game::autoitem::step();
  clock.advanceMillis(9999);
  game::autoitem::step();
  EXPECT_TRUE(usedIndexes().empty());
  clock.advanceMillis(1);
  game::autoitem::step();
  EXPECT_EQ(usedIndexes(), (std::vector<int>{3, 3}));
}

TEST_F(AutoItemTest, AnEmptyListOrBagSendsNothing) {
  game::World::instance().playerLists().bag = {item(7, 50, 0)};
  game::autoitem::step();
  clock.advanceMillis(10000);
  game::autoitem::step();
  EXPECT_TRUE(game::autoitem::state().autoItemsReady);
  EXPECT_TRUE(sent().empty());

  game::autoitem::state().autoItems = {{.iconID = 50, .id = 7}};
  game::World::instance().playerLists().bag = {nullptr, nullptr};
  game::autoitem::step();
  EXPECT_TRUE(sent().empty());
}

TEST_F(AutoItemTest, BagLookUps) {
  game::PlayerLists& own = game::World::instance().playerLists();
  EXPECT_EQ(ModController::bagIndexOfTemplate(7), -1);
  EXPECT_EQ(ModController::bagItemAt(0), nullptr);

  auto starred = item(7, 50, 12);
  auto starsOption = std::make_shared<game::ItemOptionTemplate>();
  starsOption->id = 107;
  auto otherOption = std::make_shared<game::ItemOptionTemplate>();
  otherOption->id = 6;
  game::ItemOption other;
  other.optionTemplate = otherOption;
  other.param = 900;
  game::ItemOption stars;
  stars.optionTemplate = starsOption;
  stars.param = 4;
  starred->options = std::vector<game::ItemOption>{other, stars, stars};
  starred->options->back().param = 9;
  // An item without a template sits in a slot of its own.
  auto blank = std::make_shared<game::Item>();
  blank->index = 1;
  own.bag = {nullptr, blank, item(8, 51, 2), starred, item(7, 50, 3)};

  // Slot order, not index order: the first template 7 is the one at index 12.
  EXPECT_EQ(ModController::bagIndexOfTemplate(7), 12);
  EXPECT_EQ(ModController::bagIndexOfTemplate(9), -1);
  EXPECT_EQ(ModController::bagItemAt(3), own.bag[4].get());
  EXPECT_EQ(ModController::bagItemAt(1), blank.get());
  EXPECT_EQ(ModController::bagItemAt(99), nullptr);

  EXPECT_EQ(ModController::itemStars(*starred), 4);
  EXPECT_EQ(ModController::itemStars(*own.bag[2]), 0);
  starred->options->clear();
  EXPECT_EQ(ModController::itemStars(*starred), 0);
}

}  // namespace
}  // namespace hubtest
