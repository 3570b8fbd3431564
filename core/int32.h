#pragma once

#include <cstdint>
#include <limits>

// The game's integer rules: 32-bit values that wrap on overflow, division that truncates toward
// zero and gives 0 for a zero divisor. Server values go through these so that a hostile number
// never reaches undefined behaviour.
namespace game::int32 {

constexpr int32_t wrap(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

constexpr int32_t add(int32_t a, int32_t b) { return wrap(static_cast<int64_t>(a) + b); }
constexpr int32_t sub(int32_t a, int32_t b) { return wrap(static_cast<int64_t>(a) - b); }
constexpr int32_t mul(int32_t a, int32_t b) { return wrap(static_cast<int64_t>(a) * b); }

constexpr int32_t div(int32_t a, int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return wrap(-static_cast<int64_t>(a));  // the lowest value divided by -1 wraps
  return a / b;
}

constexpr int32_t rem(int32_t a, int32_t b) {
  if (b == 0 || b == -1) return 0;
  return a % b;
}

constexpr int64_t div64(int64_t a, int64_t b) {
  if (b == 0) return 0;
  if (b == -1) return a == std::numeric_limits<int64_t>::min() ? a : -a;
  return a / b;
}

constexpr int64_t rem64(int64_t a, int64_t b) {
  if (b == 0 || b == -1) return 0;
  return a % b;
}

// A 64-bit sum held at the ends of the range (gold and hit points the server adds up).
constexpr int64_t addSaturated64(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return sum;
}

constexpr int64_t subSaturated64(int64_t a, int64_t b) {
  int64_t difference = 0;
  if (__builtin_sub_overflow(a, b, &difference))
    return b > 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return difference;
}

}  // namespace game::int32
