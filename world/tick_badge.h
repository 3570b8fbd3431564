#pragma once

namespace game {

class DrawContext;

// The animated tick after the name of a character the automation marks: red or blue, twenty
// frames, loaded on first use.
class TickBadge {
 public:
  static constexpr int kFrames = 20;
  // Its top-left corner at (x, y); nothing while the frame's picture is missing.
  static void draw(DrawContext& g, bool red, int x, int y);
};

}  // namespace game
