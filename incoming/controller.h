#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "net/message.h"
#include "net/message_handler.h"

namespace game {

class HandlerTable;
class Monster;

// The incoming-message handler of one tab, a member of the tab's state (each tab has its own).
// The tab's SessionEvents, which both connections report to, hands it every received message
// on the main thread and tells it of the connection events; the per-connection pending flags
// that the canvas takes live there (ConnectionEvents), so that events of the two connections
// in one frame never overwrite each other.
//
// onMessage: the wait countdown restarts, Controller2 reads its share, then the first-stage
// handler of the command, then the second-stage one (HandlerTable), then the clean-up. A
// failure of a handler (the reader's error or any other std::exception) ends that message,
// keeps what was written before it and is logged while debug logging is on; the tab goes on.
class Controller : public net::MessageHandler {
 public:
  static Controller& instance();

  void onMessage(net::Message& message) override;
  void onConnectionFail(bool fromMainSession) override;
  void onDisconnected(bool fromMainSession) override;
  void onConnectOK(bool fromMainSession) override;
  bool holdsMessages() const override;

  // onMessage's steps over the given tables (tests give their own).
  static void dispatch(const HandlerTable& table, net::Message& message);
  // All of onMessage over the given tables: the fuzz runs count which handlers an input reaches
  // through tables of their own.
  static void receive(const HandlerTable& table, net::Message& message);

  // A map whose loading has not ended by its deadline is entered as it stands (the canvas
  // asks every frame).
  void expireMapLoad(int64_t nowMs);

  // The origin of the latest connection event (true: the game connection).
  bool eventFromMainSession() const { return eventFromMain_.load(std::memory_order_acquire); }

 private:
  std::atomic<bool> eventFromMain_{false};
};

}  // namespace game
