// The repeated purchase of one shop item.
#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "tab/tab.h"

namespace game::behaviours {
namespace {

class AutoBuy final : public AutomationBehaviour {
 public:
  bool due(int64_t now) const override {
    const ModController::State& s = ModController::state();
    const int64_t gap = Tab::current().isSecond() ? 200 : 100;
    return s.autoBuyItem && now - s.lastBuyTime > gap;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::AutoBuy;
  }
  void step(int64_t) override { ModController::autoBuyStep(); }
};

}  // namespace

AutomationBehaviour& autoBuy() {
  static AutoBuy behaviour;
  return behaviour;
}

}  // namespace game::behaviours
