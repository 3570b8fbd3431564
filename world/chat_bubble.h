#pragma once

namespace game {

// The text bubble over a character: so far only the per-frame step the character's update
// calls; the bubble's text and drawing land with their own work.
class ChatBubble {
 public:
  void update() {}
};

}  // namespace game
