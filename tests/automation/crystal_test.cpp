/*
 * Checks three timed chores: crystallizing an item, buying in bulk and raising a stat. The
 * crystallization is a loop called once per frame that moves through phases: a pass checks map,
 * stars and gold, then either sends combine requests until a menu arrives or uses gold bars until
 * there is enough gold. The tests play the server by raising menus or adding gold between frames,
 * and by staying silent to reach the time-out. Buying and stat raising are simpler steps that
 * clear their own settings when finished.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "automation/behaviours/auto_buy.h"
#include "automation/behaviours/crystallization.h"
#include "automation/behaviours/raise_stat.h"
#include "automation/mod_controller.h"
#include "protocol/commands.h"
#include "tests/automation/timed_fixture.h"
#include "ui/panel/panel.h"

namespace timedtest {
namespace {

using game::ModController;
using game::Request;
using Phase = game::crystallize::Phase;

// The crystallization stepped frame by frame, 10 ms a frame.
class CrystalTest : public TimedTest {
 protected:
  void SetUp() override {
    TimedTest::SetUp();
    onMap(5);
    // Enough gold to go straight to combining; the gold bar tests lower it to 500 million.
    player().gold = 2'000'000'000;
    hub().autoCrystallize = true;
    auto forged = bagItem(3, 1, "Áo vải thô");
    game::World::instance().playerLists().bag = {forged};
    // The hub holds a copy of the item, while the bag and the combine list share the object
    // itself.
    hub().crystallizeItem = *forged;
    hub().crystallizeTargetStars = 8;
    hub().crystallizeStars = 3;
    game::Panel::main().combineList.add(forged);
  }
  // Frames for the given time; the requests they sent.
  std::vector<int> run(int64_t millis) {
    // The loop runs before the clock moves, so run(305) makes 31 frames, at 0, 10 and so on up to
    // 300 ms. Reading the requests at the end empties them, so each run reports only its own.
    for (int64_t t = 0; t < millis; t += 10) {
      game::crystallize::loop();
      clock.advanceMillis(10);
    }
    return commandsSent();
  }
  static std::size_t count(const std::vector<int>& commands, Request r) {
    return static_cast<std::size_t>(std::count(commands.begin(), commands.end(), code(r)));
  }
};

TEST_F(CrystalTest, ThePassSetsTheStatusByMapAndTarget) {
  // On this map the pass sends nothing and leaves the status at 0, even though the item, the gold
  // and the target are all in order.
  onMap(7);
  EXPECT_TRUE(run(50).empty());
  EXPECT_EQ(hub().crystallizeStatus, 0);

  onMap(5);
  // The stars already equal the target, so the pass finishes the job: it drops the item, sets the
  // target to -1 and reports status 2 without sending a combine.
  hub().crystallizeStars = 7;
  hub().crystallizeTargetStars = 7;
  clock.advanceMillis(400);
  EXPECT_EQ(count(run(50), Request::COMBINE), 0u);
  EXPECT_FALSE(hub().crystallizeItem);
  EXPECT_EQ(hub().crystallizeStatus, 2);
  EXPECT_EQ(hub().crystallizeTargetStars, -1);
}

TEST_F(CrystalTest, TheCombineGoesOutEveryTenthOfASecondUntilTheMenuComesThenEntryZero) {
  const auto sent = run(305);
  EXPECT_EQ(hub().crystallizeStatus, 1);
  EXPECT_EQ(count(sent, Request::COMBINE), 4u);  // at 0 (next frame), 100, 200, 300 ms

  serverMenu({"Nâng cấp\n10 ngọc", "Từ chối"});
  run(110);
  // The first entry is taken and the menu closed without the player doing anything.
  EXPECT_EQ(chosenEntries(), (std::vector<int>{0}));
  EXPECT_FALSE(menu().showing);
  // The pass ends with its pause; the next one asks again.
  EXPECT_TRUE(run(350).empty());
  EXPECT_EQ(count(run(100), Request::COMBINE), 1u);
}

TEST_F(CrystalTest, ASilentServerSwitchesTheFeatureOffAfterTheTimeOut) {
  const auto sent = run(game::crystallize::kCrystallizeReplyTimeoutMillis + 200);
  EXPECT_FALSE(hub().autoCrystallize);
  EXPECT_EQ(lastMessage(), game::crystallize::kCrystallizeSilentText);
  // One combine every 100 ms makes about 100 before the time-out; one more or less is allowed for
  // the frames at either end.
  EXPECT_GE(count(sent, Request::COMBINE), 99u);
  EXPECT_LE(count(sent, Request::COMBINE), 101u);
  EXPECT_TRUE(run(1000).empty());
}

TEST_F(CrystalTest, SwitchedOffTheWaitEndsAtOnce) {
  // Long enough for the loop to be waiting for the menu when it is switched off.
  run(150);
  hub().autoCrystallize = false;
  EXPECT_TRUE(run(500).empty());
  // Back in the first phase, so switching on again starts with a fresh pass and not in the middle
  // of an old wait.
  EXPECT_EQ(game::crystallize::state().crystallizePhase, Phase::Pass);
}

TEST_F(CrystalTest, WithoutEnoughGoldGoldBarsAreUsedUntilRichOrNoneLeft) {
  player().gold = 500'000'000;
  game::World::instance().playerLists().bag.push_back(
      bagItem(9, game::crystallize::kGoldBarTemplate, "Thỏi vàng"));
  // Each bar the server takes makes the player richer.
  int uses = 0;
  // The frame limit ends the test if the gold never reaches its goal; the count of uses below
  // would then show it.
  for (int frame = 0; frame < 300 && player().gold < game::crystallize::kSellGoldUntil; ++frame) {
    game::crystallize::loop();
    for (const auto& m : sent.take()) {
      if (m.command != code(Request::USE_ITEM)) continue;
      ++uses;
      EXPECT_EQ(m.payload, (net::Bytes{0, 1, 9}));
      // Stands in for the server cashing the bar. Without this rise in gold the loop would go on
      // using bars until the time-out.
      player().gold += 20'000'000'000;
    }
    clock.advanceMillis(10);
  }
  EXPECT_EQ(hub().crystallizeStatus, 3);
  EXPECT_EQ(uses, 3);  // 0.5, 20.5, 40.5, then 60.5 thousand million
  EXPECT_EQ(count(run(200), Request::USE_ITEM), 0u);
  EXPECT_TRUE(hub().autoCrystallize);

  // Poor again and no bar left: the feature ends.
  player().gold = 500'000'000;
  // The bar was pushed last, so this removes it and leaves the item being crystallized in the bag.
  game::World::instance().playerLists().bag.pop_back();
  run(1000);
  EXPECT_FALSE(hub().autoCrystallize);
}

TEST_F(CrystalTest, GoldBarsTheServerNeverCashesTimeOut) {
  // Nothing adds gold in this test, so the bar is used again and again until the wait for an
  // answer runs out.
  player().gold = 500'000'000;
  game::World::instance().playerLists().bag.push_back(
      bagItem(9, game::crystallize::kGoldBarTemplate, "Thỏi vàng"));
  const auto sent = run(game::crystallize::kCrystallizeReplyTimeoutMillis + 500);
  EXPECT_FALSE(hub().autoCrystallize);
  EXPECT_EQ(lastMessage(), game::crystallize::kCrystallizeSilentText);
  EXPECT_LE(count(sent, Request::USE_ITEM), 51u);  // one every 200 ms
}

class ChoresTest : public TimedTest {};

TEST_F(ChoresTest, APurchaseRunBuysTwentyTimesThenSaysSo) {
  game::autobuy::state().autoBuyItem = *bagItem(0, 212, "Đậu xanh");
  int buys = 0;
  // Allows more rounds than the 20 purchases, so a run that went on too long would show in the
  // count. The clock stands still here, so the step keeps no pace of its own.
  for (int i = 0; i < 25 && game::autobuy::state().autoBuyItem; ++i) {
    game::autobuy::step();
    for (const auto& m : sent.take()) {
      EXPECT_EQ(m.command, code(Request::SHOP_BUY));
      EXPECT_EQ(m.payload, (net::Bytes{3, 0, static_cast<int8_t>(212)}));
      ++buys;
    }
  }
  EXPECT_EQ(buys, 20);
  EXPECT_FALSE(game::autobuy::state().autoBuyItem);
  // The counter is full again, ready for the next item.
  EXPECT_EQ(game::autobuy::state().buysLeft, 20);
  EXPECT_EQ(lastMessage(), "Đã tự động mua xong 20 Đậu xanh");
}

TEST_F(ChoresTest, StatRaisingAsksForTheOwnersStatUntilItReachesTheTarget) {
  struct Case {
    int owner;
    int stat;
    game::Char* who;
  } cases[] = {
      {16, 2, &game::Char::player()},
      {18, 0, &game::Char::disciple()},
      {19, 4, &game::Char::secondDisciple()},
  };
  for (const Case& c : cases) {
    game::raisestat::state().raiseStatOwner = c.owner;
    game::raisestat::state().raiseStatIndex = c.stat;
    game::raisestat::state().raiseStatTarget = 5000;
    // All three base values are set one short of the target, so the same lines serve each case
    // whichever stat its index picks.
    c.who->baseDamage = c.who->baseHp = 4999;
    c.who->baseCritical = 4999;
    game::raisestat::step();
    const auto out = sent.take();
    ASSERT_EQ(out.size(), 1u) << c.owner;
    EXPECT_EQ(out[0].command, code(Request::PLAYER));
    EXPECT_EQ(out[0].payload,
              (net::Bytes{static_cast<int8_t>(c.owner), static_cast<int8_t>(c.stat), 0, 100}));
    EXPECT_EQ(game::raisestat::state().lastRaiseTime, clock.millis());

    // Reached: no request, the raising stops with its message.
    c.who->baseDamage = c.who->baseHp = 5000;
    c.who->baseCritical = 5000;
    game::raisestat::step();
    EXPECT_TRUE(sent.take().empty());
    // Reaching the target clears both settings, which is why each case fills them in again at its
    // start.
    EXPECT_EQ(game::raisestat::state().raiseStatIndex, -1);
    EXPECT_EQ(game::raisestat::state().raiseStatTarget, 0);
    EXPECT_EQ(lastMessage(), "Đã đạt chỉ số yêu cầu");
  }
}

}  // namespace
}  // namespace timedtest
