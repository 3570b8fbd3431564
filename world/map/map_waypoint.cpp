/*
 * Turns the exit areas of a map into labelled waypoints and carries out the action of a label.
 * create first turns away areas that get no label, then picks the label's place and action, and
 * only after that builds the waypoint, opens the label and adds it to the map's list. perform
 * walks the player to the area or, for an entrance, asks for the map change when the player
 * already stands in one; otherwise it walks there and leaves the same action for the arrival.
 */
#include "world/map/map_waypoint.h"

#include "net/data_reader.h"
#include "protocol/requests.h"
#include "world/char.h"
#include "world/map/tile_map.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {

// The values are read in separate statements because C++ does not fix the order in which call
// arguments are evaluated. All of them are read before create can turn the area away, so the next
// waypoint starts at the right byte.
std::shared_ptr<MapWaypoint> MapWaypoint::read(net::DataReader& r) {
  const std::int16_t left = r.readShort();
  const std::int16_t top = r.readShort();
  const std::int16_t right = r.readShort();
  const std::int16_t bottom = r.readShort();
  const bool entrance = r.readBool();
  const bool alt = r.readBool();
  return create(left, top, right, bottom, entrance, alt, r.readUTF());
}

std::shared_ptr<MapWaypoint> MapWaypoint::create(std::int16_t left, std::int16_t top,
                                                 std::int16_t right, std::int16_t bottom,
                                                 bool entrance, bool alt, const std::string& name) {
  const int m = TileMap::state().mapId;
  const int race = Char::player().race;
  if (TileMap::isRaceHomeMap(m) && left < 25) return nullptr;
  // Another race's home village keeps its alternative entrances to itself.
  const int village = TileMap::villageRace(m);
  if (alt && village >= 0 && village != race) return nullptr;

  int x = 0;
  int y = 0;
  int action = kWalk;
  // Tested before the entrance flags, so on these maps even an entrance keeps the walk action.
  if (TileMap::isTallExitMap(m)) {
    if (top >= 151 && TileMap::isLowCutMap(m)) return nullptr;
    x = left + (right - left) / 2;
    y = left < 101 ? bottom - 48 : bottom - 24;
  } else if (entrance || alt) {
    action = kUseEntrance;
    if (TileMap::isSpecialExitMap(m)) {
      x = left;
      y = top - 16;
    } else {
      x = left + (right - left) / 2;
      // An area that touches the top of the map would get its label at -16, outside the map, so it
      // goes to 32 instead.
      y = top == 0 ? 32 : top - 16;
    }
  } else {
    x = left;
    y = top - 24;
  }

  auto waypoint = std::make_shared<MapWaypoint>();
  waypoint->areaLeft = left;
  waypoint->areaTop = top;
  waypoint->areaRight = right;
  waypoint->areaBottom = bottom;
  waypoint->isEntrance = entrance;
  waypoint->isAltEntrance = alt;
  World::instance().events().waypointLabelOpened(waypoint, name, x, y, action);
  TileMap::state().waypoints.push_back(waypoint);
  return waypoint;
}

void MapWaypoint::walkTo(int x, int y) {
  Char& player = Char::player();
  player.currentMove = MoveStep(x, y);
  // A target straight above or below, with the same x, turns the player to the right.
  player.direction = x >= player.x ? 1 : -1;
}

void MapWaypoint::perform(int action, const ActionParam&) {
  // The label's command holds this waypoint; keep it for the whole step.
  const std::shared_ptr<MapWaypoint> self = shared_from_this();
  World::instance().stopAutoAttack();
  if (action == kWalk) {
    // An area more than 24 high is entered at its middle, a lower one at its bottom edge: top 100
    // with bottom 200 aims at 150, top 100 with bottom 120 aims at 120.
    walkTo((areaLeft + areaRight) / 2,
           areaTop + 24 < areaBottom ? (areaTop + areaBottom) / 2 : areaBottom);
    Char::player().sendCharMove();
    return;
  }
  if (action != kUseEntrance) return;
  Char& player = Char::player();
  Char::State& chars = Char::state();
  // In both branches the player's move is sent ahead of the request for the map change; keep that
  // order.
  if (player.enterWaypointHere()) {
    Char::player().sendCharMove();
    World::instance().events().showWaitNotice();
    Requests::instance().requestChangeMap();
    chars.mapChangePending = true;
  } else if (player.mapChangeWaypointHere()) {
    Char::player().sendCharMove();
    Requests::instance().enterWaypoint();
    chars.mapChangePending = true;
    chars.mapChangeEntered = true;
    World::instance().events().clearKeysReleased();
    World::instance().events().clearKeysPressed();
    World::instance().events().showWaitNotice();
  } else {
    walkTo((areaLeft + areaRight) / 2, areaBottom);
    // The player is not in an entrance yet, so the waypoint and the same action are handed over to
    // be tried again on arrival.
    World::instance().events().waypointOnArrival(self, kUseEntrance);
  }
}

}  // namespace game
