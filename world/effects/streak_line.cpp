/*
 * Places a line and moves it; a step shifts both ends equally, so length and slope stay fixed.
 */
#include "world/effects/streak_line.h"

namespace game {

// Leaves age and delay as they were.
void StreakLine::set(int x1_, int y1_, int x2_, int y2_, int dx_, int dy_, bool doubleWidth_) {
  x1 = x1_;
  y1 = y1_;
  x2 = x2_;
  y2 = y2_;
  dx = dx_;
  dy = dy_;
  doubleWidth = doubleWidth_;
}

void StreakLine::step() {
  x1 += dx;
  y1 += dy;
  x2 += dx;
  y2 += dy;
  ++age;
}

}  // namespace game
