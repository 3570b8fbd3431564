/*
 * Moves the player to a chosen side of the map in one step. goToExit is the entry: it ignores maps
 * without exits, hands planet maps to goToPlanetExit, and otherwise recomputes the exits from the
 * current waypoints before picking one. A side without an exit falls back to an x near that edge,
 * or the centre, with groundYAt supplying the y. The middle exit also sends a request to the
 * server after the move.
 */
#include "automation/map_exits.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "automation/mod_controller.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "world/char.h"
#include "world/map/map_waypoint.h"
#include "world/map/tile_map.h"
#include "world/npc.h"
#include "world/world.h"

namespace game {

namespace {

constexpr int32_t kEdge = 60;
constexpr int32_t kFirstGroundRow = 74;
constexpr int32_t kLastGroundRow = 770;

// The standing point lies 15 inside the area's side, at its bottom: areaLeft 0 and areaBottom 336
// give {15, 336}.
WaypointExits::Point standLeft(const MapWaypoint& w) { return {w.areaLeft + 15, w.areaBottom}; }
WaypointExits::Point standRight(const MapWaypoint& w) { return {w.areaRight - 15, w.areaBottom}; }

bool isPlanetMap(int id) { return 85 <= id && id <= 91; }
bool isExitlessMap(int id) { return id == 45 || id == 46 || id == 47; }

}  // namespace

WaypointExits::State& WaypointExits::state() { return Tab::current().get<State>(); }

void WaypointExits::computeExits() {
  State& s = state();
  // Cleared first because only the exits found below are written; a side left over from the
  // previous map would otherwise still count as present.
  s.leftExit = s.middleExit = s.rightExit = Point{};
  std::vector<const MapWaypoint*> ws;
  for (const std::shared_ptr<MapWaypoint>& w : TileMap::state().waypoints)
    if (w) ws.push_back(w.get());
  // 64-bit: the map's width comes from the server.
  const int64_t width = TileMap::state().pixelWidth;

  // With exactly two exits one is always left and the other right, never middle, even if one lies
  // mid-map. On a map 1000 wide, areaRight values of 980 and 40 make the second waypoint the left
  // exit.
  if (ws.size() == 2) {
    const MapWaypoint& w0 = *ws[0];
    const MapWaypoint& w1 = *ws[1];
    const bool bothLeft = w0.areaRight <= 59 && w1.areaRight < kEdge;
    const bool bothRight = width - kEdge < w0.areaLeft && width - kEdge < w1.areaLeft;
    // Two exits at one edge keep the map's order: the first is the way back.
    if (bothLeft || bothRight || w0.areaRight < w1.areaRight) {
      s.leftExit = standLeft(w0);
      s.rightExit = standRight(w1);
    } else {
      s.leftExit = standLeft(w1);
      s.rightExit = standRight(w0);
    }
    return;
  }
  // Any other number is sorted by edge. At width 1000, an areaRight of 50 is left, 980 is right
  // (above 940) and 500 is middle; when two share a side, the later one wins.
  for (const MapWaypoint* w : ws) {
    if (w->areaRight < kEdge) {
      s.leftExit = standLeft(*w);
    } else if (width - kEdge < static_cast<uint16_t>(w->areaRight)) {
      s.rightExit = standRight(*w);
    } else {
      s.middleExit = standLeft(*w);
    }
  }
}

// The result is 2 above the row that was hit, so ground at 74 gives 72. The fallback 770 is
// returned unchanged.
int32_t WaypointExits::groundYAt(int32_t x) {
  for (int32_t y = kFirstGroundRow; y <= kLastGroundRow; y += TileMap::kTileSize)
    if (TileMap::hasFlags(x, y, TileMap::TILE_GROUND)) return y - 2;
  return kLastGroundRow;
}

void WaypointExits::goToPlanetExit(int side) {
  if (side == kMiddle) {
    // The middle goes to the first npc with a template from 30 to 36, focused and approached 3
    // above its position. Without one the player stays put.
    for (const std::shared_ptr<Npc>& npc : World::instance().npcs) {
      if (!npc) continue;
      const int t = npc->templateId();
      if (t < 30 || t > 36) continue;
      Char::player().setFocus(npc);
      ModController::stepMoveTo(npc->x, npc->y - 3);
      return;
    }
    return;
  }
  if (side != kLeft && side != kRight) return;
  const int32_t x = side == kRight ? TileMap::state().pixelWidth - kEdge : kEdge;
  ModController::stepMoveTo(x, groundYAt(x));
}

void WaypointExits::goToExit(int side) {
  const int mapId = TileMap::state().mapId;
  if (isExitlessMap(mapId)) return;
  if (isPlanetMap(mapId)) {
    goToPlanetExit(side);
    return;
  }
  computeExits();
  const State& s = state();
  const int32_t width = TileMap::state().pixelWidth;
  int32_t x = 0;
  switch (side) {
    case kMiddle:
      if (present(s.middleExit)) {
        // The move comes first, since the waypoint checks below ask about the place where the
        // player now stands.
        ModController::stepMoveTo(s.middleExit[0], s.middleExit[1]);
        // The side exits are passed by the player's own update; the middle one is asked for.
        const Char& player = Char::player();
        if (player.enterWaypointHere())
          Requests::instance().requestChangeMap();
        else if (player.mapChangeWaypointHere())
          Requests::instance().enterWaypoint();
        return;
      }
      x = width / 2;
      break;
    case kRight:
      if (present(s.rightExit)) {
        ModController::stepMoveTo(s.rightExit[0], s.rightExit[1]);
        return;
      }
      x = width - kEdge;
      break;
    case kLeft:
      if (present(s.leftExit)) {
        ModController::stepMoveTo(s.leftExit[0], s.leftExit[1]);
        return;
      }
      x = kEdge;
      break;
    default:
      return;
  }
  ModController::stepMoveTo(x, groundYAt(x));
}

}  // namespace game
