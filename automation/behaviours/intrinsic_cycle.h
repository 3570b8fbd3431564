#pragma once

#include <cstdint>
#include <string>

namespace game::intrinsic {

// The intrinsic reroll: rerolled until the server reports the target option at the target
// value or more.
struct State {
  std::string intrinsicTargetName;
  // -1 while no reroll runs.
  int32_t intrinsicTargetPercent = -1;
  int32_t intrinsicStep = 0;
  int64_t intrinsicStepTime = 0;
};
State& state();

// The wanted value the panel's prompt typed for the chosen option (intrinsicTargetName).
void setTarget(int32_t percent);
// One step of the reroll's menus.
void step();
// The intrinsic the server reported, against the reroll's target.
void checkResult(const std::string& text);

}  // namespace game::intrinsic
