// The monsters' hit points on the world: what a blow, a dodge and a death show, and where a
// message that broke off stops.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "tests/world/tab_test.h"
#include "world/char.h"
#include "world/effects/effect_list.h"
#include "world/items/map_item.h"
#include "world/monsters/monster.h"
#include "world/world.h"
#include "world/world_events.h"

namespace {

using game::FlyingTextStyle;
using game::Monster;
using game::World;
using Strings = std::vector<std::string>;

// Hands one monster to World's hit, dodge and death calls and checks its hit points, status and
// place together with the recorded event lines. The monster starts 15 pixels from its home, so a
// text or a position at 200 instead of 215 tells that it was sent back. Expected lines are built
// by a helper that fixes their height at 280, the monster's y of 300 less its height of 20.
// Monster and recording carry over between calls, so the tests reset them wherever a later check
// depends on it.
class WorldMonsterHitsTest : public worldtest::TabTest {
 protected:
  WorldMonsterHitsTest() {
    m_->x = 215;
    m_->homeX = 200;
    m_->y = m_->homeY = 300;
    m_->height = 20;
    m_->maxHp = 1000;
    m_->status = Monster::kWalking;
  }

  static std::string text(const std::string& what, int x, int style) {
    return "flyingText " + what + " " + std::to_string(x) + ",280 colour " + std::to_string(style);
  }

  std::shared_ptr<Monster> m_ = std::make_shared<Monster>();
};

TEST_F(WorldMonsterHitsTest, ABlowShowsItsDamageTheMissOrNothing) {
  const std::string& miss = game::TextTable::instance().missLabel;
  // An empty damage or effect means the message ended before that field, which differs from an
  // effect of -1: with -1 the damage is still shown, with none the monster is hurt silently.
  struct Case {
    const char* name;
    std::optional<int64_t> damage;
    bool critical;
    std::optional<int> effect;
    Strings shown;
    bool injured;
    bool sentHome;
  };
  // A damage of 0 is a miss only when the blow is not critical; a critical 0 is shown as "-0"
  // where the monster stands. A critical 1 and a negative damage show no text and do not injure.
  const Case cases[] = {
      {"a hit", 40, false, -1, {text("-40", 215, FlyingTextStyle::kHit)}, true, false},
      {"a critical hit", 40, true, -1, {text("-40", 215, FlyingTextStyle::kCritical)}, true, false},
      {"a miss sends it home",
       0,
       false,
       -1,
       {text(miss, 200, FlyingTextStyle::kMiss)},
       false,
       true},
      {"a critical miss stays",
       0,
       true,
       -1,
       {text("-0", 215, FlyingTextStyle::kCritical)},
       false,
       false},
      {"a blow of 1 only moves the bar", 1, true, -1, {}, false, false},
      {"a negative blow shows nothing", -3, false, -1, {}, false, false},
      {"cut before the damage: the bar only", std::nullopt, false, std::nullopt, {}, false, false},
      {"cut before the effect: hurt, nothing shown", 40, false, std::nullopt, {}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A miss moves the monster to 200 and a hit leaves it injured, so both are put back or the
    // next case would start from the last one's result.
    m_->x = 215;
    m_->hp = 900;
    m_->status = Monster::kWalking;
    events_.calls.clear();
    // The first value is the hit points left, taken as sent: 900 becomes 600 even for a blow of 40
    // or a miss. Against a maximum of 1000 that makes 60 percent.
    World::instance().monsterHpChanges(*m_, {600, c.damage, c.critical, c.effect});
    EXPECT_EQ(m_->hp, 600);
    EXPECT_EQ(m_->hpPercent, 60);
    EXPECT_EQ(events_.calls, c.shown);
    EXPECT_EQ(m_->status == Monster::kInjured, c.injured);
    EXPECT_EQ(m_->x == m_->homeX, c.sentHome);
  }
}

TEST_F(WorldMonsterHitsTest, AnEffectOfTheBlowPlaysOnTheMonster) {
  // Starting from an empty list, a count of one can only come from this blow.
  game::EffectList::state().effects.clear();
  World::instance().monsterHpChanges(*m_, {600, 40, false, 12});
  ASSERT_EQ(game::EffectList::state().effects.size(), 1u);
}

TEST_F(WorldMonsterHitsTest, ADeathShowsItsBlowAndDropsNearThePlayerEndHisAimAtACharacter) {
  game::Char& p = game::Char::player();
  p.x = 230;
  p.y = 310;
  auto other = std::make_shared<game::Char>();
  // The local pointer keeps the character alive to the end of the test, so an expired target means
  // the aim was dropped, not that its object died.
  p.targetChar = other;
  World::MonsterDeath death;
  death.damage = 75;
  death.critical = true;
  // Far from the player, then beside him.
  death.drops = {{21, 93, 400, 300, 0}, {22, 93, 240, 300, 55}};
  World::instance().monsterDies(*m_, death);
  EXPECT_EQ(m_->status, Monster::kDying);
  EXPECT_EQ(events_.calls, (Strings{text("-75", 215, FlyingTextStyle::kCritical)}));
  ASSERT_EQ(World::instance().mapItems.size(), 2u);
  EXPECT_EQ(World::instance().mapItems[1]->ownerId, 55);
  EXPECT_TRUE(p.targetChar.expired());

  // A gone monster does not die again; a death without its blow shows nothing and drops nothing.
  events_.calls.clear();
  // The same death with its blow and drops is sent again; the empty recording and the unchanged
  // count of two items at the end show that it was ignored.
  m_->status = Monster::kGone;
  World::instance().monsterDies(*m_, death);
  EXPECT_EQ(m_->status, Monster::kGone);
  m_->status = Monster::kWalking;
  World::instance().monsterDies(*m_, {});
  EXPECT_EQ(m_->status, Monster::kDying);
  EXPECT_TRUE(events_.calls.empty());
  EXPECT_EQ(World::instance().mapItems.size(), 2u);
}

TEST_F(WorldMonsterHitsTest, ACompanionsMissSendsTheMonsterHomeAndRisesThere) {
  m_->hp = 900;
  // A damage of 0 counts as a miss here too, yet the hit points still take the value sent.
  World::instance().monsterTakesHit(*m_, 500, 0);
  EXPECT_EQ(m_->hp, 500);
  EXPECT_EQ(m_->x, 200);
  World::instance().monsterDodges(*m_, 450);
  EXPECT_EQ(m_->hp, 450);
  const std::string& miss = game::TextTable::instance().missLabel;
  // Both texts rise at 200: the first miss already uses the home position rather than the 215
  // where the monster stood, and the dodge finds it there.
  EXPECT_EQ(events_.calls, (Strings{text(miss, 200, FlyingTextStyle::kMiss),
                                    text(miss, 200, FlyingTextStyle::kMiss)}));
}

}  // namespace
