// The intrinsic reroll: one step of its menu every half second while it has a target.
#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"

namespace game::behaviours {
namespace {

class IntrinsicCycle final : public AutomationBehaviour {
 public:
  bool due(int64_t now) const override {
    const ModController::State& s = ModController::state();
    return s.intrinsicTargetPercent != -1 && now - s.intrinsicStepTime > 500;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::IntrinsicCycle;
  }
  void step(int64_t) override { ModController::stepIntrinsicCycle(); }
};

}  // namespace

AutomationBehaviour& intrinsicCycle() {
  static IntrinsicCycle behaviour;
  return behaviour;
}

}  // namespace game::behaviours
