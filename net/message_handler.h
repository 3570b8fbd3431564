#pragma once

#include "net/message.h"

namespace net {

// The receiver of one tab's messages and connection events (the tab's controller).
// isMain tells the game connection (true) from the data connection (false).
class MessageHandler {
 public:
  virtual ~MessageHandler() = default;

  // Main thread, once per received message, in arrival order.
  virtual void onMessage(Message& message) = 0;
  // Connect or reader thread: an attempt failed, or the connection ended within 500 ms.
  virtual void onConnectionFail(bool isMain) = 0;
  // Reader thread: an established connection ended after more than 500 ms.
  virtual void onDisconnected(bool isMain) = 0;
  // Connect thread: the socket is open and the key request went out.
  virtual void onConnectOK(bool isMain) = 0;

  // Main thread: while true, pumping stops and queued messages wait in order.
  virtual bool holdsMessages() const { return false; }
};

}  // namespace net
