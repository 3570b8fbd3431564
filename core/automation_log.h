#pragma once

#include <string_view>

namespace game {

// The automation's debug output, shared by both tabs: debug lines and a daily log file, written
// only while the automation's debug mode is on (off at start; the "debug" chat text toggles it).
// Callers never pass secrets here.
class AutomationLog {
 public:
  static bool debugMode();
  static void setDebugMode(bool on);

  static void debugLog(std::string_view text);
  // Appends "HH:mm:ss: text" to "log_yyyyMMdd.txt" (local date and time) in the working
  // folder; a failure is reported through debugLog.
  static void logToFile(std::string_view text);
  // The built-in server entry in enciphered form, to the engine's debug log; nothing when empty.
  static void logBuiltInServerEntry(std::string_view entry);
};

}  // namespace game
