#include "world/char.h"

#include <algorithm>

#include "tab/tab.h"
#include "ui/widgets/popup_box.h"
#include "world/effects/effect.h"
#include "world/map/map_waypoint.h"
#include "world/map/tile_map.h"

namespace game {

Char::State& Char::state() { return Tab::current().get<State>(); }

std::shared_ptr<Char> Char::playerPtr() {
  State& s = state();
  if (!s.player) s.player = std::make_shared<Char>();
  return s.player;
}

Char& Char::player() { return *playerPtr(); }

void Char::removeEffect(int kind, int id) {
  if (kind == -1) {
    effects.clear();
    return;
  }
  auto it = std::find_if(effects.begin(), effects.end(),
                         [id](const std::shared_ptr<Effect>& e) { return e && e->id == id; });
  if (it != effects.end()) effects.erase(it);
}

std::shared_ptr<MapWaypoint> Char::entranceHere(bool alt) const {
  // The tutorial keeps the player on the map.
  if (task && task->id == 0 && task->step <= 5) return nullptr;
  const auto& waypoints = TileMap::state().waypoints;
  const auto& labels = PopupBox::state().popups;
  for (std::size_t j = 0; j < waypoints.size(); ++j) {
    if (labels.size() >= waypoints.size() && !labels[j]->visible) return nullptr;
    const auto& w = waypoints[j];
    if (w->contains(x, y) && w->isEntrance && w->isAltEntrance == alt) return w;
  }
  return nullptr;
}

std::shared_ptr<MapWaypoint> Char::enterWaypointHere() const { return entranceHere(true); }
std::shared_ptr<MapWaypoint> Char::mapChangeWaypointHere() const { return entranceHere(false); }

}  // namespace game
