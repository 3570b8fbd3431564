// The panel's automation option rows with the real hub: what each switches and stores.
#include <gtest/gtest.h>

#include <string>

#include "automation/behaviours/revive.h"
#include "automation/mod_controller.h"
#include "core/record_store.h"
#include "tests/ui/panel/panel_options_fixture.h"
#include "ui/display_settings.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/screens/login_screen.h"
#include "ui/settings_lists.h"
#include "world/char.h"

namespace {

using game::Char;
using game::GameScreen;
using game::ModController;
using game::Panel;
using game::RecordStore;
using optionstest::PanelOptionsTest;

// The expected values are the opposites of what was read before the picks, so the test does not
// depend on the defaults. The rows go to two different stores: row 0 of the settings tab to the
// display settings, and rows 2 and 8 of the automation tab to the hub's record.
TEST_F(PanelOptionsTest, StoredSettingsComeBackWhenTheTabsStateIsRebuilt) {
  Panel& p = open(Panel::TYPE_SETTINGS);
  const bool aura = game::Char::state().isPaintAura;
  pick(p, 0);
  Panel& a = open(Panel::TYPE_AUTO_SETTINGS);
  const bool characters = ModController::state().showZoneCharacters;
  const bool hotkeys = ModController::state().showShortcutButtons;
  pick(a, 2);
  pick(a, 8);

  // As a start would: fresh state read from the records alone.
  game::Char::state().isPaintAura = aura;
  game::DisplaySettings display;
  display.load(false);
  EXPECT_EQ(game::Char::state().isPaintAura, !aura);
  // A fresh state brings back the defaults, so the flipped values can only come from the record
  // that loadSettings reads.
  ModController::state() = ModController::State{};
  ModController::loadSettings();
  EXPECT_EQ(ModController::state().showZoneCharacters, !characters);
  EXPECT_EQ(ModController::state().showShortcutButtons, !hotkeys);
}

// stored tells whether a pick writes the settings record. Row 2, for example, flips its flag and
// leaves a record, while row 1 flips its flag and leaves none.
TEST_F(PanelOptionsTest, EachAutomationRowFlipsItsSwitchAndItsCaption) {
  // Exactly the sum that row 4 asks for; with less gold its switch would refuse to flip.
  Char::player().gold = 1000000000;
  ModController::State& s = ModController::state();
  struct Case {
    int row;
    bool* flag;
    bool stored;
  };
  const Case cases[] = {
      {0, &s.highFrameRate, true},
      {1, &s.autoZoneUpdate, false},
      {2, &s.showZoneCharacters, true},
      {3, &s.showDiscipleInfo, false},
      {4, &s.autoCrystallize, false},
      {5, &s.autoWheel, false},
      {6, &game::revive::state().autoRevive, false},
      {7, &s.autoLogin, false},
      {8, &s.showShortcutButtons, true},
      {9, &s.showMapTravelButtons, true},
  };
  for (const Case& c : cases) {
    // The tab is opened anew for each row, because switching the wheel on in row 5 closes the
    // panel.
    Panel& p = open(Panel::TYPE_AUTO_SETTINGS);
    const bool before = *c.flag;
    // With the record removed first, finding one afterwards proves that this very pick wrote it.
    RecordStore::deleteRecord(ModController::kSettingsRecord);
    pick(p, c.row);
    EXPECT_EQ(*c.flag, !before) << c.row;
    EXPECT_EQ(autoRow(c.row).starts_with(game::SettingsLists::kOn), !before) << c.row;
    EXPECT_EQ(RecordStore::loadString(ModController::kSettingsRecord).has_value(), c.stored)
        << c.row;
    // The second pick puts the switch back, so one row's setting does not affect the next.
    pick(p, c.row);
    EXPECT_EQ(*c.flag, before) << c.row;
  }
}

// Tests both sides of the limit: 999999999 is refused with a notice and leaves flag and caption as
// they were, while 1000000000 is enough.
TEST_F(PanelOptionsTest, AutoCrystallizeNeedsAThousandMillionGold) {
  ModController::State& s = ModController::state();
  Panel& p = open(Panel::TYPE_AUTO_SETTINGS);
  Char::player().gold = 999999999;
  const std::string row = autoRow(4);
  pick(p, 4);
  EXPECT_FALSE(s.autoCrystallize);
  EXPECT_EQ(autoRow(4), row);
  EXPECT_EQ(GameScreen::state().noticeBubble.bubble.queue.back()->text,
            "Không đủ vàng để tự động pha lê hoá");
  Char::player().gold = 1000000000;
  pick(p, 4);
  EXPECT_TRUE(s.autoCrystallize);
  s.autoCrystallize = false;
}

TEST_F(PanelOptionsTest, TheWheelClosesThePanelOnlyWhenSwitchedOn) {
  ModController::State& s = ModController::state();
  s.autoWheel = false;
  Panel& p = open(Panel::TYPE_AUTO_SETTINGS);
  pick(p, 5);
  EXPECT_TRUE(s.autoWheel);
  EXPECT_FALSE(p.isShown);
  // The first pick closed the panel, so it is opened again to show that switching off leaves it
  // open.
  open(Panel::TYPE_AUTO_SETTINGS);
  pick(p, 5);
  EXPECT_FALSE(s.autoWheel);
  EXPECT_TRUE(p.isShown);
}

TEST_F(PanelOptionsTest, AutoLoginRemembersTheLoginScreensUserName) {
  auto* login = dynamic_cast<game::LoginScreen*>(canvas->ensureLoginScreen());
  ASSERT_NE(login, nullptr);
  login->accountField.setText("tung.lam");
  // The name is taken from the login screen's field even though the game screen is the current one
  // by then.
  GameScreen::instance().switchTo();
  ModController::State& s = ModController::state();
  s.autoLogin = false;
  Panel& p = open(Panel::TYPE_AUTO_SETTINGS);
  pick(p, 7);
  ASSERT_TRUE(s.autoLoginState);
  EXPECT_TRUE(s.autoLogin);
  EXPECT_EQ(s.autoLoginState->userName, "tung.lam");
  EXPECT_EQ(s.autoLoginState->lastAttempt, clock.millis());
  EXPECT_FALSE(s.autoLoginState->done);
  pick(p, 7);
  EXPECT_FALSE(s.autoLogin);
  // Switching off discards the remembered name and attempt time altogether, not just the flag.
  EXPECT_FALSE(s.autoLoginState);
}

}  // namespace
