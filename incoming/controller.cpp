/*
 * Carries one received message through its handlers and records which connection last reported an
 * event. Control goes from onMessage through receive, which settles the world's hold, to dispatch,
 * where Controller2, the first stage and the second stage share one reader, so each goes on from
 * where the one before stopped.
 */
#include "incoming/controller.h"

#include <exception>
#include <string>

#include "core/platform_services.h"
#include "incoming/controller2.h"
#include "incoming/dispatch_failure.h"
#include "incoming/handler_table.h"
#include "incoming/map_handlers.h"
#include "tab/tab.h"
#include "world/game_ui.h"
#include "world/world.h"

namespace game {
namespace {

constexpr int kWaitCountdownSeconds = 15;

}  // namespace

Controller& Controller::instance() { return Tab::current().get<Controller>(); }

void Controller::onMessage(net::Message& message) { receive(HandlerTable::instance(), message); }

void Controller::receive(const HandlerTable& table, net::Message& message) {
  // A bounded hold that ran out, or a new map, ends the departure's hold.
  World::instance().endBoundedHold(message.command() == static_cast<int8_t>(Command::MAP_INFO));
  dispatch(table, message);
}

// The incoming:: qualifier selects the free function; the bare name would find this member and
// recurse.
void Controller::expireMapLoad(int64_t nowMs) { incoming::expireMapLoad(nowMs); }

bool Controller::holdsMessages() const { return World::instance().messagesHeld(); }

void Controller::dispatch(const HandlerTable& table, net::Message& message) {
  const int8_t command = message.command();
  try {
    // Every message restarts the countdown the canvas shows while it waits for the server.
    World& world = World::instance();
    world.gameUi().restartWaitCountdown(kWaitCountdownSeconds);
    Controller2::dispatch(table, message);
    // A stage without an entry for the command is skipped; a throw here skips the second stage
    // too.
    if (Handler first = table.find(Stage::First, command)) first(world, message);
    if (Handler second = table.find(Stage::Second, command)) second(world, message);
  } catch (const std::exception& e) {
    reportHandlerFailure("", command, e);
  }
  // Placed after the catch so that a message whose handler failed is cleaned up as well.
  message.cleanup();
}

void Controller::onConnectionFail(bool fromMainSession) {
  // The three callbacks overwrite this one flag; the release store pairs with the acquire load in
  // eventFromMainSession.
  eventFromMain_.store(fromMainSession, std::memory_order_release);
}

void Controller::onDisconnected(bool fromMainSession) {
  eventFromMain_.store(fromMainSession, std::memory_order_release);
}

void Controller::onConnectOK(bool fromMainSession) {
  eventFromMain_.store(fromMainSession, std::memory_order_release);
}

}  // namespace game
