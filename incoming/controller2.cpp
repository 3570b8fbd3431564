#include "incoming/controller2.h"

#include <exception>
#include <string>

#include "core/debug_log.h"
#include "incoming/handler_table.h"
#include "world/world.h"

namespace game {

void Controller2::dispatch(net::Message& message) { dispatch(HandlerTable::instance(), message); }

void Controller2::dispatch(const HandlerTable& table, net::Message& message) {
  try {
    if (Handler h = table.find(Stage::Controller2, message.command()))
      h(World::instance(), message);
  } catch (const std::exception& e) {
    if (DebugLog::enabled())
      DebugLog::logMarked("second-stage message " + std::to_string(message.command()) +
                          " ended: " + e.what());
  }
}

}  // namespace game
