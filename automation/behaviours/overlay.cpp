// The overlay the hub paints over the game screen (mod_controller_overlay.cpp): it stores
// whether the zone's characters are listed.
#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"

namespace game::behaviours {
namespace {

class Overlay final : public AutomationBehaviour {
 public:
  void save(SettingsRecord& record) const override {
    record.setFlag(1, ModController::state().showZoneCharacters);
  }
  void load(const SettingsRecord& record) override {
    if (auto on = record.flag(1)) ModController::state().showZoneCharacters = *on;
  }
  void clearSettings() override {
    ModController::state().showZoneCharacters = ModController::State{}.showZoneCharacters;
  }
};

}  // namespace

AutomationBehaviour& overlay() {
  static Overlay behaviour;
  return behaviour;
}

}  // namespace game::behaviours
