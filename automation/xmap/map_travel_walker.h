#pragma once

namespace game {

// The walker of map travel: what the hub calls of it.
class MapTravelWalker {
 public:
  // Ends the travel under way.
  static void cancelTravel();
};

}  // namespace game
