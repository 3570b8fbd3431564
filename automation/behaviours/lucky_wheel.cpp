// The lucky wheel: walks to its npc, spins, and empties the full chest, once a second.
#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"

namespace game::behaviours {
namespace {

class LuckyWheel final : public AutomationBehaviour {
 public:
  bool due(int64_t now) const override {
    const ModController::State& s = ModController::state();
    return s.autoWheel && now - s.lastWheelTick > 1000;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::Wheel;
  }
  void step(int64_t now) override {
    ModController::autoWheelStep();
    ModController::state().lastWheelTick = now;
  }
};

}  // namespace

AutomationBehaviour& luckyWheel() {
  static LuckyWheel behaviour;
  return behaviour;
}

}  // namespace game::behaviours
