#pragma once

#include <string>

namespace game {

// Map travel: plans and walks a route between maps. So far what the game screen calls; the
// travel itself lands with the automation's work.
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
};

}  // namespace game
