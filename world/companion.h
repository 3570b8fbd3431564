#pragma once

namespace game {

class DrawContext;

// The follower sprite a character may carry: so far the glide target the character's update
// sets and the paint the character's drawing calls; its own step and drawing land with the
// follower's work.
class Companion {
 public:
  void update() {}
  void paint(DrawContext&) {}

  int x = 0;
  int xTo = 0;
  int yTo = 0;
  int facing = 1;
};

}  // namespace game
