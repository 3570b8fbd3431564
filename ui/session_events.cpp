/*
 * Passes each connection event to the latch of the connection concerned and then to the
 * dispatcher, if one is installed. Messages have no latch and go to the dispatcher alone.
 */
#include "ui/session_events.h"

#include "tab/tab.h"

namespace game {

SessionEvents& SessionEvents::instance() { return Tab::current().get<SessionEvents>(); }

void SessionEvents::onMessage(net::Message& message) {
  // The acquire load pairs with the release store in setDispatcher(), so a thread that sees the
  // pointer also sees what was written before it was installed.
  if (auto* d = dispatcher_.load(std::memory_order_acquire)) d->onMessage(message);
}

// The dispatcher hears of the events too, but only the latches drive the screens.
void SessionEvents::onConnectionFail(bool isMain) {
  of(isMain).signalConnectFailed();
  if (auto* d = dispatcher_.load(std::memory_order_acquire)) d->onConnectionFail(isMain);
}

void SessionEvents::onDisconnected(bool isMain) {
  of(isMain).signalDisconnected();
  if (auto* d = dispatcher_.load(std::memory_order_acquire)) d->onDisconnected(isMain);
}

void SessionEvents::onConnectOK(bool isMain) {
  of(isMain).signalConnected();
  if (auto* d = dispatcher_.load(std::memory_order_acquire)) d->onConnectOK(isMain);
}

bool SessionEvents::holdsMessages() const {
  const auto* d = dispatcher_.load(std::memory_order_acquire);
  return d && d->holdsMessages();
}

}  // namespace game
