/*
 * Draws small pictures from plain shapes on a sketch of 28 x 28 or 60 x 12 units and returns them
 * as a Painter. Later shapes cover earlier ones, so the order of the calls matters: rim, face and
 * shine come before the icon, and the banner before its marks and light. The functions keep no
 * state between calls.
 */
#include "tools/pictures/automation_art.h"

#include "tools/pictures/palette.h"
#include "tools/pictures/sketch.h"

namespace pictures::automation {

namespace {

namespace p = palette;

constexpr Rgba kRim = rgb(0x3C1400);
constexpr Rgba kFace = rgb(0xFFF1D2);
constexpr Rgba kFacePressed = rgb(0xF6CC94);
constexpr Rgba kInk = rgb(0x6B2A00);

void capsule(Sketch& s) {
  s.line({9, 19}, {19, 9}, 8, kRim);
  s.line({9, 19}, {14, 14}, 6, rgb(0xE84F00));
  s.line({14, 14}, {19, 9}, 6, rgb(0xFFFFFF));
}

void earring(Sketch& s) {
  s.arc(14, 11, 3.2, 5, 0, 360, rgb(0xC99A1E));
  s.circle(14, 19, 3.4, kRim);
  s.circle(14, 19, 2.6, rgb(0x3FA34D));
}

void zone(Sketch& s) {
  // Three rows of people: the zone's list.
  for (int row = 0; row < 3; ++row) {
    const double y = 8 + 6 * row;
    s.circle(9, y + 1.5, 1.8, kInk);
    s.rect(12.5, y, 8, 3, kInk);
  }
}

// An arrow towards the exit: -1 left, 0 down the middle, 1 right.
void exitArrow(Sketch& s, int side) {
  if (side == 0) {
    s.polygon({{14, 21}, {8, 14}, {11.5, 14}, {11.5, 7}, {16.5, 7}, {16.5, 14}, {20, 14}}, kInk);
    return;
  }
  // side is 1 or -1 here and mirrors the x offsets about x = 14: the tip, 14 + 7 * d, lands at 21
  // or at 7.
  const double d = side;
  s.polygon({{14 + 7 * d, 14},
             {14, 8},
             {14, 11.5},
             {14 - 7 * d, 11.5},
             {14 - 7 * d, 16.5},
             {14, 16.5},
             {14, 20}},
            kInk);
}

}  // namespace

Painter quickButton(QuickButton which, bool pressed) {
  Sketch s(28, 28);
  s.circle(14, 14, 13.5, kRim);
  s.circle(14, 14, 12, pressed ? kFacePressed : kFace);
  if (!pressed) s.arc(14, 14, 9.5, 11.5, 200, 320, rgb(0xFFFFFF, 150));
  switch (which) {
    case QuickButton::Capsule:
      capsule(s);
      break;
    case QuickButton::Earring:
      earring(s);
      break;
    case QuickButton::Zone:
      zone(s);
      break;
    case QuickButton::NextMap:
      exitArrow(s, 1);
      break;
    case QuickButton::MiddleMap:
      exitArrow(s, 0);
      break;
    case QuickButton::PreviousMap:
      exitArrow(s, -1);
      break;
  }
  return s.take();
}

Painter logoFrame(int frame) {
  Sketch s(60, 12);
  s.round(0, 0, 60, 12, 4, kRim);
  s.round(1, 1, 58, 10, 3.2, rgb(0xCE5E0C));
  s.round(2, 2, 56, 8, 2.4, rgb(0xF0E6C3));
  // Three marks in the banner, the light sweeping across it as the frames go.
  for (int k = 0; k < 3; ++k) s.circle(15 + 15 * k, 6, 2.2, k == 1 ? p::kOrange : kInk);
  // % keeps the sign of a negative frame, hence the added 30: -1 gives 29, and 31 gives 1.
  const int f = ((frame % 30) + 30) % 30;
  // The light starts left of the banner, so frame 0 shows none of it, and reaches 63.6 at frame
  // 29; py * 0.5 slants it.
  const double x = -6 + 2.4 * f;
  s.fill([=](double px, double py) { return px + py * 0.5 >= x && px + py * 0.5 < x + 4; },
         rgb(0xFFFFFF, 110), 2, 2, 58, 10);
  return s.take();
}

}  // namespace pictures::automation
