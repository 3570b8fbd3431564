#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game::raisestat {

// The automatic stat raising: the stat (-1 off), its target value and whose stat.
struct State {
  int32_t raiseStatIndex = -1;
  int64_t raiseStatTarget = 0;
  // 16 the player, 18 the disciple, else the second disciple.
  int32_t raiseStatOwner = 16;
  int64_t lastRaiseTime = 0;
};
State& state();

constexpr std::array<const char*, 5> statNames = {"HP", "MP", "Sức Đánh", "Giáp", "Chí mạng"};
constexpr const char* kStatReachedText = "Đã đạt chỉ số yêu cầu";

// The answer of the prompt for the value to reach.
void setTarget(const std::string& text);
// One request of points, or the end once the stat has its value.
void step();
// Nothing more to raise (the server said the stats are at their maximum).
void stop();

}  // namespace game::raisestat
