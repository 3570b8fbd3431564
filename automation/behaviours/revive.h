#pragma once

#include <cstdint>

namespace game::revive {

// The automatic revival, switched on from the panel's automation page.
struct State {
  bool autoRevive = false;
  int64_t lastReviveTime = 0;
};
State& state();

// Revives in place when the player is down, dead or paralysed.
void step();

}  // namespace game::revive
