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
};

}  // namespace game
