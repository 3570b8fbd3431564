/*
 * Turns a pointer held on the left of the screen into held direction keys. A press inside the area
 * fixes the stick's base; each update then measures the pointer's offset from it, places the knob
 * and presses the keys for the angle. The images are shared per tab, while the stick's position
 * and last angle live in the object. Outside analog mode an update changes nothing.
 */
#include "ui/widgets/joystick.h"

#include <cstdlib>

#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/util.h"
#include "tab/tab.h"
#include "ui/input_state.h"
#include "world/char.h"

namespace game {

namespace {

constexpr int kDeadZoneX = 4;
constexpr int kDeadZoneY = 5;
constexpr int kSteadyStep = 2;

// Sets both states, so the key reads as held and as newly pressed.
void hold(InputState& input, KeySlot slot) {
  input.keyDown[slot] = true;
  input.keyPressed[slot] = true;
}

}  // namespace

Joystick::Images::Images()
    : base(ImageLoader::loadImageX4(kBasePath)), knob(ImageLoader::loadImageX4(kKnobPath)) {}

const Joystick::Images& Joystick::images() { return Tab::current().get<Images>(); }

Joystick::Joystick(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight) {
  sizeSmall = screenWidth <= 299;
  sizeLarge = screenWidth > 380;
  sizeMedium = !sizeSmall && !sizeLarge;
  const int halfWidth = screenWidth / 2;
  areaLeft = 0;
  areaTop = screenHeight / 2 / 2;
  if (sizeLarge) {
    areaRight = halfWidth / 4 * 3 - 20;
    areaBottom = screenHeight;
  } else {
    areaRight = halfWidth;
    areaBottom = screenHeight - 80;
  }
  rest();
}

// Clearing inUse lets the next press choose a new base.
void Joystick::rest() {
  baseX = knobX = 45;
  baseY = knobY = sizeLarge ? screenHeight_ - 45 : screenHeight_ - 90;
  inUse = false;
}

bool Joystick::holdsPointer(bool analogMode, const InputState& input) const {
  if (!analogMode) return false;
  const int x = input.pointerX;
  const int y = input.pointerY;
  const bool inArea = x >= areaLeft && x <= areaRight && y >= areaTop && y <= areaBottom;
  return inArea || x >= screenWidth_ - 50;
}

bool Joystick::isSteady(bool analogMode, const InputState& input, int playerStatus, int step) {
  if (!analogMode) return false;
  if (playerStatus == Char::kJump) return true;
  const auto& t = input.pointerTrail;
  const auto moved = [&](std::size_t a, std::size_t b) {
    // Both axes must exceed the step: a jump of (3, 3) is unsteady at step 2, while (10, 0) still
    // counts as steady.
    return std::abs(t[a].x - t[b].x) > step && std::abs(t[a].y - t[b].y) > step;
  };
  return !moved(2, 1) && !moved(1, 0);
}

void Joystick::updateJoystick(bool analogMode, InputState& input, bool desktop, int playerStatus) {
  if (!analogMode) return;
  if (!input.pointerDown || input.pointerReleased) {
    rest();
    input.clearKeyDownStates();
    return;
  }
  pressX = input.pressX;
  pressY = input.pressY;
  // The press point is tested, not the current pointer, so a drag that leaves the area keeps
  // steering.
  if (pressX < areaLeft || pressX > areaRight || pressY < areaTop || pressY > areaBottom) return;
  if (!inUse) {
    baseX = knobX = pressX;
    baseY = knobY = pressY;
    inUse = true;
  }
  stickDX = input.pointerX - baseX;
  stickDY = input.pointerY - baseY;
  squaredLength = stickDX * stickDX + stickDY * stickDY;
  stickDistance = Util::isqrt(squaredLength);
  // While both offsets are at most 4, this method leaves the knob and the keys as they were.
  if (std::abs(stickDX) <= kDeadZoneX && std::abs(stickDY) < kDeadZoneY) return;
  stickAngle = Util::angleOf(stickDX, stickDY);

  const int boxX = baseX - radius;
  const int boxY = baseY - radius;
  const int side = 2 * radius;
  const auto inBox = [&](int px, int py) {
    return px >= boxX && px <= boxX + side && py >= boxY && py <= boxY + side;
  };
  if (input.isPointerIn(boxX, boxY, side, side)) {
    knobX = input.pointerX;
    knobY = input.pointerY;
  } else if (stickDistance != 0) {
    // Puts the knob on the rim along the drag. An offset of (30, 40) has length 50, so a radius of
    // 20 would give (12, 16); multiplying first keeps the integer division from cutting the ratio
    // to 0.
    const int px = baseX + radius * stickDX / stickDistance;
    const int py = baseY + radius * stickDY / stickDistance;
    if (inBox(px, py)) {
      rimX = px;
      rimY = py;
    }
    knobX = rimX;
    knobY = rimY;
  } else {
    knobX = rimX;
    knobY = rimY;
  }

  // Old directions go first, or a turn from left to up would hold both.
  input.clearKeyDownStates();
  if (!isSteady(analogMode, input, playerStatus, kSteadyStep)) {
    input.clearKeyDownStates();
    return;
  }
  const DirectionKeys& keys = directionKeys(desktop);
  const int a = stickAngle;
  // Angles grow clockwise on screen, as y grows downwards: 90 is down and 270 up. Upper diagonals
  // hold two keys, so 225 gives up and left, while 150 gives left alone.
  if ((a >= 0 && a <= 20) || (a >= 340 && a <= 360) || (a >= 41 && a <= 69)) {
    hold(input, keys.right);
  } else if (a >= 70 && a <= 110) {
    hold(input, keys.down);
  } else if (a >= 111 && a <= 200) {
    hold(input, keys.left);
  } else if (a >= 201 && a <= 249) {
    hold(input, keys.up);
    hold(input, keys.left);
  } else if (a >= 250 && a <= 290) {
    hold(input, keys.up);
  } else if (a >= 291 && a <= 339) {
    hold(input, keys.up);
    hold(input, keys.right);
  }
}

void Joystick::paintJoystick(DrawContext& g) const {
  const Images& im = images();
  g.drawImage(im.base, baseX, baseY, DrawContext::HCENTER | DrawContext::VCENTER);
  g.drawImage(im.knob, knobX, knobY, DrawContext::HCENTER | DrawContext::VCENTER);
}

}  // namespace game
