#include "core/platform_services.h"
#include "tab/tab.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/screen.h"
#include "ui/widgets/soft_key_dialog.h"
#include "world/char.h"
#include "world/game_sound.h"

namespace game {

KeyGates Canvas::keyGates() const {
  const bool game = onGameScreen();
  const bool wheel = currentScreen && currentScreen == world.luckyWheelScreen;
  // The character input pop-up holds the digits.
  const bool popup = Screen::state().modalPopupOpen;
  KeyGates gates;
  gates.digits = wheel || (game && input_.gameKeysEnabled && !popup);
  // While the player's moves are locked, a movement key clears every key instead.
  gates.movementLocked = (game || wheel) && Char::state().moveLocked;
  return gates;
}

void Canvas::keyPressedIn(int code) {
  input_.lastInputTime = PlatformServices::nowMillis();
  input_.rememberCharKey(code);
  if (currentDialog) {
    currentDialog->keyPressed(code);
    input_.lastCharKey = 0;
    return;
  }
  if (currentScreen) currentScreen->keyTyped(code);
  input_.keyPressedIn(code, keyGates());
}

void Canvas::keyReleasedIn(int code) { input_.keyReleasedIn(code, keyGates()); }

void Canvas::pointerPressedAt(int x, int y) {
  input_.pointerPressedAt(x, y, PlatformServices::nowMillis());
}

void Canvas::pointerDragged(int x, int y) { input_.pointerDragged(x, y); }

void Canvas::pointerReleasedAt(int x, int y) {
  input_.pointerReleasedAt(x, y);
  Screen::setPressedSoftKey(-1);
}

void Canvas::pointerHover(int x, int y) { input_.pointerHover(x, y); }

void Canvas::mouseWheel(int step) {
  input_.wheelDelta = step;
  if (panel && panel->isShowing()) panel->scrollBy(step);
}

bool Canvas::isPointerIn(int x, int y, int w, int h) const {
  return input_.isPointerIn(x, y, w, h);
}

bool Canvas::isHoverIn(int x, int y, int w, int h) const { return input_.isHoverIn(x, y, w, h); }

int Canvas::columnAtPointer(int x, int step) const { return input_.columnAtPointer(x, step); }

// Only a shown button takes the tap: a hidden one must not swallow the panel's close.
bool Canvas::tapAutomationTopButton() {
  if (!input_.pointerReleased) return false;
  const AutomationHooks::TopButton b = AutomationHooks::get().topButton();
  if (!b.shown || !isPointerIn((viewport_.screenWidth - b.width) / 2, 5, b.width, b.height))
    return false;
  AutomationHooks::get().openAutomationMenu();
  GameSound::instance().playButtonClick();
  clearPointer();
  return true;
}

void Canvas::clearPointer() {
  input_.clearPointer();
  // Whatever took the pointer ends the game screen's drag too: the next touch starts a new one
  // instead of moving the camera at once.
  if (Tab* tab = Tab::currentOrNull())
    if (GameScreen::State* world = tab->find<GameScreen::State>()) {
      world->dragPending = false;
      world->dragging = false;
    }
}

void Canvas::clearKeyDownStates() { input_.clearKeyDownStates(); }

void Canvas::clearKeyPressedStates() { input_.clearKeyPressedStates(); }

void Canvas::clearKeyReleasedStates() { input_.clearKeyReleasedStates(); }

}  // namespace game
