#pragma once

#include <cstdint>
#include <string_view>

namespace game::focusboss {

// The focus on the bosses of the map, and the lines the overlay draws to them.
struct State {
  bool focusBoss = false;
  int64_t lastFocusTime = 0;
  bool drawBossLines = false;
};
State& state();

// The characters' kind of a boss.
constexpr int kBossKind = 5;
// Bosses whose name starts with this are never focused.
constexpr std::string_view kSparedMark = "Đ";

// Focuses the first boss of the map that is not spared.
void step();

}  // namespace game::focusboss
