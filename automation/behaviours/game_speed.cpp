// The game's speed (a prompt; the answer comes back through setGameSpeed) and the stored
// frame-rate switch.
#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"

namespace game::behaviours {
namespace {

class GameSpeed final : public StateSettingsBehaviour {
 public:
  GameSpeed() : StateSettingsBehaviour({{0, &ModController::State::highFrameRate}}) {}

  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Other) return;
    rows.push_back({20, hubmenu::entry("Tốc độ\nGame", ModController::kGameSpeedInput)});
  }
  bool perform(int action, const ActionParam&) override {
    if (action != ModController::kGameSpeedInput) return false;
    ModController::openNumberInput("Nhập tốc độ game", "1 đến 3");
    return true;
  }
};

}  // namespace

AutomationBehaviour& gameSpeed() {
  static GameSpeed behaviour;
  return behaviour;
}

}  // namespace game::behaviours
