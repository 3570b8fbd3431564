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

}  // namespace
