#pragma once

#include <atomic>

#include "net/connection_events.h"
#include "net/message_handler.h"

namespace game {

// The receiver both connections of a tab report to. Connection events are latched per
// connection, so that the game and the data connection reporting in the same frame never
// overwrite each other; the canvas takes them in its next update. Messages go on to the tab's
// dispatcher once one is installed.
class SessionEvents : public net::MessageHandler {
 public:
  static SessionEvents& instance();

  net::ConnectionEvents& of(bool isMain) { return isMain ? main_ : second_; }
  // The dispatcher of the tab's messages; not owned, lives in the tab. Null drops messages.
  void setDispatcher(net::MessageHandler* dispatcher) {
    dispatcher_.store(dispatcher, std::memory_order_release);
  }

  void onMessage(net::Message& message) override;
  void onConnectionFail(bool isMain) override;
  void onDisconnected(bool isMain) override;
  void onConnectOK(bool isMain) override;
  bool holdsMessages() const override;

 private:
  net::ConnectionEvents main_;
  net::ConnectionEvents second_;
  std::atomic<net::MessageHandler*> dispatcher_{nullptr};
};

}  // namespace game
