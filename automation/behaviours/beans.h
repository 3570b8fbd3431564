#pragma once

#include <cstdint>

namespace game::beans {

// The switches of the beans and the time of the last bean eaten, for the player or the
// disciple (both wait on it). The player's shares are the hub's stored settings.
struct State {
  bool autoBeans = false;
  bool beanForDisciple = false;
  int64_t lastBeanTime = 0;
};
State& state();

// The disciple eats below this share of its stamina, hit points or KI.
constexpr int64_t kDiscipleBeanPercent = 30;
constexpr const char* kNoDiscipleText = "Bạn không có đệ tử";

// A bean when the player is below its hit-point or KI share.
void playerStep();
// A bean for the disciple when it is low; without a disciple the switch goes off.
void discipleStep();

}  // namespace game::beans
