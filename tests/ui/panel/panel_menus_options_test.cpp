// The settings, account and automation option rows: what each stores, switches and shows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/record_store.h"
#include "core/text_table.h"
#include "protocol/commands.h"
#include "tests/ui/panel/panel_options_fixture.h"
#include "tests/ui/recording_automation_hooks.h"
#include "ui/app_object.h"
#include "ui/display_settings.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/top_up_card_screen.h"
#include "ui/settings_lists.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/message_dialog.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/world.h"

namespace {

using game::Char;
using game::GameScreen;
using game::Panel;
using game::RecordStore;
using game::Request;
using game::World;
using optionstest::PanelOptionsTest;
using Switch = game::AutomationHooks::Switch;

// The hub's settings record, which the screen size change keeps.
constexpr const char* kHubSettingsRecord = "ModSettings";

// Each row is picked twice, and after each pick the stored byte, the painters' switch where there
// is one, and the caption must agree.
TEST_F(PanelOptionsTest, EachSettingsRowStoresItsRecordAndItsCaptionFollows) {
  struct Case {
    bool phone;
    int row;
    const char* record;
    const char* caption;
    bool* painterSwitch;  // what the character painters read, where the row has one
  };
  game::Char::State& chars = game::Char::state();
  // Row 4 depends on the device: off phones it is the low graphics setting, on a phone the virtual
  // keypad. The record name tells which of the two was reached.
  const Case cases[] = {
      {false, 0, "isPaintAura", "Hào quang đặc biệt", &chars.isPaintAura},
      {false, 1, "isPaintAura2", "Hào quang sức mạnh", &chars.isPaintAura2},
      {false, 2, "isPlaySound", "Âm thanh", nullptr},
      {false, 4, "lowGraphic", "Cấu hình thấp", nullptr},
      {true, 4, "analog", "Bàn phím ảo", nullptr},
  };
  for (const Case& c : cases) {
    // The device flags are set before open(), so that the rows are built for the device the case
    // asks for.
    game::DeviceInfo::state().isIPhone = c.phone;
    canvas->viewport().isTouch = c.phone;
    Panel& p = open(Panel::TYPE_SETTINGS);
    // The starting state is read from the caption's prefix and not assumed. A row that begins off
    // is expected to store 1 and then 0, so the second pick also puts the setting back as it was
    // found.
    const bool wasOn = settingsRow(c.row).starts_with(game::SettingsLists::kOn);
    for (bool on : {!wasOn, wasOn}) {
      pick(p, c.row);
      EXPECT_EQ(RecordStore::loadByte(c.record), on ? 1 : 0) << c.record;
      if (c.painterSwitch) {
        EXPECT_EQ(*c.painterSwitch, on) << c.record;
      }
      EXPECT_EQ(settingsRow(c.row),
                std::string(on ? game::SettingsLists::kOn : game::SettingsLists::kOff) + c.caption)
          << c.record;
    }
  }
}

// The two aura switches come back from their records at start, on only when stored as 1.
TEST_F(PanelOptionsTest, TheAuraSwitchesAreReadFromTheirRecordsAtStart) {
  const struct {
    int stored, stored2;
    bool aura, aura2;
  } cases[] = {{1, 0, true, false}, {0, 1, false, true}, {-1, 2, false, false}};
  for (const auto& c : cases) {
    // Both records are removed first, since a case with -1 saves nothing for the first one and
    // would otherwise read the byte of the case before. A stored 2 counts as off, because only 1
    // switches an aura on.
    RecordStore::deleteRecord("isPaintAura");
    RecordStore::deleteRecord("isPaintAura2");
    if (c.stored >= 0) RecordStore::saveByte("isPaintAura", c.stored);
    RecordStore::saveByte("isPaintAura2", c.stored2);
    // A new settings object loads from the records into the shared character state, which is what
    // the checks read.
    game::DisplaySettings().load(false);
    EXPECT_EQ(game::Char::state().isPaintAura, c.aura) << c.stored;
    EXPECT_EQ(game::Char::state().isPaintAura2, c.aura2) << c.stored2;
  }
}

TEST_F(PanelOptionsTest, LowGraphicsAsksForARestartEachTime) {
  Panel& p = open(Panel::TYPE_SETTINGS);
  for (int stored : {1, 0}) {
    // The previous dialog is closed before each pick. Left open, it would show the same text and
    // let the second check pass without a new question.
    canvas->closeDialog();
    pick(p, 4);
    EXPECT_EQ(RecordStore::loadByte("lowGraphic"), stored);
    EXPECT_EQ(dialogText(), game::SettingsLists::kRestartText);
  }
}

TEST_F(PanelOptionsTest, ScreenSizeAsksThenClearsOnlyTheDownloadedRecords) {
  game::DrawContext::setZoom(2);
  // The records fall into two groups: the settings, the account name and the hub's record must
  // outlive the change, while the two data records stand for downloads and must go.
  RecordStore::saveByte("isPaintAura", 1);
  RecordStore::saveString(game::LoginScreen::kAccountRecord, "hoa.sen");
  RecordStore::saveString(kHubSettingsRecord, "1;1;1;1;20;20;1");
  RecordStore::saveData("x2bg_7", {1, 2, 3});
  RecordStore::saveData("QZmap", {4});

  Panel& p = open(Panel::TYPE_SETTINGS);
  pick(p, 3);
  EXPECT_EQ(dialogText(), game::SettingsLists::kScreenSizeQuestion);
  ASSERT_NE(canvas->currentDialog, nullptr);
  // Picking the row only asks. The records are cleared when the left command is performed, so the
  // test runs that command itself.
  const auto yes = canvas->currentDialog->leftCommand;
  ASSERT_TRUE(yes);
  EXPECT_EQ(yes->caption, "Có");
  EXPECT_EQ(canvas->currentDialog->rightCommand->actionId, 4005);
  // The exits are compared as a difference, so any counted earlier do not matter. Confirming must
  // end the program exactly once.
  const int exitsBefore = exits_;
  yes->performAction();

  EXPECT_FALSE(RecordStore::loadData("x2bg_7"));
  EXPECT_FALSE(RecordStore::loadData("QZmap"));
  EXPECT_EQ(RecordStore::loadByte("isPaintAura"), 1);
  EXPECT_EQ(RecordStore::loadString(game::LoginScreen::kAccountRecord), "hoa.sen");
  EXPECT_TRUE(RecordStore::loadString(kHubSettingsRecord));
  EXPECT_EQ(RecordStore::loadByte("levelScreenKN"), 1);
  EXPECT_EQ(exits_ - exitsBefore, 1);
}

TEST_F(PanelOptionsTest, RowFiveOfTheSettingsDoesNothingOffPhones) {
  Panel& p = open(Panel::TYPE_SETTINGS);
  // The rows are copied before the pick, as the shared list itself could change under a reference.
  // A result of -1 from loadByte() below means that no record was written.
  const auto rows = Panel::state().settingsEntries;
  pick(p, 5);
  EXPECT_EQ(Panel::state().settingsEntries, rows);
  EXPECT_EQ(canvas->currentDialog, nullptr);
  EXPECT_EQ(RecordStore::loadByte("analog"), -1);
  EXPECT_EQ(RecordStore::loadByte("serverchat"), -1);
}

TEST_F(PanelOptionsTest, AccountRowsAskTheServerOrOpenTheirPages) {
  // The permission is given before the page opens, because the automation row is added when the
  // list is built. Off phones that makes six rows, with top-up at index 4 and automation at 5.
  World::instance().autoFunctionAllowed = true;
  Panel& p = open(Panel::TYPE_ACCOUNT);
  ASSERT_EQ(Panel::state().accountEntries.size(), 6u);

  pick(p, 0);
  ASSERT_TRUE(p.inputDialog);
  // The panel owns the dialog and the canvas only points to it, so the two are compared by
  // address.
  EXPECT_EQ(canvas->currentDialog, p.inputDialog.get());
  EXPECT_EQ(p.inputDialog->titleLines, std::vector<std::string>{"Nhập mã bảo vệ"});
  EXPECT_EQ(p.inputDialog->textField.inputType(), game::TextField::NUMBER);
  EXPECT_EQ(p.inputDialog->rightCommand->actionId, Panel::kTextEntered);
  canvas->closeDialog();

  pick(p, 1);
  EXPECT_EQ(sentOf(Request::FRIEND), std::vector<net::Bytes>{{0}});
  pick(p, 2);
  EXPECT_EQ(sentOf(Request::ENEMY), std::vector<net::Bytes>{{0}});
  canvas->closeDialog();

  pick(p, 3);
  EXPECT_EQ(p.type, Panel::TYPE_MESSAGE);
  EXPECT_EQ(p.currentTab, 0);

  // The message page replaced the account page, so it is opened again. The test goes on using p,
  // which relies on open() giving back the same panel.
  open(Panel::TYPE_ACCOUNT);
  pick(p, 5);
  EXPECT_EQ(p.type, Panel::TYPE_AUTO);
  EXPECT_EQ(p.slideOffset, 0);
  World::instance().autoFunctionAllowed = false;
}

TEST_F(PanelOptionsTest, OnAPhoneTheLastAccountRowIsStillTheAutoPage) {
  game::DeviceInfo::state().isIPhone = true;
  World::instance().autoFunctionAllowed = true;
  Panel& p = open(Panel::TYPE_ACCOUNT);
  ASSERT_EQ(Panel::state().accountEntries.size(), 5u);
  // Without the top-up row, automation moves from index 5 to 4. Index 4 off phones is top-up, so
  // the pick has to follow the list that is shown and not a fixed number.
  pick(p, 4);
  EXPECT_EQ(p.type, Panel::TYPE_AUTO);
  World::instance().autoFunctionAllowed = false;
}

TEST_F(PanelOptionsTest, TopUpNeedsTheSixStarTask) {
  auto& task = World::instance().playerLists().task;
  struct Case {
    int taskId;
    bool cardScreen;
  };
  // The task ids lie on both sides of the boundary: 10 is refused with a dialog, 11 opens the card
  // screen. The panel closes in both cases.
  for (const Case c : {Case{10, false}, Case{11, true}}) {
    task = std::make_shared<game::TaskRecord>(static_cast<int16_t>(c.taskId), 0, "Tìm ngọc", "",
                                              std::vector<std::optional<std::string>>{},
                                              std::vector<int16_t>{}, 0,
                                              std::vector<std::optional<std::string>>{}, 200);
    // Returning to the game screen and closing the dialog gives each case a clean start, so
    // neither check can pass on what the other case left.
    GameScreen::instance().switchTo();
    canvas->closeDialog();
    Panel& p = open(Panel::TYPE_ACCOUNT);
    pick(p, 4);
    EXPECT_FALSE(p.isShown) << c.taskId;
    EXPECT_EQ(dialogText().empty(), c.cardScreen) << c.taskId;
    EXPECT_EQ(canvas->currentScreen == &game::TopUpCardScreen::instance(), c.cardScreen)
        << c.taskId;
  }
  // task refers to the shared slot in the world's lists, so this takes the test's task away from
  // the player again.
  task.reset();
}

// In the second language the row opens the operator's page for the login name, once a host is
// set; without one it only closes the panel.
TEST_F(PanelOptionsTest, TopUpInTheSecondLanguageOpensTheOperatorsPage) {
  std::vector<std::string> opened;
  game::AppObject& app = game::AppObject::instance();
  // The opener records the link instead of opening it, and returning true reports success. It
  // holds a reference to the local vector, so it must be removed before the test returns.
  app.linkOpener = [&](std::string_view link) {
    opened.emplace_back(link);
    return true;
  };
  auto* login = dynamic_cast<game::LoginScreen*>(canvas->ensureLoginScreen());
  ASSERT_NE(login, nullptr);
  // The name contains the two characters that separate and assign query values. They must arrive
  // as %26 and %3D, or the name would break into a second parameter.
  login->accountField.setText("an&key=1");
  game::TextTable::instance().loadTexts(game::TextTable::kLanguage2);
  for (const std::string host : {"", "pay.example"}) {
    app.topUpWebHost = host;
    GameScreen::instance().switchTo();
    Panel& p = open(Panel::TYPE_ACCOUNT);
    pick(p, 4);
    EXPECT_FALSE(p.isShown) << host;
    EXPECT_NE(canvas->currentScreen, &game::TopUpCardScreen::instance()) << host;
  }
  // The name stays one value of the query, whatever it holds.
  EXPECT_EQ(opened, std::vector<std::string>{"http://pay.example/coda/?username=an%26key%3D1"});
  app.topUpWebHost.clear();
  app.linkOpener = {};
}

TEST_F(PanelOptionsTest, EachAutomationRowAsksTheHubToFlipItsSwitchAndItsCaptionFollows) {
  // This is exactly the amount crystallizing requires, so row 4 passes its gold check. With less,
  // the hub would receive no call.
  Char::player().gold = 1000000000;
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  struct Case {
    int row;
    Switch which;
    const char* call;
  };
  // Row 7 is left out because it starts and stops the automatic login instead of flipping a
  // switch.
  const Case cases[] = {
      {0, Switch::kHighFrameRate, "toggle highFrameRate"},
      {1, Switch::kZoneUpdate, "toggle zoneUpdate"},
      {2, Switch::kZoneCharacters, "toggle zoneCharacters"},
      {3, Switch::kDiscipleInfo, "toggle discipleInfo"},
      {4, Switch::kCrystallize, "toggle crystallize"},
      {5, Switch::kWheel, "toggle wheel"},
      {6, Switch::kRevive, "toggle revive"},
      {8, Switch::kShortcutButtons, "toggle shortcutButtons"},
      {9, Switch::kMapTravelButtons, "toggle mapTravelButtons"},
  };
  for (const Case& c : cases) {
    // The page is opened again for each row, since switching the wheel on closes the panel.
    Panel& p = open(Panel::TYPE_AUTO_SETTINGS);
    const bool before = hub.isOn(c.which);
    hub.calls.clear();
    pick(p, c.row);
    EXPECT_EQ(hub.calls, (std::vector<std::string>{c.call})) << c.row;
    EXPECT_EQ(autoRow(c.row).starts_with(game::SettingsLists::kOn), !before) << c.row;
    // The second pick flips the switch back, so the hub, which the tests share, ends each case in
    // the state it had before.
    pick(p, c.row);
    EXPECT_EQ(hub.isOn(c.which), before) << c.row;
  }
}

TEST_F(PanelOptionsTest, TheHubsRowsCheckTheGoldTheWheelAndTheLoginName) {
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  Panel& p = open(Panel::TYPE_AUTO_SETTINGS);
  hub.calls.clear();
  // Crystallizing needs a thousand million gold: short of it the hub is not asked.
  Char::player().gold = 999999999;
  const std::string row = autoRow(4);
  pick(p, 4);
  EXPECT_TRUE(hub.callsStartingWith("toggle").empty());
  EXPECT_EQ(autoRow(4), row);
  EXPECT_EQ(GameScreen::state().noticeBubble.bubble.queue.back()->text,
            "Không đủ vàng để tự động pha lê hoá");

  // The wheel closes the panel only when it is switched on.
  pick(p, 5);
  EXPECT_FALSE(p.isShown);
  open(Panel::TYPE_AUTO_SETTINGS);
  pick(p, 5);
  EXPECT_TRUE(p.isShown);

  // The automatic login starts with the login screen's user name and stops on the second pick.
  auto* login = dynamic_cast<game::LoginScreen*>(canvas->ensureLoginScreen());
  ASSERT_NE(login, nullptr);
  // The name is read from the login screen's field when the row is picked, so it is filled in
  // first. The game screen is then made current again before the page opens.
  login->accountField.setText("tung.lam");
  GameScreen::instance().switchTo();
  open(Panel::TYPE_AUTO_SETTINGS);
  // The earlier wheel picks also reached the hub, so its calls are cleared to leave only the login
  // pair in the list.
  hub.calls.clear();
  pick(p, 7);
  pick(p, 7);
  EXPECT_EQ(hub.calls, (std::vector<std::string>{"startAutoLogin tung.lam", "stopAutoLogin"}));
}

}  // namespace
