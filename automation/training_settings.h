#pragma once

namespace game {

// The automatic training's settings of a tab. So far what the game screen reads and calls; the
// trainer lands with the automation's work.
class TrainingSettings {
 public:
  // One frame of the trainer, while no map travel is under way.
  static void trainingStep();
};

}  // namespace game
