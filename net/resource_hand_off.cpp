/*
 * Lets a worker thread obtain a packaged resource opened on its tab's main thread: the worker
 * leaves the path in the tab's slot and blocks until serveResourceRequest() has run there or the
 * wait runs out.
 */
#include "net/resource_hand_off.h"

#include <chrono>

#include "tab/tab.h"
#include "engine/log.h"

namespace net {

std::optional<DataReader> ResourceHandOff::fromResourceViaMainThread(const std::string& path) {
  // The main thread serves the slot, so waiting on it here would only time out.
  if (game::Tab::onMainThread()) return DataReader::fromResource(path);
  auto& slot = game::Tab::current().get<State>().slot;
  // 500 steps of 5 ms make 2500 ms, spent at most once on each of the two waits, so about 5
  // seconds in all.
  const std::chrono::milliseconds wait(kWaitSteps * kStepMs);
  const std::optional<std::string> busyWith = slot.current();
  auto answer = slot.ask(path, wait, wait);
  switch (answer.outcome) {
    case Slot::Outcome::Answered:
      // The outer optional is empty when opening threw, the inner one when the open gave no
      // reader; both reach the caller as nothing.
      if (answer.result) return std::move(*answer.result);
      return std::nullopt;
    case Slot::Outcome::SlotBusy: {
      const std::optional<std::string> now = slot.current();
      engine::log::error("resource " + path + " not read: busy reading " +
                         now.value_or(busyWith.value_or("")));
      return std::nullopt;
    }
    case Slot::Outcome::TimedOut:
      engine::log::error("resource " + path + " not read in time");
      return std::nullopt;
  }
  return std::nullopt;
}

void ResourceHandOff::serveResourceRequest() {
  game::Tab::current().get<State>().slot.serve(
      [](const std::string& path) { return DataReader::fromResource(path); });
}

}  // namespace net
