#include <exception>
#include <string>
#include <vector>

#include "automation/behaviour.h"
#include "automation/behaviours/auto_item.h"
#include "automation/behaviours/chat_words.h"
#include "automation/behaviours/music.h"
#include "automation/mod_controller.h"
#include "core/record_store.h"
#include "core/util.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/gamescreen/game_screen.h"

namespace game {
namespace {

std::size_t fieldCount() {
  return Tab::current().isSecond() ? ModController::kSecondTabSettingsFields
                                   : ModController::kSettingsFields;
}

}  // namespace

// Each behaviour writes its own fields.
std::string ModController::settingsText() {
  SettingsRecord record;
  for (const AutomationBehaviour* behaviour : hubBehaviours()) behaviour->save(record);
  return record.text();
}

std::string ModController::trainingText() {
  SettingsRecord record;
  for (const AutomationBehaviour* behaviour : hubBehaviours()) behaviour->saveTraining(record);
  return record.text();
}

void ModController::loadSettings() { loadSettingsWith(&RecordStore::loadString); }

namespace {

// A stored text applies only with exactly its count of fields; empty fields count too: "1;;0"
// is three, so a damaged text never lines up.
SettingsRecord recordOf(const std::optional<std::string>& stored, std::size_t count) {
  if (!stored || stored->empty()) return {};
  std::vector<std::string> fields = Util::split(*stored, ";");
  if (fields.size() != count) return {};
  return SettingsRecord(std::move(fields));
}

}  // namespace

void ModController::loadSettingsWith(SettingsRead read) {
  SettingsRecord record;
  SettingsRecord training;
  try {
    record = recordOf(read(kSettingsRecord), fieldCount());
    training = recordOf(read(kTrainingRecord), kTrainingFields);
  } catch (const std::exception& e) {
    engine::log::error(std::string("the automation settings do not read: ") + e.what());
    // The tab's own fields fall back to their defaults. The switches that decide how messages
    // read are never guessed: they stay as they are.
    for (AutomationBehaviour* behaviour : hubBehaviours()) {
      if (auto* fields = dynamic_cast<StateSettingsBehaviour*>(behaviour)) fields->clearSettings();
      if (auto* fields = dynamic_cast<TrainingSwitchesBehaviour*>(behaviour))
        fields->clearSettings();
    }
    chatwords::loadTextsAfterFailedSettings();
    return;
  }
  for (AutomationBehaviour* behaviour : hubBehaviours()) {
    try {
      behaviour->load(record);
      behaviour->loadTraining(training);
    } catch (const std::exception& e) {
      // What was read stays.
      engine::log::error(std::string("the automation settings do not read: ") + e.what());
    }
  }
}

void ModController::clearSettings() {
  RecordStore::deleteRecord(kSettingsRecord);
  RecordStore::deleteRecord(kTrainingRecord);
  for (AutomationBehaviour* behaviour : hubBehaviours()) behaviour->clearSettings();
  GameScreen::addInfoLine("Đã xoá toàn bộ cài đặt");
}

// "Đã lưu toàn bộ cài đặt" is said of this: the training's switches are kept with the rest.
void ModController::saveSettings() {
  RecordStore::saveString(kSettingsRecord, settingsText());
  RecordStore::saveString(kTrainingRecord, trainingText());
}

void ModController::applyFrameRate() {
  if (engine::Engine* e = engine::Engine::current())
    e->setTargetFrameRate(state().highFrameRate ? 60 : 30);
  saveSettings();
}

void ModController::resetAtStart() {
  music::State& m = music::state();
  if (!Tab::current().isSecond() && !m.musicListLoaded) {
    music::loadMusicList();
    m.musicListLoaded = true;
  }
  // The requests of both tabs carry tab 1's prefix.
  if (!Tab::current().isSecond()) Requests::setMessagePrefix(state().messagePrefix);
  if (engine::Engine* e = engine::Engine::current()) e->setTimeScale(1.5);
  autoitem::state().autoItems.clear();
  applyFrameRate();
}

}  // namespace game
