// The automatic attack, tried every frame (it keeps its own gap between attacks).
#include <string>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"

namespace game::behaviours {
namespace {

class AutoAttack final : public AutomationBehaviour {
 public:
  bool due(int64_t) const override { return ModController::state().autoAttack; }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::AutoAttack;
  }
  void step(int64_t) override { ModController::autoAttackStep(); }

  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Training) return;
    rows.push_back({40, hubmenu::entry(std::string("Tự đánh ") +
                                           hubmenu::onOff(ModController::state().autoAttack),
                                       ModController::kAutoAttack)});
  }
  bool perform(int action, const ActionParam&) override {
    if (action != ModController::kAutoAttack) return false;
    hubmenu::flip(ModController::state().autoAttack, "Tự đánh ");
    return true;
  }
};

}  // namespace

AutomationBehaviour& autoAttack() {
  static AutoAttack behaviour;
  return behaviour;
}

}  // namespace game::behaviours
