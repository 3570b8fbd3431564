#pragma once

#include <string>

namespace engine {

enum class ThreadPriority { Lowest, BelowNormal, Normal, AboveNormal, Highest };

// Names the calling thread (the OS sees the first 15 bytes; currentThreadName() keeps it whole).
void setCurrentThreadName(const std::string& name);
const std::string& currentThreadName();
// Best effort: an unprivileged process may only lower its priority, and that is fine.
void setCurrentThreadPriority(ThreadPriority priority);

}  // namespace engine
