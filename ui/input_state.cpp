/*
 * Turns key codes and pointer events into flags that readers poll during the frame. A key code is
 * tried against groups in a fixed order: keys that always set their slot, gated digits, fire and
 * enter, directions, then the soft, clear, tab and back keys. Presses, holds and releases sit in
 * three separate tables, so letting a key go does not erase a press nobody has read yet. endFrame
 * has to run after the frame's readers, because it ends the freshness of the character key and of
 * the pointer press.
 */
#include "ui/input_state.h"

#include <cstdlib>
#include <optional>

#include "core/util.h"

namespace game {

namespace {

// The distance must exceed this on one axis: a press at x 100 is still a tap at 109 and becomes a
// drag at 110.
constexpr int kDragThreshold = 9;

// The slot of a key that always sets its state.
std::optional<KeySlot> fixedSlot(int code) {
  switch (code) {
    case '0':
    case '7':
    case '9':
      return digitSlot(code - '0');
    case '*':
      return KeySlot::kStar;
    case '#':
      return KeySlot::kHash;
    case 'q':
      return KeySlot::kQ;
    default:
      return std::nullopt;
  }
}

bool isGatedDigit(int code) { return (code >= '1' && code <= '6') || code == '8'; }

// The slot of a direction key, which the movement guard may take.
std::optional<KeySlot> movementSlot(int code) {
  switch (code) {
    case -1:
    case -38:
      return KeySlot::kUp;
    case -2:
    case -39:
      return KeySlot::kDown;
    case -3:
      return KeySlot::kLeft;
    case -4:
      return KeySlot::kRight;
    default:
      return std::nullopt;
  }
}

bool isFireOrEnter(int code) { return code == 10 || code == -5; }

}  // namespace

// The range 65 to 122 runs from 'A' to 'z', so it also takes the six codes between the two cases,
// such as '_'. A code outside the list leaves the remembered key as it was.
void InputState::rememberCharKey(int code) {
  if ((code >= '0' && code <= '9') || (code >= 65 && code <= 122) || code == 8 || code == 10 ||
      code == 13 || code == 31 || code == 32) {
    lastCharKey = code;
    charKeyFresh = true;
    charKeyReleased = false;
  }
}

void InputState::endFrame() {
  // A key still held keeps its code into the next frame; only one already released is forgotten
  // here.
  if (charKeyReleased) lastCharKey = 0;
  charKeyFresh = charKeyReleased = false;
  pointerPressFresh = false;
}

void InputState::set(KeySlot slot) {
  keyDown[slot] = true;
  keyPressed[slot] = true;
}

void InputState::release(KeySlot slot) {
  keyDown[slot] = false;
  keyReleased[slot] = true;
}

bool InputState::movementGuard(KeyGates gates) {
  if (!gates.movementLocked) return false;
  // Clearing the held keys also marks a held Enter as taken, so letting it go later does not fire.
  clearKeyDownStates();
  clearKeyPressedStates();
  return true;
}

void InputState::keyPressedIn(int code, KeyGates gates) {
  if (const auto slot = fixedSlot(code)) {
    set(*slot);
    return;
  }
  if (isGatedDigit(code)) {
    // A digit stopped by the gate still returns here, so it never reaches the groups below.
    if (gates.digits) set(digitSlot(code - '0'));
    return;
  }
  if (isFireOrEnter(code)) {
    if (!movementGuard(gates)) {
      // An earlier hold may have been taken by a clear; a new press must fire on its release
      // again.
      enterTaken = false;
      set(KeySlot::kEnter);
      set(KeySlot::kFire);
    }
    return;
  }
  if (const auto slot = movementSlot(code)) {
    if (!movementGuard(gates)) set(*slot);
    return;
  }
  switch (code) {
    case -6:
    case -21:
      set(KeySlot::kLeftSoft);
      break;
    case -7:
    case -22:
      set(KeySlot::kRightSoft);
      break;
    case -8:
      set(KeySlot::kClear);
      break;
    case -26:
      set(KeySlot::kTab);
      break;
    case -28:
      set(KeySlot::kTab);
      set(KeySlot::kBackTab);
      break;
    case -27:
      set(KeySlot::kBack);
      break;
    default:
      break;
  }
}

void InputState::keyReleasedIn(int code, KeyGates gates) {
  // A key that came since the last frame ended is only marked, so this frame's readers still see
  // it and endFrame drops it afterwards. An older one goes at once.
  if (charKeyFresh)
    charKeyReleased = true;
  else
    lastCharKey = 0;
  if (const auto slot = fixedSlot(code)) {
    release(*slot);
    return;
  }
  if (isGatedDigit(code)) {
    if (gates.digits) release(digitSlot(code - '0'));
    return;
  }
  if (isFireOrEnter(code)) {
    // Releasing fire or enter counts as a fire press, unless its press was taken.
    release(KeySlot::kEnter);
    if (!enterTaken) set(KeySlot::kFire);
    enterTaken = false;
    return;
  }
  if (const auto slot = movementSlot(code)) {
    keyDown[*slot] = false;
    return;
  }
  switch (code) {
    case -6:
    case -21:
      release(KeySlot::kLeftSoft);
      break;
    case -7:
    case -22:
      release(KeySlot::kRightSoft);
      break;
    case -8:
      keyDown[KeySlot::kClear] = false;
      break;
    case -26:
    case -28:
      keyDown[KeySlot::kTab] = false;
      keyDown[KeySlot::kBackTab] = false;
      break;
    case -27:
      keyDown[KeySlot::kBack] = false;
      break;
    default:
      break;
  }
}

void InputState::pointerPressedAt(int x, int y, int64_t now) {
  pointerActive = pointerDown = pointerPressed = pointerPressFresh = true;
  pointerReleased = pointerDragging = false;
  pressX = dragOriginX_ = pointerX = x;
  pressY = dragOriginY_ = pointerY = y;
  lastInputTime = now;
}

void InputState::pointerDragged(int x, int y) {
  // Measured from where the press began, not from the last position, so slow movement adds up to a
  // drag. Moving back does not set pointerPressed again.
  if (std::abs(x - dragOriginX_) > kDragThreshold || std::abs(y - dragOriginY_) > kDragThreshold) {
    pointerDown = true;
    pointerPressed = false;
    pointerDragging = true;
  }
  pointerX = x;
  pointerY = y;
  // The index advances before the write, so trailIndex names the newest point; after slot 3 it
  // wraps to 0 and overwrites the oldest.
  trailIndex = (trailIndex + 1) % static_cast<int>(pointerTrail.size());
  pointerTrail[static_cast<std::size_t>(trailIndex)] = {x, y};
}

void InputState::pointerReleasedAt(int x, int y) {
  // pointerPressed is left alone, so after a release it still tells a tap from a drag.
  pointerDown = false;
  pointerReleased = true;
  pointerDragging = false;
  pointerX = x;
  pointerY = y;
}

void InputState::pointerHover(int x, int y) {
  hoverX = x;
  hoverY = y;
}

bool InputState::isPointerIn(int x, int y, int w, int h) const {
  if (!pointerDown && !pointerReleased) return false;
  return Util::insideRect(x, y, w, h, pointerX, pointerY);
}

bool InputState::isHoverIn(int x, int y, int w, int h) const {
  return Util::insideRect(x, y, w, h, hoverX, hoverY);
}

int InputState::columnAtPointer(int x, int step) const {
  // Truncation makes a pointer slightly left of x count as column 0: with x 100 and step 30, 165
  // gives 2 and 80 gives 0.
  return step == 0 ? 0 : (pointerX - x) / step;
}

bool InputState::takePressed(KeySlot a, KeySlot b) {
  const bool pressed = keyPressed[a] || keyPressed[b];
  // Both latches go together, so a key that sets two slots, as enter and fire do, acts only once.
  keyPressed[a] = keyPressed[b] = false;
  return pressed;
}

void InputState::clearPointer() {
  pointerPressed = pointerReleased = pointerDown = pointerActive = false;
}

void InputState::clearKeyPressedStates() {
  keyPressed.fill(false);
  pointerReleased = false;
}

}  // namespace game
