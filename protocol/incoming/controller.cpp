/*
 * Runs an incoming message through up to three sets of handlers in a fixed order, then cleans it
 * up; the connection events only record which connection they came from. An exception from a
 * handler skips the stages after it and is logged, so it does not reach the caller.
 */
#include "protocol/incoming/controller.h"

#include <exception>
#include <string>

#include "core/debug_log.h"
#include "protocol/incoming/controller2.h"
#include "protocol/incoming/handler_table.h"
#include "tab/tab.h"
#include "ui/canvas.h"

namespace game {
namespace {

constexpr int kWaitCountdownSeconds = 15;

void logFailure(int command, const char* what) {
  // Checked first so that no text is built while logging is off.
  if (!DebugLog::enabled()) return;
  DebugLog::logMarked("message " + std::to_string(command) + " ended: " + what);
}

}  // namespace

Controller& Controller::instance() { return Tab::current().get<Controller>(); }

void Controller::onMessage(net::Message& message) { dispatch(HandlerTable::instance(), message); }

void Controller::dispatch(const HandlerTable& table, net::Message& message) {
  const int8_t command = message.command();
  try {
    // Every message restarts the countdown the canvas shows while it waits for the server.
    if (Canvas* canvas = Canvas::instanceOrNull()) canvas->waitSeconds = kWaitCountdownSeconds;
    Controller2::dispatch(table, message);
    // A command may have a handler in both stages, in one or in neither; an empty entry is
    // skipped.
    if (Handler first = table.find(Stage::First, command)) first(message);
    if (Handler second = table.find(Stage::Second, command)) second(message);
  } catch (const std::exception& e) {
    logFailure(command, e.what());
  }
  message.cleanup();
}

void Controller::onConnectionFail(bool fromMainSession) {
  // The three events share this flag, so it tells about the latest one only.
  eventFromMain_.store(fromMainSession, std::memory_order_release);
}

void Controller::onDisconnected(bool fromMainSession) {
  eventFromMain_.store(fromMainSession, std::memory_order_release);
}

void Controller::onConnectOK(bool fromMainSession) {
  eventFromMain_.store(fromMainSession, std::memory_order_release);
}

}  // namespace game
