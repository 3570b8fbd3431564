/*
 * Pins down the exact results of the whole-number helpers, including where they differ from exact
 * mathematics. Sines and tangents are scaled by 1024, roots may be one off, and short numbers are
 * cut, not rounded, so the expected values follow the helpers' own arithmetic. The trigonometry,
 * geometry and text tests need no tab. Random helpers and the debug log run in a fixture that
 * makes a tab current, because the log switch belongs to the tab. The last test covers a seeded
 * random source and reading data files from the resource folder.
 */
#include "core/util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/random_source.h"
#include "engine/files.h"
#include "engine/log.h"
#include "tab/tab.h"
#include "tests/fixtures/log_capture.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using game::Util;

TEST(UtilTrig, TablesHoldTheGameValues) {
  const std::vector<int16_t> head = {0, 18, 36, 54, 71, 89};
  EXPECT_EQ(std::vector<int16_t>(Util::sinTable.begin(), Util::sinTable.begin() + 6), head);
  const std::vector<int16_t> tail = {1020, 1022, 1023, 1023, 1024, 1024};
  // Entry 90 is the last one, so starting at 85 gives six values, as many as the head above.
  EXPECT_EQ(std::vector<int16_t>(Util::sinTable.begin() + 85, Util::sinTable.end()), tail);
  for (int d = 0; d <= 90; ++d) {
    EXPECT_EQ(Util::sinTable[d], std::lround(1024 * std::sin(d * M_PI / 180))) << d;
    EXPECT_EQ(Util::cosTable[d], Util::sinTable[90 - d]);
  }
  // The tangents fit a whole-number division of the two tables: at 89 degrees 1024 * 1024 / 18 =
  // 58254, while the exact value is near 58666. At 90 the cosine is 0, and the largest int stands
  // in for infinity.
  const std::pair<int, int> tan[] = {
      {0, 0},     {1, 18},    {30, 591},   {45, 1024},
      {60, 1774}, {80, 5798}, {89, 58254}, {90, std::numeric_limits<int32_t>::max()}};
  for (auto [d, t] : tan) EXPECT_EQ(Util::tanTable[d], t) << d;
}

TEST(UtilTrig, SineAndCosineByQuadrant) {
  struct Case {
    int angle, sin, cos;
  };
  // Angles outside 0 to 359 are brought back by full turns: 719 becomes 359 and gives -18, and -90
  // gives the same as 270.
  const Case cases[] = {{0, 0, 1024},     {30, 512, 887},  {45, 724, 724},    {90, 1024, 0},
                        {135, 724, -724}, {180, 0, -1024}, {210, -512, -887}, {270, -1024, 0},
                        {359, -18, 1024}, {360, 0, 1024},  {-90, -1024, 0},   {-360, 0, 1024},
                        {719, -18, 1024}};
  for (const Case& c : cases) {
    EXPECT_EQ(Util::sinDeg(c.angle), c.sin) << c.angle;
    EXPECT_EQ(Util::cosDeg(c.angle), c.cos) << c.angle;
  }
}

TEST(UtilTrig, DirectionsAndArcTangent) {
  struct Case {
    int dx, dy, angle;
  };
  // The angle is found from the ratio |dy| * 1024 / |dx| and rounded up to a whole degree, then
  // placed in its quadrant. For (3, 4) the ratio is 1365, just over the tangent of 53, so the
  // result is 54. For (2000, -1) the ratio is 0, and 360 - 0 stays 360 instead of wrapping to 0.
  // No direction at all gives 270.
  const Case cases[] = {{10, 0, 0},     {10, 10, 45},
                        {0, 10, 90},    {-10, 10, 135},
                        {-10, 0, 180},  {-10, -10, 225},
                        {0, -10, 270},  {10, -10, 315},
                        {0, 0, 270},    {3, 4, 54},
                        {100, -1, 359}, {2000, -1, 360},
                        {10, -1, 354},  {1, 1, 45},
                        {-1, 1, 135},   {std::numeric_limits<int32_t>::min(), 5, 180}};
  for (const Case& c : cases) EXPECT_EQ(Util::angleOf(c.dx, c.dy), c.angle) << c.dx << "," << c.dy;

  const std::pair<int, int> atan[] = {
      {0, 0}, {1024, 45}, {1025, 46}, {std::numeric_limits<int32_t>::max(), 90}};
  for (auto [ratio, d] : atan) EXPECT_EQ(Util::atanDeg(ratio), d) << ratio;

  // At most one turn is added or taken off, so 725 comes out as 365 and not 5.
  const std::pair<int, int> wrap[] = {{360, 0}, {-1, 359}, {725, 365}, {0, 0}, {359, 359}};
  for (auto [in, out] : wrap) EXPECT_EQ(Util::wrapAngle(in), out) << in;
}

TEST(UtilGeometry, IntegerRootAndDistances) {
  // The root is not always the floor: 9 gives 3 but 10 gives 2, and 24 already gives 5. Callers
  // that compare distances exactly depend on these values.
  const std::pair<int, int> roots[] = {
      {-5, 0}, {0, 0},  {1, 0},  {2, 1},  {3, 1},    {4, 2},       {9, 3},       {10, 2},
      {16, 3}, {24, 5}, {25, 5}, {99, 9}, {100, 10}, {12345, 111}, {65536, 256}, {1000000, 1000}};
  for (auto [n, r] : roots) EXPECT_EQ(Util::sqrtInt(n), r) << n;
  // Never more than one from the whole root, up to the largest int.
  for (int64_t n = 1; n < std::numeric_limits<int32_t>::max(); n = n * 3 + 1) {
    const int32_t r = Util::sqrtInt(static_cast<int32_t>(n));
    const auto whole = static_cast<int32_t>(std::sqrt(static_cast<double>(n)));
    EXPECT_LE(std::abs(r - whole), 1) << n;
  }
  EXPECT_GE(Util::sqrtInt(std::numeric_limits<int32_t>::max()), 46339);

  EXPECT_EQ(Util::distance(0, 0, 3, 4), 5);
  EXPECT_EQ(Util::vectorLength(-3, 4), 5);
  EXPECT_EQ(Util::abs(-7), 7);
  // The smallest int has no positive counterpart in 32 bits, so it comes back unchanged and still
  // negative.
  EXPECT_EQ(Util::abs(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min());

  EXPECT_EQ(Util::powInt(3, 0), 1);
  EXPECT_EQ(Util::powInt(3, -2), 1);
  EXPECT_EQ(Util::powInt(2, 10), 1024);
  EXPECT_EQ(Util::powInt(-3, 3), -27);
  // Wraps as 32-bit products do, and a huge exponent takes no longer than a small one.
  EXPECT_EQ(Util::powInt(2, 31), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Util::powInt(2, 32), 0);
  EXPECT_EQ(Util::powInt(1, std::numeric_limits<int32_t>::max()), 1);
  EXPECT_EQ(Util::powInt(-1, std::numeric_limits<int32_t>::max()), -1);
  EXPECT_EQ(Util::minInt(-4, 3), -4);

  // All four edges belong to the rectangle: (0, 0) and (10, 10) are inside, while 11 and -1 are
  // out.
  EXPECT_TRUE(Util::insideRect(0, 0, 10, 10, 10, 10));
  EXPECT_TRUE(Util::insideRect(0, 0, 10, 10, 0, 0));
  EXPECT_FALSE(Util::insideRect(0, 0, 10, 10, 11, 5));
  EXPECT_FALSE(Util::insideRect(0, 0, 10, 10, 5, -1));
}

TEST(UtilText, SplitKeepsEmptyPartsAndLeadingSlots) {
  struct Case {
    std::string text, sep;
    int start;
    std::vector<std::string> parts;
  };
  // Separators at the end or side by side leave empty parts, and an empty text gives one empty
  // part. The start value puts that many empty slots in front, so "x" with 1 lands at index 1. An
  // empty separator returns the text whole.
  const Case cases[] = {
      {"a,,b", ",", 0, {"a", "", "b"}},
      {"a:b:", ":", 0, {"a", "b", ""}},
      {"", ",", 0, {""}},
      {"x", ":", 1, {"", "x"}},
      {"a<>b<>", "<>", 0, {"a", "b", ""}},
      {"line1\nline2", "\n", 0, {"line1", "line2"}},
      {"abc", "", 0, {"abc"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Util::split(c.text, c.sep, c.start), c.parts) << c.text;
}

TEST(UtilText, TrimDropsBlanksAndControlCharactersAtTheEndsOnly) {
  struct Case {
    std::string_view text, trimmed;
  };
  // The letter in the fifth case ends in byte 0xA0. Where char is signed, such a byte is less than
  // a space, so a plain comparison would cut the letter in half.
  const Case cases[] = {
      {"", ""},           {" \t\r\n", ""},           {"  a b  ", "a b"},
      {"\x01x\x1f", "x"}, {"\xC3\xA0 ", "\xC3\xA0"}, {"Mật khẩu\r\n", "Mật khẩu"},
  };
  for (const Case& c : cases) EXPECT_EQ(Util::trim(c.text), c.trimmed) << c.text;
}

TEST(UtilText, ReplaceEveryOccurrence) {
  EXPECT_EQ(Util::replace("a#b#", "#", "12"), "a12b12");
  EXPECT_EQ(Util::replace("$x$", "$", ""), "x");
  // The search goes on after the inserted text and does not look at it again: the first two
  // letters become one, the third stays, giving "aa".
  EXPECT_EQ(Util::replace("aaa", "aa", "a"), "aa");
  EXPECT_EQ(Util::replace("abc", "", "z"), "abc");
  EXPECT_EQ(Util::passText("same"), "same");
}

TEST(UtilText, ShortNumbers) {
  // One decimal is kept and the rest cut off: 1099999 stays "1Tr" and 1250000000 gives "1,2Tỉ".
  // Numbers below a million, negative ones included, are written out in full.
  const std::pair<int64_t, const char*> millions[] = {
      {999999, "999999"},     {1000000, "1Tr"},        {1099999, "1Tr"},
      {1234567, "1,2Tr"},     {1500000, "1,5Tr"},      {2000000, "2Tr"},
      {999999999, "999,9Tr"}, {1000000000, "1Tỉ"},     {1250000000, "1,2Tỉ"},
      {2500000000, "2,5Tỉ"},  {12345678901, "12,3Tỉ"}, {-5000000, "-5000000"}};
  for (auto [n, text] : millions) EXPECT_EQ(Util::formatMillions(n), text) << n;

  // Here shortening starts at 10000 and keeps two decimals, also cut: 12345 gives "12,34k". A zero
  // at the end is dropped, as in "12,3k", but one in between stays, as in "10,05k".
  const std::pair<int64_t, const char*> thousands[] = {
      {9999, "9999"},         {10000, "10k"},      {10005, "10k"},         {10050, "10,05k"},
      {10500, "10,5k"},       {12345, "12,34k"},   {12300, "12,3k"},       {999999, "999,99k"},
      {1005000, "1Tr"},       {1050000, "1,05Tr"}, {1500000, "1,5Tr"},     {1234567, "1,23Tr"},
      {1250000000, "1,25Tỉ"}, {2000000000, "2Tỉ"}, {2050000000, "2,05Tỉ"}, {2345678901, "2,34Tỉ"},
      {-20000, "-20000"}};
  for (auto [n, text] : thousands) EXPECT_EQ(Util::formatThousands(n), text) << n;
}

class UtilTabTest : public ::testing::Test {
 protected:
  fixtures::LogCapture log_;
  game::Tab tab_{1};
  game::TabScope scope_{tab_};
};

TEST_F(UtilTabTest, RandomHelpersStayInRange) {
  EXPECT_EQ(Util::randomRange(5, 5), 5);
  EXPECT_EQ(Util::random(1), 0);
  EXPECT_EQ(Util::random(0), 0);
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 500; ++i) {
    const int r = Util::randomRange(3, 8);
    EXPECT_TRUE(r >= 3 && r < 8) << r;
    const int nz = Util::randomNonZero(4);
    EXPECT_TRUE(nz >= 1 && nz <= 3) << nz;
    const int s = Util::randomSigned(2, 5);
    EXPECT_TRUE((s >= 2 && s < 5) || (s <= -2 && s > -5)) << s;
    sawNegative |= s < 0;
    sawPositive |= s > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST_F(UtilTabTest, DebugLinesOnlyWhileTheSwitchIsOn) {
  // Silent calls must not advance the line counter. The marks alternate with it, so a count moved
  // by these calls could change which mark the first visible line gets.
  for (int i = 0; i < 1000; ++i) game::DebugLog::logMarked("x");
  Util::log("a");
  Util::logError("b");
  Util::logTagged("c", 1);
  EXPECT_TRUE(log_.take().empty());
  EXPECT_EQ(game::DebugLog::lineCounter(), 0);

  game::DebugLog::setEnabled(true);
  game::DebugLog::logMarked("a");
  game::DebugLog::logMarked("b");
  game::DebugLog::logMarked("c");
  Util::logTagged("session up", 2);
  Util::logTagged("plain", 4);
  Util::logTagged("bad tag", 9);
  Util::logError("oops");
  game::DebugLog::logWarning("w");
  using L = engine::log::Level;
  const std::vector<fixtures::LogCapture::Line> expected = {
      {L::Info, ">>>--- a"}, {L::Info, "***--- b"},
      {L::Info, ">>>--- c"}, {L::Info, "<color=#ffff00ff>[LOG_SESSION]</color>session up"},
      {L::Info, "plain"},    {L::Info, "bad tag"},
      {L::Error, "oops"},    {L::Warning, "w"}};
  // take() also empties the capture, so the check for tab 2 below sees only what is logged after
  // this point.
  EXPECT_EQ(log_.take(), expected);

  // The switch is the tab's own.
  game::Tab other(2);
  game::TabScope scope(other);
  game::DebugLog::logInfo("silent");
  EXPECT_TRUE(log_.take().empty());
}

TEST(RandomSource, BoundsAndDataFiles) {
  game::RandomSource source(42);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(source.nextInt(1), 0);
    EXPECT_GE(source.nextInt(), 0);
    EXPECT_LT(source.nextInt(), std::numeric_limits<int32_t>::max());
  }
  EXPECT_EQ(source.nextInt(0), 0);
  EXPECT_EQ(source.nextInt(-3), 0);

  fixtures::TempDir temp;
  engine::files::setResourceFolder(temp.path());
  ASSERT_TRUE(engine::files::writeAtomically(temp.path() / "res" / "mymap" / "3", {1, 2, 3}));
  // This file really exists one level above "res", so the refusal of "/../secret" below comes from
  // the path and not from a missing file.
  ASSERT_TRUE(engine::files::writeAtomically(temp.path() / "secret", {9}));
  EXPECT_EQ(game::RandomSource::openDataFile("/mymap/3"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE(game::RandomSource::openDataFile("/mymap/4"));
  EXPECT_FALSE(game::RandomSource::openDataFile("/../secret"));
}

}  // namespace
