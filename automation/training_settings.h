#pragma once

#include <cstdint>

namespace game {

// The automatic training's settings of a tab: what the game screen reads and calls. No
// trainer runs, so its step does nothing.
class TrainingSettings {
 public:
  // One frame of the trainer, while no map travel is under way.
  static void trainingStep();

  // --- What the hub's driver reads and starts.
  struct State {
    // The return spot's map and zone, -1 when none is set.
    int32_t returnMap = -1;
    int32_t returnZone = -1;
  };
  static State& state();
  // Brings the player back to the return spot after death.
  static void returnToSpotTask();
};

}  // namespace game
