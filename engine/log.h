#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// The one log facility of the program. Debug lines are written only while debug logging is
// on (it starts off). A sink can be installed for tests; otherwise lines go to stderr.
namespace engine::log {

enum class Level { Debug, Info, Warning, Error };

void setDebugEnabled(bool on);
bool debugEnabled();

void write(Level level, std::string_view text);
// A line as stderr gets it: text from outside (a server, a file) can hold terminal control
// bytes and any length, so control bytes are written as \xNN and the line is cut at
// kMaxLineBytes (on a character boundary) with "..." after it.
inline constexpr std::size_t kMaxLineBytes = 4096;
std::string lineForOutput(std::string_view text);

inline void debug(std::string_view text) {
  if (debugEnabled()) write(Level::Debug, text);
}
inline void info(std::string_view text) { write(Level::Info, text); }
inline void warning(std::string_view text) { write(Level::Warning, text); }
inline void error(std::string_view text) { write(Level::Error, text); }

using Sink = std::function<void(Level, std::string_view)>;
// Replaces the output; an empty sink restores stderr. Returns the previous sink.
Sink setSink(Sink sink);

}  // namespace engine::log
