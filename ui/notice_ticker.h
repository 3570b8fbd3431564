#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace game {

class DrawContext;
class TextFont;
class Viewport;

// A line of server notices, one at a time: the shown one enters at the right and moves two
// pixels a frame to the left, the others wait their turn. The canvas's line across the world
// stops its notice beside the panel's "new" badge and holds it 150 frames (scroll); the game
// screen's ticker along the bottom runs each notice out past the left edge (runOut).
class NoticeTicker {
 public:
  // How far left of the right edge a notice enters.
  explicit NoticeTicker(int enterInset) : enterInset_(enterInset) {}

  // The next queued notice, when none shows.
  void startQueued(int screenWidth);
  void start(std::string text, int screenWidth);
  // One frame of the canvas's line; badgeWidth is the width of the panel's "new" badge.
  void scroll(int badgeWidth);
  void paint(DrawContext& g, const Viewport& viewport) const;

  // A notice takes some seconds to run; past this many waiting the oldest waiting one is dropped.
  static constexpr std::size_t kMaxQueued = 32;

  // A notice for the ticker: shown at once when none runs, else queued. A leading "!" is
  // dropped and highlights the ticker until it runs empty. Widths are measured in the font the
  // ticker is drawn in.
  void add(std::string text, int screenWidth, const TextFont& font);
  // One frame of the ticker: past the left edge, the next notice enters at the right one.
  void runOut(int screenWidth, const TextFont& font);
  bool running() const { return noticeText.has_value(); }
  // Nothing shown and nothing waiting: the running notice goes with the queue.
  void clear();

  std::deque<std::string> noticeQueue;
  std::optional<std::string> noticeText;
  int noticeX = 0;
  int noticeSpeed = -1;  // -1 while it moves, 0 once it stopped
  int noticeHold = 0;
  // The shown notice's width, and the highlight of a "!" notice.
  int textWidth = 0;
  bool highlight = false;

 private:
  int enterInset_;
};

}  // namespace game
