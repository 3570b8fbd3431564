#include <cstdlib>

#include "core/platform_services.h"
#include "core/util.h"
#include "ui/canvas.h"
#include "ui/screen.h"
#include "ui/widgets/soft_key_dialog.h"

namespace game {

namespace {

constexpr int kDragThreshold = 9;

// Slot of a key that always sets its state, or -1.
int fixedSlot(int code) {
  switch (code) {
    case '0':
      return 0;
    case '7':
      return 7;
    case '9':
      return 9;
    case '*':
      return Canvas::kSlotStar;
    case '#':
      return Canvas::kSlotHash;
    case 'q':
      return Canvas::kSlotQ;
    default:
      return -1;
  }
}

bool isGatedDigit(int code) { return (code >= '1' && code <= '6') || code == '8'; }

}  // namespace

bool Canvas::digitKeysReachScreen() const {
  if (links_.isLuckyWheelScreen && links_.isLuckyWheelScreen(currentScreen)) return true;
  const bool popup = links_.characterPopupShowing && links_.characterPopupShowing();
  return links_.isGameScreen && links_.isGameScreen(currentScreen) && gameKeysEnabled && !popup;
}

void Canvas::setKey(int slot) {
  keyDown[slot] = true;
  keyPressed[slot] = true;
}

// While the player may not move, a movement key clears every key instead.
bool Canvas::movementGuard() {
  const bool world = (links_.isGameScreen && links_.isGameScreen(currentScreen)) ||
                     (links_.isLuckyWheelScreen && links_.isLuckyWheelScreen(currentScreen));
  if (!world || !links_.playerMovementLocked || !links_.playerMovementLocked()) return false;
  clearKeyDownStates();
  clearKeyPressedStates();
  return true;
}

void Canvas::keyPressedIn(int code) {
  lastInputTime = PlatformServices::nowMillis();
  if ((code >= '0' && code <= '9') || (code >= 65 && code <= 122) || code == 8 || code == 10 ||
      code == 13 || code == 31 || code == 32)
    lastCharKey = code;
  if (currentDialog) {
    currentDialog->keyPressed(code);
    lastCharKey = 0;
    return;
  }
  if (currentScreen) currentScreen->keyTyped(code);
  if (const int slot = fixedSlot(code); slot >= 0) {
    setKey(slot);
    return;
  }
  if (isGatedDigit(code)) {
    if (digitKeysReachScreen()) setKey(code - '0');
    return;
  }
  switch (code) {
    case 10:
    case -5:
      if (!movementGuard()) {
        setKey(kSlotEnter);
        setKey(kSlotFire);
      }
      break;
    case -6:
    case -21:
      setKey(kSlotLeftSoft);
      break;
    case -7:
    case -22:
      setKey(kSlotRightSoft);
      break;
    case -8:
      setKey(kSlotClear);
      break;
    case -26:
      setKey(kSlotTab);
      break;
    case -1:
    case -38:
      if (!movementGuard()) setKey(kSlotUp);
      break;
    case -2:
    case -39:
      if (!movementGuard()) setKey(kSlotDown);
      break;
    case -3:
      if (!movementGuard()) setKey(kSlotLeft);
      break;
    case -4:
      if (!movementGuard()) setKey(kSlotRight);
      break;
    default:
      break;
  }
}

void Canvas::keyReleasedIn(int code) {
  lastCharKey = 0;
  auto release = [this](int slot) {
    keyDown[slot] = false;
    keyReleased[slot] = true;
  };
  if (const int slot = fixedSlot(code); slot >= 0) {
    release(slot);
    return;
  }
  if (isGatedDigit(code)) {
    if (digitKeysReachScreen()) release(code - '0');
    return;
  }
  switch (code) {
    case 10:
    case -5:
      // Releasing fire or enter counts as a fire press.
      release(kSlotEnter);
      keyDown[kSlotFire] = true;
      keyPressed[kSlotFire] = true;
      break;
    case -6:
    case -21:
      release(kSlotLeftSoft);
      break;
    case -7:
    case -22:
      release(kSlotRightSoft);
      break;
    case -8:
      keyDown[kSlotClear] = false;
      break;
    case -26:
      keyDown[kSlotTab] = false;
      break;
    case -1:
    case -38:
      keyDown[kSlotUp] = false;
      break;
    case -2:
    case -39:
      keyDown[kSlotDown] = false;
      break;
    case -3:
      keyDown[kSlotLeft] = false;
      break;
    case -4:
      keyDown[kSlotRight] = false;
      break;
    default:
      break;
  }
}

void Canvas::pointerPressedAt(int x, int y) {
  pointerActive = pointerDown = pointerPressed = true;
  pointerReleased = pointerDragging = false;
  pressX = dragOriginX_ = pointerX = x;
  pressY = dragOriginY_ = pointerY = y;
  lastInputTime = PlatformServices::nowMillis();
}

void Canvas::pointerDragged(int x, int y) {
  if (std::abs(x - dragOriginX_) > kDragThreshold || std::abs(y - dragOriginY_) > kDragThreshold) {
    pointerDown = true;
    pointerPressed = false;
    pointerDragging = true;
  }
  pointerX = x;
  pointerY = y;
  trailIndex = (trailIndex + 1) % static_cast<int>(pointerTrail.size());
  pointerTrail[trailIndex] = {x, y};
}

void Canvas::pointerReleasedAt(int x, int y) {
  pointerDown = false;
  pointerReleased = true;
  pointerDragging = false;
  Screen::setPressedSoftKey(-1);
  pointerX = x;
  pointerY = y;
}

void Canvas::pointerHover(int x, int y) {
  hoverX = x;
  hoverY = y;
}

void Canvas::mouseWheel(int step) {
  wheelDelta = step;
  if (panel && panel->isShowing()) panel->scrollBy(step);
}

bool Canvas::isPointerIn(int x, int y, int w, int h) const {
  if (!pointerDown && !pointerReleased) return false;
  return Util::insideRect(x, y, w, h, pointerX, pointerY);
}

bool Canvas::isHoverIn(int x, int y, int w, int h) const {
  return Util::insideRect(x, y, w, h, hoverX, hoverY);
}

int Canvas::columnAtPointer(int x, int step) const { return step == 0 ? 0 : (pointerX - x) / step; }

void Canvas::clearPointer() {
  pointerPressed = pointerReleased = pointerDown = pointerActive = false;
  if (links_.clearGameTouchMarks) links_.clearGameTouchMarks();
}

void Canvas::clearKeyDownStates() { keyDown.fill(false); }

void Canvas::clearKeyPressedStates() {
  keyPressed.fill(false);
  pointerReleased = false;
}

void Canvas::clearKeyReleasedStates() { keyReleased.fill(false); }

}  // namespace game
