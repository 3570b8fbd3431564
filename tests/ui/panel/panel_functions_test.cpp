// The functions page: what each row opens or asks of the server, by the player's state.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "protocol/commands.h"
#include "tests/ui/panel/panel_probe.h"
#include "tests/ui/recording_automation_hooks.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/pages/functions_page.h"
#include "ui/panel/panel.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/radar_screen.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/message_dialog.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/game_sound.h"
#include "world/world.h"

namespace {

using game::Char;
using game::GameScreen;
using game::Panel;
using game::Request;
using game::World;

// Drives the functions page without key or pointer input: a test names a row through choose(),
// then looks at the panel's type, the requests in `sent`, and the screen or dialog on the canvas.
// Panel, player, hooks and login screen are shared objects, so what SetUp() and reset() do not
// restore, such as guest mode or the delete-account option, has to be put back by the test that
// changes it.
class PanelFunctionsTest : public worldtest::WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    // One test compares the refusal message with its Vietnamese wording, so that language must be
    // loaded.
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    canvas->viewport().isTouch = false;
    Char& p = Char::player();
    p.status = Char::kStand;
    p.gems = 5;
    p.rubies = 0;
    p.hasDisciple = false;
    p.hasSecondDisciple = false;
    // Task 5 lies beyond the point where a guest gets a registration row (task 1 gives none, task
    // 2 does), so in the other tests the guest flag alone decides whether that row exists.
    setTask(5);
    GameScreen::instance().switchTo();
    reset();
  }

  void setTask(int16_t taskId) {
    World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
        taskId, 0, "", "", std::vector<std::optional<std::string>>(5, ""),
        std::vector<int16_t>(5, 0), int16_t{0}, std::vector<std::optional<std::string>>(5, ""),
        200);
  }

  // The main panel on its functions tab, nothing sent, no dialog and the world screen shown.
  void reset() {
    // Run between picks, because a row can change the panel's type, open a dialog or leave the
    // world screen. The player's status, disciple flags, task and guest mode are left alone.
    // Emptying `sent` comes last, so that whatever the earlier steps send is dropped too.
    Panel& p = Panel::main();
    p.type = Panel::TYPE_MAIN;
    p.openGuard = 0;
    p.closing = false;
    canvas->closeDialog();
    canvas->waiting = false;
    if (canvas->currentScreen != &GameScreen::instance()) GameScreen::instance().switchTo();
    uitest::recordingHooks().zoneListAsked = false;
    sent.take();
  }

  // The row goes to the page unchecked, so a test can also pass one outside the list, such as -1.
  Panel& choose(int row) {
    Panel& p = Panel::main();
    p.selectedRow = row;
    game::FunctionsPage::choose(p);
    return p;
  }

  std::vector<std::pair<int, net::Bytes>> allSent() { return paneltest::allSent(sent); }

  std::string messageShown() const { return paneltest::messageShown(*canvas); }

  game::LoginScreen* login() {
    return dynamic_cast<game::LoginScreen*>(canvas->ensureLoginScreen());
  }

  static int cmd(Request r) { return static_cast<int>(r); }
};

// These row numbers hold for a player with no disciple who is not a guest, on a server that offers
// no account deletion. Rows 3, 6 and 9 have tests of their own.
TEST_F(PanelFunctionsTest, EachRowOpensItsPageOrSendsItsRequest) {
  const struct {
    int row;
    int type;  // the panel's type after the row
    std::vector<std::pair<int, net::Bytes>> requests;
  } cases[] = {
      {0, Panel::TYPE_NOTICE, {}},
      {1, Panel::TYPE_AUTO_SETTINGS, {}},
      {2, Panel::TYPE_STATS, {}},
      {4, Panel::TYPE_MAIN, {{cmd(Request::CHAR_FLAG), {0}}}},
      {5, Panel::TYPE_MAIN, {{cmd(Request::ZONE_LIST), {}}}},
      {7, Panel::TYPE_ACCOUNT, {}},
      {8, Panel::TYPE_SETTINGS, {}},
      // Past the list: nothing at all.
      {10, Panel::TYPE_MAIN, {}},
      {-1, Panel::TYPE_MAIN, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row);
    reset();
    Panel& p = Panel::main();
    // Starting from 99 makes the zeros below proof that the row itself put the slide back.
    p.slideTarget = p.slideOffset = 99;
    choose(c.row);
    EXPECT_EQ(p.type, c.type);
    EXPECT_EQ(allSent(), c.requests);
    if (c.type == Panel::TYPE_AUTO_SETTINGS || c.type == Panel::TYPE_ACCOUNT ||
        c.type == Panel::TYPE_SETTINGS) {
      EXPECT_EQ(p.slideTarget, 0);
      EXPECT_EQ(p.slideOffset, 0);
      EXPECT_EQ(p.rowHeight, 24);
    }
  }
  // The list pages hold the rows their builders gave.
  reset();
  // Compared with the size of the built list and not with a fixed number, so adding an option does
  // not break the check.
  EXPECT_EQ(choose(1).rowCount, static_cast<int>(Panel::state().autoOptionEntries.size()));
  reset();
  EXPECT_EQ(choose(7).rowCount, static_cast<int>(Panel::state().accountEntries.size()));
  reset();
  EXPECT_EQ(choose(8).rowCount, static_cast<int>(Panel::state().settingsEntries.size()));
}

TEST_F(PanelFunctionsTest, TheFlagRowWaitsAndTheZoneRowMarksTheListToOpenOnArrival) {
  choose(4);
  EXPECT_TRUE(canvas->waiting);
  reset();
  choose(5);
  EXPECT_TRUE(uitest::recordingHooks().zoneListAsked);
  // An exhausted player is told so, and nothing is asked.
  reset();
  // reset() does not bring the player back to standing; the next test's SetUp() does.
  Char::player().status = Char::kDead;
  choose(5);
  EXPECT_EQ(messageShown(), "Không thể thực hiện khi đang kiệt sức");
  EXPECT_TRUE(allSent().empty());
  EXPECT_FALSE(uitest::recordingHooks().zoneListAsked);
}

TEST_F(PanelFunctionsTest, TheCollectionAsksForItsCardsOnlyWhileItHasNone) {
  game::RadarScreen::state().allCards.clear();
  choose(3);
  EXPECT_EQ(canvas->currentScreen, &game::RadarScreen::instance());
  EXPECT_EQ(allSent(),
            (std::vector<std::pair<int, net::Bytes>>{{cmd(Request::CARD_COLLECTION), {0}}}));
  EXPECT_TRUE(Panel::main().closing);
  reset();
  // A null card is enough to make the collection non-empty. It must be gone before the test ends,
  // since the list is shared with other tests.
  game::RadarScreen::state().allCards.push_back(nullptr);
  choose(3);
  EXPECT_EQ(canvas->currentScreen, &game::RadarScreen::instance());
  EXPECT_TRUE(allSent().empty());
  game::RadarScreen::state().allCards.clear();
}

TEST_F(PanelFunctionsTest, TheWorldChatRowAsksTheAutomationForItsInput) {
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  hub.calls.clear();
  choose(6);
  EXPECT_EQ(hub.calls, (std::vector<std::string>{"openWorldChatInput"}));
  EXPECT_TRUE(allSent().empty());
}

TEST_F(PanelFunctionsTest, TheDiscipleRowsMoveTheRowsAfterThem) {
  const auto disciple = std::pair<int, net::Bytes>{cmd(Request::DISCIPLE_INFO), {}};
  const auto companion = std::pair<int, net::Bytes>{cmd(Request::SECOND_PET), {0}};
  const auto flag = std::pair<int, net::Bytes>{cmd(Request::CHAR_FLAG), {0}};
  // The optional rows go in at row 4, disciple before companion, and push the flag row down. With
  // both, rows 4, 5 and 6 send DISCIPLE_INFO, SECOND_PET and CHAR_FLAG; with just one of them the
  // flag is row 5.
  const struct {
    bool hasDisciple, hasCompanion;
    std::vector<std::pair<int, net::Bytes>> rowsFromFour;
  } cases[] = {
      {true, true, {disciple, companion, flag}},
      {true, false, {disciple, flag}},
      {false, true, {companion, flag}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hasDisciple << c.hasCompanion);
    Char::player().hasDisciple = c.hasDisciple;
    Char::player().hasSecondDisciple = c.hasCompanion;
    for (std::size_t k = 0; k < c.rowsFromFour.size(); ++k) {
      reset();
      Panel& p = choose(4 + static_cast<int>(k));
      const std::vector<std::pair<int, net::Bytes>> expected{c.rowsFromFour[k]};
      EXPECT_EQ(allSent(), expected);
      EXPECT_TRUE(canvas->waiting);
      // The information page is awaited: the panel does not close meanwhile.
      if (k + 1 < c.rowsFromFour.size()) {
        // The last entry of a case is the flag row, which is left out here: with three rows the
        // guard is checked for k = 0 and 1.
        EXPECT_EQ(p.openGuard, 20);
      }
    }
  }
}

TEST_F(PanelFunctionsTest, TheLastRowDeletesTheAccountWhenTheServerOffersIt) {
  game::GameSound::instance().deleteAccountOption = true;
  const auto deletion = std::vector<std::pair<int, net::Bytes>>{{cmd(Request::DELETE_ACCOUNT), {}}};
  for (const bool disciple : {false, true}) {
    SCOPED_TRACE(disciple);
    Char::player().hasDisciple = disciple;
    reset();
    // The plain list ends at row 9, so deletion is row 10, and a disciple's row moves it to 11.
    choose(disciple ? 11 : 10);
    EXPECT_EQ(allSent(), deletion);
  }
  // The guest's registration row comes before it.
  Char::player().hasDisciple = false;
  // With task 5 already set, the flag alone adds the registration row at 10 and deletion moves to
  // 11.
  login()->guestMode = true;
  reset();
  choose(11);
  EXPECT_EQ(allSent(), deletion);
  game::GameSound::instance().deleteAccountOption = false;
  login()->guestMode = false;
}

TEST_F(PanelFunctionsTest, AGuestPastTheFirstTasksRegistersFromItsOwnRow) {
  login()->guestMode = true;
  setTask(1);
  reset();
  // At task 1 there is no row 10 yet, so the pick changes neither the screen nor the connection.
  choose(10);
  EXPECT_EQ(canvas->currentScreen, &GameScreen::instance());
  EXPECT_TRUE(sent.connected.load());

  setTask(2);
  reset();
  choose(10);
  ASSERT_EQ(canvas->currentScreen, login());
  EXPECT_TRUE(login()->registerMode);
  // Registering keeps the guest mark and drops the connection, whereas changing account, tested
  // below, clears the mark.
  EXPECT_TRUE(login()->guestMode);
  EXPECT_FALSE(sent.connected.load());
  login()->guestMode = false;
  login()->registerMode = false;
}

TEST_F(PanelFunctionsTest, ChangingAccountAsksAGuestFirstAndThenForgetsItIsOne) {
  login()->remember = true;
  choose(9);
  // Not a guest: straight back to the login.
  EXPECT_EQ(canvas->currentScreen, login());

  reset();
  login()->guestMode = true;
  choose(9);
  EXPECT_EQ(canvas->currentScreen, &GameScreen::instance());
  ASSERT_EQ(canvas->currentDialog, canvas->messageDialog.get());
  const auto& yes = canvas->messageDialog->leftCommand;
  ASSERT_TRUE(yes);
  ASSERT_TRUE(yes->listener);
  // Runs the dialog's left command directly, as a confirmed answer would. Until then the world
  // screen stays and the player is still a guest.
  yes->listener->perform(yes->actionId, yes->param);
  EXPECT_EQ(canvas->currentScreen, login());
  EXPECT_FALSE(login()->guestMode);
}

}  // namespace
