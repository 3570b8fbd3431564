// The moving pieces of the skill effects and the animated effects of the effect table.
#include <gtest/gtest.h>

#include "core/image/image_store.h"
#include "core/image/small.h"
#include "tests/world/world_fixture.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"
#include "world/effects/effect_particle.h"
#include "world/game_data.h"
#include "world/world.h"

namespace worldtest {
namespace {

using game::AnimatedEffect;
using game::EffectParticle;

TEST(EffectParticleTest, DirectionsAndStepsTowardsAPoint) {
  // Direction 12 lies on both sides of angle 0, from 346 up to and including 15, while 345 already
  // gives 13 and 16 gives 11. The number falls as the angle grows and wraps from 0 to 23 after
  // 180.
  const std::pair<int, int> directions[] = {{0, 12},  {15, 12}, {350, 12}, {346, 12}, {16, 11},
                                            {29, 11}, {180, 0}, {195, 23}, {345, 13}};
  for (const auto& [angle, direction] : directions) {
    EXPECT_EQ(EffectParticle::directionOf(angle), direction) << angle;
  }
  // The number given to aim() works as the length of one step: 300, 400 is 500 away, so 500 / 10 =
  // 50 steps of 6, 8. A point closer than one step, such as 3, 4, is taken whole. For -100, 1 the
  // y step stays 1, where 1 / 10 would round to 0 and never get there. A direction of -1 in the
  // table means it is not compared.
  const struct {
    int dx, dy, steps, stepX, stepY, direction;
  } steps[] = {
      {100, 0, 10, 10, 0, 12}, {300, 400, 10, 6, 8, -1}, {3, 4, 10, 3, 4, -1},
      {0, 0, 10, 0, 0, -1},    {5, 3, 10, 5, 3, -1},     {-100, 1, 10, -10, 1, -1},
      {7, 0, 0, 7, 0, -1},  // no steps: the whole way at once
  };
  for (const auto& c : steps) {
    SCOPED_TRACE(c.dx * 1000 + c.dy);
    EffectParticle p;
    p.x = 50;
    p.y = 60;
    p.targetX = 50 + c.dx;
    p.targetY = 60 + c.dy;
    p.aim(c.steps);
    EXPECT_EQ(p.stepX, c.stepX);
    EXPECT_EQ(p.stepY, c.stepY);
    if (c.direction >= 0) {
      EXPECT_EQ(p.direction, c.direction);
    }
    // The two facings are opposites, and a target straight above, below or on the particle counts
    // as being to the right.
    EXPECT_EQ(p.facingA, c.dx < 0 ? 2 : 0);
    EXPECT_EQ(p.facingB, c.dx < 0 ? 0 : 2);
  }
}

TEST(EffectParticleTest, MovingTowardAPointLandsExactlyOnIt) {
  EffectParticle p;
  p.stepX = 10;
  p.stepY = 4;
  int calls = 0;
  while ((p.x != 25 || p.y != 9) && calls < 10) {
    p.moveToward(25, 9);
    ++calls;
  }
  // y goes 4, 8, 9 in the same calls. Each axis is put on its goal when less than a step is left,
  // and its step is then zeroed.
  EXPECT_EQ(calls, 3);  // 10, 20, then the exact landing
  EXPECT_EQ(p.stepX, 0);
  EXPECT_EQ(p.stepY, 0);
  // Only a point more than a pixel to the right turns the particle.
  p.direction = 5;
  p.moveToward(-40, 9);
  EXPECT_EQ(p.direction, 5);
  p.move();
  // Only move() counts a tick; the four calls of moveToward() before it left the counter alone.
  EXPECT_EQ(p.ticks, 1);
}

TEST(EffectParticleTest, TheFrameOfASheetByDirectionOrCycle) {
  const struct {
    int frames, direction, ticks;
    bool cycle;
    int frame;
  } cases[] = {
      {3, 2, 0, false, 2}, {3, 2, 9, false, 2},                       // by direction row alone
      {3, 3, 0, false, 1}, {2, 0, 0, false, 0}, {2, 0, 3, false, 1},  // 2 frames cycle
      {6, 2, 0, false, 4}, {6, 2, 3, false, 7},  // 2g, then 3 + 2g (the sheet clamps)
      {6, 3, 3, false, 5}, {6, 3, 7, true, 2},  {0, 0, 5, false, 0},
  };
  // The result can lie past the sheet: 6 frames, direction 2 and tick 3 give 3 + 2 * 2 = 7, so
  // whoever draws it relies on the clamping. A sheet of no frames must give 0 and not divide by
  // its count.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames * 100 + c.direction * 10 + c.ticks);
    EffectParticle p;
    p.direction = c.direction;
    p.ticks = c.ticks;
    EXPECT_EQ(p.frameFor(c.frames, c.cycle), c.frame);
  }
}

class AnimatedEffectTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto& store = game::ImageStore::state();
    // Large enough for index 500, the picture used by all five frames of animation 1.
    store.smallImages.resize(600);
    store.smallImages[500] = std::make_shared<game::Small>(game::Image::createOfSize(8, 8), 500);
    game::SmallAnimation five{1, {}};
    for (int i = 0; i < 5; ++i) five.frames.push_back({0, 0, 500});
    game::GameData::state().effectTemplates = {five};
    auto& cam = game::Camera::instance();
    cam.setView(240, 144);
    // With the camera at 0, 0 map and screen coordinates are the same, so the tests can compare
    // them directly.
    cam.cameraX = 0;
    cam.cameraY = 0;
  }
  game::ShortEffectList& list() { return game::ShortEffect::state().generalEffects; }
};

TEST_F(AnimatedEffectTest, AnEffectPlaysItsLoopsAndLeaves) {
  for (const int loops : {1, 0, 2}) {
    SCOPED_TRACE(loops);
    game::ShortEffect::clearWorld();
    AnimatedEffect::playAt(1, 10, 10, loops);
    ASSERT_EQ(list().size(), 1u);
    int updates = 0;
    while (list().size() == 1 && updates < 20) {
      list().updateAll();
      ++updates;
    }
    // A loop is five updates, one for each frame. Zero loops still play once, and two take 10
    // updates; the limit of 20 only stops a run that never ends.
    EXPECT_EQ(updates, 5 * std::max(loops, 1));
  }
  AnimatedEffect::playAt(2, 10, 10, 1);  // no such animation
  AnimatedEffect::playAt(0, 10, 10, 1);
  EXPECT_EQ(list().size(), 0u);
}

TEST_F(AnimatedEffectTest, AtZoomOneTheEighthPaintIsLeftOut) {
  // At x 300 to 440 these lie right of the 240 wide view. They draw nothing, yet each uses up a
  // paint of the budget, which is why the ninth is left out at zoom 1.
  for (int i = 0; i < 8; ++i) AnimatedEffect::playAt(1, 300 + 20 * i, 30, 1);  // all off view
  AnimatedEffect::playAt(1, 20, 30, 1);
  game::DrawContext g(renderer);
  for (const int zoom : {1, 2}) {
    SCOPED_TRACE(zoom);
    game::DrawContext::setZoom(zoom);
    // The count carries on from one pass to the next, so it starts again for each zoom.
    game::ShortEffect::state().animationPaintCount = 0;
    renderer.clear();
    list().paintAll(g);
    // The ninth is in view but comes after the budget at zoom 1.
    EXPECT_EQ(renderer.callsOf(Kind::Texture).size(), zoom == 1 ? 0u : 1u);
  }
  // The zoom is global and would otherwise stay at 2 for the tests that follow.
  game::DrawContext::setZoom(1);
  // In view: inside the camera, or up to 30 pixels below it.
  EXPECT_TRUE(AnimatedEffect::inView(10, 144 + 30));
  EXPECT_FALSE(AnimatedEffect::inView(10, 144 + 31));
  // The 30 pixel margin is for the bottom only: one pixel past the right edge is already out.
  EXPECT_FALSE(AnimatedEffect::inView(241, 20));
}

TEST_F(AnimatedEffectTest, AnEffectOnACharacterFollowsItAndLeavesWithIt) {
  auto walker = std::make_shared<game::Char>();
  walker->x = 50;
  walker->y = 60;
  game::World::instance().characters = {walker};
  // A hundred loops of five frames are far more than this test runs, so the effect cannot leave
  // because it has played to its end.
  AnimatedEffect::playOnCharacter(1, walker, 100);
  AnimatedEffect::playOnCharacter(1, game::Char::playerPtr(), 100);
  walker->x = 70;
  game::DrawContext g(renderer);
  renderer.clear();
  list().items()[0]->paint(g);
  ASSERT_EQ(renderer.callsOf(Kind::Texture).size(), 1u);
  // The place is read from the character at paint time: x 70 after the walk, less half the width
  // of the 8 pixel picture.
  EXPECT_EQ(renderer.callsOf(Kind::Texture)[0].rect.x, 70 - 4);
  // It walks out of the map: gone within 11 frames; the player's stays.
  game::World::instance().characters.clear();
  int frames = 0;
  while (list().size() == 2 && frames < 20) {
    // The frame counter has to move on as well, since the effect may take some frames to notice
    // that its character is gone. The test still holds the walker, so it is the world's list that
    // decides and not an expired pointer.
    tick();
    list().updateAll();
    ++frames;
  }
  EXPECT_LE(frames, 11);
  ASSERT_EQ(list().size(), 1u);
  // The player was never in the world's list of characters, so an effect on it must not be judged
  // by that list.
  EXPECT_EQ(static_cast<const AnimatedEffect&>(*list().items()[0]).character.lock(),
            game::Char::playerPtr());
}

}  // namespace
}  // namespace worldtest
