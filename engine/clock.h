#pragma once

#include <cstdint>

namespace engine {

// Milliseconds from a monotonic clock; never goes back.
int64_t tickMillis();
// Milliseconds since 1970-01-01 UTC.
int64_t wallClockMillis();
void sleepMillis(int64_t ms);

}  // namespace engine
