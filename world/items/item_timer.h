#pragma once

#include <cstdint>

namespace game {

// A timed item the server started: its seconds as given, as minutes and seconds, and how many
// have run since its start.
struct ItemTimer {
  // The server's marked item.
  static constexpr int16_t kMarkedId = 14;

  ItemTimer(int16_t timerId, int32_t timerSeconds, int64_t nowMillis)
      : id(timerId), marked(timerId == kMarkedId) {
    setSeconds(timerSeconds, nowMillis);
  }

  // Starts the timer again from now with the given seconds.
  void setSeconds(int32_t timerSeconds, int64_t nowMillis) {
    totalSeconds = timerSeconds;
    minutes = timerSeconds / 60;
    seconds = timerSeconds % 60;
    startSecond = nowMillis / 1000;
    lastSecond = startSecond;
    elapsedSeconds = 0;
  }

  void tick(int64_t nowMillis) {
    lastSecond = nowMillis / 1000;
    elapsedSeconds = lastSecond - startSecond;
  }

  int16_t id = 0;
  bool marked = false;
  int32_t totalSeconds = 0;
  int32_t minutes = 0;
  int32_t seconds = 0;
  int64_t startSecond = 0;
  int64_t lastSecond = 0;
  int64_t elapsedSeconds = 0;
};

}  // namespace game
