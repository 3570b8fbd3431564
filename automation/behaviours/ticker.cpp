// The overlay's ticker of server notices, moved on every frame.
#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"

namespace game::behaviours {
namespace {

class Ticker final : public AutomationBehaviour {
 public:
  bool due(int64_t) const override { return true; }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::Ticker;
  }
  void step(int64_t) override { ModController::stepTicker(); }
};

}  // namespace

AutomationBehaviour& ticker() {
  static Ticker behaviour;
  return behaviour;
}

}  // namespace game::behaviours
