// The crystallization: its own machine, stepped every frame, pauses and times its waits itself.
#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"

namespace game::behaviours {
namespace {

class Crystallization final : public AutomationBehaviour {
 public:
  bool due(int64_t) const override { return true; }
  void step(int64_t) override {
    ModController::State& s = ModController::state();
    s.crystallizeStars = -1;
    if (s.autoCrystallize && s.crystallizeItem) {
      if (const Item* inBag = ModController::bagItemAt(s.crystallizeItem->index))
        s.crystallizeStars = ModController::itemStars(*inBag);
    }
    ModController::crystallizeLoop();
  }
};

}  // namespace

AutomationBehaviour& crystallization() {
  static Crystallization behaviour;
  return behaviour;
}

}  // namespace game::behaviours
