#pragma once

// Three maps of the world scenario joined by exits, for travelling from one to the next: the
// meadow (map 1) has an exit to the temple (map 47), the temple an exit to the bell tower
// (map 46). Each exit is an entrance entered by a tap; the client then asks to change map
// (command -23), and the server answers each ask with the next map in turn and the player's
// place on it.
#include <string>
#include <vector>

#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/world_keys.h"
#include "tests/incoming/world_market.h"
#include "tests/incoming/world_session.h"
#include "tests/incoming/world_travel_names.h"

namespace incomingtest {

// The temple's and the tower's way on, right of where the player arrives, on the ground.
inline WorldWaypoint travelExit(const std::string& to) {
  return {560, 312, 620, 360, true, false, to};
}

// The meadow with its exits, the right one to the temple.
inline WorldMap travelMeadowMap() {
  WorldMap map = marketMeadowMap();
  map.waypoints = meadowExits();
  return map;
}

inline WorldMap travelTempleMap() {
  WorldMap map;
  map.mapId = kTravelTempleMap;
  map.name = kTravelTempleName;
  map.waypoints = {{0, 312, 40, 360, false, false, kTravelMeadowName},
                   travelExit(kTravelTowerName)};
  return map;
}

inline WorldMap travelTowerMap() {
  WorldMap map;
  map.mapId = kTravelTowerMap;
  map.name = kTravelTowerName;
  map.waypoints = {{0, 312, 40, 360, false, false, kTravelTempleName},
                   {1160, 100, 1200, 300, false, false, kTravelWheelIslandName}};
  return map;
}

// 46: the player's position on the new map; the map change is over.
inline net::Message travelArrival(const WorldMap& map) {
  return messageOf(46, [&](net::DataWriter& w) {
    w.writeShort(map.playerX);
    w.writeShort(map.playerY);
  });
}

// The two map changes, in order; the layouts are the session's own answer.
inline void serveTravel(fixtures::FakeGameServer& server) {
  for (const WorldMap& map : {travelTempleMap(), travelTowerMap()})
    server.scriptOnce(-23, -1, {asFrame(mapInfo(map)), asFrame(travelArrival(map))});
}

}  // namespace incomingtest
