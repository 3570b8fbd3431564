/*
 * Checks the texts Format builds for amounts, digit strings, countdowns, clocks, dates, cooldowns
 * and templates. All but the template test walk a table of inputs and expected texts, and stream
 * the input into the assertion so that a failing row names itself. Many rows sit on either side of
 * a change of unit, so moving a threshold breaks a specific row. The tests are independent of each
 * other; the one that changes the process time zone puts it back.
 */
#include "core/format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace {

using game::Format;

TEST(Format, AmountForms) {
  struct Case {
    int64_t amount;
    // Dots separate groups of three digits. Negative amounts print down to -999, while the rows
    // from -1000 down expect an empty text.
    const char* grouped;
    // Decimals are cut, not rounded, to two places and trailing zeros go: 1999 gives 1,99k and
    // 1005 gives plain 1k. Negative amounts are shortened too.
    const char* money;
    // Only whole units survive, followed by a fixed .0, so 1999 gives 1.0K. Negative amounts stay
    // plain digits.
    const char* abbreviated;
  };
  const Case cases[] = {
      {0, "0", "0", "0"},
      {999, "999", "999", "999"},
      {1000, "1.000", "1k", "1.0K"},
      {1005, "1.005", "1k", "1.0K"},
      {1050, "1.050", "1,05k", "1.0K"},
      {1200, "1.200", "1,2k", "1.0K"},
      {1234, "1.234", "1,23k", "1.0K"},
      {1500, "1.500", "1,5k", "1.0K"},
      {1999, "1.999", "1,99k", "1.0K"},
      {1500000, "1.500.000", "1,5m", "1.0M"},
      {15300000, "15.300.000", "15,3m", "15.0M"},
      {123456789, "123.456.789", "123,45m", "123.0M"},
      {2500000000, "2.500.000.000", "2,5b", "2.0B"},
      {-5, "-5", "-5", "-5"},
      {-999, "-999", "-999", "-999"},
      {-1000, "", "-1k", "-1000"},
      {-1234, "", "-1,23k", "-1234"},
      {std::numeric_limits<int64_t>::min(), "", "-9223372036,85b",
       "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Format::formatGrouped(c.amount), c.grouped) << c.amount;
    EXPECT_EQ(Format::formatMoneyShort(c.amount), c.money) << c.amount;
    EXPECT_EQ(Format::formatAbbreviated(c.amount), c.abbreviated) << c.amount;
  }
}

TEST(Format, GroupDigitsOfText) {
  // A leading minus is not counted as a digit, and unlike formatGrouped a long negative number is
  // still grouped.
  const std::pair<const char*, const char*> cases[] = {
      {"1234567", "1.234.567"}, {"-1234567", "-1.234.567"}, {"12", "12"}, {"", ""},
      {"123", "123"},           {"1000", "1.000"}};
  for (auto [in, out] : cases) EXPECT_EQ(Format::groupDigits(in), out) << in;
}

TEST(Format, Countdowns) {
  struct Case {
    int64_t remainingMillis;
    const char* full;
    // Compact keeps the largest unit alone, cut down: 5100000 ms is 1h25m in full but 1h here.
    const char* compact;
    const char* raw;
  };
  const Case cases[] = {
      {500, "", "", ""},
      {999, "", "", ""},
      {5000, "05", "5s", "5"},
      {45000, "45", "45s", "45"},
      {60000, "1m00", "1m", "60"},
      {125000, "2m05", "2m", "125"},
      {125700, "2m05", "2m", "125"},
      {135000, "2m15", "2m", "135"},
      {3600000, "1h", "1h", "3600"},
      {3900000, "1h05m", "1h", "3900"},
      {5100000, "1h25m", "1h", "5100"},
      {172800000, "2d", "2d", "172800"},
      {183600000, "2d03h", "2d", "183600"},
      {219600000, "2d13h", "2d", "219600"},
  };
  const int64_t now = 1700000000000;
  for (const Case& c : cases) {
    // Started 10 s ago with a duration of (remaining + 10 s), given as whole seconds plus an
    // offset.
    const int64_t seconds = c.remainingMillis / 1000 + 10;
    // The end falls exactly at now + remaining. For 125700 ms, seconds is 135 and start is now -
    // 9300, so 125.7 s are left and the text shows 125.
    const int64_t start = now - 10000 + c.remainingMillis % 1000;
    EXPECT_EQ(Format::formatCountdownAt(now, start, seconds, false, false), c.full)
        << c.remainingMillis;
    EXPECT_EQ(Format::formatCountdownAt(now, start, seconds, false, true), c.compact)
        << c.remainingMillis;
    EXPECT_EQ(Format::formatCountdownAt(now, start, seconds, true, false), c.raw)
        << c.remainingMillis;
  }
  // Durations beyond the 32-bit millisecond range still count down.
  EXPECT_EQ(Format::formatCountdownAt(now, now, 3000000, true, false), "3000000");
}

TEST(Format, ClockAndMinuteTexts) {
  struct Case {
    int64_t seconds;
    // Each switch comes later than the round number: 60 s is still 00:60, hours start at 3660 s
    // and days at 90000 s (25 h).
    const char* clock;
    const char* minutes;
  };
  const Case cases[] = {
      {-5, "00:00", "1p"},         {0, "00:00", "1p"},      {5, "00:05", "1p"},
      {59, "00:59", "1p"},         {60, "00:60", "1p"},     {61, "01:01", "1p"},
      {125, "02:05", "2p"},        {3599, "59:59", "59p"},  {3600, "60:00", "60p"},
      {3659, "60:59", "60p"},      {3660, "1h1'", "1h1'"},  {3900, "1h5'", "1h5'"},
      {89999, "24h59'", "24h59'"}, {90000, "1d1h", "1d1h"}, {172800, "2d0h", "2d0h"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Format::formatClock(c.seconds), c.clock) << c.seconds;
    EXPECT_EQ(Format::formatMinutes(c.seconds), c.minutes) << c.seconds;
  }
}

TEST(Format, InstantsIgnoreTheLocalTimeZone) {
  const char* saved = std::getenv("TZ");
  // Copied because the setenv below may invalidate the pointer from getenv; afterwards saved only
  // tells whether TZ was set.
  const std::string previous = saved ? saved : "";
  setenv("TZ", "America/New_York", 1);
  tzset();
  // Seconds in, UTC out: New York time would give 17h for the first row.
  const std::pair<int64_t, const char*> dates[] = {{1700000000, "14/11/2023 22h"},
                                                   {0, "1/1/1970 0h"},
                                                   {951782400, "29/2/2000 0h"},
                                                   {-1, "31/12/1969 23h"}};
  for (auto [s, text] : dates) EXPECT_EQ(Format::formatDateHour(s), text) << s;
  // Milliseconds in, at a fixed UTC+7: 61200000 ms is 17:00 UTC, which wraps to 0h0m.
  const std::pair<int64_t, const char*> times[] = {
      {0, "7h0m"}, {1700000000000, "5h13m"}, {61200000, "0h0m"}, {-1, "6h59m"}};
  for (auto [ms, text] : times) EXPECT_EQ(Format::formatTimeOfDay(ms), text) << ms;
  if (saved) {
    setenv("TZ", previous.c_str(), 1);
  } else {
    // An empty TZ is not the same as an unset one, so the variable has to be removed.
    unsetenv("TZ");
  }
  tzset();
}

TEST(Format, CooldownKeepsItsDecimals) {
  const std::pair<int32_t, const char*> cases[] = {{1500, "1.5"},  {1250, "1.25"}, {2000, "2"},
                                                   {500, "0.5"},   {0, "0"},       {1050, "1.05"},
                                                   {1005, "1.005"}};
  for (auto [ms, text] : cases) EXPECT_EQ(Format::cooldownText(ms), text) << ms;
}

TEST(Format, ReplaceAllFillsTemplates) {
  EXPECT_EQ(Format::replaceAll("+# sức mạnh$", "#", "12"), "+12 sức mạnh$");
  EXPECT_EQ(Format::replaceAll("a$b$", "$", ""), "ab");
}

}  // namespace
