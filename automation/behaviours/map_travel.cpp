// Map travel's walker: the category menu's "Bản đồ" opens its groups of maps.
#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "automation/xmap/map_travel_walker.h"

namespace game::behaviours {
namespace {

class MapTravelMenu final : public AutomationBehaviour {
 public:
  bool perform(int action, const ActionParam&) override {
    if (action != ModController::kMapTravelMenu) return false;
    MapTravelWalker::openGroupMenu();
    return true;
  }
};

}  // namespace

AutomationBehaviour& mapTravel() {
  static MapTravelMenu behaviour;
  return behaviour;
}

}  // namespace game::behaviours
