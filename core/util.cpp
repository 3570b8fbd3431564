/*
 * Integer trigonometry, roots, random draws and text helpers. Sines and cosines fold an angle into
 * a table of the first quarter circle, and angleOf goes the other way by searching the tangent
 * table. Coordinate arithmetic goes through the int32 helpers, which wrap instead of overflowing.
 * The state kept here is one random generator per tab, used under its mutex, so the order and
 * number of draws decide what later callers get.
 */
#include "core/util.h"

#include <limits>
#include <mutex>

#include "core/debug_log.h"
#include "core/format.h"
#include "core/int32.h"
#include "core/random_source.h"
#include "tab/tab.h"

namespace game {
namespace {

// Has 91 entries because the folds in sinDeg and cosDeg reach both ends, 0 and 90.
constexpr std::array<int16_t, 91> kSin = {
    0,    18,   36,   54,   71,   89,   107,  125,  143,  160,  178, 195, 213, 230, 248,  265,
    282,  299,  316,  333,  350,  367,  384,  400,  416,  433,  449, 465, 481, 496, 512,  527,
    543,  558,  573,  587,  602,  616,  630,  644,  658,  672,  685, 698, 711, 724, 737,  749,
    761,  773,  784,  796,  807,  818,  828,  839,  849,  859,  868, 878, 887, 896, 904,  912,
    920,  928,  935,  943,  949,  956,  962,  968,  974,  979,  984, 989, 994, 998, 1002, 1005,
    1008, 1011, 1014, 1016, 1018, 1020, 1022, 1023, 1023, 1024, 1024};

constexpr std::array<int16_t, 91> makeCos() {
  std::array<int16_t, 91> c{};
  for (int d = 0; d <= 90; ++d) c[d] = kSin[90 - d];
  return c;
}
constexpr std::array<int16_t, 91> kCos = makeCos();

// Entry 45 is 724 * 1024 / 724 = 1024. Only entry 90 has a zero cosine, and its largest int also
// guarantees that the search in atanDeg finds an entry.
constexpr std::array<int32_t, 91> makeTan() {
  std::array<int32_t, 91> t{};
  for (int d = 0; d <= 90; ++d) {
    t[d] = kCos[d] == 0 ? std::numeric_limits<int32_t>::max() : kSin[d] * 1024 / kCos[d];
  }
  return t;
}

struct State {
  std::mutex mutex;  // the generator is shared by the tab's threads
  RandomSource rng;
};

int32_t stepWrap(int32_t angle) {
  if (angle < 0) return angle + 360;
  if (angle >= 360) return angle - 360;
  return angle;
}

// Index into a 0..90 table; angles outside one wrap step are clamped rather than read past it.
int32_t entry(const std::array<int16_t, 91>& table, int32_t i) {
  return table[i < 0 ? 0 : (i > 90 ? 90 : i)];
}

constexpr std::string_view kSuffixTi = "Tỉ";
constexpr std::string_view kSuffixTr = "Tr";

}  // namespace

// These are initialised from constant expressions, so static initialisers in other places can
// already use them.
const std::array<int16_t, 91> Util::sinTable = kSin;
const std::array<int16_t, 91> Util::cosTable = kCos;
const std::array<int32_t, 91> Util::tanTable = makeTan();
const std::array<std::string_view, 5> Util::logTags = {
    "<color=#ff0000ff>[  LOG_CAT  ]</color>", "<color=#ff0000ff>[LOG_SESSION]</color>",
    "<color=#ffff00ff>[LOG_SESSION]</color>", "<color=#ff0000ff>[LOG_MOBILE ]</color>", ""};

// The second half circle mirrors the first with the sign turned: 210 gives -sinTable[30] = -512.
int32_t Util::sinDeg(int32_t angle) {
  const int32_t a = stepWrap(angle);
  if (a < 90) return entry(sinTable, a);
  if (a < 180) return entry(sinTable, 180 - a);
  if (a < 270) return -entry(sinTable, a - 180);
  return -entry(sinTable, 360 - a);
}

// The sign is negative in the two middle quarters: 120 gives -cosTable[60] = -512.
int32_t Util::cosDeg(int32_t angle) {
  const int32_t a = stepWrap(angle);
  if (a < 90) return entry(cosTable, a);
  if (a < 180) return -entry(cosTable, 180 - a);
  if (a < 270) return -entry(cosTable, a - 180);
  return entry(cosTable, 360 - a);
}

// Rounds up to the next whole degree: 1024 gives 45 and 1025 gives 46. A negative ratio gives 0,
// so angleOf passes the absolute value and restores the quarter itself.
int32_t Util::atanDeg(int32_t ratio) {
  for (int32_t d = 0; d <= 90; ++d) {
    if (tanTable[d] >= ratio) return d;
  }
  return 0;
}

int32_t Util::angleOf(int32_t dx, int32_t dy) {
  // Handled apart because the ratio below divides by dx.
  if (dx == 0) return dy >= 1 ? 90 : 270;
  const int32_t c = atanDeg(abs(int32::div(int32::mul(dy, 1024), dx)));
  // For (-10, 10) the ratio is 1024, c is 45 and the result 135, down and to the left. On the
  // right side with dy < 0, a ratio cut to 0 gives 360 rather than 0.
  if (dx < 0) return dy >= 0 ? 180 - c : 180 + c;
  return dy < 0 ? 360 - c : c;
}

int32_t Util::wrapAngle(int32_t angle) {
  if (angle > 359) return angle - 360;
  if (angle < 0) return angle + 360;
  return angle;
}

// The subtraction wraps, so the smallest int comes back unchanged and still negative.
int32_t Util::abs(int32_t v) { return v < 0 ? int32::sub(0, v) : v; }

int32_t Util::powInt(int32_t a, int32_t b) {
  // By squaring: the wrapped product is the same, without b multiplications for a large b.
  int32_t result = 1;
  // For 3 to the 5th, bits 1 and 4 of the exponent are set: the result goes 3, then 3 * 81 = 243.
  for (int32_t base = a; b > 0; b >>= 1) {
    if (b & 1) result = int32::mul(result, base);
    base = int32::mul(base, base);
  }
  return result;
}

// Newton's method, starting from half of n and stopping when two steps differ by at most 1. The
// 64-bit steps keep n + 1 and 2 * b from overflowing for the largest n.
int32_t Util::sqrtInt(int32_t n) {
  if (n < 1) return 0;
  int32_t b = static_cast<int32_t>((static_cast<int64_t>(n) + 1) / 2);
  while (true) {
    // The halves are cut separately, and results depend on it: 10 goes 5, 3, 2, while (n / b + b)
    // / 2 would end at 3.
    const auto r = static_cast<int32_t>(n / (2 * static_cast<int64_t>(b)) + b / 2);
    if (abs(b - r) <= 1) return r;
    b = r;
  }
}

// The squares are added in 32 bits, so the result holds for lengths up to 46340; a sum that wraps
// below zero gives 0.
int32_t Util::vectorLength(int32_t dx, int32_t dy) {
  return sqrtInt(int32::add(int32::mul(dx, dx), int32::mul(dy, dy)));
}

int32_t Util::distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return vectorLength(int32::sub(x1, x2), int32::sub(y1, y2));
}

// The far edges are computed in 64 bits so that x + w cannot wrap for a rectangle near the end of
// the range.
bool Util::insideRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t px, int32_t py) {
  return px >= x && static_cast<int64_t>(px) <= static_cast<int64_t>(x) + w && py >= y &&
         static_cast<int64_t>(py) <= static_cast<int64_t>(y) + h;
}

int32_t Util::random(int32_t n) {
  State& s = Tab::current().get<State>();
  std::lock_guard lock(s.mutex);
  return s.rng.nextInt(n);
}

// max itself is not drawn unless it equals min: (3, 6) gives 3, 4 or 5.
int32_t Util::randomRange(int32_t min, int32_t max) {
  if (min == max) return max;
  return int32::add(min, random(int32::sub(max, min)));
}

// Makes two separate draws, each taking the lock inside random, so another thread's draw can fall
// between them.
int32_t Util::randomSigned(int32_t min, int32_t max) {
  const int32_t v = int32::add(min, random(int32::sub(max, min)));
  return random(2) == 1 ? v : int32::sub(0, v);
}

int32_t Util::randomNonZero(int32_t bound) {
  // Needed for the loop below to end: any value % 1 is 0, and % 0 is undefined.
  if (bound < 2) return 1;
  State& s = Tab::current().get<State>();
  // Held over the redraws. The generator is used directly because random would lock the same
  // non-recursive mutex again.
  std::lock_guard lock(s.mutex);
  while (true) {
    const int32_t v = s.rng.nextInt() % bound;
    if (v != 0) return v;
  }
}

// split("a,b", ",", 1) gives "", "a", "b"; a negative start adds no slots.
std::vector<std::string> Util::split(std::string_view text, std::string_view separator, int start) {
  std::vector<std::string> parts(start > 0 ? static_cast<std::size_t>(start) : 0);
  // An empty separator would be found at every position without moving forward, so the loop would
  // not end.
  if (separator.empty()) {
    parts.emplace_back(text);
    return parts;
  }
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(separator, from);
    if (at == std::string_view::npos) break;
    parts.emplace_back(text.substr(from, at - from));
    from = at + separator.size();
  }
  // The rest is added even when empty: "a," gives "a" and "", and an empty text gives one empty
  // part.
  parts.emplace_back(text.substr(from));
  return parts;
}

// Bytes are compared as unsigned because UTF-8 bytes from 0x80 up would be negative in a signed
// char and be trimmed as blanks. The result points into the caller's text.
std::string_view Util::trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

std::string Util::replace(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (true) {
    const std::size_t at = text.find(from, pos);
    if (at == std::string_view::npos) break;
    out.append(text.substr(pos, at - pos));
    out.append(to);
    // Continues after the match in the source, so inserted text is not searched again and
    // replacing "a" by "aa" ends.
    pos = at + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::string Util::formatMillions(int64_t n) {
  auto withDecimal = [](int64_t unit, std::string_view suffix, int64_t v) {
    const int64_t q = v / unit;
    const int64_t rem = v % unit;
    std::string s = std::to_string(q);
    // The decimal is left out when it would be 0: 1050000 gives "1Tr", not "1,0Tr".
    if (rem >= unit / 10) s += "," + std::to_string(rem / (unit / 10));
    s += suffix;
    return s;
  };
  if (n >= 1000000000) return withDecimal(1000000000, kSuffixTi, n);
  if (n >= 1000000) return withDecimal(1000000, kSuffixTr, n);
  return std::to_string(n);
}

// Negative numbers of any size fail the comparisons and come out as plain digits, as in
// formatMillions. This also makes the unsigned cast below valid.
std::string Util::formatThousands(int64_t n) {
  uint64_t unit = 0;
  std::string_view suffix;
  if (n >= 1000000000) {
    unit = 1000000000;
    suffix = kSuffixTi;
  } else if (n >= 1000000) {
    unit = 1000000;
    suffix = kSuffixTr;
  } else if (n >= 10000) {
    unit = 1000;
    suffix = "k";
  } else {
    return std::to_string(n);
  }
  return Format::withTwoDecimals(static_cast<uint64_t>(n), unit) + std::string(suffix);
}

void Util::log(std::string_view text) { DebugLog::logInfo(text); }
void Util::logError(std::string_view text) { DebugLog::logError(text); }

void Util::logTagged(std::string_view text, int tag) {
  // Tested first so that no line is put together while logging is off.
  if (!DebugLog::enabled()) return;
  // A tag outside the table logs the text without a prefix.
  std::string line(tag >= 0 && tag < static_cast<int>(logTags.size()) ? logTags[tag]
                                                                      : std::string_view{});
  line += text;
  DebugLog::logInfo(line);
}

}  // namespace game
