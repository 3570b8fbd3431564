#pragma once

#include <cstdint>
#include <vector>

#include "core/action_listener.h"

namespace game {

struct MapNext;

// Map travel's walker, one per tab: advances the travel once per frame and travels each kind
// of link; also the listener of the group menu's entries.
class MapTravelWalker : public ActionListener {
 public:
  // The group menu's entries carry this number and the group's maps.
  static constexpr int kGroupChosen = 1;
  // Every action is followed by these two pauses.
  static constexpr int64_t kActionPauseMillis = 500;
  static constexpr int64_t kSettleMillis = 100;

  static MapTravelWalker& instance();

  // The group menu of destinations (nothing when a menu is already open).
  static void openGroupMenu();
  void onGroupChosen(int number, const ActionParam& argument);
  void perform(int action, const ActionParam& param) override { onGroupChosen(action, param); }
  // The panel's map transport list of the maps.
  static void showMapList(const std::vector<int32_t>& ids);

  static void startTravel(int mapId);
  // Ends the travel under way (and hides the panel).
  static void cancelTravel();
  // One step of the travel.
  static void step();
  static void travelTo(int mapId);
  static void travelLink(const MapNext& link);
  static void travelWaypoint(const MapNext& link);
  static void travelNpcMenu(const MapNext& link);
  static void travelNpcPanel(const MapNext& link);
  static void travelPosition();
  static void travelCapsule(const MapNext& link);
  static void sweepForNpc();
  static void rememberPreviousPlace();

  static void waitFor(int64_t millis);
  static bool isWaiting();
};

}  // namespace game
