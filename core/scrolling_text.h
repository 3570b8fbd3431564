#pragma once

#include <string>
#include <string_view>

namespace game {

class DrawContext;
class TextFont;

// One line of text in a box: centred when it fits, else it pauses, scrolls left one logical
// pixel per frame until it has left the box, comes back quickly from the right and starts
// over. One cycle per tab, shared by every caller: only one text scrolls at a time.
class ScrollingText {
 public:
  struct State {
    int scrollOffset = 0;
    int waitFrames = 0;
    int textWidth = 0;
    bool returning = false;
    std::string currentText;
  };
  static State& state();

  // Draws into the box (x, y, w, h) and advances the cycle by one frame. Leaves g reset to the
  // canvas: translated back to the origin (so lifted by the keyboard lift) and clipped to it.
  static void drawScrolling(DrawContext& g, std::string_view text, int x, int y, int w, int h,
                            const TextFont& font);
  // Restarts the cycle of the remembered text.
  static void resetScrolling();

  // The cycle's step alone, for a text of the state's width in a box w wide.
  static void advance(State& s, int w);
};

}  // namespace game
