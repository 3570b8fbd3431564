#pragma once

#include <string>

#include "net/message.h"
#include "net/message_handler.h"

namespace net {

// What both of a tab's connections (game server and data server) offer.
class Connection {
 public:
  virtual ~Connection() = default;

  // Connected, with the socket open.
  virtual bool isConnected() const = 0;
  // From the start of an attempt until its socket, streams and threads are up.
  virtual bool connecting() const = 0;
  // The handler is not owned; it must outlive the connection's threads (both live in the tab).
  virtual void setHandler(MessageHandler* handler) = 0;
  // Starts an attempt on a thread of its own; ignored while connected or connecting, and
  // within 50 ms of the previous accepted call unless close() came in between.
  virtual void connect(const std::string& host, int port) = 0;
  // Queues a copy of the message for the sender thread; never blocks on the network and may
  // be called from any thread. Messages queued before the key arrives go out after it, in
  // order.
  virtual void sendMessage(const Message& message) = 0;
  // Ends the connection; the queues are kept.
  virtual void close() = 0;
};

}  // namespace net
