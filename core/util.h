#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DrawContext;

// Shared helpers of a tab: integer trigonometry in whole degrees (unit 1024), integer roots and
// distances, a point-in-rectangle test, random numbers from the tab's one generator, text
// splitting and replacing, the short number texts of the heads-up display and the tagged debug
// log. Screen coordinates: y grows downwards, so 90 degrees points down.
class Util {
 public:
  // Entry d is 1024 x sin(d degrees), rounded, d = 0..90.
  static const std::array<int16_t, 91> sinTable;
  // Entry d is sinTable[90 - d].
  static const std::array<int16_t, 91> cosTable;
  // Entry d is sinTable[d] * 1024 / cosTable[d], truncated; entry 90 is the largest int.
  static const std::array<int32_t, 91> tanTable;
  static const std::array<std::string_view, 5> logTags;

  // The tables are constants, ready before the first call; kept for the callers' start-up.
  static void initTrigTables() {}

  // Angles are wrapped by one step of 360 (valid input -360..719).
  static int32_t sinDeg(int32_t angle);
  static int32_t cosDeg(int32_t angle);
  // The smallest d in 0..90 with tanTable[d] >= ratio (tangent x 1024).
  static int32_t atanDeg(int32_t ratio);
  // Direction of (dx, dy) in whole degrees 0..360; (0, 0) gives 270.
  static int32_t angleOf(int32_t dx, int32_t dy);
  static int32_t wrapAngle(int32_t angle);

  static int32_t abs(int32_t v);
  // a multiplied by itself b times, wrapping as the game's 32-bit values do; 1 when b < 1.
  static int32_t powInt(int32_t a, int32_t b);
  static int32_t minInt(int32_t a, int32_t b) { return a < b ? a : b; }
  // The game's integer root: never more than 1 from the true root (10 gives 2).
  static int32_t sqrtInt(int32_t n);
  static int32_t vectorLength(int32_t dx, int32_t dy);
  static int32_t distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // All four edges are inside.
  static bool insideRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t px, int32_t py);

  // 0 .. n - 1 from the tab's generator (0 when n is not positive).
  static int32_t random(int32_t n);
  // max when min == max (without drawing), else min + random(max - min).
  static int32_t randomRange(int32_t min, int32_t max);
  // min + c or -(min + c), c = random(max - min), the sign drawn last.
  static int32_t randomSigned(int32_t min, int32_t max);
  // 1 .. bound - 1; bound must be at least 2 (a smaller bound gives 1).
  static int32_t randomNonZero(int32_t bound);

  // The parts between separators, empty parts kept, after `start` leading empty slots that
  // callers skip. An empty separator gives the whole text as one part.
  static std::vector<std::string> split(std::string_view text, std::string_view separator,
                                        int start = 0);
  // Without the blanks and control characters (up to ' ') at either end, as the game trims.
  static std::string_view trim(std::string_view text);
  static std::string replace(std::string_view text, std::string_view from, std::string_view to);
  static std::string passText(std::string_view text) { return std::string(text); }

  // One decimal, cut: 1234567 -> "1,2Tr", 2500000000 -> "2,5Tỉ"; below a million plain digits.
  static std::string formatMillions(int64_t n);
  // Up to two decimals, cut, a trailing zero dropped: 12345 -> "12,34k", 1500000 -> "1,5Tr";
  // below 10000 plain digits.
  static std::string formatThousands(int64_t n);

  // Debug lines, written only while the tab's debug logging is on.
  static void log(std::string_view text);
  static void logError(std::string_view text);
  static void logTagged(std::string_view text, int tag);
  static void logSilent(std::string_view) {}
  static void paintDebug(DrawContext&) {}
  static void updateDebug() {}

  // The same helpers under their other names.
  static void buildTrigTables() { initTrigTables(); }
  static int32_t sin1024(int32_t angle) { return sinDeg(angle); }
  static int32_t cos1024(int32_t angle) { return cosDeg(angle); }
  static int32_t normalizeAngle(int32_t angle) { return wrapAngle(angle); }
  static int32_t atanDegrees(int32_t ratio) { return atanDeg(ratio); }
  static int32_t isqrt(int32_t n) { return sqrtInt(n); }
  static int32_t hypot(int32_t a, int32_t b) { return vectorLength(a, b); }
  static int32_t absInt(int32_t v) { return abs(v); }
  static int32_t randomBelow(int32_t n) { return random(n); }
  static std::string replaceText(std::string_view text, std::string_view from,
                                 std::string_view to) {
    return replace(text, from, to);
  }
  static std::string sameText(std::string_view text) { return passText(text); }
  static std::string shortNumber(int64_t n) { return formatMillions(n); }
  static std::string shortNumber2(int64_t n) { return formatThousands(n); }
  static void debugInfo(std::string_view text) { log(text); }
  static void debugWarn(std::string_view text) { logError(text); }
  static void debugLogTagged(std::string_view text, int tag) { logTagged(text, tag); }
  static void traceText(std::string_view) {}
  static void tracePaint(DrawContext&) {}
  static void traceFrame() {}
  static std::optional<std::vector<uint8_t>> noBytes() { return std::nullopt; }
};

}  // namespace game
