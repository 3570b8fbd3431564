/*
 * Filters log lines by two switches, the engine's and the current tab's, before passing them to
 * the engine's log. The tab's switch and line counter live in a State held by the tab, so tabs do
 * not affect each other.
 */
#include "core/debug_log.h"

#include <atomic>
#include <string>

#include "tab/tab.h"
#include "engine/log.h"

namespace game {
namespace {

struct State {
  std::atomic<bool> enabled{false};
  std::atomic<int> lineCounter{0};
};

// A thread with no tab bound (a process-wide service) only follows the engine's switch.
State* state() {
  Tab* tab = Tab::currentOrNull();
  return tab ? &tab->get<State>() : nullptr;
}

void writeIfOn(engine::log::Level level, std::string_view text) {
  if (DebugLog::enabled()) engine::log::write(level, text);
}

}  // namespace

bool DebugLog::enabled() {
  // Checked first, so that threads without a tab can log too.
  if (engine::log::debugEnabled()) return true;
  State* s = state();
  return s && s->enabled.load(std::memory_order_relaxed);
}

void DebugLog::setEnabled(bool on) {
  if (State* s = state()) s->enabled.store(on, std::memory_order_relaxed);
}

void DebugLog::logMarked(std::string_view text) {
  if (!enabled()) return;
  State* s = state();
  // fetch_add returns the count before this line, so a tab's first line gets ">>>--- " and its
  // second "***--- ". Without a tab n stays 0 and the prefix never alternates.
  const int n = s ? s->lineCounter.fetch_add(1, std::memory_order_relaxed) : 0;
  std::string line = (n % 2 == 0) ? ">>>--- " : "***--- ";
  line += text;
  engine::log::write(engine::log::Level::Info, line);
}

void DebugLog::logInfo(std::string_view text) { writeIfOn(engine::log::Level::Info, text); }
void DebugLog::logError(std::string_view text) { writeIfOn(engine::log::Level::Error, text); }
void DebugLog::logWarning(std::string_view text) { writeIfOn(engine::log::Level::Warning, text); }

int DebugLog::lineCounter() {
  State* s = state();
  return s ? s->lineCounter.load(std::memory_order_relaxed) : 0;
}

}  // namespace game
