#pragma once

#include <string>
#include <vector>

namespace game {

// Map travel between maps: what the game screen reads and calls. No route is planned or
// walked, so the walker never travels.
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
  };
  static State& state();

  // The game screen's frame hook.
  static void frameStep();
  // Every text the message bubble is about to show; some stop the travel.
  static void onNotice(const std::string& text);

  // Sets out for a map; the walker that plans and walks the route is not built yet.
  static void startTravel(int mapId);

  // The panel's destination list: sets out for the destination of that row.
  static void goToDestination(int index);

  // The game's map names, one per map id (several maps share a name).
  static const std::vector<std::string>& mapNames();
  // The name of map id; the current map's own name for an id without one.
  static std::string mapName(int id);

  // Asks the server to use the first capsule of the bag; its destination list then comes.
  static void useNormalCapsuleItem();
  static void useSpecialCapsuleItem();
};

}  // namespace game
