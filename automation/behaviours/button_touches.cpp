// The taps on the quick buttons and the touch areas, every frame; it stores whether the
// shortcut and the map-exit buttons are shown.
#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"

namespace game::behaviours {
namespace {

class ButtonTouches final : public AutomationBehaviour {
 public:
  bool due(int64_t) const override { return true; }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::ButtonTouches;
  }
  void step(int64_t) override { ModController::handleButtonTouches(); }

  void save(SettingsRecord& record) const override {
    const ModController::State& s = ModController::state();
    record.setFlag(2, s.showShortcutButtons);
    record.setFlag(3, s.showMapTravelButtons);
  }
  void load(const SettingsRecord& record) override {
    ModController::State& s = ModController::state();
    if (auto on = record.flag(2)) s.showShortcutButtons = *on;
    if (auto on = record.flag(3)) s.showMapTravelButtons = *on;
  }
  void clearSettings() override {
    const ModController::State defaults;
    ModController::State& s = ModController::state();
    s.showShortcutButtons = defaults.showShortcutButtons;
    s.showMapTravelButtons = defaults.showMapTravelButtons;
  }
};

}  // namespace

AutomationBehaviour& buttonTouches() {
  static ButtonTouches behaviour;
  return behaviour;
}

}  // namespace game::behaviours
