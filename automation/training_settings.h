#pragma once

namespace game {

// The automatic training's settings of a tab: what the game screen reads and calls. No
// trainer runs, so its step does nothing.
class TrainingSettings {
 public:
  // One frame of the trainer, while no map travel is under way.
  static void trainingStep();
};

}  // namespace game
