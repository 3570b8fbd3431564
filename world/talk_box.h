#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class Char;

// The white box in which a non-player character, the server or the player speaks, and in
// which the panels and the collection cards lay out their information texts. So far the
// layout that those owners set and the text the task step leaves for it; opening, paging,
// scrolling and painting land with the box's own work.
class TalkBox {
 public:
  struct State {
    // A text that waits for the current conversation to end, with its speaker.
    std::string pendingText;
    std::shared_ptr<Char> pendingSpeaker;
  };
  static State& state();

  // The text as a paged conversation of the speaker, once no other conversation is open;
  // until the paged box lands the text waits.
  static void sayWhenFree(const std::string& text, const std::shared_ptr<Char>& speaker);

  // Inner width; the box rectangle is (x, y, width + 2, height).
  int32_t width = 100;
  int32_t x = 0;
  int32_t y = 0;
  int32_t height = 0;
  // Frames until the box closes itself.
  int32_t delay = 0;
  std::vector<std::string> lines;
  // The text lines are drawn this many pixels higher.
  int32_t textShift = 0;
  // How far a box taller than its area scrolls its lines.
  int32_t maxScroll = 0;
};

}  // namespace game
