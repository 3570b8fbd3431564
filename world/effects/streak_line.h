#pragma once

namespace game {

// A moving line of a skill effect, in thousandths of a pixel.
struct StreakLine {
  void set(int x1, int y1, int x2, int y2, int dx, int dy, bool doubleWidth);
  void step();

  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  int dx = 0;
  int dy = 0;
  int age = 0;
  int delay = 0;
  bool doubleWidth = false;
};

}  // namespace game
