#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The code that lets the debug server entry replace the server list: a client setting (the
// line "debugAccessCode=" of the resource "automation.conf"), never built in. While it is
// unset, or is not four lower-case letters, no text matches it.
class DebugAccessCode {
 public:
  static constexpr std::string_view kSettingFile = "automation.conf";

  static bool matches(std::string_view text);
  // Replaces the setting read from the resources (start-up with another file, tests).
  static void set(std::optional<std::string> code);
};

}  // namespace game
