// The zone list asked for once a second outside the home maps; it ends the tick that the
// Auto Item step begins (both run on lastSecondTick).
#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "protocol/requests.h"
#include "world/map/tile_map.h"

namespace game::behaviours {
namespace {

class ZoneList final : public AutomationBehaviour {
 public:
  bool due(int64_t now) const override {
    return !TileMap::isHomeMap(TileMap::state().mapId) &&
           now - ModController::state().lastSecondTick > 999;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    if (!ModController::state().autoZoneUpdate) return std::nullopt;
    return ModController::DriverStep::ZoneList;
  }
  void step(int64_t now) override {
    ModController::State& s = ModController::state();
    if (s.autoZoneUpdate) Requests::instance().requestZoneList();
    s.lastSecondTick = now;
  }
};

}  // namespace

AutomationBehaviour& zoneList() {
  static ZoneList behaviour;
  return behaviour;
}

}  // namespace game::behaviours
