// Auto Item: the listed items used once a second outside the home maps (its tick is ended by
// the zone list's step); the bag's menu adds and removes items.
#include "automation/behaviours/auto_item.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "core/platform_services.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "world/char.h"
#include "world/items/item_template.h"
#include "world/map/tile_map.h"
#include "world/timed_effect.h"
#include "world/world.h"

namespace game::autoitem {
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
  void step(int64_t) override { autoitem::step(); }

  bool perform(int action, const ActionParam& param) override {
    if (action != ModController::kAddAutoItem && action != ModController::kRemoveAutoItem)
      return false;
    if (const Item* item = itemParam(param)) toggle(*item, action == ModController::kAddAutoItem);
    return true;
  }
};

}  // namespace

State& state() { return Tab::current().get<State>(); }

void leaveGame() {
  State& s = state();
  s.autoItemsReady = false;
  s.autoItemsWaitStart.reset();
}

// An item is used again every second while its effect icon is missing: the icon is the only
// sign that the server started the effect.
void step() {
  State& s = state();
  if (!s.autoItemsReady) {
    if (!s.autoItemsWaitStart) s.autoItemsWaitStart = PlatformServices::nowMillis();
    if (PlatformServices::nowMillis() - *s.autoItemsWaitStart < kAutoItemDelayMillis) return;
    s.autoItemsReady = true;
  }
  if (s.autoItems.empty()) return;
  Char& p = Char::player();
  // A copy: a request may not change the bag, but a slot may hold the last reference.
  const std::vector<std::shared_ptr<Item>> bag = World::instance().playerLists().bag;
  for (const std::shared_ptr<Item>& item : bag) {
    if (!item || !item->itemTemplate) continue;
    const ItemTemplate& t = *item->itemTemplate;
    for (const ItemAuto& entry : s.autoItems) {
      if (entry.iconID != t.iconId || entry.id != t.id) continue;
      if (TimedEffect::hasTimedEffect(entry.iconID)) continue;
      const int32_t index = ModController::bagIndexOfTemplate(t.id);
      if (index >= 0) Requests::instance().useItem(0, 1, index, -1, p.status);
      break;
    }
  }
}

void toggle(const Item& item, bool add) {
  const std::shared_ptr<const ItemTemplate>& t = item.itemTemplate;
  if (!t) return;
  const ItemAuto wanted{t->iconId, t->id};
  std::vector<ItemAuto>& list = state().autoItems;
  if (add) {
    list.push_back(wanted);
    hubmenu::say("Đã thêm " + t->name + " vào Auto Item");
    return;
  }
  const auto found = std::find(list.begin(), list.end(), wanted);
  if (found == list.end()) return;
  list.erase(found);
  hubmenu::say("Đã xóa " + t->name + " khỏi Auto Item");
}

}  // namespace game::autoitem

namespace game::behaviours {

AutomationBehaviour& autoItem() {
  static autoitem::AutoItem behaviour;
  return behaviour;
}

}  // namespace game::behaviours
