// The analog stick: where a press starts it, the keys its angle holds, the knob on the rim.
#include "ui/widgets/joystick.h"

#include <gtest/gtest.h>

#include "ui/input_state.h"

namespace {

using game::InputState;
using game::Joystick;
using game::KeySlot;

struct Finger {
  InputState input;
  // A press at (x, y) held and moved to (mx, my), with a steady trail.
  void press(int x, int y) { move(x, y, x, y); }
  void move(int x, int y, int mx, int my) {
    input.pointerDown = true;
    input.pointerReleased = false;
    input.pressX = x;
    input.pressY = y;
    input.pointerX = mx;
    input.pointerY = my;
    input.pointerTrail.fill({mx, my});
  }
};

TEST(JoystickTest, APressStartsTheStickOnlyInsideItsArea) {
  Joystick medium(320, 240);
  EXPECT_TRUE(medium.sizeMedium);
  EXPECT_EQ((std::array{medium.areaLeft, medium.areaTop, medium.areaRight, medium.areaBottom}),
            (std::array{0, 60, 160, 160}));
  Finger f;
  f.press(10, 200);
  medium.updateJoystick(true, f.input, true, 1);
  EXPECT_FALSE(medium.inUse);
  f.press(10, 150);
  medium.updateJoystick(true, f.input, true, 1);
  EXPECT_TRUE(medium.inUse);
  EXPECT_EQ(medium.baseX, 10);
  EXPECT_EQ(medium.baseY, 150);

  Joystick large(480, 320);
  EXPECT_TRUE(large.sizeLarge);
  EXPECT_EQ(large.areaRight, 160);
  EXPECT_EQ(large.areaBottom, 320);
  // The right-hand buttons' column belongs to the stick too, whatever the height.
  f.input.pointerX = 430;
  f.input.pointerY = 0;
  EXPECT_TRUE(large.holdsPointer(true, f.input));
  EXPECT_FALSE(large.holdsPointer(false, f.input));

  // Off, the stick does nothing at all.
  Joystick off(320, 240);
  f.press(10, 150);
  off.updateJoystick(false, f.input, true, 1);
  EXPECT_FALSE(off.inUse);
}

TEST(JoystickTest, TheAngleHoldsTheDirectionKeys) {
  struct Case {
    int dx, dy;
    bool up, down, left, right;
  };
  const Case cases[] = {
      {3, 4, false, false, false, false},    // dead zone
      {0, -30, true, false, false, false},   // straight up, 270
      {30, 0, false, false, false, true},    // right, 0
      {26, 15, false, false, false, false},  // 30 degrees below the right: no key
      {0, 30, false, true, false, false},    // down
      {-30, 0, false, false, true, false},   // left
      {-20, -25, true, false, true, false},  // up and left
      {20, -25, true, false, false, true},   // up and right
  };
  for (const Case& c : cases) {
    Joystick j(320, 240);
    Finger f;
    f.press(50, 120);
    j.updateJoystick(true, f.input, true, 1);
    f.move(50, 120, 50 + c.dx, 120 + c.dy);
    j.updateJoystick(true, f.input, true, 1);
    const auto& k = f.input.keyDown;
    EXPECT_EQ(
        (std::array{k[KeySlot::kUp], k[KeySlot::kDown], k[KeySlot::kLeft], k[KeySlot::kRight]}),
        (std::array{c.up, c.down, c.left, c.right}))
        << c.dx << "," << c.dy << " angle " << j.stickAngle;
  }
}

TEST(JoystickTest, TheKnobStopsOnTheRimAndLiftingResets) {
  Joystick j(320, 240);
  Finger f;
  f.press(60, 120);
  j.updateJoystick(true, f.input, false, 1);
  f.move(60, 120, 160, 120);
  j.updateJoystick(true, f.input, false, 1);
  EXPECT_EQ(j.knobX, 60 + Joystick::kRadius);
  EXPECT_EQ(j.knobY, 120);
  EXPECT_TRUE(f.input.keyDown[KeySlot::kDigit6]);  // the keypad's right

  f.input.pointerDown = false;
  j.updateJoystick(true, f.input, false, 1);
  EXPECT_FALSE(j.inUse);
  EXPECT_EQ(j.baseX, 45);
  EXPECT_EQ(j.baseY, 240 - 90);
  EXPECT_FALSE(f.input.keyDown[KeySlot::kDigit6]);
}

}  // namespace
