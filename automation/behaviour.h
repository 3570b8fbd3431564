#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/mod_controller.h"
#include "automation/training_settings.h"
#include "core/action_listener.h"

namespace game {

class UiCommand;

// The hub's menus that behaviours add rows to (the category menu opens them).
enum class HubMenu { Training, Pick, Beans, Boss, Other };

// A row of a hub menu. The menu shows the rows of every behaviour by place, lowest first.
struct HubMenuRow {
  int place = 0;
  std::shared_ptr<UiCommand> entry;
};

// "ModSettings": numbered fields joined by ';'. A stored text that does not line up with the
// tab's field count reads as a record without fields, so nothing is applied from it.
class SettingsRecord {
 public:
  SettingsRecord() = default;
  explicit SettingsRecord(std::vector<std::string> fields) : fields_(std::move(fields)) {}

  std::optional<bool> flag(std::size_t index) const;
  // A field that is there but does not read counts as ModController::kDefaultPercent.
  std::optional<int32_t> number(std::size_t index) const;
  void setFlag(std::size_t index, bool on);
  void setNumber(std::size_t index, int32_t value);
  std::string text() const;

 private:
  void set(std::size_t index, std::string value);
  std::vector<std::string> fields_;
};

// Fields of a state S, each at its place in a record: saved as they stand, loaded where the
// record reads, and put back to S's defaults. The hub's settings and the training's switches
// are both kept this way.
template <class S>
class SettingsFields {
 public:
  struct Flag {
    std::size_t index;
    bool S::*field;
  };
  struct Number {
    std::size_t index;
    int32_t S::*field;
  };
  explicit SettingsFields(std::vector<Flag> flags, std::vector<Number> numbers = {})
      : flags_(std::move(flags)), numbers_(std::move(numbers)) {}

  void save(const S& s, SettingsRecord& record) const {
    for (const Flag& f : flags_) record.setFlag(f.index, s.*f.field);
    for (const Number& n : numbers_) record.setNumber(n.index, s.*n.field);
  }
  void load(S& s, const SettingsRecord& record) const {
    for (const Flag& f : flags_)
      if (auto on = record.flag(f.index)) s.*f.field = *on;
    for (const Number& n : numbers_)
      if (auto value = record.number(n.index)) s.*n.field = *value;
  }
  void reset(S& s) const {
    const S defaults;
    for (const Flag& f : flags_) s.*f.field = defaults.*f.field;
    for (const Number& n : numbers_) s.*n.field = defaults.*n.field;
  }

 private:
  std::vector<Flag> flags_;
  std::vector<Number> numbers_;
};

// One behaviour of the hub. Behaviours keep no state of their own: what they use lives in the
// tab (the hub's State or a state of their own reached through the tab), so one list serves
// both tabs.
class AutomationBehaviour {
 public:
  virtual ~AutomationBehaviour() = default;

  // Asked every frame in the list's order, after the earlier behaviours' steps have run; now
  // is the frame's time, the same for every behaviour.
  virtual bool due(int64_t /*now*/) const { return false; }
  // Told to the driver's watch just before step() runs; none for a step that is not watched.
  virtual std::optional<ModController::DriverStep> driverStep() const { return std::nullopt; }
  virtual void step(int64_t /*now*/) {}

  virtual void addRows(HubMenu /*menu*/, std::vector<HubMenuRow>& /*rows*/) const {}
  // False for an action it does not know.
  virtual bool perform(int /*action*/, const ActionParam& /*param*/) { return false; }

  // Its fields of the settings record; clearSettings() puts them back to their defaults.
  virtual void save(SettingsRecord& /*record*/) const {}
  virtual void load(const SettingsRecord& /*record*/) {}
  virtual void clearSettings() {}
  // Its fields of the training's record, which keeps the training's switches beside the hub's
  // own fields (ModController::kTrainingRecord).
  virtual void saveTraining(SettingsRecord& /*record*/) const {}
  virtual void loadTraining(const SettingsRecord& /*record*/) {}
};

// A behaviour whose settings are fields of the hub's State (SettingsFields' rules).
class StateSettingsBehaviour : public AutomationBehaviour {
 public:
  using Fields = SettingsFields<ModController::State>;
  using Flag = Fields::Flag;
  using Number = Fields::Number;
  explicit StateSettingsBehaviour(std::vector<Flag> flags, std::vector<Number> numbers = {})
      : fields_(std::move(flags), std::move(numbers)) {}

  void save(SettingsRecord& record) const override;
  void load(const SettingsRecord& record) override;
  void clearSettings() override;

 private:
  Fields fields_;
};

// A behaviour whose switches are the training's (TrainingSettings::State), each at its place in
// the training's record, by the same rules.
class TrainingSwitchesBehaviour : public AutomationBehaviour {
 public:
  using Fields = SettingsFields<TrainingSettings::State>;
  using Flag = Fields::Flag;
  explicit TrainingSwitchesBehaviour(std::vector<Flag> flags) : fields_(std::move(flags)) {}

  void saveTraining(SettingsRecord& record) const override;
  void loadTraining(const SettingsRecord& record) override;
  void clearSettings() override;

 private:
  Fields fields_;
};

// The hub's behaviours in the driver's fixed order (behaviour.cpp).
const std::vector<AutomationBehaviour*>& hubBehaviours();

// What the behaviours' menu rows and commands share.
namespace hubmenu {
const char* onOff(bool on);
void say(const std::string& text);
// A switch shows its new state after the prefix.
void flip(bool& flag, const std::string& prefix);
// An entry whose command goes to the hub.
std::shared_ptr<UiCommand> entry(std::string caption, int command, ActionParam param = {});
std::optional<bool> flagParam(const ActionParam& param);
}  // namespace hubmenu

}  // namespace game
