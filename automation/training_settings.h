#pragma once

#include <cstdint>
#include <vector>

namespace game {

// The automatic training's settings of a tab: what the game screen reads and calls, and what
// the hub's menus switch; AutoTrainer acts on them. The slaughter flag and its list are the hub's
// (ModController::State), where the game screen's fight reads them.
class TrainingSettings {
 public:
  struct State {
    bool slaughterCharacters = false;
    bool avoidSuperMonsters = false;
    bool crossTerrain = true;
    bool teleportToTarget = true;
    // What the hub's menu shows; the return itself follows returnMap and returnZone alone.
    bool returnToSpot = false;
    int32_t returnMap = -1;
    int32_t returnZone = -1;
    int32_t returnX = 0;
    int32_t returnY = 0;
    bool autoPick = true;
    bool pickAll = true;
    bool pickFar = false;
    bool limitPickAttempts = true;
    int32_t maxPickAttempts = 20;
    std::vector<int16_t> excludedItemTemplates{225, 353, 354, 355, 356, 357, 358, 359, 360, 362};
  };
  static State& state();

  // One frame of the trainer, while no map travel is under way.
  static void trainingStep();

  // Brings the player back to the return spot after death.
  static void returnToSpotTask();
};

}  // namespace game
