// The pick-up's switches (the trainer picks the items up).
#include <string>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "automation/training_settings.h"

namespace game::behaviours {
namespace {

using hubmenu::entry;
using hubmenu::onOff;

// The pairs tie the numbers 0 to 2 to flags of TrainingSettings::State; training.cpp carries on
// with 3 to 5 over the same state.
class PickUp final : public TrainingSwitchesBehaviour {
 public:
  PickUp()
      : TrainingSwitchesBehaviour({{0, &TrainingSettings::State::autoPick},
                                   {1, &TrainingSettings::State::pickAll},
                                   {2, &TrainingSettings::State::pickFar}}) {}

  // Builds the rows from the flags as they stand at the call, so a caption shows the state at the
  // time the menu was filled. Any menu other than Pick gets nothing added.
  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Pick) return;
    const TrainingSettings::State& t = TrainingSettings::state();
    rows.push_back(
        {10, entry(std::string("Tự động nhặt ") + onOff(t.autoPick), ModController::kAutoPick)});
    rows.push_back(
        {20, entry(std::string("Nhặt tất cả ") + onOff(t.pickAll), ModController::kPickAll)});
    rows.push_back(
        {30, entry(std::string("Nhặt xa\n") + onOff(t.pickFar), ModController::kPickFar)});
  }

  bool perform(int action, const ActionParam&) override {
    // The reference has to be mutable, since flip is handed the flag itself and the trainer's
    // settings are what must change.
    TrainingSettings::State& t = TrainingSettings::state();
    switch (action) {
      case ModController::kAutoPick:
        hubmenu::flip(t.autoPick, "Tự động nhặt ");
        return true;
      case ModController::kPickAll:
        hubmenu::flip(t.pickAll, "Nhặt tất cả ");
        return true;
      case ModController::kPickFar:
        hubmenu::flip(t.pickFar, "Nhặt xa ");
        return true;
      // False tells the caller that the action belongs to another behaviour; no flag has been
      // touched by then.
      default:
        return false;
    }
  }
};

}  // namespace

AutomationBehaviour& pickUp() {
  static PickUp behaviour;
  return behaviour;
}

}  // namespace game::behaviours
