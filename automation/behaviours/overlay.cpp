// The overlay the hub paints over the game screen (mod_controller_overlay.cpp): it stores
// whether the zone's characters are listed.
#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"

namespace game::behaviours {
namespace {

class Overlay final : public StateSettingsBehaviour {
 public:
  Overlay() : StateSettingsBehaviour({{1, &ModController::State::showZoneCharacters}}) {}
};

}  // namespace

AutomationBehaviour& overlay() {
  static Overlay behaviour;
  return behaviour;
}

}  // namespace game::behaviours
