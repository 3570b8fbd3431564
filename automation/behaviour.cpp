/*
 * Turns behaviour settings into numbered text fields and back, and fixes the order in which the
 * hub's behaviours are listed. On saving, a behaviour's field list writes its values into a
 * SettingsRecord, whose text() joins them; on loading, the same list reads the record and leaves
 * the state alone where a field is missing. The state is looked up on each call and not kept, so
 * one set of behaviour objects serves both tabs.
 */
#include "automation/behaviour.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/behaviours/behaviours.h"
#include "core/platform_services.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/ui_command.h"

namespace game {

std::optional<bool> SettingsRecord::flag(std::size_t index) const {
  if (index >= fields_.size()) return std::nullopt;
  // Only the exact text "1" is on; "0", an empty field or anything else is off. An index past the
  // end gives no value instead, so SettingsFields::load keeps the current setting.
  return fields_[index] == "1";
}

std::optional<int32_t> SettingsRecord::number(std::size_t index) const {
  if (index >= fields_.size()) return std::nullopt;
  return PlatformServices::parseInteger(fields_[index]).value_or(ModController::kDefaultPercent);
}

void SettingsRecord::setFlag(std::size_t index, bool on) { set(index, on ? "1" : "0"); }

void SettingsRecord::setNumber(std::size_t index, int32_t value) {
  set(index, std::to_string(value));
}

void SettingsRecord::set(std::size_t index, std::string value) {
  // Fields may be set in any order: the record grows to the index and the gap is filled with empty
  // strings. On an empty record setFlag(2, true) makes three fields, and text() returns ";;1".
  if (index >= fields_.size()) fields_.resize(index + 1);
  fields_[index] = std::move(value);
}

std::string SettingsRecord::text() const {
  std::string joined;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i) joined += ';';
    joined += fields_[i];
  }
  return joined;
}

void StateSettingsBehaviour::save(SettingsRecord& record) const {
  fields_.save(ModController::state(), record);
}
void StateSettingsBehaviour::load(const SettingsRecord& record) {
  fields_.load(ModController::state(), record);
}
void StateSettingsBehaviour::clearSettings() { fields_.reset(ModController::state()); }

// These switches travel through saveTraining() and loadTraining(); the inherited save() and load()
// do nothing, so the fields stay out of the hub's own record.
void TrainingSwitchesBehaviour::saveTraining(SettingsRecord& record) const {
  fields_.save(TrainingSettings::state(), record);
}
void TrainingSwitchesBehaviour::loadTraining(const SettingsRecord& record) {
  fields_.load(TrainingSettings::state(), record);
}
void TrainingSwitchesBehaviour::clearSettings() { fields_.reset(TrainingSettings::state()); }

// The driver's order: an earlier step may move a time stamp a later one reads (both bean
// steps wait on lastBeanTime; the zone list ends the tick the Auto Item step began). The
// behaviours without a timed step follow.
const std::vector<AutomationBehaviour*>& hubBehaviours() {
  using namespace behaviours;
  static const std::vector<AutomationBehaviour*> list = {
      &buttonTouches(), &intrinsicCycle(), &autoBuy(),         &raiseStat(), &returnToSpot(),
      &playerBeans(),   &discipleBeans(),  &crystallization(), &autoChat(),  &worldChat(),
      &autoItem(),      &zoneList(),       &luckyWheel(),      &revive(),    &focusBoss(),
      &autoAttack(),    &ticker(),         &training(),        &pickUp(),    &gameSpeed(),
      &overlay(),       &mapTravel(),      &automaticLogin(),  &music(),     &hubActions(),
  };
  return list;
}

namespace hubmenu {

const char* onOff(bool on) { return on ? ModController::kOn : ModController::kOff; }

void say(const std::string& text) { GameScreen::addInfoLine(text); }

void flip(bool& flag, const std::string& prefix) {
  flag = !flag;
  say(prefix + onOff(flag));
}

std::shared_ptr<UiCommand> entry(std::string caption, int command, ActionParam param) {
  return std::make_shared<UiCommand>(std::move(caption), &ModController::instance(), command,
                                     std::move(param));
}

std::optional<bool> flagParam(const ActionParam& param) {
  // The pointer form of any_cast gives null for an empty param or another type instead of
  // throwing, so an int 1 is not taken as true.
  if (const auto* flag = std::any_cast<bool>(&param)) return *flag;
  return std::nullopt;
}

}  // namespace hubmenu

}  // namespace game
