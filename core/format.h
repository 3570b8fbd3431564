#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Number, money and time texts of the screens and panels. Fixed separators ("." groups
// thousands, "," is the decimal mark of the money form), never the device's locale or time zone.
// Time arithmetic is 64-bit throughout.
class Format {
 public:
  // The advert values the server sends; kept, no advert is shown. With them the client text
  // the player's full load sends after the class info: none while unset (nothing in the
  // client sets it), and none sends nothing.
  struct Adverts {
    int8_t advertFlagQ = 0;
    int8_t advertFlagR = 0;
    std::string advertPublicId;
    std::string advertSecondId;
    std::optional<std::string> clientText;
  };
  static Adverts& adverts();

  // 1234567 -> "1.234.567", -999 -> "-999"; below -999 the empty text.
  static std::string formatGrouped(int64_t amount);
  // A text of decimal digits, optionally led by "-", dot-grouped.
  static std::string groupDigits(std::string_view digits);
  // Up to two decimals, cut: 1050 -> "1,05k", 1999 -> "1,99k", 1500000 -> "1,5m", 2500000000 ->
  // "2,5b".
  static std::string formatMoneyShort(int64_t amount);
  // value / unit with up to two decimals, cut, a trailing zero dropped: (1050, 1000) -> "1,05",
  // (1500, 1000) -> "1,5", (1009, 1000) -> "1". The unit is a multiple of 100.
  static std::string withTwoDecimals(uint64_t value, uint64_t unit);
  // The whole quotient with a tenth of 0: 1500 -> "1.0K", 15300000 -> "15.0M"; below 1000 plain
  // digits.
  static std::string formatAbbreviated(int64_t amount);

  // Time left of a duration that began at startMillis, by the tab's game clock (the one the
  // start was read from): "" under a second; raw: whole seconds;
  // compact: the largest unit ("2m"); else "2m05", "1h05m", "2d03h" or two-digit seconds.
  static std::string formatCountdown(int64_t startMillis, int64_t seconds, bool raw, bool compact);
  static std::string formatCountdownAt(int64_t nowMillis, int64_t startMillis, int64_t seconds,
                                       bool raw, bool compact);
  // "00:05", "00:60", "01:01", "59:59", "60:59", then "1h1'" and "1d1h".
  static std::string formatClock(int64_t seconds);
  // "1p" up to a minute, "2p", then as formatClock.
  static std::string formatMinutes(int64_t seconds);
  // "14/11/2023 22h" in UTC.
  static std::string formatDateHour(int64_t epochSeconds);
  // "5h13m" at UTC+7.
  static std::string formatTimeOfDay(int64_t epochMillis);
  // A cool-down in seconds with its exact decimals: 1500 -> "1.5", 1050 -> "1.05", 2000 -> "2".
  static std::string cooldownText(int32_t millis);

  static std::string replaceAll(std::string_view text, std::string_view pattern,
                                std::string_view replacement);
};

}  // namespace game
