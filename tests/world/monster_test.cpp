// What the player's focus reads of a monster and does to it.
#include "world/monsters/monster.h"

#include <gtest/gtest.h>

#include "tests/world/tab_test.h"

namespace {

using game::Monster;
using MonsterTest = worldtest::TabTest;

TEST_F(MonsterTest, AsATargetItIsItsPositionAndFrameAndStopsWalking) {
  Monster m;
  m.x = 120;
  m.y = 96;
  m.width = 30;
  m.height = 44;
  const game::Targetable& t = m;
  EXPECT_EQ(t.getX(), 120);
  EXPECT_EQ(t.getY(), 96);
  EXPECT_EQ(t.getWidth(), 30);
  EXPECT_EQ(t.getHeight(), 44);
  for (const auto& [status, dead] :
       {std::pair{0, true}, std::pair{1, true}, std::pair{2, false}, std::pair{5, false}}) {
    m.status = status;
    EXPECT_EQ(t.isDead(), dead) << status;
  }

  m.status = 3;  // attacking: approached, it carries on
  m.aux1 = 7;
  m.onTargeted();
  EXPECT_EQ(m.status, 3);
  EXPECT_EQ(m.aux1, 7);
  m.status = Monster::kWalking;
  m.onTargeted();
  EXPECT_EQ(m.status, Monster::kStanding);
  EXPECT_EQ(m.standTicks, 50);
  EXPECT_EQ(m.aux1, 0);
}

}  // namespace
