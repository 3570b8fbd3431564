// The creatures that follow a character: its companion sprite, the captcha creature, and the
// scripted boss character with its attack modes and its catch.
#include "world/companion.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "net/data_reader.h"
#include "net/data_writer.h"
#include "tests/world/monster_fixture.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/monsters/captcha_companion.h"
#include "world/monsters/grumo.h"

namespace worldtest {
namespace {

using game::Companion;

class CompanionTest : public MonsterWorld {};

TEST_F(CompanionTest, ItGlidesAQuarterOfTheWayCarryingSixteenthsAndReachesItsGoal) {
  struct Case {
    int from, to;
    std::vector<int> xs;
    int fractionLeft;
  };
  // Consistent with adding four times the remaining distance to a count of sixteenths, moving by
  // its whole pixels and keeping the rest in xFrac. From 0 to 10 the first update adds 40: 2
  // pixels, 8 kept; the second adds 32 to that 8 and again gives 2. Leftwards, whole pixels round
  // down: -40 gives -3 with 8 kept, so the goal is reached with 12 sixteenths still in xFrac.
  for (const Case& c : {Case{0, 10, {2, 4, 6, 7, 7, 8, 9, 9, 9, 9, 10, 10}, 0},
                        Case{10, 0, {7, 5, 4, 3, 2, 2, 1, 1, 1, 1, 0, 0}, 12}}) {
    Companion pet;
    pet.x = c.from;
    pet.xTo = c.to;
    std::vector<int> xs;
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
      pet.update();
      xs.push_back(pet.x);
    }
    EXPECT_EQ(xs, c.xs) << c.from;
    EXPECT_EQ(pet.xFrac, c.fractionLeft) << c.from;
  }
}

TEST_F(CompanionTest, TheDefaultStripShowsEachFrameForThreeTicks) {
  Companion pet;
  // The strip follows the view's frame counter, so the counter is set to fix the phase. Four
  // entries of three ticks make a round of 12, and the thirteenth update shows frame 0 again.
  view->frame = 0;
  std::vector<int> frames;
  for (int i = 0; i < 13; ++i) {
    pet.update();
    frames.push_back(pet.frame);
    tick();
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 1, 1, 1, 0}));
}

TEST_F(CompanionTest, TheServersSwitchGivesANewCompanionOrMakesItVanish) {
  const auto switchOf = [](const std::function<void(net::DataWriter&)>& write) {
    net::DataWriter w;
    write(w);
    // The reader only views these bytes, so they need a name that outlives it; a span over the
    // temporary would dangle.
    const std::vector<int8_t> bytes = w.toArray();
    net::DataReader r{std::span<const int8_t>(bytes)};
    Companion::applySwitch(player(), r);
  };
  switchOf([](net::DataWriter& w) {
    w.writeByte(1);
    w.writeShort(Companion::kHpPicture);
    w.writeByte(0);
  });
  ASSERT_TRUE(player().companion);
  EXPECT_EQ(player().companion->imageId, Companion::kHpPicture);
  EXPECT_EQ(player().companion->frames, (std::vector<int>{0, 1, 2, 1}));
  EXPECT_EQ(player().companion->frameCount, -1);  // the 32 x 32 bobbing strip

  // The longer form of the message: on, picture, a non-zero kind byte, the number of frames, the
  // frames themselves, then two shorts, the last of them the frame height.
  switchOf([](net::DataWriter& w) {
    w.writeByte(1);
    w.writeShort(700);
    w.writeByte(5);
    w.writeByte(3);
    for (int f : {4, 5, 6}) w.writeByte(f);
    w.writeShort(20);
    w.writeShort(24);
  });
  EXPECT_EQ(player().companion->frames, (std::vector<int>{4, 5, 6}));
  // This is the kind byte, not the length of the strip, which is 3 here.
  EXPECT_EQ(player().companion->frameCount, 5);
  EXPECT_EQ(player().companion->frameH, 24);

  // A frame count the bytes cannot hold ends the message and keeps the companion.
  const auto before = player().companion;
  EXPECT_THROW(switchOf([](net::DataWriter& w) {
                 w.writeByte(1);
                 w.writeShort(700);
                 w.writeByte(2);
                 w.writeByte(100);
               }),
               net::ReadError);
  // The same pointer as before: a new companion may replace the old one only once its whole
  // message has been read.
  EXPECT_EQ(player().companion, before);

  switchOf([](net::DataWriter& w) { w.writeByte(0); });
  EXPECT_FALSE(player().companion);
  switchOf([](net::DataWriter& w) { w.writeByte(0); });  // none to switch off
}

class CaptchaTest : public CompanionTest {
 protected:
  // The player faces right at map x 108: 20 pixels behind it is screen x 64 (camera at 24).
  void SetUp() override {
    CompanionTest::SetUp();
    player().x = 108;
    player().direction = 1;
    auto& s = game::CaptchaCompanion::state();
    // The state is shared by all users of the class, so each test starts from a known height; with
    // the current and target y equal, only x has a way to go.
    s.curY = s.targetY = kGroundY - 40;
  }
  void paint() {
    game::DrawContext g(renderer);
    game::CaptchaCompanion::paint(g, player().x, player().y);
    tick();
  }
};

TEST_F(CaptchaTest, ItEasesWithoutOvershootAndChangesItsPictureEveryFiveFrames) {
  view->frame = 0;
  auto& s = game::CaptchaCompanion::state();
  std::vector<int> steps;
  std::vector<int> rows;
  int last = s.curX;
  for (int i = 0; i < 12; ++i) {
    paint();
    steps.push_back(s.curX - last);
    last = s.curX;
    rows.push_back(s.frameRow);
  }
  // Each step is a quarter of what is left to screen x 64: 64 / 4 = 16, 48 / 4 = 12, 36 / 4 = 9.
  EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 3), (std::vector<int>{16, 12, 9}));
  EXPECT_LE(s.curX, 64);
  // The row changes at view frames 4 and 9, so starting from frame 0 the first picture is seen for
  // four paints only.
  EXPECT_EQ(rows, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2}));
}

TEST_F(CaptchaTest, ComingItHeadsForTheFeetForFiveFramesAndLeavingItClearsTheMarker) {
  auto& s = game::CaptchaCompanion::state();
  view->frame = 1;
  s.coming = true;
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(s.coming) << i;
    paint();
    // The character's own screen x, 108 less the camera's 24, without the 20 pixels kept behind it
    // when following.
    EXPECT_EQ(s.targetX, 108 - 24) << i;
  }
  EXPECT_FALSE(s.coming);
  while (view->frame % 3 != 0) paint();
  // The loop above stops at a view frame divisible by 3, so this paint falls on such a frame and
  // the target is again the place behind the player, 108 - 20 - 24 = 64.
  paint();
  EXPECT_EQ(s.targetX, 64);

  s.letterChallenge = std::make_shared<game::Monster>();
  s.leaving = true;
  paint();
  // One paint with leaving set does it all: it drops the challenge, sends the creature past the
  // left edge and adds a single effect.
  EXPECT_FALSE(s.letterChallenge);
  EXPECT_EQ(s.targetX, -24);
  ASSERT_EQ(game::EffectList::state().effects.size(), 1u);
  EXPECT_EQ(game::EffectList::state().effects[0]->id, 18);
}

class GrumoTest : public CompanionTest {
 protected:
  void SetUp() override {
    CompanionTest::SetUp();
    boss = std::make_shared<game::Grumo>();
    boss->x = 100;
    boss->y = kGroundY;
    boss->direction = -1;
  }
  // One frame as the world screen runs it: the update, then the paint.
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      tick();
      boss->update();
      game::DrawContext g(renderer);
      boss->paint(g);
    }
  }
  std::shared_ptr<game::Grumo> boss;
};

TEST_F(GrumoTest, TheProjectileFliesThirtyPixelsEverySecondFrameAndHitsOnlyWithinReach) {
  for (const auto& [targetX, hits] : {std::pair{300, true}, std::pair{600, false}}) {
    auto c = character(5, targetX);
    // Both counters are reset for each target: the projectile moves on every second frame, and the
    // wind-up is counted from frameIndex on a boss that both rounds share.
    view->frame = 0;
    boss->frameIndex = 0;
    boss->startAttack(0, static_cast<int16_t>(targetX), kGroundY, {c}, {50});
    EXPECT_EQ(boss->direction, 1);
    frame(11);
    EXPECT_FALSE(boss->projectileActive);
    frame();
    EXPECT_TRUE(boss->projectileActive);  // at step 11 of the wind-up
    for (int i = 0; i < 40 && boss->mode == 0; ++i) frame();
    if (hits) {
      EXPECT_EQ(boss->mode, game::Grumo::kOrdinary);
      EXPECT_EQ(c->hp, 950);
      EXPECT_EQ(boss->direction, -1);  // back as it was
      EXPECT_EQ(boss->frameIndex, 0);
    } else {
      EXPECT_EQ(boss->mode, 2);  // the wind-up ran out first
      // Nine moves of 30 pixels fit into the wind-up. The target at 300 is 200 away and is
      // reached; the one at 600 is 500 away and keeps its hp.
      EXPECT_EQ(boss->projectileOffset, 270);
      EXPECT_EQ(c->hp, 1000);
    }
  }
  // A late start sends no projectile; 255 is an ordinary character again.
  boss = std::make_shared<game::Grumo>();
  // Step 12 is already past step 11, where the projectile leaves. startAttack must not restart the
  // count, or the projectile would still fly.
  boss->frameIndex = 12;
  boss->startAttack(0, 600, kGroundY, {}, {});
  frame(20);
  EXPECT_FALSE(boss->projectileActive);
  EXPECT_EQ(boss->mode, 2);
  boss->startAttack(255, 0, 0, {}, {});
  EXPECT_EQ(boss->mode, game::Grumo::kOrdinary);
}

TEST_F(GrumoTest, ModeOneRisesAndDashesThroughItsTargetsSkippingThoseGone) {
  auto near = character(5, 160);
  auto far = character(6, 260);
  std::shared_ptr<game::Char> gone;
  boss->frameIndex = 0;
  // Targets and damages are paired by position, so the null entry keeps its own damage of 20.
  boss->startAttack(1, 160, kGroundY, {near, gone, far}, {10, 20, 30});
  frame(14);
  EXPECT_EQ(boss->mode, 1);
  frame();
  EXPECT_EQ(boss->mode, 3);
  EXPECT_EQ(boss->y, kGroundY - 15);
  // From 100 towards 160: 60 / 3 gives 120, 40 / 3 gives 133, and 27 / 3 would give 142, which is
  // within 20 and becomes 160. The next value, 193, is already a third of the way to 260, so the
  // missing target costs no frame.
  std::vector<int> xs;
  for (int i = 0; i < 40 && boss->mode == 3; ++i) {
    frame();
    xs.push_back(boss->x);
  }
  // A third of the way each frame, put on the target within 20 pixels.
  EXPECT_EQ(xs, (std::vector<int>{120, 133, 160, 193, 215, 230, 260}));
  EXPECT_EQ(boss->mode, game::Grumo::kOrdinary);
  EXPECT_EQ(near->hp, 990);
  // The third damage, 30, and not the 20 of the skipped entry: skipping must not shift the pairs.
  EXPECT_EQ(far->hp, 970);
}

TEST_F(GrumoTest, TheCatchReachesForTheCharacterThenCarriesItBack) {
  auto c = character(5, 190);
  boss->startCatch(c);
  ASSERT_TRUE(boss->catchEffect);
  game::Effect& e = *boss->catchEffect;
  EXPECT_EQ(e.id, 105);
  EXPECT_EQ(e.y, kGroundY + 20);
  boss->update();
  EXPECT_EQ(e.x, 100 + (190 - 100) / 3);
  EXPECT_EQ(e.dir, 0);
  EXPECT_FALSE(c->captured);
  // Jumps ahead in the effect's sequence to the part where it carries the character, instead of
  // playing up to it.
  e.seqIndex = 30;
  const int before = e.x;
  const int bossX = boss->x;
  boss->update();
  // The way back is taken in quarters, with the division cutting towards zero: from 130 to the
  // boss at 100, -30 / 4 is -7, so the effect stands at 123 and the character is put on the same
  // spot.
  EXPECT_EQ(e.x, before + (bossX - before) / 4);
  EXPECT_EQ(c->x, e.x);
  EXPECT_EQ(c->y, e.y);
  EXPECT_TRUE(c->captured);
}

}  // namespace
}  // namespace worldtest
