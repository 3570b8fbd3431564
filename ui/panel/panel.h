#pragma once

namespace game {

// The tab's panel of play. So far only what the message handling sets; the panel lands with
// its own work.
class Panel {
 public:
  struct State {
    // Set from a server list the server pushed; kept, nothing reads it.
    bool linkFlag = false;
  };
  static State& state();
};

}  // namespace game
