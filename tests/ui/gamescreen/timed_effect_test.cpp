/*
 * Moves the test clock forward, calls updateAll, and reads what that did to the shared lists of
 * buffs and effect texts. A test puts an entry in one of these lists to have it stepped, and keeps
 * its own pointer to read the fields afterwards. The clock must move before the update, because
 * the elapsed time decides whether a second is taken.
 */
#include "world/timed_effect.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"

namespace worldtest {
namespace {

using game::TimedEffect;

class TimedEffectTest : public WorldScreenTest {
 protected:
  // One frame a second later.
  void secondPasses() {
    clock.advanceMillis(1000);
    TimedEffect::updateAll();
  }
};

TEST_F(TimedEffectTest, NinetySecondsShowOneMinuteThenCountSecondsAndTheEntryGoesAtTheNinetieth) {
  auto buff = std::make_shared<TimedEffect>(int16_t{7}, 90);
  TimedEffect::buffs().push_back(buff);
  // Above 60 seconds the text gives whole minutes, so 90 and the 61 left after 29 steps both read
  // 1'.
  EXPECT_EQ(buff->timeText(), "1'");
  for (int step = 1; step <= 29; ++step) secondPasses();
  EXPECT_EQ(buff->timeText(), "1'");
  secondPasses();  // the 30th step
  EXPECT_EQ(buff->timeText(), "60s");
  for (int step = 31; step <= 89; ++step) secondPasses();
  EXPECT_EQ(buff->timeText(), "1s");
  EXPECT_TRUE(TimedEffect::hasTimedEffect(7));
  secondPasses();
  EXPECT_FALSE(TimedEffect::hasTimedEffect(7));
}

TEST_F(TimedEffectTest, FramesWithinASecondOnlyRenewTheLastSeenTime) {
  auto buff = std::make_shared<TimedEffect>(int16_t{7}, 5);
  TimedEffect::buffs().push_back(buff);
  clock.advanceMillis(999);
  TimedEffect::updateAll();
  EXPECT_EQ(buff->seconds, 5);
  EXPECT_EQ(buff->lastSeen, clock.millis());
}

TEST_F(TimedEffectTest, EntriesThatRunOutLeaveDuringTheWalkWithoutAnotherMissingItsStep) {
  auto& buffs = TimedEffect::buffs();
  auto first = std::make_shared<TimedEffect>(int16_t{1}, 0);
  auto kept = std::make_shared<TimedEffect>(int16_t{2}, 10);
  auto last = std::make_shared<TimedEffect>(int16_t{3}, 0);
  // The entries at 0 stand on both sides of the kept one: a walk that skipped a neighbour after an
  // erase would leave it at 10, a second visit would take it to 8.
  buffs = {first, kept, last};
  auto& texts = TimedEffect::effectTexts();
  auto ending = std::make_shared<TimedEffect>(int8_t{4}, "Bão cát", 0);
  auto untimed = std::make_shared<TimedEffect>(int8_t{5}, "Lễ hội", -1);
  texts = {ending, untimed};

  secondPasses();
  ASSERT_EQ(buffs.size(), 1u);
  EXPECT_EQ(buffs[0], kept);
  EXPECT_EQ(kept->seconds, 9);  // stepped once
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], untimed);
  // An untimed text shows no time and stays.
  for (int i = 0; i < 5; ++i) secondPasses();
  EXPECT_EQ(untimed->timeText(), "");
  EXPECT_TRUE(TimedEffect::hasEffectText(5));
}

TEST_F(TimedEffectTest, TheBarKeepsItsTotalWhenTheRemainingTimeIsRenewed) {
  auto bar = std::make_shared<TimedEffect>(TimedEffect::kBarEffect, 100);
  EXPECT_TRUE(bar->isBar);
  TimedEffect::buffs().push_back(bar);
  for (int i = 0; i < 25; ++i) secondPasses();
  EXPECT_EQ(bar->percentLeft, 75);
  bar->setRemaining(50);
  EXPECT_EQ(bar->totalSeconds, 100);
  // 49 left of the kept total of 100 is 49 percent; a total reset to 50 would give 98.
  secondPasses();
  EXPECT_EQ(bar->percentLeft, 49);
}

}  // namespace
}  // namespace worldtest
