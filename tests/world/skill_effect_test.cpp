/*
 * Builds skill effects directly, through the starter or in the layer lists, drives them with
 * update and paint, and checks where they stand, what they draw and when they end. Time has two
 * sources: the fixture's clock and the view's cached copy. Timed effects read the copy, so a test
 * must renew it before a duration can run out. Effects that launch others file them in the shared
 * SkillEffectList layers, where the tests look for them. Built-in pictures are added before the
 * effects that need them are made. The last test paints three effects into one frame and counts
 * pixels by colour.
 */
#include "world/effects/skill_effect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/image/image_cache.h"
#include "core/util.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/world/world_fixture.h"
#include "world/char.h"
#include "world/effects/skill_effect_list.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/monsters/monster.h"

namespace worldtest {
namespace {

using game::FrameImage;
using game::SkillEffect;
using game::SkillEffectList;

// Skill effects on the world fixture: the built-in pictures they use are packaged at the sizes
// of the effect picture table, and the view's clock is moved by hand as the display renews it.
class SkillEffectTest : public WorldTest {
 protected:
  // The base set-up comes first, since the view and the clock are used right after it. Both clocks
  // then start equal, so a duration measured from here has no offset.
  void SetUp() override {
    WorldTest::SetUp();
    view->clock = clock.millis();
  }

  // The picture is one frame wide and as high as the whole sheet, so its frames lie one below
  // another. One plain colour fills it, which lets a test recognise an effect's pixels by colour.
  void addBuiltIn(int n, engine::Rgba colour = {255, 0, 0, 255}) {
    const FrameImage::Layout& e = FrameImage::effectImageSizes[static_cast<std::size_t>(n)];
    addPicture("e/e_" + std::to_string(n) + ".png", e.frameWidth, e.imageHeight, colour);
  }
  // Moves both clocks together. A test that wants the view to lag behind advances the fixture's
  // clock alone.
  void passMillis(int ms) {
    clock.advanceMillis(ms);
    view->clock = clock.millis();
  }
  std::shared_ptr<game::Char> caster(int x, int y, int dir) {
    auto c = std::make_shared<game::Char>();
    c->x = x;
    c->y = y;
    c->direction = dir;
    return c;
  }
  static game::EffectParticle point(int x, int y) {
    game::EffectParticle p;
    p.x = x;
    p.y = y;
    return p;
  }
  // Returns the updates made by this call, not those since the effect was made, so an effect that
  // has already ended gives 0. The limit stops an effect that never ends; the result then equals
  // the limit.
  static int runUntilEnded(SkillEffect& e, int limit = 2000) {
    int n = 0;
    while (!e.ended && n < limit) {
      e.update();
      ++n;
    }
    return n;
  }
  std::vector<Call> textures() const { return renderer.callsOf(Kind::Texture); }
};

TEST_F(SkillEffectTest, PicturesAreTheDownloadedOnesOrTheBuiltInFallbacks) {
  for (int n : {11, 12, 13}) addBuiltIn(n);
  const game::ImagePtr head = game::Image::createOfSize(30, 40);
  game::ImageCache::put("Skills_24_3_2", head, 2);

  const auto c = caster(100, 100, 1);
  SkillEffect level3(SkillEffect::kBeam, 0, 3, c, point(200, 100), 1, 500, 0, 0);
  ASSERT_TRUE(level3.frames);
  ASSERT_EQ(level3.frames->size(), 3u);
  EXPECT_EQ((*level3.frames)[0].image, head);
  // The stored picture is 40 high and holds two frames, hence 20 each.
  EXPECT_EQ((*level3.frames)[0].frameHeight, 20);
  // Each part is looked up on its own: the first comes from the cache while this one, not stored
  // there, falls back to a built-in picture.
  EXPECT_EQ((*level3.frames)[1].frameWidth, 80);  // built-in 12

  // The same kind at another level does not find the stored picture, so its first part is built-in
  // as well.
  SkillEffect level2(SkillEffect::kBeam, 0, 2, c, point(200, 100), 1, 500, 0, 0);
  EXPECT_EQ((*level2.frames)[0].frameWidth, 80);  // built-in 11
  EXPECT_EQ((*level2.frames)[0].frameCount, 4);

  // The table of sets: names, parts and fallbacks by kind and sub-type.
  struct Case {
    // Parts and fallbacks pair up by index: in the set for kind 26 and sub-type 2, part 6 falls
    // back to picture 27 and part 3 to 24.
    int kind, subType, name;
    std::vector<int> parts, fallbacks;
  };
  const Case cases[] = {
      {16, 0, 26, {7}, {28}},        {16, 1, 26, {2}, {23}},
      {17, 4, 25, {2}, {16}},        {18, 0, 24, {0}, {9}},
      {23, 0, 26, {1}, {22}},        {25, 0, 25, {3, 4, 5, 6}, {17, 18, 19, 20}},
      {26, 2, 26, {6, 3}, {27, 24}}, {26, 9, 26, {0, 3}, {0, 24}},
  };
  for (const Case& k : cases) {
    const auto set = SkillEffect::pictureSetOf(k.kind, k.subType);
    ASSERT_TRUE(set) << k.kind;
    EXPECT_EQ(set->name, k.name);
    EXPECT_EQ(set->parts, k.parts);
    EXPECT_EQ(set->fallbacks, k.fallbacks);
  }
  // Kind 16 has no set for an unlisted sub-type, whereas kind 26 above still gives one for
  // sub-type 9.
  EXPECT_FALSE(SkillEffect::pictureSetOf(16, 2));
  EXPECT_FALSE(SkillEffect::pictureSetOf(5, 0));
}

TEST_F(SkillEffectTest, TheThreeConstructionsSetPositionFacingAndTargets) {
  const auto c = caster(300, 200, -1);
  // This construction takes position and facing from the caster: x is 300, and direction -1 turns
  // into the mirror transform.
  SkillEffect glow(SkillEffect::kGlowBeam, 1, 2, c, std::nullopt, 3, -1, 0, 7);
  EXPECT_EQ(glow.x, 300);
  EXPECT_EQ(glow.mirror, game::DrawContext::TRANS_MIRROR);
  EXPECT_EQ(glow.framePeriod, 3);
  EXPECT_EQ(glow.sequence.size(), 12u);
  EXPECT_EQ(glow.tag, 7);

  auto m = std::make_shared<game::Monster>();
  // The records are weak pointers, so m must stay alive in the test for lock() to return it.
  const std::vector<std::weak_ptr<game::Targetable>> records{m};
  // This construction is given its position and facing directly. A null list leaves targets
  // without a value, and the tag left out becomes 0.
  SkillEffect untagged(SkillEffect::kPicture, 0, 1, 40, 50, 2, 1, 300, nullptr);
  EXPECT_EQ(untagged.tag, 0);
  EXPECT_EQ(untagged.dir, 1);
  EXPECT_EQ(untagged.mirror, 0);
  EXPECT_FALSE(untagged.targets);
  SkillEffect tagged(SkillEffect::kPicture, 0, 1, 40, 50, 2, -1, 300, &records, 5);
  EXPECT_EQ(tagged.tag, 5);
  ASSERT_TRUE(tagged.targets);
  EXPECT_EQ((*tagged.targets)[0].lock(), m);

  // A beam without a point to fly to fails at creation; a volley simply ends.
  SkillEffect beam(SkillEffect::kBeam, 0, 1, c, std::nullopt, 1, 500, 0, 0);
  EXPECT_TRUE(beam.ended);
  SkillEffect volley(SkillEffect::kVolley, 0, 1, c, std::nullopt, 1, 500, 0, 0);
  EXPECT_TRUE(volley.ended);
}

// The shift goes along the facing for the beam and against it for the glow beam. Facing is -1, so
// from 300 the beam starts at 300 - 15 = 285 and the glow beam at 300 + 15 = 315.
TEST_F(SkillEffectTest, TheStarterMovesOnlyTheSnapshotOfACasterWearingTheShiftingItem) {
  game::Char real;
  real.x = 300;
  real.y = 120;
  real.direction = -1;
  auto shifting = std::make_shared<game::ItemTemplate>(int16_t{SkillEffect::kShiftingItem},
                                                       int8_t{5}, int8_t{0}, "cape", "", int8_t{0},
                                                       0, int16_t{0}, int16_t{-1}, false);
  auto item = std::make_shared<game::Item>();
  item->itemTemplate = shifting;
  real.bodyItems.push_back(item);
  // A beam needs something to fly to, so it gets a monster; the glow beam below does without one.
  SkillEffect::start(SkillEffect::kBeam, 0, 1, real, std::make_shared<game::Monster>(), 1, 500, 0,
                     0);
  SkillEffect::start(SkillEffect::kGlowBeam, 0, 1, real, nullptr, 3, 500, 0, 0);
  ASSERT_EQ(SkillEffectList::of(1).effects.size(), 1u);
  ASSERT_EQ(SkillEffectList::of(3).effects.size(), 1u);
  EXPECT_EQ(SkillEffectList::of(1).effects[0]->x, 285);
  EXPECT_EQ(SkillEffectList::of(3).effects[0]->x, 315);
  // The caster itself must not move: the shift belongs to the copy that the effect holds.
  EXPECT_EQ(real.x, 300);
}

TEST_F(SkillEffectTest, APictureKindEndsOnceItsPictureHasPlayedOrItsTimeHasPassed) {
  for (int n : {28, 9, 10}) addBuiltIn(n);  // 6, 7 and 4 frames
  const auto c = caster(100, 100, 1);
  SkillEffect burst(SkillEffect::kPicture, 0, 0, 10, 10, 1, 0, -1, nullptr);
  // Six frames at four ticks each make 24 updates.
  EXPECT_EQ(runUntilEnded(burst), 24);
  SkillEffect release(SkillEffect::kGlowBeam, 1, 0, c, std::nullopt, 3, -1, 0, 0);
  EXPECT_EQ(runUntilEnded(release), 13);  // ticks past the 12-entry sequence

  // A timed one ends on the view's cached clock, which may lag the real one.
  SkillEffect light(SkillEffect::kLightBeam, 0, 0, c, std::nullopt, 1, 500, 0, 0);
  // Only the fixture's clock moves here. 600 ms have passed against a duration of 500, yet the
  // light goes on until the view's copy is renewed.
  clock.advanceMillis(600);
  for (int i = 0; i < 4; ++i) light.update();
  EXPECT_FALSE(light.ended);
  view->clock = clock.millis();
  light.update();
  EXPECT_TRUE(light.ended);

  // A sub-type without a picture set fails at its first paint and logs the bare error.
  SkillEffect broken(SkillEffect::kPicture, 5, 0, 10, 10, 1, 0, 300, nullptr);
  game::DrawContext g(renderer);
  broken.paint(g);
  EXPECT_TRUE(broken.ended);
}

TEST_F(SkillEffectTest, ABeamGrowsInBothFacingsAndClosesOnce) {
  for (int n : {11, 12, 13}) addBuiltIn(n);  // 80 x 88 frames each
  game::Camera::instance().setView(480, 144);
  // No map: the camera stands where a map's first column ends, as on a map the view fits.
  game::Camera::instance().cameraX = 24;
  game::Camera::instance().cameraY = 0;
  game::DrawContext g(renderer);
  for (const int dir : {1, -1}) {
    SCOPED_TRACE(dir);
    renderer.clear();
    const auto c = caster(300, 100, dir);
    // The target lies 100 pixels away on the side the caster faces, so both rounds expect the same
    // lengths.
    SkillEffect beam(SkillEffect::kBeam, 0, 0, c, point(300 + dir * 100, 100), 1, 200, 0, 0);
    // The beam starts one frame long, 80 pixels, and grows until it covers the 100 pixels to the
    // target; further updates leave it there.
    EXPECT_EQ(beam.reach, 80);
    beam.update();
    EXPECT_EQ(beam.reach, 100);
    beam.update();
    EXPECT_EQ(beam.reach, 100);
    // x is the left edge in both facings. The beam begins 10 pixels in front of the caster: 300 +
    // 10 = 310 to the right, and 300 - 10 - 100 = 190 to the left.
    EXPECT_EQ(beam.x, dir == 1 ? 310 : 190);
    EXPECT_EQ(beam.y, 97);
    beam.paint(g);
    const auto clips = renderer.callsOf(Kind::BeginClip);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips[0].rect.x, beam.x);
    EXPECT_EQ(clips[0].rect.w, 100);
    // The frames are 88 high and centred on the beam's y, so the clip starts 44 above it.
    EXPECT_EQ(clips[0].rect.y, 97 - 44);
    if (dir == -1) {
      // The head again, in the world's clip and mirrored, its right edge 10 pixels before the
      // caster.
      const Call last = textures().back();
      EXPECT_EQ(last.origin.x, game::Camera::instance().cameraX);
      const engine::RectF r = last.outputRect();
      // A mirrored draw may come back with a negative width; taking the larger of the two ends
      // gives the right edge either way.
      EXPECT_EQ(std::max(r.x, r.x + r.w), 290);
    }
    passMillis(200);
    beam.update();
    EXPECT_TRUE(beam.landed);
    // Landing swaps in this closing sequence. Its six entries last one update each, so the beam
    // ends six updates later; setting the sequence again on each update would keep it from ending.
    EXPECT_EQ(beam.sequence, (std::vector<int8_t>{2, 2, 2, 3, 3, 3}));
    EXPECT_EQ(runUntilEnded(beam), 6);
  }
}

TEST_F(SkillEffectTest, AVolleyLaunchesOneProjectileEachFifteenthOfItsDuration) {
  for (int n : {17, 18, 19, 20, 16}) addBuiltIn(n);
  const auto c = caster(100, 100, 1);
  SkillEffect volley(SkillEffect::kVolley, 0, 1, c, point(100, 40), 1, 1500, 0, 0);
  // The projectiles start 20 pixels in front of the caster, on the side it faces.
  EXPECT_EQ(volley.x, 120);
  // 1500 ms shared by 15 projectiles.
  EXPECT_EQ(volley.interval, 100);
  ASSERT_EQ(volley.particles.size(), 15u);
  auto launched = [&] {
    return std::count_if(volley.particles.begin(), volley.particles.end(),
                         [](const game::EffectParticle& p) { return p.started; });
  };
  volley.update();
  EXPECT_EQ(launched(), 1);
  // The first launch needs no wait. The second is due a full interval later, so 99 ms are one too
  // few.
  passMillis(99);
  volley.update();
  EXPECT_EQ(launched(), 1);
  passMillis(1);
  volley.update();
  EXPECT_EQ(launched(), 2);
  // Each launch starts a muzzle flash on layer 2; all fly to the same point without spread.
  EXPECT_EQ(SkillEffectList::of(2).effects.size(), 2u);
  for (const auto& p : volley.particles) EXPECT_EQ(p.targetX, 100);
  // The clock now stands 1400 ms after the start, which is 14 intervals, so the fifteenth
  // projectile is due too. The loop below only ticks and leaves the clock alone.
  passMillis(1300);
  int n = 0;
  while (!volley.particles.back().arrived && n++ < 200) volley.update();
  // The small hit shows 6 frames of 4 ticks: done 24 ticks after arrival.
  for (int i = 0; i < 23; ++i) volley.update();
  EXPECT_FALSE(volley.particles.back().finished);
  volley.update();
  EXPECT_TRUE(volley.ended);
}

TEST_F(SkillEffectTest, AVortexGathersItsTargetsOnARingDropsItsBallAndLetsThemGo) {
  for (int n : {25, 24, 28, 23}) addBuiltIn(n);  // marker 40 high, ball 100 high
  // Owns the monsters; the records are weak and would expire without it.
  std::vector<std::shared_ptr<game::Monster>> monsters;
  std::vector<std::weak_ptr<game::Targetable>> records;
  for (int i = 0; i < 4; ++i) {
    monsters.push_back(std::make_shared<game::Monster>());
    records.emplace_back(monsters.back());
  }
  SkillEffect vortex(SkillEffect::kVortex, 0, 1, 200, 300, 1, 0, 4000, &records, 3);
  EXPECT_EQ(vortex.y, 300 - 119);
  // A full turn divided among the four targets: 360 / 4.
  EXPECT_EQ(vortex.angleStep, 90);
  // The ground burst is filed at once, tag and level handed on.
  ASSERT_EQ(SkillEffectList::of(1).effects.size(), 1u);
  EXPECT_EQ(SkillEffectList::of(1).effects[0]->tag, 3);

  for (int t = 1; t <= 14; ++t) vortex.update();
  // Fourteen ticks leave the monsters free; the fifteenth takes hold of them.
  EXPECT_FALSE(monsters[0]->isHeldInEffect);
  EXPECT_EQ(SkillEffectList::of(3).effects.size(), 1u);  // the aura at tick 14
  vortex.update();
  EXPECT_TRUE(monsters[0]->isHeldInEffect);
  EXPECT_EQ(vortex.baseAngle, 22);
  vortex.update();
  // The ring turns back by 5 degrees a tick, from 22 to 17.
  EXPECT_EQ(vortex.baseAngle, 17);
  // Four slots a quarter turn apart at radius 88.
  EXPECT_EQ(vortex.orbitX[0], 200 + 88 * game::Util::cosDeg(17) / 1024);
  // Slot 1 is one step behind slot 0: 17 - 90 = -73, which is 287. sin(287 - 180) equals
  // -sin(287), so the sine is taken away from y, as y grows downwards on the screen. The table
  // values are scaled by 1024, hence the division.
  EXPECT_EQ(vortex.orbitY[1], vortex.y + 88 * game::Util::sinDeg(287 - 180) / 1024);
  EXPECT_EQ(monsters[2]->heldX, vortex.orbitX[2]);

  while (vortex.phase == 0) vortex.update();
  // The first phase ends when the ring has shrunk to its centre; by then the targets are hidden.
  EXPECT_EQ(vortex.radius, 0);
  EXPECT_TRUE(monsters[3]->hidden);
  while (vortex.phase == 1) vortex.update();
  EXPECT_EQ(vortex.speed, 85);
  int guard = 0;
  while (vortex.phase < 4 && guard++ < 500) vortex.update();
  EXPECT_EQ(vortex.phase, 4);
  // Reaching the last phase is not enough: the vortex waits there until its 4000 ms have passed on
  // the view's clock.
  EXPECT_FALSE(vortex.ended);
  passMillis(4000);
  vortex.update();
  EXPECT_TRUE(vortex.ended);
  // Ending must undo both marks. A monster left held or hidden would stay so after the effect is
  // gone.
  EXPECT_FALSE(monsters[0]->isHeldInEffect);
  EXPECT_FALSE(monsters[0]->hidden);
  EXPECT_EQ(SkillEffectList::of(1).effects.size(), 2u);  // the closing burst

  // Without records the show runs on one slot and moves nobody.
  SkillEffect alone(SkillEffect::kVortex, 1, 1, 200, 300, 1, 0, 0, nullptr);
  EXPECT_EQ(alone.targetCount, 1);
  EXPECT_LT(runUntilEnded(alone), 2000);
}

TEST_F(SkillEffectTest, TheListsUpdateInTheirOrderAndEndAllLayersEmptiesThem) {
  for (int n : {17, 18, 19, 20, 16, 25, 24, 28, 23}) addBuiltIn(n);
  const auto c = caster(100, 100, 1);
  // A layer-1 volley's layer-2 flash waits a tick; a layer-1 vortex's layer-3 aura does not.
  SkillEffectList::add(
      std::make_shared<SkillEffect>(SkillEffect::kVolley, 0, 1, c, point(300, 100), 1, 1500, 0, 0));
  SkillEffectList::updateAll();
  ASSERT_EQ(SkillEffectList::of(2).effects.size(), 1u);
  // No tick yet: layer 2 had already had its turn in this round when layer 1 made the flash.
  EXPECT_EQ(SkillEffectList::of(2).effects[0]->ticks, 0);

  SkillEffectList::add(
      std::make_shared<SkillEffect>(SkillEffect::kVortex, 0, 1, 50, 50, 1, 0, 1000, nullptr));
  for (int i = 0; i < 14; ++i) SkillEffectList::updateAll();
  ASSERT_EQ(SkillEffectList::of(3).effects.size(), 1u);
  // The vortex makes the aura on its fourteenth tick. Layer 3 comes after layer 1, so the aura
  // gets its first tick in the same round.
  EXPECT_EQ(SkillEffectList::of(3).effects[0]->ticks, 1);

  // Layer 7 is layer 3; a kind without behaviour stays until the lists are ended.
  auto idle = std::make_shared<SkillEffect>(5, 0, 0, 0, 0, 7, 0, 0, nullptr);
  SkillEffectList::add(idle);
  EXPECT_EQ(SkillEffectList::of(3).effects.back(), idle);
  for (int i = 0; i < 50; ++i) SkillEffectList::updateAll();
  EXPECT_EQ(idle->ticks, 50);
  EXPECT_FALSE(idle->ended);

  // A failure while painting ends the effect; the next walk drops it.
  auto broken =
      std::make_shared<SkillEffect>(SkillEffect::kPicture, 4, 0, 0, 0, 0, 0, 300, nullptr);
  SkillEffectList::add(broken);
  game::DrawContext g(renderer);
  SkillEffectList::of(0).paint(g);
  EXPECT_TRUE(broken->ended);
  // Painting only marks the effect as ended. It stays in the list until the next update walk
  // removes it.
  EXPECT_EQ(SkillEffectList::of(0).effects.size(), 1u);
  SkillEffectList::updateAll();
  EXPECT_TRUE(SkillEffectList::of(0).effects.empty());

  SkillEffectList::endAllLayers();
  for (int k = 0; k < SkillEffectList::kLayerCount; ++k) {
    EXPECT_TRUE(SkillEffectList::of(k).effects.empty());
  }
  EXPECT_TRUE(idle->ended);
  // Ending the layers again while they are empty must work as well.
  SkillEffectList::endAllLayers();
}

TEST_F(SkillEffectTest, ABannerFallsRestsAndStartsItsFollowUpOnce) {
  addBuiltIn(5);
  addBuiltIn(7);
  view->height = 320;
  // The sub-type names the kind of effect that the banner starts once it is done, here the
  // sparkles.
  SkillEffect banner(SkillEffect::kBannerWin, SkillEffect::kSparkles, 0, 0, 0, 0, 0, -1, nullptr);
  std::vector<int> ys;
  int n = 0;
  while (!banner.ended) {
    banner.update();
    ++n;
    if (ys.size() < 11) ys.push_back(banner.y);
  }
  // The steps are 11, 12, 13, 14, then 15 four times: the fall speeds up to a limit. The last step
  // is cut to 6 so that the banner stops at 116 and does not pass it.
  EXPECT_EQ(ys, (std::vector<int>{0, 11, 23, 36, 50, 65, 80, 95, 110, 116, 116}));
  EXPECT_EQ(n, 101);
  // Exactly one follow-up in the 101 updates; starting it on every resting tick would fill the
  // layer.
  ASSERT_EQ(SkillEffectList::of(0).effects.size(), 1u);
  const auto& sparkles = SkillEffectList::of(0).effects[0];
  EXPECT_EQ(sparkles->kind, SkillEffect::kSparkles);
  EXPECT_EQ(sparkles->y, 110);
  EXPECT_EQ(sparkles->x, view->width / 2);
}

TEST_F(SkillEffectTest, ParticleShowsKeepToTheirPalettesAndBounds) {
  addBuiltIn(8);
  game::DrawContext g(renderer);
  SkillEffect bursts(SkillEffect::kSparkBursts, 1, 0, 100, 100, 0, 0, 0, nullptr);
  ASSERT_EQ(bursts.lines.size(), 8u);
  bursts.paint(g);
  // Lines are drawn as textures of their colour; every opaque pixel is a palette colour.
  const auto lines = renderer.callsOf(Kind::Texture);
  ASSERT_GE(lines.size(), 8u);
  for (const Call& c : lines) {
    const engine::Texture& t = *c.texture;
    for (int y = 0; y < t.height(); ++y) {
      for (int x = 0; x < t.width(); ++x) {
        const engine::Rgba p = t.pixel(x, y);
        // Pixels that are partly transparent, as at a line's edge, are not compared with the
        // palette.
        if (p.a < 255) continue;
        bool inPalette = false;
        for (const int32_t colour : SkillEffect::sparkPalettes[1]) {
          inPalette = inPalette || fixtures::near(p, engine::Color::fromRgb24(colour).toRgba(), 2);
        }
        EXPECT_TRUE(inPalette) << int{p.r} << "," << int{p.g} << "," << int{p.b};
      }
    }
  }
  EXPECT_LE(runUntilEnded(bursts), 6);  // one burst: its duration has passed
  // Sub-type 3 has no palette, so the effect ends at creation and does not wait for its first
  // paint.
  SkillEffect noPalette(SkillEffect::kSparkBursts, 3, 0, 100, 100, 0, 0, 0, nullptr);
  EXPECT_TRUE(noPalette.ended);

  // A drop that rises past 40 pixels goes at once; the show lasts its whole life.
  SkillEffect drops(SkillEffect::kDropsHigh, 0, 0, 100, 100, 0, 0, 0, nullptr);
  ASSERT_FALSE(drops.particles.empty());
  const std::size_t count = drops.particles.size();
  // Puts one drop at the top and lets it rise, so that the next update removes it and no other.
  drops.particles[0].y = drops.topY;
  drops.particles[0].stepY = -5;
  drops.update();
  EXPECT_EQ(drops.particles.size(), count - 1);
  const int life = drops.life;
  // One tick was used by the update above, hence the added 1. Losing a drop early does not shorten
  // the show.
  EXPECT_EQ(runUntilEnded(drops) + 1, life);
  for (const auto& p : drops.particles) EXPECT_GE(p.direction, 2);
}

TEST_F(SkillEffectTest, ABeamAVolleyAndAVortexMidFlightLookRight) {
  // The colours lie far enough apart to be told from each other within the tolerance of 8 used
  // below. Pictures that are not counted are plain grey.
  constexpr engine::Rgba kHead{230, 40, 40, 255}, kBody{250, 150, 30, 255},
      kTail{250, 240, 60, 255};
  constexpr engine::Rgba kShot{40, 220, 230, 255}, kBall{245, 245, 255, 255};
  constexpr engine::Rgba kMarker{160, 60, 220, 255};
  addBuiltIn(11, kHead);
  addBuiltIn(12, kBody);
  addBuiltIn(13, kTail);
  for (int n : {17, 18}) addBuiltIn(n, kShot);
  for (int n : {19, 20, 16, 28, 23}) addBuiltIn(n, {90, 90, 90, 255});
  addBuiltIn(25, kMarker);
  addBuiltIn(24, kBall);
  game::Camera::instance().setView(320, 240);
  // No map: the camera stands where a map's first column ends, as on a map the view fits.
  game::Camera::instance().cameraX = 24;
  game::Camera::instance().cameraY = 0;

  // With 5000 ms to fly, the beam is still on its way after the 600 ms that pass below.
  SkillEffect beam(SkillEffect::kBeam, 0, 1, caster(10, 40, 1), point(230, 40), 1, 5000, 0, 0);
  SkillEffect volley(SkillEffect::kVolley, 0, 1, caster(10, 200, 1), point(200, 170), 1, 1500, 30,
                     0);
  SkillEffect vortex(SkillEffect::kVortex, 0, 1, 260, 240, 1, 0, 5000, nullptr);
  // Each round passes 100 ms, one launch interval of the volley, so several projectiles are in the
  // air together.
  for (int t = 0; t < 6; ++t) {
    passMillis(100);
    beam.update();
    volley.update();
  }
  while (vortex.phase == 0) vortex.update();
  // Takes the vortex past the gathering and into the drop, where the ball is visible.
  for (int t = 0; t < 26; ++t) vortex.update();

  fixtures::HeadlessFrame frame(320, 240);
  frame.render(
      [&](engine::Renderer& r) {
        game::DrawContext g(r);
        vortex.paint(g);
        beam.paint(g);
        volley.paint(g);
      },
      engine::Color::fromRgb24(0x101820));
  // Saved before the counts, so the picture is there to look at when one of them fails.
  ASSERT_TRUE(frame.savePng("pictures/skill_effects_mid_flight.png"));
  const engine::RectI all{0, 0, 320, 240};
  for (const engine::Rgba c : {kHead, kBody, kShot, kBall, kMarker}) {
    EXPECT_GT(frame.countColor(all, c, 8), 100);
  }
}

}  // namespace
}  // namespace worldtest
