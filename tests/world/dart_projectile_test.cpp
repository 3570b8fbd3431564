// Darts homing onto their targets: a character's skill dart that ends in its owner's skill hits,
// and launched shots that end on their target character.
#include "world/effects/dart_projectile.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/world/tab_test.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"
#include "world/effects/effect_hit.h"
#include "world/effects/short_effect.h"
#include "world/game_data.h"
#include "world/skill.h"

namespace {

using game::Char;
using game::DartProjectile;

int turnBetween(int a, int b) {
  const int d = std::abs(a - b) % 360;
  return d > 180 ? 360 - d : d;
}

class DartProjectileTest : public worldtest::TabTest {
 protected:
  DartProjectileTest() {
    game::DartTemplate dart;
    dart.id = 3;
    dart.stepsPerTick = 1;
    dart.startSpeed = 1024;
    dart.trailImages = {1, 2, 3};
    game::GameData::state().dartTemplates = {dart};
    // Animation n plays one frame of small image 900 + n.
    auto& effects = game::GameData::state().effectTemplates;
    for (int n = 1; n <= 90; ++n) effects.push_back({n, {{0, 0, 900 + n}}});
    anim_ = std::make_shared<game::SkillAnimation>();
    anim_->effectKind = 7;
    owner_ = std::make_shared<Char>();
    owner_->x = 0;
    owner_->y = 100;
    owner_->skillPaint = anim_;
    owner_->skillPaintAlt = anim_;
    target_ = std::make_shared<Char>();
    target_->charId = 4;
    target_->x = 200;
    target_->y = 100;
    owner_->targetChar = target_;
    owner_->targetChars = {target_};
  }

  std::shared_ptr<DartProjectile> send(int templateIndex = 0) {
    owner_->pendingSkill =
        std::make_shared<DartProjectile>(owner_, templateIndex, anim_, owner_->x, owner_->y - 20);
    return owner_->pendingSkill;
  }

  // The effects of the main list riding on the target, by animation id.
  std::vector<int> effectsOnTarget() const {
    std::vector<int> ids;
    for (const auto& e : game::ShortEffect::state().generalEffects.items()) {
      if (const auto* a = dynamic_cast<const game::AnimatedEffect*>(e.get());
          a && a->character.lock() == target_) {
        ids.push_back(a->animation.id);
      }
    }
    return ids;
  }

  std::shared_ptr<game::SkillAnimation> anim_;
  std::shared_ptr<Char> owner_;
  std::shared_ptr<Char> target_;
};

TEST_F(DartProjectileTest, ADartHomesOntoAMovingTargetAndEndsInTheOwnersHits) {
  const auto dart = send();
  int frames = 0;
  while (owner_->pendingSkill && frames < 200) {
    const int heading = dart->heading;
    target_->x += 2;  // walking away
    target_->y -= 1;
    dart->update();
    ++frames;
    EXPECT_LE(turnBetween(dart->heading, heading), 15);
    // Steps x the tail's life, and one more: the particle behind an expired one is spared a
    // pass.
    EXPECT_LE(dart->tail.size(), 4u);
  }
  EXPECT_LT(frames, 60);
  // It ended on the aim point: 10 short of the target on the owner's side, at half its height.
  EXPECT_LE(std::abs(target_->x - 10 - dart->x), 19 + 8);
  EXPECT_LE(std::abs(target_->y - target_->getHeight() / 2 - dart->y), 20 + 8);
  ASSERT_EQ(owner_->skillTargets.size(), 1u);
  EXPECT_EQ(owner_->skillTargets[0]->character.lock(), target_);
  EXPECT_EQ(owner_->skillTargets[0]->animation.id, 7);
  EXPECT_FALSE(owner_->skillPaint);
  EXPECT_FALSE(owner_->skillPaintAlt);
}

TEST_F(DartProjectileTest, SpeedGrowsAndEveryStepLeavesATailPoint) {
  game::GameData::state().dartTemplates[0].stepsPerTick = 3;
  target_->x = 2000;
  const auto dart = send();
  dart->update();
  EXPECT_EQ(dart->tail.size(), 3u);
  EXPECT_EQ(dart->speed, 1024 + 3 * 1024);
  for (int i = 0; i < 5; ++i) dart->update();
  EXPECT_EQ(dart->speed, 8192);
  EXPECT_LE(dart->tail.size(), 9u);
}

TEST_F(DartProjectileTest, TheParticleThatTakesAnExpiredOnesPlaceAgesNextPass) {
  game::GameData::state().dartTemplates[0].stepsPerTick = 1;
  target_->x = 2000;
  const auto dart = send();
  dart->tail = {{2, 1, 1}, {0, 2, 2}};  // a trail of three images: the first expires now
  dart->update();
  ASSERT_EQ(dart->tail.size(), 2u);
  EXPECT_EQ(dart->tail[0].age, 0);
  EXPECT_EQ(dart->tail[0].x, 2);
  EXPECT_EQ(dart->tail[1].age, 1);  // this step's point
}

TEST_F(DartProjectileTest, ADartWithoutFocusOrTemplateHitsAtOnce) {
  send();
  owner_->targetChar.reset();
  owner_->pendingSkill->update();
  EXPECT_FALSE(owner_->pendingSkill);

  owner_->targetChar = target_;
  owner_->skillPaint = anim_;
  const auto dart = send(5);  // no such template
  dart->update();
  EXPECT_FALSE(owner_->pendingSkill);
  EXPECT_EQ(owner_->skillTargets.size(), 1u);
}

// Close by and behind, the dart flies on straight; farther away it turns back.
TEST_F(DartProjectileTest, ATargetJustBehindIsPassedBeforeTurning) {
  owner_->x = 300;
  target_->x = 100;
  target_->y = 100;
  const auto dart = send();
  dart->x = 140;
  dart->y = 100 - target_->getHeight() / 2;
  dart->heading = 0;
  dart->update();
  EXPECT_EQ(dart->heading, 0);
  EXPECT_GT(dart->x, 140);
  dart->x = 200;  // now 90 pixels past: it turns
  dart->update();
  EXPECT_EQ(dart->heading, 345);  // the short way round from 0 to 180 is either; it takes -15
}

TEST_F(DartProjectileTest, LaunchedShotsEndOnTheirCharacterWithTheirMarks) {
  const struct {
    int hitMana;
    int charId;
    std::vector<int> marks;
    int64_t hpLost;
  } cases[] = {
      // A hit on a character shows as its damage's hit mark.
      {5, 4, {80, 81}, 50},
      {DartProjectile::kHitManaNoHit, 4, {81}, 0},
      {DartProjectile::kHitManaMarkOnly, 4, {80}, 0},
      {DartProjectile::kHitManaMarkOnly, -2, {}, 0},
      {5, -2, {81}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hitMana * 10 + c.charId);
    game::ShortEffect::clearWorld();
    target_->x = 150;
    target_->charId = c.charId;
    target_->maxHp = target_->hp = 1000;
    DartProjectile::launchAtCharacter(0, 90, 0, 50, c.hitMana, target_, 0);
    auto& list = game::ShortEffect::state().generalEffects;
    ASSERT_EQ(list.size(), 1u);
    const auto shot = std::dynamic_pointer_cast<DartProjectile>(list.items()[0]);
    ASSERT_TRUE(shot);
    int frames = 0;
    while (list.contains(shot.get()) && frames < 100) {
      target_->x += 1;
      shot->update();
      ++frames;
    }
    EXPECT_LT(frames, 60);
    EXPECT_LE(std::abs(shot->x - target_->x), 15 + 8);
    EXPECT_EQ(effectsOnTarget(), c.marks);
    EXPECT_EQ(target_->hp, 1000 - c.hpLost);
    // The damage flies up from the target.
    EXPECT_EQ(events_.saw("flyingText -" + std::to_string(c.hpLost)), c.hpLost > 0);
    events_.calls.clear();
  }
  game::ShortEffect::clearWorld();
  DartProjectile::launchAtCharacter(0, 90, 0, 50, 5, target_, 1);  // no such template
  EXPECT_EQ(game::ShortEffect::state().generalEffects.size(), 0u);
}

}  // namespace
