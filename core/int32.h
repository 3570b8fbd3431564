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

// value × part / whole with no overflow in between (a bar's width, a share of the maximum),
// held at the ends of the range; a zero whole gives 0, as the game's division does.
constexpr int64_t scaleSaturated64(int64_t value, int64_t part, int64_t whole) {
  if (whole == 0) return 0;
  const __int128 scaled = static_cast<__int128>(value) * part / whole;
  if (scaled > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  if (scaled < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(scaled);
}

// value in percent of whole, kept to 0..100 (0 without a whole): hit points past the maximum or
// below zero stay within the bar.
constexpr int32_t percentOf(int64_t value, int64_t whole) {
  const int64_t percent = scaleSaturated64(value, 100, whole);
  return static_cast<int32_t>(percent < 0 ? 0 : percent > 100 ? 100 : percent);
}

// A 64-bit value held at the ends of the 32-bit range.
constexpr int32_t saturate32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// 32-bit sums and differences held at the ends of the range, for the counts that stay 32-bit.
constexpr int32_t addSaturated32(int32_t a, int32_t b) {
  return saturate32(static_cast<int64_t>(a) + b);
}
constexpr int32_t subSaturated32(int32_t a, int32_t b) {
  return saturate32(static_cast<int64_t>(a) - b);
}

}  // namespace game::int32
