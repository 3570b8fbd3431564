#include "automation/mod_controller.h"

namespace game {

// The features that these steps drive are not built yet: each step leaves the game as it is.
void ModController::playerBeanStep() {}
void ModController::discipleBeanStep() {}
void ModController::autoItemStep() {}
void ModController::autoReviveStep() {}
void ModController::focusBossStep() {}
void ModController::autoAttackStep() {}

// No bag look-up is built yet: no item is found, so nothing is being crystallized.
const Item* ModController::bagItemAt(int32_t) { return nullptr; }
int32_t ModController::itemStars(const Item&) { return 0; }

}  // namespace game
