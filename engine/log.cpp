/*
 * Sends each log line either to an installed sink or, escaped and shortened, to stderr. One mutex
 * covers both the output and the swapping of sinks; the debug flag is a separate atomic, tested by
 * the caller before writing.
 */
#include "engine/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/hex.h"
#include "engine/utf8.h"

namespace engine::log {
namespace {

std::atomic<bool> gDebug{false};
std::mutex gMutex;
Sink gSink;

const char* levelName(Level level) {
  switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "?";
}

}  // namespace

void setDebugEnabled(bool on) { gDebug.store(on, std::memory_order_relaxed); }
bool debugEnabled() { return gDebug.load(std::memory_order_relaxed); }

std::string lineForOutput(std::string_view text) {
  bool cut = false;
  if (text.size() > kMaxLineBytes) {
    // text[end] is the first byte dropped. If a three-byte character starts at 4095, end steps
    // back from 4096 to 4095 and the whole character goes.
    std::size_t end = kMaxLineBytes;
    while (end > 0 && utf8::isContinuation(static_cast<std::uint8_t>(text[end]))) --end;
    text = text.substr(0, end);
    cut = true;
  }
  std::string out;
  out.reserve(text.size() + (cut ? 3 : 0));
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b == 0x7F) {
      out += "\\x";
      hex::appendByte(out, b, hex::kLowerDigits);
    } else {
      out += ch;
    }
  }
  if (cut) out += "...";
  return out;
}

void write(Level level, std::string_view text) {
  std::lock_guard lock(gMutex);
  // The sink gets the raw text and runs under the lock, so it must not log or call setSink itself.
  if (gSink) {
    gSink(level, text);
    return;
  }
  const std::string line = lineForOutput(text);
  std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(line.size()), line.data());
}

Sink setSink(Sink sink) {
  std::lock_guard lock(gMutex);
  Sink previous = std::move(gSink);
  gSink = std::move(sink);
  return previous;
}

}  // namespace engine::log
