#pragma once

#include <array>

namespace game {

// What one pointer pass of a ScrollController found.
struct ScrollResult {
  bool isDragging = false;
  int selectedIndex = -1;
  bool clicked = false;
};

// Turns the canvas's pointer into the scrolling of one list area: the list follows a
// dragging finger (at half speed past its ends), glides after a flick, eases back when
// released past an end, and reports a tap or a long press on an item. It keeps only
// numbers; the owner lays out and paints its list translated by -scrollY (or -scrollX).
class ScrollController {
 public:
  static constexpr int kUsedPress = -1000;
  // The feel of a drag, shared with the menu strip: a tap moves at most kTapSlop pixels, a
  // press held kHoldFrames frames in place chooses, a last move of kFlick pixels flings at
  // kFlingStart hundredths of a pixel per frame.
  static constexpr int kTapSlop = 19;
  static constexpr int kHoldFrames = 5;
  static constexpr int kFlick = 11;
  static constexpr int kFlingStart = 1000;

  // One frame of a fling: the target moves by the speed (the shown position with it while
  // inside the ends, else the target stops at the end), then the speed slows by a tenth until
  // it dies out.
  static void flingStep(int& target, int& shown, int& flingSpeed, int limit);
  // A quarter of the gap per frame, carried in sixteenths so that it lands on the target.
  static void ease(int& shown, int target, int& fraction);

  void setUp(int itemCount, int itemSize, int x, int y, int width, int height, bool vertical,
             int itemsPerLine);
  void reset();
  // One pointer pass; the owner calls it once per frame while the list shows.
  ScrollResult updatePointer();
  // Once per frame: glide and easing.
  void advance();
  // Brings the row at this position to the middle of the view.
  void scrollTo(int position);

  int targetY = 0;
  int scrollY = 0;
  int fracY = 0;
  int targetX = 0;
  int scrollX = 0;
  int fracX = 0;
  int viewX = 0;
  int viewY = 0;
  int viewWidth = 0;
  int viewHeight = 0;
  int limitY = 0;
  int limitX = 0;
  int itemSize = 0;
  int itemCount = 0;
  int itemsPerLine = 1;
  bool vertical = true;
  bool dragging = false;
  int holdFrames = 0;
  int pressY = 0;  // along the axis
  std::array<int, 3> trail{};
  bool pressedWhileMoving = false;
  int flingSpeed = 0;  // 1/100 pixel per frame
  int selectedIndex = -1;

 private:
  int& target() { return vertical ? targetY : targetX; }
  int& shown() { return vertical ? scrollY : scrollX; }
  int limit() const { return vertical ? limitY : limitX; }
  int itemAt(int from, int pointerAlong, int pointerAcross) const;
};

}  // namespace game
