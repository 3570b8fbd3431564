// The automatic revival, once a second.
#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"

namespace game::behaviours {
namespace {

class Revive final : public AutomationBehaviour {
 public:
  bool due(int64_t now) const override {
    const ModController::State& s = ModController::state();
    return s.autoRevive && now - s.lastReviveTime > 999;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::Revive;
  }
  void step(int64_t now) override {
    ModController::autoReviveStep();
    ModController::state().lastReviveTime = now;
  }
};

}  // namespace

AutomationBehaviour& revive() {
  static Revive behaviour;
  return behaviour;
}

}  // namespace game::behaviours
