/*
 * Keeps a tab's client type, community link, connection flags and optional clock in one State, and
 * adds stateless helpers for floating texts, bytes and numbers. The static methods look up the
 * current tab's State when called, so the calling thread must be running under the right tab.
 * Connection events cross threads through atomic flags that a signal method raises and the
 * matching take method clears. A clock set for the tab replaces the machine's for wall time,
 * intervals and the local hour alike.
 */
#include "core/platform_services.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <ctime>
#include <limits>
#include <mutex>
#include <stdexcept>

#include "core/format.h"
#include "core/utf8.h"
#include "core/util.h"
#include "engine/browser.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "tab/tab.h"

namespace game {
namespace {

struct State {
  std::atomic<int32_t> clientType{PlatformServices::kDefaultClientType};
  std::atomic<bool> connected{false};
  std::atomic<bool> connectFailed{false};
  std::atomic<bool> disconnected{false};
  // Only the string needs the lock; the other fields are atomics and are used without it.
  std::mutex mutex;  // guards the link
  std::string communityLink;
  std::atomic<engine::FrameClock*> clock{nullptr};
};

State& state() { return Tab::current().get<State>(); }

// Font styles of the floating-text kinds 0..10: {font, outline font or -1}.
constexpr std::array<std::array<int32_t, 2>, 11> kFloatingStyles = {{
    {25, -1},
    {26, -1},
    {27, -1},
    {26, 31},
    {28, 14},
    {30, -1},
    {26, 31},
    {28, 31},
    {27, 31},
    {25, 31},
    {29, 31},
}};

}  // namespace

namespace {

// Gives null when there is no tab or the tab has no State yet, so the time can be read there too:
// callers then fall back to the machine's clock.
engine::FrameClock* tabClock() {
  if (const Tab* tab = Tab::currentOrNull()) {
    if (const State* s = tab->find<State>()) return s->clock.load(std::memory_order_acquire);
  }
  return nullptr;
}

}  // namespace

int64_t PlatformServices::nowMillis() {
  if (engine::FrameClock* clock = tabClock()) return clock->nowMicros() / 1000;
  return engine::wallClockMillis();
}

int64_t PlatformServices::tickMillis() {
  // With a tab clock set, this and nowMillis read the same source: 5,000,000 microseconds is 5000
  // from either.
  if (engine::FrameClock* clock = tabClock()) return clock->nowMicros() / 1000;
  return engine::tickMillis();
}

void PlatformServices::setClock(engine::FrameClock* clock) {
  // The release store pairs with the acquire load in tabClock, so a thread that sees the pointer
  // also sees the clock as it was set up before this call. The pointer is not owned.
  state().clock.store(clock, std::memory_order_release);
}

int32_t PlatformServices::localHour() {
  const std::time_t now = static_cast<std::time_t>(nowMillis() / 1000);
  std::tm tm{};
  // Fills the caller's own tm, unlike localtime, whose shared buffer another thread could
  // overwrite.
  localtime_r(&now, &tm);
  return tm.tm_hour;
}

int32_t PlatformServices::clientType() {
  // Relaxed order is enough because the number stands alone and announces no other data.
  return state().clientType.load(std::memory_order_relaxed);
}
void PlatformServices::setClientType(int32_t type) {
  state().clientType.store(type, std::memory_order_relaxed);
}

void PlatformServices::setCommunityLink(std::string link) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.communityLink = std::move(link);
}

std::string PlatformServices::communityLink() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // The copy is made while the lock is held, so a later setCommunityLink cannot change what the
  // caller holds.
  return s.communityLink;
}

bool PlatformServices::openCommunityLink() {
  // Works on a copy, so the lock is already released while the browser opens. An empty link gives
  // false without trying.
  const std::string link = communityLink();
  return !link.empty() && engine::browser::open(link);
}

void PlatformServices::freeMemory() {
  if (engine::Engine* e = engine::Engine::current()) e->releaseUnusedAssets();
}

void PlatformServices::signalConnected() {
  state().connected.store(true, std::memory_order_release);
}
void PlatformServices::signalConnectFailed() {
  state().connectFailed.store(true, std::memory_order_release);
}
void PlatformServices::signalDisconnected() {
  state().disconnected.store(true, std::memory_order_release);
}
bool PlatformServices::takeConnected() {
  // Reads and clears in one step. With a separate load and store, a signal arriving between the
  // two would be wiped unseen.
  return state().connected.exchange(false, std::memory_order_acq_rel);
}
bool PlatformServices::takeConnectFailed() {
  return state().connectFailed.exchange(false, std::memory_order_acq_rel);
}
bool PlatformServices::takeDisconnected() {
  return state().disconnected.exchange(false, std::memory_order_acq_rel);
}

std::optional<PlatformServices::FloatingTextStyle> PlatformServices::floatingTextStyle(
    int32_t kind) {
  // Guards the array index below: kind 3 gives font 26 with outline 31, while -1 and 11 give
  // nothing.
  if (kind < 0 || kind >= static_cast<int32_t>(kFloatingStyles.size())) return std::nullopt;
  return FloatingTextStyle{kFloatingStyles[kind][0], kFloatingStyles[kind][1]};
}

void PlatformServices::drawFloatingTexts(std::span<const FloatingText> slots,
                                         FloatingTextPainter& painter) {
  for (const FloatingText& slot : slots) {
    if (slot.state == -1) continue;
    const std::optional<FloatingTextStyle> style = floatingTextStyle(slot.kind);
    // A kind without a style is skipped before the painter is asked about visibility.
    if (!style || !painter.isVisible(slot.x, slot.y)) continue;
    painter.drawCentred(slot.text, slot.x, slot.y, style->font, style->outline);
  }
}

int32_t PlatformServices::frameStripHeight(int32_t imageHeight, int32_t frameCount) {
  // The zero test avoids dividing by zero; its 0 is then raised to 1 by the next line, as is 3 / 4
  // = 0. An image 100 high with 8 frames gives 12, dropping the remainder.
  const int32_t height = frameCount == 0 ? 0 : imageHeight / frameCount;
  return height < 2 ? 1 : height;
}

int32_t PlatformServices::randomBelow(int32_t n) { return Util::random(n); }

void PlatformServices::copyBytes(std::span<const int8_t> source, int32_t sourceIndex,
                                 std::span<int8_t> destination, int32_t destinationIndex,
                                 int32_t count) {
  // The sum is taken in 64 bits, so an index near the 32-bit maximum plus a count cannot wrap
  // round and pass.
  auto fits = [](std::size_t size, int64_t index, int64_t n) {
    return index >= 0 && n >= 0 && index + n <= static_cast<int64_t>(size);
  };
  // Both ranges are checked before anything is written, so a throw leaves the destination as it
  // was.
  if (!fits(source.size(), sourceIndex, count) ||
      !fits(destination.size(), destinationIndex, count)) {
    throw std::out_of_range("copyBytes");
  }
  // The ranges may overlap within one array.
  std::vector<int8_t> tmp(source.begin() + sourceIndex, source.begin() + sourceIndex + count);
  std::copy(tmp.begin(), tmp.end(), destination.begin() + destinationIndex);
}

PlatformServices::Bytes PlatformServices::asciiBytes(std::string_view text) {
  Bytes out;
  out.reserve(text.size());
  // Steps by character but looks at the first byte only, so a two-byte letter becomes a single '?'
  // and the result can be shorter than the text.
  for (std::size_t i = 0; i < text.size(); i = utf8::nextChar(text, i)) {
    const auto c = static_cast<unsigned char>(text[i]);
    out.push_back(c < 0x80 ? static_cast<int8_t>(c) : int8_t{'?'});
  }
  return out;
}

PlatformServices::Bytes PlatformServices::toSignedBytes(std::span<const uint8_t> bytes) {
  // Values above 127 wrap to negative with the same bits: 200 becomes -56, and toUnsignedBytes
  // turns it back.
  return Bytes(bytes.begin(), bytes.end());
}

std::vector<uint8_t> PlatformServices::toUnsignedBytes(std::span<const int8_t> bytes) {
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<char16_t> PlatformServices::toChars(std::span<const int8_t> bytes) {
  std::vector<char16_t> out(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i)
    out[i] = static_cast<char16_t>(static_cast<int16_t>(bytes[i]));
  return out;
}

std::string PlatformServices::groupInt(int32_t value) {
  return Format::groupDigits(std::to_string(value));
}

std::vector<std::string> PlatformServices::splitText(std::string_view text,
                                                     std::string_view separator) {
  return Util::split(text, separator);
}

bool PlatformServices::isInteger(std::string_view text) {
  if (text.empty()) return false;
  std::size_t i = 0;
  const bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') i = 1;
  if (i == text.size()) return false;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
    // Checked on each digit, so value never grows far enough to overflow 64 bits. The extra 1 lets
    // 2147483648 through for the sign to decide.
    if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  // "-2147483648" passes here, "2147483648" does not.
  return negative || value <= std::numeric_limits<int32_t>::max();
}

std::optional<int32_t> PlatformServices::parseInteger(std::string_view text) {
  if (!isInteger(text)) return std::nullopt;
  // std::from_chars accepts a minus but no plus. Its result needs no check, since isInteger has
  // already settled the digits and the range.
  if (text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace game
