// Auto Item: the listed items used once a second outside the home maps (its tick is ended by
// the zone list's step); the bag's menu adds and removes items.
#include <memory>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "world/map/tile_map.h"

namespace game::behaviours {
namespace {

const Item* itemParam(const ActionParam& param) {
  if (const auto* item = std::any_cast<Item>(&param)) return item;
  if (const auto* shared = std::any_cast<std::shared_ptr<Item>>(&param)) return shared->get();
  if (const auto* shared = std::any_cast<std::shared_ptr<const Item>>(&param)) return shared->get();
  return nullptr;
}

class AutoItem final : public AutomationBehaviour {
 public:
  // Nobody attacks on the home maps, so no item is needed there.
  bool due(int64_t now) const override {
    return !TileMap::isHomeMap(TileMap::state().mapId) &&
           now - ModController::state().lastSecondTick > 999;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::AutoItem;
  }
  void step(int64_t) override { ModController::autoItemStep(); }

  bool perform(int action, const ActionParam& param) override {
    if (action != ModController::kAddAutoItem && action != ModController::kRemoveAutoItem)
      return false;
    if (const Item* item = itemParam(param))
      ModController::toggleAutoItem(*item, action == ModController::kAddAutoItem);
    return true;
  }
};

}  // namespace

AutomationBehaviour& autoItem() {
  static AutoItem behaviour;
  return behaviour;
}

}  // namespace game::behaviours
