#pragma once

// The meadow's three ways out (invented names), for the automation's exit keys and the map
// travel: a path at each edge and a cave in the middle, all standing on the ground line. Each is
// entered by a tap, the cave at once, so standing in one never takes the player off the map by
// itself; the right one leads to the temple of the travel's three maps.
#include <vector>

#include "tests/incoming/world_market.h"
#include "tests/incoming/world_session.h"
#include "tests/incoming/world_travel_names.h"

namespace incomingtest {

inline std::vector<WorldWaypoint> meadowExits() {
  return {{0, 312, 40, 360, true, false, "Rừng Tre"},
          {580, 312, 640, 360, true, true, "Hang Đá"},
          {1160, 312, 1200, 360, true, false, kTravelTempleName}};
}

// The map that a reply of the command (and sub-command, unless -1) brings in its place.
inline void replaceMapInfo(std::vector<ScriptedReply>& replies, int command, int subCommand,
                           const WorldMap& map) {
  for (ScriptedReply& reply : replies) {
    if (reply.command != command || (subCommand != -1 && reply.subCommand != subCommand)) continue;
    for (auto& frame : reply.frames)
      if (frame.command == -24) frame = asFrame(mapInfo(map));
  }
}

// The session's character choice brings the market's meadow with its exits.
inline std::vector<ScriptedReply> withExits(std::vector<ScriptedReply> session) {
  WorldMap map = marketMeadowMap();
  map.waypoints = meadowExits();
  replaceMapInfo(session, -38, 0, map);
  return session;
}

// The pick-up that leads to the meadow's second zone (its life's, the training ground's)
// keeps the exits there too.
inline std::vector<ScriptedReply> withExitsInSecondZone(std::vector<ScriptedReply> replies) {
  WorldMap map = meadowSecondZone();
  map.waypoints = meadowExits();
  replaceMapInfo(replies, -20, -1, map);
  return replies;
}

}  // namespace incomingtest
