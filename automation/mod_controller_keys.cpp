#include "automation/mod_controller.h"

namespace game {

// Only the menu key is a shortcut so far; the touch areas open nothing.
bool ModController::handleShortcutKey(int key) {
  if (key != 'x') return false;
  showCategoryMenu();
  return true;
}
void ModController::handleButtonTouches() {}

}  // namespace game
