/*
 * Pins down the integer arithmetic the game relies on: plain operations wrap around at the type's
 * limits, division by zero yields 0, and the saturating variants stop at the nearest limit. Tables
 * cover the quotients and the scaled shares, and single checks cover the extremes.
 */
#include "core/int32.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(Int32, GameArithmetic) {
  struct Case {
    int32_t a, b, div, rem;
  };
  // Quotients are cut towards zero and the remainder takes the sign of the dividend, so -7 / 2 is
  // -3 with remainder -1. A zero divisor gives 0 for both. kMin / -1 has no 32-bit result and must
  // give kMin with remainder 0, where the built-in operator would be undefined.
  const Case cases[] = {
      {7, 2, 3, 1}, {-7, 2, -3, -1},     {7, -2, -3, 1},       {5, 0, 0, 0},
      {0, 0, 0, 0}, {kMin, -1, kMin, 0}, {kMax, -1, -kMax, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::int32::div(c.a, c.b), c.div) << c.a << "/" << c.b;
    EXPECT_EQ(game::int32::rem(c.a, c.b), c.rem) << c.a << "%" << c.b;
  }
  EXPECT_EQ(game::int32::add(kMax, 1), kMin);
  EXPECT_EQ(game::int32::sub(kMin, 1), kMax);
  // The product is 2^32, whose low 32 bits are all zero.
  EXPECT_EQ(game::int32::mul(65536, 65536), 0);
  EXPECT_EQ(game::int32::mul(kMin, -1), kMin);
  EXPECT_EQ(game::int32::div64(std::numeric_limits<int64_t>::min(), -1),
            std::numeric_limits<int64_t>::min());
  EXPECT_EQ(game::int32::div64(9, 0), 0);
  EXPECT_EQ(game::int32::rem64(-9, 4), -1);
  constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(game::int32::addSaturated64(kMax64 - 1, 5), kMax64);
  EXPECT_EQ(game::int32::addSaturated64(kMin64 + 1, -5), kMin64);
  EXPECT_EQ(game::int32::addSaturated64(-3, 5), 2);
  EXPECT_EQ(game::int32::subSaturated64(kMin64 + 1, 5), kMin64);
  EXPECT_EQ(game::int32::subSaturated64(kMax64, -1), kMax64);
  EXPECT_EQ(game::int32::subSaturated64(3, 5), -2);
}

TEST(Int32, SaturatingSharesAndNarrowing) {
  constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
  using game::int32::percentOf;
  using game::int32::scaleSaturated64;
  // The quotient is cut towards zero: half of kMax64 as a share of kMax64 is just under 50 percent
  // and gives 49, and 7 * 3 / -2 gives -10. A whole of 0 gives 0.
  const struct {
    int64_t value, part, whole, scaled;
    int32_t percent;
  } shares[] = {
      // value × part / whole exact past 64 bits in between, the percent kept to 0..100.
      {kMax64, 100, kMax64, 100, 100},
      {kMax64 / 2, 100, kMax64, 49, 49},
      {kMin64, 100, 10, kMin64, 0},
      {kMax64, 100, 10, kMax64, 100},
      {kMin64, 100, kMin64, 100, 100},
      {-50, 100, 100, -50, 0},
      {7, 3, -2, -10, 0},
      {5, 100, 0, 0, 0},
  };
  for (const auto& c : shares) {
    EXPECT_EQ(scaleSaturated64(c.value, c.part, c.whole), c.scaled) << c.value << "/" << c.whole;
    // percentOf has no part argument, so only rows whose part is 100 can be compared with it.
    if (c.part == 100) {
      EXPECT_EQ(percentOf(c.value, c.whole), c.percent) << c.value;
    }
  }

  EXPECT_EQ(game::int32::addSaturated32(kMax, kMax), kMax);
  EXPECT_EQ(game::int32::addSaturated32(kMin, -1), kMin);
  // Two extreme inputs whose sum fits are not clamped.
  EXPECT_EQ(game::int32::addSaturated32(kMax, kMin), -1);
  EXPECT_EQ(game::int32::subSaturated32(kMin, 1), kMin);
  EXPECT_EQ(game::int32::subSaturated32(kMax, -1), kMax);
  EXPECT_EQ(game::int32::saturate32(kMax64), kMax);
  EXPECT_EQ(game::int32::saturate32(kMin64), kMin);
  EXPECT_EQ(game::int32::saturate32(-7), -7);
}

}  // namespace
