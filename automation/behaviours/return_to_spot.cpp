// The return to the training spot: after a death, back to the map, zone and point remembered
// when the switch was turned on.
#include <string>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "automation/training_settings.h"
#include "automation/xmap/map_travel_walker.h"
#include "protocol/requests.h"
#include "world/char.h"
#include "world/map/tile_map.h"

namespace game::behaviours {
namespace {

using hubmenu::say;

// The spot is a snapshot taken at the moment of switching on; walking away later does not move it.
// Switching off and on again is how it gets renewed here.
void switchReturnToSpot() {
  TrainingSettings::State& t = TrainingSettings::state();
  t.returnToSpot = !t.returnToSpot;
  if (t.returnToSpot) {
    const TileMap::State& map = TileMap::state();
    const Char& p = Char::player();
    t.returnMap = map.mapId;
    t.returnZone = map.zoneId;
    t.returnX = p.x;
    t.returnY = p.y;
    say("Map Goback: " + map.mapName + " | Khu: " + std::to_string(map.zoneId));
    say("Tọa độ X: " + std::to_string(p.x) + " | Y: " + std::to_string(p.y));
  } else {
    // due() looks at the map and the zone, not at returnToSpot, so these two must go back to -1 to
    // end the returns. The old coordinates may stay, as due() does not read them.
    t.returnMap = -1;
    t.returnZone = -1;
  }
  say(std::string("Goback tọa độ ") + hubmenu::onOff(t.returnToSpot));
}

class ReturnToSpot final : public AutomationBehaviour {
 public:
  // Needs a remembered spot, a player with no hp or in the dead status, and at least 3000 ms since
  // the last attempt.
  bool due(int64_t now) const override {
    const TrainingSettings::State& training = TrainingSettings::state();
    const Char& player = Char::player();
    return training.returnMap != -1 && training.returnZone != -1 &&
           now - ModController::state().lastGobackTime > 2999 &&
           (player.hp < 1 || player.status == Char::kDead);
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::ReturnToSpot;
  }
  void step(int64_t now) override {
    // Stamped before the work: the player may still count as dead on the following ticks, and
    // without this each of them would start the return again.
    ModController::state().lastGobackTime = now;
    // A journey already under way is cancelled first, so that it does not compete with the return
    // started below.
    MapTravelWalker::cancelTravel();
    Requests::instance().returnTownAfterDeath();
    TrainingSettings::returnToSpotTask();
  }

  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Training) return;
    rows.push_back({80, hubmenu::entry(std::string("Goback Tọa Độ ") +
                                           hubmenu::onOff(TrainingSettings::state().returnToSpot),
                                       ModController::kReturnToSpot)});
  }
  bool perform(int action, const ActionParam&) override {
    if (action != ModController::kReturnToSpot) return false;
    switchReturnToSpot();
    return true;
  }
};

}  // namespace

AutomationBehaviour& returnToSpot() {
  static ReturnToSpot behaviour;
  return behaviour;
}

}  // namespace game::behaviours
