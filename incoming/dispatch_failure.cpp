/*
 * Sorts the exceptions that end a message handler into bad input and the client's own faults,
 * going by exception type alone. Both reporting functions share that test and pass faults on to
 * reportFault.
 */
#include "incoming/dispatch_failure.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/debug_log.h"
#include "engine/log.h"

namespace game {

// out_of_range derives from logic_error, so it has to be ruled out before the wider test.
bool isProgrammingFault(const std::exception& failure) {
  // Index checks on the server's numbers throw out_of_range: that is bad input, not a fault.
  if (dynamic_cast<const std::out_of_range*>(&failure)) return false;
  return dynamic_cast<const std::logic_error*>(&failure) != nullptr;
}

namespace {

void reportFault(const std::string& line) {
  engine::log::error("a handler's own fault: " + line);
#ifdef CLIENT_ABORT_ON_HANDLER_FAULT
  // abort need not flush open streams, so stderr is flushed first.
  std::fflush(stderr);
  std::abort();
#endif
}

}  // namespace

void stopOnProgrammingFault(const std::exception& failure) {
  if (isProgrammingFault(failure)) reportFault(failure.what());
}

void reportHandlerFailure(std::string_view stage, int command, const std::exception& failure) {
  // An empty stage adds no leading space, so the line then starts with "message".
  const std::string line = std::string(stage) + (stage.empty() ? "" : " ") + "message " +
                           std::to_string(command) + " ended: " + failure.what();
  if (!isProgrammingFault(failure)) {
    if (DebugLog::enabled()) DebugLog::logMarked(line);
    return;
  }
  reportFault(line);
}

}  // namespace game
