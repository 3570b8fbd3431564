#pragma once

#include <cstdint>

namespace game {
class Char;
}

namespace game::autoattack {

// The automatic attack on the player's target with the current skill.
struct State {
  bool autoAttack = false;
  int64_t lastAttackTime = 0;
};
State& state();

// The automatic attack waits at least this long between two attacks.
constexpr int64_t kAttackGapMillis = 501;

// One try: the target in the skill's reach is attacked once the skill is ready.
void step();
// The player's helpless states: a hit in them would only be refused by the server.
bool playerCannotAct(const Char& p);

}  // namespace game::autoattack
