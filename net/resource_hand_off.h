#pragma once

#include <optional>
#include <string>

#include "net/data_reader.h"
#include "net/main_thread_slot.h"

namespace net {

// Packaged resources opened for a worker thread by the tab's main thread, one request at a
// time. The root serves the slot once per fixed step.
class ResourceHandOff {
 public:
  // How long a worker waits, first for the slot, then for its answer.
  static constexpr int kWaitSteps = 500;
  static constexpr int kStepMs = 5;

  // Worker thread: the resource, or nothing when it is missing or the main thread did not
  // answer in time (logged). On the main thread itself it opens the resource directly.
  static std::optional<DataReader> fromResourceViaMainThread(const std::string& path);
  // Main thread: opens the waiting request's resource, if there is one.
  static void serveResourceRequest();

  using Slot = MainThreadSlot<std::string, std::optional<DataReader>>;
  // Per tab.
  struct State {
    Slot slot;
  };
};

}  // namespace net
