#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "automation/behaviours/auto_item.h"
#include "automation/behaviours/chat_words.h"
#include "automation/behaviours/music.h"
#include "automation/mod_controller.h"
#include "automation/training_settings.h"
#include "core/automation_log.h"
#include "core/download_transform.h"
#include "core/record_store.h"
#include "core/util.h"
#include "engine/files.h"
#include "net/message.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "tests/automation/hub_fixture.h"

namespace hubtest {
namespace {

using game::ModController;
using game::RecordStore;

// What the stored fields set, as one line: flags 1-4, the two numbers, flag 7.
std::string shown(const ModController::State& s) {
  std::string text;
  for (bool f :
       {s.highFrameRate, s.showZoneCharacters, s.showShortcutButtons, s.showMapTravelButtons})
    text += f ? '1' : '0';
  text += " " + std::to_string(s.beanHpPercent) + " " + std::to_string(s.beanMpPercent) + " ";
  text += s.bossNotices ? '1' : '0';
  return text;
}

std::string processWide() {
  std::string text;
  for (bool f : {net::Message::longAsInt(), game::DownloadTransform::enabled(),
                 game::AutomationLog::debugMode()})
    text += f ? '1' : '0';
  return text;
}

using SettingsTest = HubTest;

TEST_F(SettingsTest, TabOneStoresTenFieldsAndReadsThemBack) {
  game::TabScope scope(one);
  net::Message::setLongAsInt(true);
  game::DownloadTransform::setEnabled(false);
  game::AutomationLog::setDebugMode(false);
  EXPECT_EQ(ModController::settingsText(), "1;1;1;1;20;20;1;1;0;0");

  ModController::State& s = ModController::state();
  s.highFrameRate = false;
  s.showShortcutButtons = false;
  s.beanHpPercent = 35;
  s.beanMpPercent = -4;
  s.bossNotices = false;
  net::Message::setLongAsInt(false);
  game::DownloadTransform::setEnabled(true);
  game::AutomationLog::setDebugMode(false);
  ModController::saveSettings();
  EXPECT_EQ(stored(one), "0;1;0;1;35;-4;0;0;1;0");

  one.reset<ModController::State>();
  net::Message::setLongAsInt(true);
  game::DownloadTransform::setEnabled(false);
  ModController::loadSettings();
  EXPECT_EQ(shown(ModController::state()), "0101 35 -4 0");
  EXPECT_EQ(processWide(), "010");
}

TEST_F(SettingsTest, AStoredTextIsAppliedOnlyWithTenFields) {
  struct Case {
    const char* text;
    const char* fields;  // as shown(), from a state of 0000 7 8 0 before the read
    const char* wide;    // the process-wide switches after the read, from 101
  };
  const Case cases[] = {
      {"1;0;1;0;35;x;1;0;0;1", "1010 35 20 1", "001"},
      {"1;1;1;1;+5;2147483648;yes;1;1;1", "1111 5 20 0", "111"},
      {"1;1;1;1; 9;;1;1;1;1", "1111 20 20 1", "111"},
      // Nine, eleven and no fields change nothing.
      {"1;1;1;1;20;20;1;1;1", "0000 7 8 0", "101"},
      {"1;1;1;1;20;20;1;1;1;1;1", "0000 7 8 0", "101"},
      // An empty last field is still a field.
      {"1;1;1;1;20;20;1;1;1;", "1111 20 20 1", "110"},
      {"", "0000 7 8 0", "101"},
  };
  game::TabScope scope(one);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ModController::State& s = ModController::state();
    s.highFrameRate = s.showZoneCharacters = s.showShortcutButtons = s.showMapTravelButtons = false;
    s.beanHpPercent = 7;
    s.beanMpPercent = 8;
    s.bossNotices = false;
    net::Message::setLongAsInt(true);
    game::DownloadTransform::setEnabled(false);
    game::AutomationLog::setDebugMode(true);
    store(one, c.text);
    ModController::loadSettings();
    EXPECT_EQ(shown(s), c.fields);
    EXPECT_EQ(processWide(), c.wide);
  }
}

TEST_F(SettingsTest, TabTwoKeepsSevenFieldsInItsOwnFolderAndNeverTouchesTabOnesSwitches) {
  {
    game::TabScope scope(two);
    ModController::state().beanMpPercent = 44;
    ModController::saveSettings();
  }
  EXPECT_EQ(stored(two), "1;1;1;1;20;44;1");
  EXPECT_EQ(stored(one), "<none>");
  EXPECT_TRUE(
      std::filesystem::exists(RecordStore::folderOfTab(2) / ModController::kSettingsRecord));
  EXPECT_EQ(RecordStore::folderOfTab(2).parent_path(), RecordStore::folderOfTab(1));

  net::Message::setLongAsInt(true);
  game::DownloadTransform::setEnabled(false);
  game::AutomationLog::setDebugMode(false);
  game::TabScope scope(two);
  ModController::State& s = ModController::state();
  // Tab 1's ten fields are the wrong count here.
  store(two, "0;0;0;0;1;2;0;0;1;1");
  ModController::loadSettings();
  EXPECT_EQ(shown(s), "1111 20 44 1");
  store(two, "0;0;1;0;1;2;0");
  ModController::loadSettings();
  EXPECT_EQ(shown(s), "0010 1 2 0");
  EXPECT_EQ(processWide(), "100");
}

TEST_F(SettingsTest, MakingTheHubReadsTheSettingsAndTheChatTexts) {
  game::TabScope scope(one);
  store(one, "1;0;1;1;30;31;1;1;0;0");
  RecordStore::saveString(ModController::kAutoChatRecord, "bán ngọc rồng 4 sao");
  ModController::instance();
  const ModController::State& s = ModController::state();
  EXPECT_EQ(shown(s), "1011 30 31 1");
  EXPECT_EQ(game::chatwords::state().autoChatText, "bán ngọc rồng 4 sao");
  // A missing record leaves the text absent, not empty.
  EXPECT_FALSE(game::chatwords::state().autoWorldChatText);
}

// A read of the settings that fails puts the tab's fields back to their defaults and keeps the
// message switches; the chat texts are still read, the credit line standing in where none is
// stored.
TEST_F(SettingsTest, AFailedReadFallsBackToTheDefaultsAndTheCreditLine) {
  game::TabScope scope(one);
  ModController::State& s = ModController::state();
  s.highFrameRate = s.showZoneCharacters = s.showShortcutButtons = s.showMapTravelButtons = false;
  s.beanHpPercent = 7;
  s.beanMpPercent = 8;
  s.bossNotices = false;
  net::Message::setLongAsInt(false);
  game::DownloadTransform::setEnabled(true);
  game::AutomationLog::setDebugMode(true);
  store(one, "0;0;0;0;1;2;0;0;0;0");
  RecordStore::saveString(ModController::kAutoChatRecord, "mua hạt giống");
  ModController::loadSettingsWith([](std::string_view) -> std::optional<std::string> {
    throw std::runtime_error("the disk went away");
  });
  EXPECT_EQ(shown(s), "1111 20 20 1");
  EXPECT_EQ(processWide(), "011");
  EXPECT_EQ(game::chatwords::state().autoChatText, "mua hạt giống");
  EXPECT_EQ(game::chatwords::state().autoWorldChatText, game::chatwords::kCreditText);
}

TEST_F(SettingsTest, FrameRateFollowsTheSwitchAndIsStoredFirst) {
  game::TabScope scope(one);
  ModController::state().highFrameRate = false;
  ModController::applyFrameRate();
  EXPECT_EQ(engine_->targetFrameRate(), 30);
  EXPECT_EQ(stored(one).substr(0, 2), "0;");
  ModController::state().highFrameRate = true;
  ModController::applyFrameRate();
  EXPECT_EQ(engine_->targetFrameRate(), 60);
  EXPECT_EQ(stored(one).substr(0, 2), "1;");
}

TEST_F(SettingsTest, TheStartResetSetsSpeedEmptiesTheAutoItemsAndAppliesTheFrameRate) {
  for (game::Tab* tab : {&one, &two}) {
    engine_->setTimeScale(1.0);
    engine_->setTargetFrameRate(60);
    game::TabScope scope(*tab);
    ModController::State& s = ModController::state();
    game::autoitem::state().autoItems.resize(3);
    s.highFrameRate = false;
    ModController::resetAtStart();
    EXPECT_DOUBLE_EQ(engine_->timeScale(), 1.5);
    EXPECT_TRUE(game::autoitem::state().autoItems.empty());
    EXPECT_EQ(engine_->targetFrameRate(), 30);
    EXPECT_EQ(stored(*tab).substr(0, 2), "0;");
  }
  // Tab 1's message prefix is the one every request carries; tab 2 has none of its own.
  {
    game::TabScope scope(one);
    ModController::state().messagePrefix = "k7";
    ModController::resetAtStart();
  }
  {
    game::TabScope scope(two);
    ModController::resetAtStart();
  }
  EXPECT_EQ(game::Requests::messagePrefix(), "k7");
  game::Requests::setMessagePrefix("");
  // Only tab 1 has music, read once.
  EXPECT_TRUE(one.get<game::music::State>().musicListLoaded);
  EXPECT_FALSE(two.get<game::music::State>().musicListLoaded);
}

// The training's switches the save keeps, as one line: pick-up, pick everything, pick from
// afar, avoid super monsters, cross terrain, teleport.
std::string switches() {
  const game::TrainingSettings::State& t = game::TrainingSettings::state();
  std::string text;
  for (bool f :
       {t.autoPick, t.pickAll, t.pickFar, t.avoidSuperMonsters, t.crossTerrain, t.teleportToTarget})
    text += f ? '1' : '0';
  return text;
}

// The tab as the next start of the client finds it: a new hub and new training switches over
// the same folder.
void startAgain(game::Tab& tab) {
  tab.reset<ModController>();
  tab.reset<ModController::State>();
  tab.reset<game::TrainingSettings::State>();
  game::TabScope scope(tab);
  ModController::instance();
}

TEST_F(SettingsTest, SavingKeepsTheTrainingSwitchesForTheNextStartOfEachTab) {
  for (game::Tab* tab : {&one, &two}) {
    SCOPED_TRACE(tab->isSecond() ? "tab 2" : "tab 1");
    {
      game::TabScope scope(*tab);
      // "Tự động nhặt" switched off from its menu, as a player does.
      ModController::instance().perform(ModController::kAutoPick, {});
      game::TrainingSettings::State& t = game::TrainingSettings::state();
      t.pickFar = true;
      t.crossTerrain = false;
      // The session's own switches start off again whatever the save.
      ModController::state().slaughterMonsters = true;
      ModController::instance().perform(ModController::kSaveSettings, {});
      EXPECT_EQ(RecordStore::loadString(ModController::kTrainingRecord), "0;1;1;0;0;1");
    }
    startAgain(*tab);
    game::TabScope scope(*tab);
    EXPECT_EQ(switches(), "011001");
    EXPECT_FALSE(ModController::state().slaughterMonsters);
    // The hub's own record kept its count of fields.
    EXPECT_EQ(game::Util::split(stored(*tab), ";").size(),
              tab->isSecond() ? ModController::kSecondTabSettingsFields
                              : ModController::kSettingsFields);

    ModController::instance().perform(ModController::kClearSettings, {});
    EXPECT_FALSE(RecordStore::loadString(ModController::kTrainingRecord).has_value());
    EXPECT_EQ(switches(), "110011");
  }
}

TEST_F(SettingsTest, AStoredTrainingTextIsAppliedOnlyWithSixFields) {
  struct Case {
    const char* text;
    const char* switches;  // after the read, from 000000
  };
  const Case cases[] = {
      {"1;0;1;0;1;0", "101010"},
      // A flag is on only when it reads "1".
      {"yes;1; 1;1;0;1", "010101"},
      {"1;1;1;1;1", "000000"},
      {"1;1;1;1;1;1;1", "000000"},
      {"1;1;1;1;1;", "111110"},
      {"", "000000"},
  };
  game::TabScope scope(one);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    game::TrainingSettings::State& t = game::TrainingSettings::state();
    t.autoPick = t.pickAll = t.pickFar = t.avoidSuperMonsters = t.crossTerrain =
        t.teleportToTarget = false;
    RecordStore::saveString(ModController::kTrainingRecord, c.text);
    ModController::loadSettings();
    EXPECT_EQ(switches(), c.switches);
  }
  // A read that fails puts them back to their defaults.
  ModController::loadSettingsWith([](std::string_view) -> std::optional<std::string> {
    throw std::runtime_error("the disk went away");
  });
  EXPECT_EQ(switches(), "110011");
}

}  // namespace
}  // namespace hubtest
