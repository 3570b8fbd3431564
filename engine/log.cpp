#include "engine/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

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

void write(Level level, std::string_view text) {
  std::lock_guard lock(gMutex);
  if (gSink) {
    gSink(level, text);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()), text.data());
}

Sink setSink(Sink sink) {
  std::lock_guard lock(gMutex);
  Sink previous = std::move(gSink);
  gSink = std::move(sink);
  return previous;
}

}  // namespace engine::log
