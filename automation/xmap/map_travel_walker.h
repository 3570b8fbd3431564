#pragma once

namespace game {

// Map travel's walker: the group menu of destinations. Nothing plans or walks a route yet.
class MapTravelWalker {
 public:
  static void openGroupMenu();
  // Ends the travel under way.
  static void cancelTravel();
};

}  // namespace game
