/*
 * Reads the standard clocks in whole milliseconds and puts the calling thread to sleep; a zero or
 * negative sleep returns at once.
 */
#include "engine/clock.h"

#include <chrono>
#include <thread>

namespace engine {

int64_t tickMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t wallClockMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void sleepMillis(int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace engine
