#pragma once

namespace game {

// The follower sprite a character may carry: so far the glide target the character's update
// sets; its own step and drawing land with the follower's work.
class Companion {
 public:
  void update() {}

  int x = 0;
  int xTo = 0;
  int yTo = 0;
  int facing = 1;
};

}  // namespace game
