/*
 * Runs the automation's per-frame driver, ModController::update(), on a fake clock and checks
 * which steps run, in what order and after how long a wait. A watch callback notes the steps as
 * update() reaches them and a capturing connection keeps the requests they send, so a test sets up
 * state, plays a frame and reads the results. The waits are tested by moving either the clock or a
 * step's time stamp. State belongs to the tab whose TabScope is current: the fixture holds tab
 * 1's, and the tab 2 test opens another inside it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "automation/behaviours/auto_attack.h"
#include "automation/behaviours/auto_buy.h"
#include "automation/behaviours/beans.h"
#include "automation/behaviours/chat_words.h"
#include "automation/behaviours/focus_boss.h"
#include "automation/behaviours/intrinsic_cycle.h"
#include "automation/behaviours/lucky_wheel.h"
#include "automation/behaviours/raise_stat.h"
#include "automation/behaviours/revive.h"
#include "automation/mod_controller.h"
#include "automation/training_settings.h"
#include "protocol/commands.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "tests/automation/hub_fixture.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/fake_clock.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/map/tile_map.h"

namespace hubtest {
namespace {

using game::ModController;
using Step = ModController::DriverStep;

// Tab 1 bound, on a fake clock, its requests recorded, and every driver step noted with the
// time it ran.
class DriverTest : public HubTest {
 protected:
  void SetUp() override {
    // Both connections are the same recorder, so the requests land in one list in the order they
    // were sent.
    game::Requests::instance().useConnections({&sent, &sent});
    ModController::driverWatch().onStep = [this](Step step) {
      ran.emplace_back(step, clock.millis());
    };
  }
  // Requests is a shared object and would otherwise keep pointers to sent, which dies with the
  // fixture.
  void TearDown() override { game::Requests::instance().useConnections({}); }

  static ModController::State& hub() { return ModController::state(); }
  // The steps of one frame, the three that run every frame left out.
  std::vector<Step> frame() {
    ran.clear();
    ModController::update();
    std::vector<Step> gated;
    for (const auto& [step, at] : ran) {
      if (step != Step::ButtonTouches && step != Step::AutoAttack && step != Step::Ticker)
        gated.push_back(step);
    }
    return gated;
  }
  std::vector<int> commandsSent() {
    std::vector<int> commands;
    for (const auto& m : sent.take()) commands.push_back(m.command);
    return commands;
  }

  // Declared before the clock and the recorder, so tab 1 is current while they are made and until
  // they are gone.
  game::TabScope scope{one};
  fixtures::FakeClock clock;
  fixtures::CapturingConnection sent;
  std::vector<std::pair<Step, int64_t>> ran;
};

TEST_F(DriverTest, EveryStepRunsInItsOrderWhenDue) {
  ModController::State& s = hub();
  game::intrinsic::state().intrinsicTargetPercent = 10;
  game::autobuy::state().autoBuyItem = game::Item{};
  game::raisestat::state().raiseStatIndex = 2;
  game::raisestat::state().raiseStatTarget = 5000;
  game::beans::state().autoBeans = game::beans::state().beanForDisciple = true;
  game::chatwords::state().autoChat = game::chatwords::state().autoWorldChat = true;
  s.autoZoneUpdate = s.autoWheel = game::autoattack::state().autoAttack = true;
  game::revive::state().autoRevive = game::focusboss::state().focusBoss = true;
  game::TrainingSettings::state().returnMap = 5;
  game::TrainingSettings::state().returnZone = 2;
  game::Char::player().hp = 0;

  // Called directly, because frame() would drop the three ungated steps from the order.
  ModController::update();
  std::vector<Step> order;
  for (const auto& [step, at] : ran) order.push_back(step);
  EXPECT_EQ(order, (std::vector<Step>{Step::ButtonTouches, Step::IntrinsicCycle, Step::AutoBuy,
                                      Step::RaiseStat, Step::ReturnToSpot, Step::PlayerBeans,
                                      Step::DiscipleBeans, Step::AutoChat, Step::WorldChat,
                                      Step::AutoItem, Step::ZoneList, Step::Wheel, Step::Revive,
                                      Step::FocusBoss, Step::AutoAttack, Step::Ticker}));
  // The intrinsic reroll's first request, the purchase and the stat raise, the return home,
  // the zone list, then the revival of the dead player.
  EXPECT_EQ(commandsSent(), (std::vector<int>{static_cast<int>(game::Request::INTRINSIC),
                                              static_cast<int>(game::Request::SHOP_BUY),
                                              static_cast<int>(game::Request::PLAYER),
                                              static_cast<int>(game::Request::RETURN_TOWN),
                                              static_cast<int>(game::Request::ZONE_LIST),
                                              static_cast<int>(game::Request::REVIVE)}));
  // The fake clock stands still during update(), so a step that ran has stamped exactly this
  // value.
  const int64_t now = clock.millis();
  for (int64_t stamp :
       {s.lastGobackTime, game::chatwords::state().lastAutoChatTime,
        game::chatwords::state().lastWorldChatTime, s.lastSecondTick,
        game::luckywheel::state().lastWheelTick, game::revive::state().lastReviveTime,
        game::focusboss::state().lastFocusTime})
    EXPECT_EQ(stamp, now);

  // Only the steps whose own features keep their time run again at once: the intrinsic
  // reroll, the purchase and the stat raise have just stamped their own, and the disciple's
  // beans switched themselves off, the player having no disciple.
  EXPECT_FALSE(game::beans::state().beanForDisciple);
  EXPECT_EQ(frame(), (std::vector<Step>{Step::PlayerBeans}));
}

// The comparison is strict: with a gap of 3999 ms the chat holds back at 3999 and goes out at
// 4000, while the wheel's gap of 1000 needs 1001.
TEST_F(DriverTest, EachTimedStepWaitsMoreThanItsGap) {
  struct Case {
    Step step;
    // The step's switch, if it has one.
    bool* on;
    // The step's time stamp, in the hub's State or in its behaviour's own.
    int64_t& (*last)();
    int64_t gap;
  };
  const Case cases[] = {
      {Step::AutoChat, &game::chatwords::state().autoChat,
       []() -> int64_t& { return game::chatwords::state().lastAutoChatTime; }, 3999},
      {Step::WorldChat, &game::chatwords::state().autoWorldChat,
       []() -> int64_t& { return game::chatwords::state().lastWorldChatTime; }, 29999},
      {Step::AutoItem, nullptr, []() -> int64_t& { return hub().lastSecondTick; }, 999},
      {Step::Wheel, &hub().autoWheel,
       []() -> int64_t& { return game::luckywheel::state().lastWheelTick; }, 1000},
      {Step::Revive, &game::revive::state().autoRevive,
       []() -> int64_t& { return game::revive::state().lastReviveTime; }, 999},
      {Step::FocusBoss, &game::focusboss::state().focusBoss,
       []() -> int64_t& { return game::focusboss::state().lastFocusTime; }, 499},
      {Step::PlayerBeans, &game::beans::state().autoBeans,
       []() -> int64_t& { return game::beans::state().lastBeanTime; }, 999},
      {Step::DiscipleBeans, &game::beans::state().beanForDisciple,
       []() -> int64_t& { return game::beans::state().lastBeanTime; }, 2999},
      {Step::RaiseStat, nullptr,
       []() -> int64_t& { return game::raisestat::state().lastRaiseTime; }, 999},
      {Step::AutoBuy, nullptr, []() -> int64_t& { return game::autobuy::state().lastBuyTime; },
       100},
      {Step::IntrinsicCycle, nullptr,
       []() -> int64_t& { return game::intrinsic::state().intrinsicStepTime; }, 500},
  };
  // These three steps have no switch and are armed by their values instead: a stat with its
  // target, an item to buy, a wanted percent. They stay armed for the whole loop.
  game::raisestat::state().raiseStatIndex = 0;
  game::raisestat::state().raiseStatTarget = 1;
  game::autobuy::state().autoBuyItem = game::Item{};
  game::intrinsic::state().intrinsicTargetPercent = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    if (c.on) *c.on = true;
    // Plays one frame and looks for this case's step alone, since other armed steps may run in the
    // same frame.
    const auto runs = [&] {
      for (Step step : frame()) {
        if (step == c.step) return true;
      }
      return false;
    };
    c.last() = clock.millis() - c.gap;
    EXPECT_FALSE(runs());
    c.last() = clock.millis() - c.gap - 1;
    EXPECT_TRUE(runs());
    if (c.on) {
      *c.on = false;
      // A stamp of 0 makes the step long overdue, so only the switch can be holding it back.
      c.last() = 0;
      EXPECT_FALSE(runs());
    }
  }
}

// Frames come every 500 ms. At 3500 the chat has waited too little for its gap of 3999, at 4000
// enough; a gap of 4000 would put each chat off to the next frame, at 4500.
TEST_F(DriverTest, AutomaticChatsGoOutOncePerFourAndThirtySeconds) {
  game::chatwords::state().autoChat = game::chatwords::state().autoWorldChat = true;
  const int64_t start = clock.millis();
  std::vector<int64_t> chats, worldChats;
  for (int64_t t = 0; t <= 60000; t += 500) {
    for (Step step : frame()) {
      if (step == Step::AutoChat) chats.push_back(clock.millis() - start);
      if (step == Step::WorldChat) worldChats.push_back(clock.millis() - start);
    }
    clock.advanceMillis(500);
  }
  std::vector<int64_t> every4s;
  for (int64_t t = 0; t <= 60000; t += 4000) every4s.push_back(t);
  EXPECT_EQ(chats, every4s);
  EXPECT_EQ(worldChats, (std::vector<int64_t>{0, 30000, 60000}));
}

// Maps 21 to 23 and 39 to 41 are skipped. 20, 24, 38 and 42 lie just outside the two ranges and
// catch a bound that is off by one.
TEST_F(DriverTest, TheSecondStepSkipsTheMapsWithoutFights) {
  hub().autoZoneUpdate = true;
  for (int map : {21, 22, 23, 39, 40, 41, 20, 24, 38, 42}) {
    SCOPED_TRACE(map);
    const bool home = (map >= 21 && map <= 23) || (map >= 39 && map <= 41);
    game::TileMap::state().mapId = map;
    // The clock stands still across the loop, so the stamp left by one map would keep the step
    // from being due on the next.
    hub().lastSecondTick = 0;
    const std::vector<Step> steps = frame();
    EXPECT_EQ(steps.empty(), home);
    // A skipped map leaves the stamp alone, so the step does not use up its turn there.
    EXPECT_EQ(hub().lastSecondTick, home ? 0 : clock.millis());
    EXPECT_EQ(commandsSent().size(), home ? 0u : 1u);
  }
}

TEST_F(DriverTest, TheReturnToTheSpotNeedsASpotADeathAndThreeSeconds) {
  // On a home map, so that the once-a-second step stays out of the way.
  game::TileMap::state().mapId = 21;
  game::Char& player = game::Char::player();
  player.hp = 100;
  player.status = game::Char::kStand;
  game::TrainingSettings::State& training = game::TrainingSettings::state();
  training.returnMap = 5;
  EXPECT_TRUE(frame().empty());  // no zone
  training.returnZone = 0;
  EXPECT_TRUE(frame().empty());  // alive
  // Either sign of death is enough: here the status with 100 hp left, further down 0 hp while
  // standing.
  player.status = game::Char::kDead;
  EXPECT_EQ(frame(), std::vector<Step>{Step::ReturnToSpot});
  // Measured from the return just made: 2999 ms is too soon, 3000 is enough.
  clock.advanceMillis(2999);
  player.status = game::Char::kStand;
  player.hp = 0;
  EXPECT_TRUE(frame().empty());
  clock.advanceMillis(1);
  EXPECT_EQ(frame(), std::vector<Step>{Step::ReturnToSpot});
  EXPECT_EQ(hub().lastGobackTime, clock.millis());
}

// Tab 1 buys once more than 100 ms have passed, tab 2 only after more than 200, so exactly 200
// still holds tab 2 back.
TEST_F(DriverTest, TabTwoBuysEvery200Milliseconds) {
  const auto buys = [this](game::Tab& tab, int64_t since) {
    game::TabScope scope(tab);
    // Made inside the tab's scope and set to the fixture's time, so the stamp below is taken from
    // the clock this frame runs on.
    fixtures::FakeClock tabClock(clock.millis());
    game::autobuy::State& s = game::autobuy::state();
    bool bought = false;
    ModController::driverWatch().onStep = [&](Step step) {
      // Stays true once set, since the later steps of the same frame report here too.
      bought = bought || step == Step::AutoBuy;
    };
    s.autoBuyItem = game::Item{};
    s.lastBuyTime = tabClock.millis() - since;
    ModController::update();
    return bought;
  };
  EXPECT_TRUE(buys(one, 101));
  EXPECT_FALSE(buys(two, 200));
  EXPECT_TRUE(buys(two, 201));
}

// One frame with the item absent from the bag replaces the wanted 6 stars with -1. The frame is
// played for that alone, so its list of steps is ignored.
TEST_F(DriverTest, NoCrystallizationStarsWithoutTheItemInTheBag) {
  hub().crystallizeStars = 6;
  hub().autoCrystallize = true;
  hub().crystallizeItem = game::Item{};
  frame();
  EXPECT_EQ(hub().crystallizeStars, -1);
}

}  // namespace
}  // namespace hubtest
