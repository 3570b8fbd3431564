/*
 * Runs a message's Controller2-stage handler, if the table has one, and catches its std::exception
 * here so that Controller::dispatch still reaches its own stages with the same message.
 */
#include "incoming/controller2.h"

#include <exception>
#include <string>

#include "incoming/dispatch_failure.h"
#include "incoming/handler_table.h"
#include "world/world.h"

namespace game {

void Controller2::dispatch(net::Message& message) { dispatch(HandlerTable::instance(), message); }

void Controller2::dispatch(const HandlerTable& table, net::Message& message) {
  try {
    if (Handler h = table.find(Stage::Controller2, message.command()))
      h(World::instance(), message);
  } catch (const std::exception& e) {
    reportHandlerFailure("second-stage", message.command(), e);
  }
}

}  // namespace game
