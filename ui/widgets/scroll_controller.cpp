/*
 * Keeps two positions along one axis of a list, the target it heads for and the shown one that
 * trails it. setUp() must come first, since the limits computed there bound every drag and glide.
 * After that updatePointer() turns presses and drags into new positions and a click, and advance()
 * glides or eases the list whenever no finger holds it.
 */
#include "ui/widgets/scroll_controller.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "ui/canvas.h"

namespace game {

// A speed of 1000 moves 10 pixels, the next frame's 900 moves 9. From 111 down, nine times the
// speed no longer passes 999, so the fling ends.
void ScrollController::flingStep(int& target, int& shown, int& flingSpeed, int limit) {
  const int moved = target + flingSpeed / 100;
  if (moved < 0) {
    target = 0;
  } else if (moved > limit) {
    target = limit;
  } else {
    target = moved;
    shown = moved;
  }
  flingSpeed = std::abs(9 * flingSpeed) > 999 ? 9 * flingSpeed / 10 : 0;
}

// A gap of 10 gives 40 sixteenths: 2 pixels now and 8 sixteenths carried over. The shift rounds
// down and the mask stays positive, so a gap of -1 moves a full pixel at once.
void ScrollController::ease(int& shown, int target, int& fraction) {
  const int sum = fraction + 4 * (target - shown);
  shown += sum >> 4;
  fraction = sum & 15;
}

void ScrollController::setUp(int itemCount_, int itemSize_, int x, int y, int width, int height,
                             bool vertical_, int itemsPerLine_) {
  itemCount = itemCount_;
  itemSize = itemSize_;
  viewX = x;
  viewY = y;
  viewWidth = width;
  viewHeight = height;
  vertical = vertical_;
  itemsPerLine = std::max(1, itemsPerLine_);
  engine::log::debug("scroll list of " + std::to_string(itemCount) + " items of " +
                     std::to_string(itemSize) + " in " + std::to_string(height));
  if (vertical) {
    // A part-filled last row counts whole: 10 items, 3 to a line, make 4 rows, and at 30 pixels in
    // a view of 100 the limit is 20.
    const int rows = itemCount / itemsPerLine + (itemCount % itemsPerLine != 0 ? 1 : 0);
    limitY = std::max(0, rows * itemSize - height);
  } else {
    limitX = std::max(0, itemsPerLine * itemSize - width);
  }
}

void ScrollController::reset() {
  targetX = targetY = scrollX = scrollY = fracX = fracY = 0;
  viewWidth = viewHeight = limitX = limitY = 0;
}

int ScrollController::itemAt(int from, int pointerAlong, int pointerAcross) const {
  if (itemSize <= 0) return -1;
  const int start = vertical ? viewY : viewX;
  // Division truncates toward zero, so a point just before the list also yields 0; the raw
  // distance is therefore tested below.
  int index = (from - start + pointerAlong) / itemSize;
  if (vertical && itemsPerLine > 1) {
    const int column = (targetX - viewX + pointerAcross) / itemSize;
    if (column < 0 || column >= itemsPerLine) return -1;
    index = index * itemsPerLine + column;
  }
  // A point beside the list names no item.
  if (from - start + pointerAlong < 0 || index >= itemCount) return -1;
  return index;
}

ScrollResult ScrollController::updatePointer() {
  Canvas& canvas = Canvas::instance();
  const int along = vertical ? canvas.input().pointerY : canvas.input().pointerX;
  const int across = vertical ? canvas.input().pointerX : canvas.input().pointerY;
  ScrollResult result;
  // A touchpad's tap brings its press and release within one frame, so no update saw the
  // pointer down: its press starts here, and the release below is the tap it was.
  if (canvas.input().pointerDown || (!dragging && canvas.input().tappedWithinFrame())) {
    if (!dragging) {
      if (canvas.isPointerIn(viewX, viewY, viewWidth, viewHeight)) {
        // Equal samples make the first delta 0, so the list does not jump on the press.
        trail.fill(along);
        dragging = true;
        pressY = along;
        selectedIndex = -1;
        // A press that catches a gliding list only stops it and is no tap.
        pressedWhileMoving = flingSpeed != 0;
        flingSpeed = 0;
      }
    } else {
      ++holdFrames;
      if (holdFrames > kHoldFrames && along == pressY && !pressedWhileMoving) {
        // The used mark lets a hold choose only once and makes the tap test at release fail, which
        // leads to the long-press branch.
        pressY = kUsedPress;
        selectedIndex = itemAt(target(), along, across);
      }
      const int delta = along - trail[0];
      if (delta != 0) selectedIndex = -1;
      trail[2] = trail[1];
      trail[1] = trail[0];
      trail[0] = along;
      target() = std::clamp(target() - delta, 0, limit());
      if (shown() < 0 || shown() > limit())
        shown() -= delta / 2;
      else
        shown() -= delta;
    }
  }
  if (canvas.input().pointerReleased && dragging) {
    canvas.input().pointerReleased = false;
    if (std::abs(along - trail[0]) <= kTapSlop && std::abs(along - pressY) <= kTapSlop &&
        !pressedWhileMoving) {
      flingSpeed = 0;
      pressY = kUsedPress;
      target() = shown();
      selectedIndex = itemAt(shown(), along, across);
      result.clicked = selectedIndex >= 0;
    } else if (selectedIndex != -1) {
      result.clicked = holdFrames > kHoldFrames;
    } else if (!pressedWhileMoving) {
      if (shown() < 0) {
        target() = 0;
      } else if (shown() > limit()) {
        target() = limit();
      } else {
        // The distance spans the last three samples: from 200 to 215 is 15, a flick, and the list
        // glides toward its start.
        const int flick = along - trail[2];
        flingSpeed = flick >= kFlick ? -kFlingStart : flick <= -kFlick ? kFlingStart : 0;
      }
    }
    dragging = false;
    holdFrames = 0;
  }
  result.isDragging = dragging;
  result.selectedIndex = selectedIndex;
  return result;
}

void ScrollController::advance() {
  if (flingSpeed != 0 && !dragging) flingStep(target(), shown(), flingSpeed, limit());
  // Easing now would pull an overstretched list back from under the finger.
  if (dragging) return;
  if (scrollX != targetX) ease(scrollX, targetX, fracX);
  if (scrollY != targetY) ease(scrollY, targetY, fracY);
}

void ScrollController::scrollTo(int position) {
  const int size = vertical ? viewHeight : viewWidth;
  // Position 300, item 40 and view 200 give 220, leaving 80 pixels on both sides of the item.
  target() = std::clamp(position - (size - itemSize) / 2, 0, limit());
}

}  // namespace game
