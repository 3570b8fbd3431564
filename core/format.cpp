/*
 * Builds display texts from integers with integer arithmetic alone, so amounts are cut and never
 * rounded up. formatGrouped and formatMoneyShort lean on groupDigits and withTwoDecimals,
 * formatClock and formatMinutes share longDuration for long spans, and formatCountdown only
 * supplies the clock reading to formatCountdownAt. The two date texts go through floorDiv and
 * floorMod so that times before the epoch work too. Apart from the advert values, which belong to
 * the current tab, nothing is kept between calls.
 */
#include "core/format.h"

#include <limits>

#include "core/platform_services.h"
#include "core/util.h"
#include "tab/tab.h"

namespace game {
namespace {

// The magnitude of any 64-bit value, the lowest one included.
uint64_t magnitude(int64_t v) {
  // Negating in unsigned arithmetic keeps the lowest value defined: it gives 9223372036854775808,
  // which no int64_t can hold.
  return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

std::string twoDigits(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// Division in C++ cuts towards zero, so the quotient drops by one when there is a remainder and
// the signs differ: -1 by 86400 gives -1, and floorMod then gives 86399.
int64_t floorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

// Hours and minutes, or days and hours: the long forms shared by the clock and minute texts.
std::string longDuration(int64_t seconds) {
  // The bound is 25 hours, so the first day never reads as one day and zero hours: 86400 gives
  // "24h0'" and 90000 gives "1d1h".
  if (seconds < 90000)
    return std::to_string(seconds / 3600) + "h" + std::to_string(seconds % 3600 / 60) + "'";
  return std::to_string(seconds / 86400) + "d" + std::to_string(seconds % 86400 / 3600) + "h";
}

}  // namespace

Format::Adverts& Format::adverts() { return Tab::current().get<Adverts>(); }

std::string Format::formatGrouped(int64_t amount) {
  if (amount < -999) return {};
  return groupDigits(std::to_string(amount));
}

std::string Format::groupDigits(std::string_view digits) {
  if (digits.empty()) return {};
  // The sign comes off before counting; counted as a digit it would turn "-999" into "-.999".
  const bool negative = digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) out += '-';
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A dot goes in where the digits left are a multiple of three: 1234567 gets one at i = 1 and
    // at i = 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return out;
}

std::string Format::formatMoneyShort(int64_t amount) {
  const uint64_t v = magnitude(amount);
  uint64_t unit = 0;
  char letter = 0;
  if (v >= 1000000000) {
    unit = 1000000000;
    letter = 'b';
  } else if (v >= 1000000) {
    unit = 1000000;
    letter = 'm';
  } else if (v >= 1000) {
    unit = 1000;
    letter = 'k';
  } else {
    return std::to_string(amount);
  }
  return (amount < 0 ? "-" : "") + withTwoDecimals(v, unit) + letter;
}

std::string Format::withTwoDecimals(uint64_t value, uint64_t unit) {
  const uint64_t c = value % unit / (unit / 100);  // the two digits after the whole part
  std::string out = std::to_string(value / unit);
  // Two digits keep the leading zero, so 1050 by 1000 has c = 5 and gives ",05", while c = 50 is
  // cut to ",5".
  if (c % 10 != 0) {
    out += "," + twoDigits(static_cast<int64_t>(c));
  } else if (c != 0) {
    out += "," + std::to_string(c / 10);
  }
  return out;
}

std::string Format::formatAbbreviated(int64_t amount) {
  // The whole quotient only: the tenth is always 0, as the status lines have always shown it.
  auto oneDecimal = [amount](int64_t unit, char letter) {
    return std::to_string(amount / unit) + ".0" + letter;
  };
  if (amount >= 1000000000) return oneDecimal(1000000000, 'B');
  if (amount >= 1000000) return oneDecimal(1000000, 'M');
  if (amount >= 1000) return oneDecimal(1000, 'K');
  return std::to_string(amount);
}

std::string Format::formatCountdown(int64_t startMillis, int64_t seconds, bool raw, bool compact) {
  return formatCountdownAt(PlatformServices::nowMillis(), startMillis, seconds, raw, compact);
}

std::string Format::formatCountdownAt(int64_t nowMillis, int64_t startMillis, int64_t seconds,
                                      bool raw, bool compact) {
  // Saturates instead of wrapping, so that a wild start or duration reads as a long time.
  int64_t end = 0;
  int64_t remaining = 0;
  if (__builtin_mul_overflow(seconds, int64_t{1000}, &end) ||
      __builtin_add_overflow(end, startMillis, &end) ||
      __builtin_sub_overflow(end, nowMillis, &remaining)) {
    // A negative duration saturates low and so ends as the empty text below.
    remaining =
        (seconds < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  if (remaining < 1000) return {};
  if (raw) return std::to_string(remaining / 1000);
  constexpr int64_t kDay = 86400000, kHour = 3600000, kMinute = 60000;
  if (remaining >= kDay) {
    const int64_t days = remaining / kDay, hours = remaining % kDay / kHour;
    if (compact || hours == 0) return std::to_string(days) + "d";
    return std::to_string(days) + "d" + twoDigits(hours) + "h";
  }
  if (remaining >= kHour) {
    const int64_t hours = remaining / kHour, minutes = remaining % kHour / kMinute;
    if (compact || minutes == 0) return std::to_string(hours) + "h";
    return std::to_string(hours) + "h" + twoDigits(minutes) + "m";
  }
  const int64_t secondsLeft = remaining / 1000;
  if (remaining >= kMinute) {
    if (compact) return std::to_string(secondsLeft / 60) + "m";
    // Zero seconds are still written here, as in "2m00", unlike the zero hours and minutes dropped
    // above.
    return std::to_string(secondsLeft / 60) + "m" + twoDigits(secondsLeft % 60);
  }
  return compact ? std::to_string(secondsLeft) + "s" : twoDigits(secondsLeft);
}

std::string Format::formatClock(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  if (seconds <= 60) return "00:" + twoDigits(seconds);  // a full minute still reads 00:60
  if (seconds < 3660) return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
  return longDuration(seconds);
}

std::string Format::formatMinutes(int64_t seconds) {
  if (seconds <= 60) return "1p";
  if (seconds < 3660) return std::to_string(seconds / 60) + "p";
  return longDuration(seconds);
}

std::string Format::formatDateHour(int64_t epochSeconds) {
  const int64_t days = floorDiv(epochSeconds, 86400);
  const int64_t hour = floorMod(epochSeconds, 86400) / 3600;
  // Civil date from a day count (proleptic Gregorian calendar).
  const int64_t z = days + 719468;
  const int64_t era = floorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the counted year, so they belong to the next civil one.
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  return std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year) + " " +
         std::to_string(hour) + "h";
}

std::string Format::formatTimeOfDay(int64_t epochMillis) {
  const int64_t secondOfDay = floorMod(floorDiv(epochMillis, 1000) + 25200, 86400);
  return std::to_string(secondOfDay / 3600) + "h" + std::to_string(secondOfDay % 3600 / 60) + "m";
}

std::string Format::cooldownText(int32_t millis) {
  std::string out = std::to_string(millis / 1000);
  int32_t rest = millis % 1000;
  if (rest < 0) rest = -rest;
  // Leaving here on zero is what lets the trimming loop below stop at a non-zero digit.
  if (rest == 0) return out;
  std::string decimals = std::to_string(rest);
  decimals.insert(0, 3 - decimals.size(), '0');
  while (decimals.back() == '0') decimals.pop_back();
  // -500 / 1000 is 0 and loses its sign, so the sign is put back: "-0.5".
  if (millis < 0 && millis > -1000) out = "-" + out;
  return out + "." + decimals;
}

std::string Format::replaceAll(std::string_view text, std::string_view pattern,
                               std::string_view replacement) {
  return Util::replace(text, pattern, replacement);
}

}  // namespace game
