/*
 * Gates the automation's debug output behind one process-wide atomic switch, which any thread may
 * flip. debugLog sends lines to the engine's log, while logToFile builds a dated file name and a
 * time prefix and appends to disk. The built-in server entry takes its own path, enciphered and
 * without consulting the switch.
 */
#include "core/automation_log.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "core/text_cipher.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/log.h"

namespace game {
namespace {

std::atomic<bool> gDebugMode{false};

// localtime_r fills the caller's own tm, so threads logging together share no static buffer.
std::tm localTime() {
  const std::time_t now = static_cast<std::time_t>(engine::wallClockMillis() / 1000);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm;
}

}  // namespace

bool AutomationLog::debugMode() { return gDebugMode.load(std::memory_order_relaxed); }
void AutomationLog::setDebugMode(bool on) { gDebugMode.store(on, std::memory_order_relaxed); }

void AutomationLog::debugLog(std::string_view text) {
  if (debugMode()) engine::log::write(engine::log::Level::Info, text);
}

void AutomationLog::logToFile(std::string_view text) {
  if (!debugMode()) return;
  const std::tm tm = localTime();
  // Sized for any int the fields could hold, so the formats can never be cut.
  char date[40];
  char time[40];
  // tm_year counts from 1900 and tm_mon from 0: 124, 2 and 5 give "20240305".
  std::snprintf(date, sizeof date, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  const std::string file = "log_" + std::string(date) + ".txt";
  if (ec ||
      !engine::files::appendLine(folder / file, std::string(time) + ": " + std::string(text))) {
    // debugLog writes to the engine's log and not to this file, so a failed append cannot recurse.
    debugLog("logToFile: cannot write " + file);
  }
}

void AutomationLog::logBuiltInServerEntry(std::string_view entry) {
  if (entry.empty()) return;
  engine::log::debug(TextCipher::encipherText(entry));
}

}  // namespace game
