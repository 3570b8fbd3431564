#pragma once

#include <deque>
#include <optional>
#include <string>

namespace game {

class DrawContext;
class Viewport;

// The server notices that scroll over the world screen one at a time: each enters at the
// right, stops beside the panel's "new" badge, stays 150 frames and then makes way for the next
// queued one.
class NoticeTicker {
 public:
  explicit NoticeTicker(const Viewport& viewport);

  // The next queued notice, when none shows.
  void startQueued();
  void start(std::string text);
  // One frame of the world screen; badgeWidth is the width of the panel's "new" badge.
  void scroll(int badgeWidth);
  void paint(DrawContext& g) const;

  // Filled by the message dispatcher.
  std::deque<std::string> noticeQueue;
  std::optional<std::string> noticeText;
  int noticeX = 0;
  int noticeSpeed = -1;  // -1 while it moves, 0 once it stopped
  int noticeHold = 0;

 private:
  const Viewport& viewport_;
};

}  // namespace game
