// The taps on the quick buttons and the touch areas, every frame; it stores whether the
// shortcut and the map-exit buttons are shown.
#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"

namespace game::behaviours {
namespace {

class ButtonTouches final : public StateSettingsBehaviour {
 public:
  ButtonTouches()
      : StateSettingsBehaviour({{2, &ModController::State::showShortcutButtons},
                                {3, &ModController::State::showMapTravelButtons}}) {}

  bool due(int64_t) const override { return true; }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::ButtonTouches;
  }
  void step(int64_t) override { ModController::handleButtonTouches(); }
};

}  // namespace

AutomationBehaviour& buttonTouches() {
  static ButtonTouches behaviour;
  return behaviour;
}

}  // namespace game::behaviours
