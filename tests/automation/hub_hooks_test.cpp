// What the hub does with what the screens hand it through its hooks.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "automation/automation_link_impl.h"
#include "automation/behaviours/auto_buy.h"
#include "automation/behaviours/intrinsic_cycle.h"
#include "automation/behaviours/raise_stat.h"
#include "automation/mod_controller.h"
#include "core/account_list.h"
#include "incoming/automation_link.h"
#include "tab/tab.h"
#include "tests/automation/hub_fixture.h"
#include "tests/fixtures/fake_clock.h"
#include "ui/automation_hooks.h"
#include "world/items/item.h"
#include "world/items/item_template.h"

namespace hubtest {
namespace {

using game::AutomationHooks;
using game::ModController;

// State{} is written in SetUp, after the scope member has been constructed, so the reset falls on
// the hub state of tab one. Behaviours such as auto buy and stat raising keep their own state,
// which this reset does not touch.
class HubHooksTest : public HubTest {
 protected:
  void SetUp() override { ModController::state() = ModController::State{}; }
  static game::Item item(int templateId) {
    game::Item made;
    // The id is narrowed to int16_t, so a test has to pick one that fits.
    made.itemTemplate = std::make_shared<game::ItemTemplate>(static_cast<int16_t>(templateId), 0, 0,
                                                             "Lá Bạc", "", 1, 0, 0, -1, false);
    return made;
  }
  AutomationHooks& hooks() { return AutomationHooks::get(); }
  game::TabScope scope{one};
  fixtures::FakeClock clock;
};

// The hub gets a temporary item and still has to know its template and name afterwards. Both star
// numbers start from real values, 5 and 2, so that the -1 read after forgetting can come from
// nothing but the reset.
TEST_F(HubHooksTest, TheForgingItemIsKeptAsACopyAndForgettingItDropsItsNumbers) {
  ModController::State& mod = ModController::state();
  mod.crystallizeTargetStars = 5;
  mod.crystallizeStars = 2;
  hooks().setCrystallizeItem(item(70));
  ASSERT_TRUE(mod.crystallizeItem.has_value());
  EXPECT_EQ(mod.crystallizeItem->templateId(), 70);
  EXPECT_EQ(hooks().crystallizeItemName(), "Lá Bạc");
  hooks().forgetCrystallizeItem();
  EXPECT_FALSE(mod.crystallizeItem.has_value());
  EXPECT_EQ(mod.crystallizeTargetStars, -1);
  EXPECT_EQ(mod.crystallizeStars, -1);
  EXPECT_EQ(hooks().crystallizeItemName(), "");

  hooks().setCrystallizeTargetStars(7);
  EXPECT_EQ(mod.crystallizeTargetStars, 7);
  hooks().setRepeatPurchase(item(71));
  ASSERT_TRUE(game::autobuy::state().autoBuyItem.has_value());
  EXPECT_EQ(game::autobuy::state().autoBuyItem->templateId(), 71);
  hooks().setIntrinsicTargetName("Sức đánh +15%");
  EXPECT_EQ(game::intrinsic::state().intrinsicTargetName, "Sức đánh +15%");
}

// Taking the request also clears it: false before the ask, true once after it, then false again.
TEST_F(HubHooksTest, TheZoneListOpensOnceForOneAsk) {
  EXPECT_FALSE(hooks().takeZoneListOpening());
  hooks().openZoneListOnArrival();
  EXPECT_TRUE(ModController::state().openZoneListOnArrival);
  EXPECT_TRUE(hooks().takeZoneListOpening());
  EXPECT_FALSE(hooks().takeZoneListOpening());
}

// The name is cut out of the text between "BOSS" and "vừa xuất hiện", the map from what follows
// "tại" up to "khu vực".
TEST_F(HubHooksTest, ABossNoticeIsKeptAndOnlyTheNewestFewStay) {
  auto& notices = ModController::state().bossNoticeList;
  hooks().bossAppeared("BOSS Rồng Lửa vừa xuất hiện tại Đồi Mây khu vực 3");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].bossName, "Rồng Lửa");
  // Without the boss's name and map, a boss notice is only a ticker text.
  hooks().bossAppeared("Boss xuất hiện");
  EXPECT_EQ(notices.size(), 1u);
  // One notice is already held, so this loop makes one more than the limit. The oldest has to go,
  // which leaves "Quạ 0" at the front and the newest at the back.
  for (std::size_t i = 0; i < ModController::kMaxBossNotices; ++i)
    hooks().bossAppeared("BOSS Quạ " + std::to_string(i) + " vừa xuất hiện tại Bãi Đá khu vực 1");
  ASSERT_EQ(notices.size(), ModController::kMaxBossNotices);
  EXPECT_EQ(notices.front().bossName, "Quạ 0");
  EXPECT_EQ(notices.back().bossMapName, "Bãi Đá");
}

// Two lists hold the accounts, the stored account list and the hub's own, and one hook call must
// put the new account at the front of both.
TEST_F(HubHooksTest, ARememberedAccountIsTheListsFirstAndTheHubsToo) {
  hooks().rememberAccount("Player.One", "Secret9Pw");
  const game::Account expected{"Player.One", "Secret9Pw"};
  ASSERT_FALSE(game::AccountList::instance().accounts().empty());
  EXPECT_EQ(game::AccountList::instance().accounts().front(), expected);
  ASSERT_FALSE(ModController::state().accounts.empty());
  EXPECT_EQ(ModController::state().accounts.front(), expected);
}

// The ask goes in through the hooks and comes out through the link, which the fixture does not
// install, hence the install here.
TEST_F(HubHooksTest, TheSecondDisciplesPageIsAskedOnceAndAnsweredOnce) {
  game::installAutomationLink();
  game::AutomationLink& link = game::AutomationLink::get();
  EXPECT_FALSE(link.takeSecondDiscipleRequest());
  hooks().openSecondDiscipleOnLoad();
  EXPECT_TRUE(link.takeSecondDiscipleRequest());
  EXPECT_FALSE(link.takeSecondDiscipleRequest());
}

// An index of -1 means that no stat is being raised. The target goes back to 0 with it, so that no
// old goal is left behind.
TEST_F(HubHooksTest, TheServersMaximumStopsTheStatRaising) {
  game::installAutomationLink();
  game::raisestat::State& raise = game::raisestat::state();
  raise.raiseStatIndex = 3;
  raise.raiseStatTarget = 500;
  game::AutomationLink::get().statsAtMaximum();
  EXPECT_EQ(raise.raiseStatIndex, -1);
  EXPECT_EQ(raise.raiseStatTarget, 0);
}

}  // namespace
}  // namespace hubtest
