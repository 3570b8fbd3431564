#pragma once

#include <array>
#include <cstdint>

namespace game {

// The player jumps straight to the left, middle or right exit of the current map: the exits are
// read from the map's waypoints, and a side without one falls back to the ground near that
// edge (or the middle). One set of exits per tab.
class WaypointExits {
 public:
  using Point = std::array<int32_t, 2>;
  struct State {
    // [x, y]; an x or y of 0 means the map has no such exit.
    Point leftExit{};
    Point middleExit{};
    Point rightExit{};
  };
  static State& state();

  static constexpr int kLeft = 0;
  static constexpr int kRight = 1;
  static constexpr int kMiddle = 2;

  static void goLeftExit() { goToExit(kLeft); }
  static void goRightExit() { goToExit(kRight); }
  static void goMiddleExit() { goToExit(kMiddle); }
  static void goToExit(int side);
  static void computeExits();
  // The first standing row of the column from the top, 770 when it has none.
  static int32_t groundYAt(int32_t x);
  static void goToPlanetExit(int side);

  static bool present(const Point& p) { return p[0] != 0 && p[1] != 0; }
};

}  // namespace game
