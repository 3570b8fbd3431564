#pragma once

#include <string>
#include <thread>

namespace engine {

enum class ThreadPriority { Lowest, BelowNormal, Normal, AboveNormal, Highest };

// Names the calling thread (the OS sees the first 15 bytes; currentThreadName() keeps it whole).
void setCurrentThreadName(const std::string& name);
const std::string& currentThreadName();
// Names another thread for the OS, from the thread that started it: the name is there by the
// time the start returns, not only once the new thread runs.
void setThreadName(std::thread& thread, const std::string& name);
// Best effort: an unprivileged process may only lower its priority, and that is fine.
void setCurrentThreadPriority(ThreadPriority priority);

}  // namespace engine
