#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class DrawContext;

// Map travel: brings the tab's player from the current map to a destination map by itself.
// The state of the travel and what the game screen, the panel, the message bubble and the
// message handlers call of it; the walker (MapTravelWalker) takes one step a frame.
class MapTravel {
 public:
  struct State {
    // The walker is on its way.
    bool travelling = false;
    // The map the travel goes to.
    int destination = -1;
    // False from asking the server to use a capsule until its destination list arrives.
    bool destinationListArrived = true;
    // The two capsule switches.
    bool useNormalCapsule = true;
    bool useSpecialCapsule = true;
    // Where the player stood when a capsule destination was last picked.
    int previousPlaceMap = -1;

    // The panel holds travel's own map list: a pick in it starts a travel.
    bool mapListShown = false;
    // The planned maps, from the one planned on to the destination.
    std::optional<std::vector<int32_t>> path;
    // Index in path of the map the player is expected to stand on.
    int32_t pathIndex = 0;
    // The map the hop under way leads to.
    int32_t hopTarget = 0;
    // Which way the sweep for the roaming npc of maps 27 to 29 goes next: 0 or 1.
    int32_t sweepSide = 0;
    // The next step drops the graph and the path.
    bool replanPending = false;
    // An action was taken: the next step only pauses.
    bool settlePending = false;
    // A pause, by the wall clock.
    bool waitActive = false;
    int64_t waitStart = 0;
    int64_t waitMillis = 0;

    // The planned route as the overlay shows it: a header, then one line per map.
    std::vector<std::string> routeLines;
    // A map change off the path led to the plan being made again.
    bool rerouted = false;
  };
  static State& state();

  // The game screen's frame hook.
  static void frameStep();
  // Every text the message bubble is about to show; some stop the travel.
  static void onNotice(const std::string& text);
  // The user picked a row of the panel's map transport list.
  static void onMapListChoice(int index);
  // A capsule's destination list was written into the panel.
  static void onDestinationList();

  // Sets out for a map; the walker plans on its next step.
  static void startTravel(int mapId);
  // Travels the link of the current map that leads to the map.
  static void travelTo(int mapId);

  // The travel's chat words; true when the text was one of them.
  static bool Chat(const std::string& text);
  // The travel's two keys (x and c); true when the typed key was one.
  static bool handleTravelKey(int key);
  // "xmp25", "xmp 25": the text starts with the prefix and the rest reads as a 32-bit integer.
  static bool startsWithNumber(const std::string& text, const std::string& prefix);
  static int32_t numberAfter(const std::string& text, const std::string& prefix);

  // The game's map names, one per map id (several maps share a name).
  static const std::vector<std::string>& mapNames();
  // The name of map id; the current map's own name for an id without one.
  static std::string mapName(int id);

  // Asks the server to use the first capsule of the bag; its destination list then comes.
  static void useNormalCapsuleItem();
  static void useSpecialCapsuleItem();
};

}  // namespace game
