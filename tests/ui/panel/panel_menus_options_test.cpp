// The settings, account and automation option rows: what each stores, switches and shows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/mod_controller.h"
#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/record_store.h"
#include "core/text_table.h"
#include "protocol/commands.h"
#include "tests/ui/world_screen_fixture.h"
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
using game::ModController;
using game::Panel;
using game::RecordStore;
using game::Request;
using game::World;

class PanelOptionsTest : public worldtest::WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    canvas->viewport().isTouch = false;
    game::DeviceInfo::state().isIPhone = false;
    GameScreen::instance().switchTo();
    sent.take();
  }
  void TearDown() override {
    game::DeviceInfo::state().isIPhone = false;
    game::DrawContext::setZoom(1);
    WorldScreenTest::TearDown();
  }

  static Panel& panel() { return Panel::main(); }

  Panel& open(int type) {
    Panel& p = panel();
    p.showMain();
    p.type = type;
    p.setType(0);
    if (type == Panel::TYPE_SETTINGS) p.openSettingsList();
    if (type == Panel::TYPE_ACCOUNT) p.openAccountList();
    if (type == Panel::TYPE_AUTO_SETTINGS) p.openAutoList();
    p.show();
    p.openGuard = 0;
    return p;
  }
  void pick(Panel& p, int row) {
    p.selectedRow = row;
    (p.*Panel::selectHandlerFor(p.type, false))();
  }
  std::vector<net::Bytes> sentOf(Request r) {
    std::vector<net::Bytes> out;
    for (auto& s : sent.take())
      if (s.command == static_cast<int>(r)) out.push_back(s.payload);
    return out;
  }
  std::string dialogText() {
    const auto* d = dynamic_cast<const game::MessageDialog*>(canvas->currentDialog);
    if (!d) return {};
    std::string text;
    for (const std::string& line : d->lines) text += (text.empty() ? "" : " ") + line;
    return text;
  }
  static const std::string& settingsRow(int row) {
    return Panel::state().settingsEntries.at(static_cast<std::size_t>(row));
  }
  static const std::string& autoRow(int row) {
    return Panel::state().autoOptionEntries.at(static_cast<std::size_t>(row));
  }
};

TEST_F(PanelOptionsTest, EachSettingsRowStoresItsRecordAndItsCaptionFollows) {
  struct Case {
    bool phone;
    int row;
    const char* record;
    const char* caption;
  };
  const Case cases[] = {
      {false, 0, "isPaintAura", "Hào quang đặc biệt"},
      {false, 1, "isPaintAura2", "Hào quang sức mạnh"},
      {false, 2, "isPlaySound", "Âm thanh"},
      {false, 4, "lowGraphic", "Cấu hình thấp"},
      {true, 4, "analog", "Bàn phím ảo"},
  };
  for (const Case& c : cases) {
    game::DeviceInfo::state().isIPhone = c.phone;
    canvas->viewport().isTouch = c.phone;
    Panel& p = open(Panel::TYPE_SETTINGS);
    const bool wasOn = settingsRow(c.row).starts_with(game::SettingsLists::kOn);
    for (bool on : {!wasOn, wasOn}) {
      pick(p, c.row);
      EXPECT_EQ(RecordStore::loadByte(c.record), on ? 1 : 0) << c.record;
      EXPECT_EQ(settingsRow(c.row),
                std::string(on ? game::SettingsLists::kOn : game::SettingsLists::kOff) + c.caption)
          << c.record;
    }
  }
}

TEST_F(PanelOptionsTest, LowGraphicsAsksForARestartEachTime) {
  Panel& p = open(Panel::TYPE_SETTINGS);
  for (int stored : {1, 0}) {
    canvas->closeDialog();
    pick(p, 4);
    EXPECT_EQ(RecordStore::loadByte("lowGraphic"), stored);
    EXPECT_EQ(dialogText(), game::SettingsLists::kRestartText);
  }
}

TEST_F(PanelOptionsTest, StoredSettingsComeBackWhenTheTabsStateIsRebuilt) {
  Panel& p = open(Panel::TYPE_SETTINGS);
  const bool aura = canvas->settings().paintAura;
  pick(p, 0);
  Panel& a = open(Panel::TYPE_AUTO_SETTINGS);
  const bool characters = ModController::state().showZoneCharacters;
  const bool hotkeys = ModController::state().showShortcutButtons;
  pick(a, 2);
  pick(a, 8);

  // As a start would: fresh state read from the records alone.
  game::DisplaySettings display;
  display.load(false);
  EXPECT_EQ(display.paintAura, !aura);
  ModController::state() = ModController::State{};
  ModController::loadSettings();
  EXPECT_EQ(ModController::state().showZoneCharacters, !characters);
  EXPECT_EQ(ModController::state().showShortcutButtons, !hotkeys);
}

TEST_F(PanelOptionsTest, ScreenSizeAsksThenClearsOnlyTheDownloadedRecords) {
  game::DrawContext::setZoom(2);
  RecordStore::saveByte("isPaintAura", 1);
  RecordStore::saveString(game::LoginScreen::kAccountRecord, "hoa.sen");
  RecordStore::saveString(ModController::kSettingsRecord, "1;1;1;1;20;20;1");
  RecordStore::saveData("x2bg_7", {1, 2, 3});
  RecordStore::saveData("QZmap", {4});

  Panel& p = open(Panel::TYPE_SETTINGS);
  pick(p, 3);
  EXPECT_EQ(dialogText(), game::SettingsLists::kScreenSizeQuestion);
  ASSERT_NE(canvas->currentDialog, nullptr);
  const auto yes = canvas->currentDialog->leftCommand;
  ASSERT_TRUE(yes);
  EXPECT_EQ(yes->caption, "Có");
  EXPECT_EQ(canvas->currentDialog->rightCommand->actionId, 4005);
  const int exitsBefore = exits_;
  yes->performAction();

  EXPECT_FALSE(RecordStore::loadData("x2bg_7"));
  EXPECT_FALSE(RecordStore::loadData("QZmap"));
  EXPECT_EQ(RecordStore::loadByte("isPaintAura"), 1);
  EXPECT_EQ(RecordStore::loadString(game::LoginScreen::kAccountRecord), "hoa.sen");
  EXPECT_TRUE(RecordStore::loadString(ModController::kSettingsRecord));
  EXPECT_EQ(RecordStore::loadByte("levelScreenKN"), 1);
  EXPECT_EQ(exits_ - exitsBefore, 1);
}

TEST_F(PanelOptionsTest, RowFiveOfTheSettingsDoesNothingOffPhones) {
  Panel& p = open(Panel::TYPE_SETTINGS);
  const auto rows = Panel::state().settingsEntries;
  pick(p, 5);
  EXPECT_EQ(Panel::state().settingsEntries, rows);
  EXPECT_EQ(canvas->currentDialog, nullptr);
  EXPECT_EQ(RecordStore::loadByte("analog"), -1);
  EXPECT_EQ(RecordStore::loadByte("serverchat"), -1);
}

TEST_F(PanelOptionsTest, AccountRowsAskTheServerOrOpenTheirPages) {
  GameScreen::state().automationAllowed = true;
  Panel& p = open(Panel::TYPE_ACCOUNT);
  ASSERT_EQ(Panel::state().accountEntries.size(), 6u);

  pick(p, 0);
  ASSERT_TRUE(p.inputDialog);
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

  open(Panel::TYPE_ACCOUNT);
  pick(p, 5);
  EXPECT_EQ(p.type, Panel::TYPE_AUTO);
  EXPECT_EQ(p.slideOffset, 0);
  GameScreen::state().automationAllowed = false;
}

TEST_F(PanelOptionsTest, OnAPhoneTheLastAccountRowIsStillTheAutoPage) {
  game::DeviceInfo::state().isIPhone = true;
  GameScreen::state().automationAllowed = true;
  Panel& p = open(Panel::TYPE_ACCOUNT);
  ASSERT_EQ(Panel::state().accountEntries.size(), 5u);
  pick(p, 4);
  EXPECT_EQ(p.type, Panel::TYPE_AUTO);
  GameScreen::state().automationAllowed = false;
}

TEST_F(PanelOptionsTest, TopUpNeedsTheSixStarTask) {
  auto& task = World::instance().playerLists().task;
  struct Case {
    int taskId;
    bool cardScreen;
  };
  for (const Case c : {Case{10, false}, Case{11, true}}) {
    task = std::make_shared<game::TaskRecord>(static_cast<int16_t>(c.taskId), 0, "Tìm ngọc", "",
                                              std::vector<std::optional<std::string>>{},
                                              std::vector<int16_t>{}, 0,
                                              std::vector<std::optional<std::string>>{}, 200);
    GameScreen::instance().switchTo();
    canvas->closeDialog();
    Panel& p = open(Panel::TYPE_ACCOUNT);
    pick(p, 4);
    EXPECT_FALSE(p.isShown) << c.taskId;
    EXPECT_EQ(dialogText().empty(), c.cardScreen) << c.taskId;
    EXPECT_EQ(canvas->currentScreen == &game::TopUpCardScreen::instance(), c.cardScreen)
        << c.taskId;
  }
  task.reset();
}

TEST_F(PanelOptionsTest, EachAutomationRowFlipsItsSwitchAndItsCaption) {
  Char::player().gold = 1000000000;
  ModController::State& s = ModController::state();
  struct Case {
    int row;
    bool* flag;
    bool stored;
  };
  const Case cases[] = {
      {0, &s.highFrameRate, true},       {1, &s.autoZoneUpdate, false},
      {2, &s.showZoneCharacters, true},  {3, &s.showDiscipleInfo, false},
      {4, &s.autoCrystallize, false},    {5, &s.autoWheel, false},
      {6, &s.autoRevive, false},         {7, &s.autoLogin, false},
      {8, &s.showShortcutButtons, true}, {9, &s.showMapTravelButtons, true},
  };
  for (const Case& c : cases) {
    Panel& p = open(Panel::TYPE_AUTO_SETTINGS);
    const bool before = *c.flag;
    RecordStore::deleteRecord(ModController::kSettingsRecord);
    pick(p, c.row);
    EXPECT_EQ(*c.flag, !before) << c.row;
    EXPECT_EQ(autoRow(c.row).starts_with(game::SettingsLists::kOn), !before) << c.row;
    EXPECT_EQ(RecordStore::loadString(ModController::kSettingsRecord).has_value(), c.stored)
        << c.row;
    pick(p, c.row);
    EXPECT_EQ(*c.flag, before) << c.row;
  }
}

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
  open(Panel::TYPE_AUTO_SETTINGS);
  pick(p, 5);
  EXPECT_FALSE(s.autoWheel);
  EXPECT_TRUE(p.isShown);
}

TEST_F(PanelOptionsTest, AutoLoginRemembersTheLoginScreensUserName) {
  auto* login = dynamic_cast<game::LoginScreen*>(canvas->ensureLoginScreen());
  ASSERT_NE(login, nullptr);
  login->accountField.setText("tung.lam");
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
  EXPECT_FALSE(s.autoLoginState);
}

}  // namespace
