#include "world/effects/short_effect.h"
#include "world/effects/animated_effect.h"

#include <gtest/gtest.h>

#include "core/image/image_store.h"
#include "core/image/small.h"
#include "tests/world/world_fixture.h"
#include "world/effects/effect_hit.h"
#include "world/game_data.h"

namespace worldtest {
namespace {

using game::FootstepPuff;
using game::PointAnimation;
using game::ShortEffect;
using game::TileMap;

class ShortEffectTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto& images = FootstepPuff::images();
    images.puffImage1 = game::Image::createOfSize(30, 20);
    images.puffImage3 = game::Image::createOfSize(30, 20);
    auto& store = game::ImageStore::state();
    store.smallImages.resize(600);
    for (int id : {500, 501, 502})
      store.smallImages[id] = std::make_shared<game::Small>(game::Image::createOfSize(8, 8), id);
    game::SmallAnimation a;
    a.id = 1;
    a.frames = {{0, 0, 500}, {-4, 2, 501}, {3, 3, 502}};
    game::GameData::state().effectTemplates = {a};
  }
  const game::ShortEffectList& puffs() { return ShortEffect::state().footstepPuffs; }
  const game::ShortEffectList& points() { return ShortEffect::state().pointAnimations; }
};

TEST_F(ShortEffectTest, PuffsLastTheirLifetime) {
  FootstepPuff::spawn(50, 40, 2, 600, true);
  ASSERT_EQ(puffs().size(), 1u);
  clock.advanceMillis(600);
  ShortEffect::updateLists();
  EXPECT_EQ(puffs().size(), 1u);  // at its end time it is still there
  clock.advanceMillis(1);
  ShortEffect::updateLists();
  EXPECT_EQ(puffs().size(), 0u);
}

// The puff is cut at a ledge's edge so that it does not hang in the air beside it.
TEST_F(ShortEffectTest, PuffsAreClippedAtTheEdgesOfALedge) {
  loadMap({"........", "........", "..111...", "........"}, 6, {{TileMap::TILE_GROUND, {1}}});
  const struct {
    const char* name;
    int x;
    float left, width;
  } cases[] = {
      {"right edge: its own column", 116, 101, 19},
      {"left edge: 100 from its own column", 52, 48, 19},
      {"middle: the clip in force", 84, 69, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FootstepPuff puff;
    puff.x = c.x;
    puff.y = 47;
    renderer.clear();
    game::DrawContext g(renderer);
    puff.paint(g);
    const auto calls = renderer.callsOf(Kind::Texture);
    ASSERT_EQ(calls.size(), 1u);
    const engine::RectF r = calls[0].outputRect();  // clipped draws sit in a clip group
    EXPECT_EQ(std::min(r.x, r.x + r.w), c.left);
    EXPECT_EQ(std::abs(r.w), c.width);
    EXPECT_EQ(r.y, 27);
    // Afterwards the world view's clip holds: a picture outside it is not drawn.
    renderer.clear();
    g.drawImage(game::FootstepPuff::images().puffImage1, 0, 200, 0);
    EXPECT_TRUE(renderer.callsOf(Kind::Texture).empty());
  }
}

TEST_F(ShortEffectTest, PointAnimationsPlayTheirLoops) {
  const struct {
    int loops;
    int updatesAlive;
  } cases[] = {{2, 5}, {1, 2}, {0, 2}, {-3, 2}};  // three frames a play; 0 and less play once
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loops);
    ShortEffect::clearWorld();
    PointAnimation::start(1, 10, 10, c.loops);
    ASSERT_EQ(points().size(), 1u);
    int updates = 0;
    while (points().size() == 1 && updates < 20) {
      ShortEffect::updateLists();
      ++updates;
    }
    EXPECT_EQ(updates, c.updatesAlive + 1);
  }
  ShortEffect::clearWorld();
  PointAnimation::start(2, 0, 0, 1);  // no such animation
  PointAnimation::start(0, 0, 0, 1);
  EXPECT_EQ(points().size(), 0u);
}

// At zoom 1 the world paint draws at most seven small-image animations; the world screen
// starts each paint from 0.
TEST_F(ShortEffectTest, ThePaintBudgetStopsTheEighthAnimation) {
  for (int i = 0; i < 8; ++i) PointAnimation::start(1, 20 * i, 30, 1);
  game::DrawContext g(renderer);
  for (const int zoom : {1, 2}) {
    SCOPED_TRACE(zoom);
    game::DrawContext::setZoom(zoom);
    game::ShortEffect::state().animationPaintCount = 0;
    renderer.clear();
    ShortEffect::state().pointAnimations.paintAll(g);
    EXPECT_EQ(renderer.callsOf(Kind::Texture).size(), zoom == 1 ? 7u : 8u);
    EXPECT_EQ(game::ShortEffect::state().animationPaintCount, zoom == 1 ? 8 : 0);
  }
  game::DrawContext::setZoom(1);
  const auto calls = renderer.callsOf(Kind::Texture);
  ASSERT_FALSE(calls.empty());
}

TEST_F(ShortEffectTest, SkillHitsShowTheirFrame) {
  game::EffectHit mark;
  mark.animation = game::GameData::state().effectTemplates[0];
  EXPECT_EQ(mark.currentImageId(), 500);
  mark.frameIndex = 2;
  EXPECT_EQ(mark.currentImageId(), 502);
  mark.frameIndex = 3;
  EXPECT_EQ(mark.currentImageId(), -1);
}

// Objects that take themselves (or a queued one) out never make a walk skip or repeat one.
TEST_F(ShortEffectTest, ListsSurviveChangesDuringTheirWalk) {
  struct Counting : ShortEffect {
    int updates = 0;
    bool leave = false;
    void update() override {
      ++updates;
      if (leave) ShortEffect::state().generalEffects.remove(this);
    }
  };
  auto a = std::make_shared<Counting>();
  auto b = std::make_shared<Counting>();
  auto c = std::make_shared<Counting>();
  a->leave = true;
  auto& s = ShortEffect::state();
  for (const auto& e : {a, b, c}) s.generalEffects.add(e);
  s.pendingRemoval.add(c);
  ShortEffect::updateLists();
  EXPECT_EQ(a->updates, 1);
  EXPECT_EQ(b->updates, 1);
  EXPECT_EQ(c->updates, 0);  // queued for removal before the walk
  EXPECT_EQ(s.generalEffects.size(), 1u);
  EXPECT_EQ(s.pendingRemoval.size(), 0u);
}

}  // namespace
}  // namespace worldtest
