#pragma once

#include <string_view>

namespace game {

// The tab's debug log, on top of the engine's log. Every operation writes only while debug
// logging is on for the tab (or for the whole program through the engine's switch); it starts
// off and nothing in the client turns it on.
class DebugLog {
 public:
  static bool enabled();
  static void setEnabled(bool on);

  // Alternates the prefixes ">>>--- " and "***--- " line by line; used for caught failures.
  static void logMarked(std::string_view text);
  static void logInfo(std::string_view text);
  static void logError(std::string_view text);
  static void logWarning(std::string_view text);
  static void logNothing() {}

  // Lines written by logMarked so far in this tab.
  static int lineCounter();
};

}  // namespace game
