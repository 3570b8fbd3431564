#include "automation/mod_controller.h"

namespace game {

// The timed features are not built yet: each step leaves the game as it is.
void ModController::autoBuyStep() {}
void ModController::raiseStatStep() {}
void ModController::autoWheelStep() {}

}  // namespace game
