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

  // The origin of the latest connection event (true: the game connection).
  bool eventFromMainSession() const { return eventFromMain_.load(std::memory_order_acquire); }

  // While set, the message pump leaves received messages queued, in order (the player's own
  // departure sets it; the screens that play the departure clear it). The download flag lives
  // with the download (ResourceDownload), the monster frame rows with the game data (GameData).
  bool messageHold = false;
  // A hold the player's own departure set ends by itself after its frames (fixed steps), so
  // that a departure the client never sees end cannot freeze the tab; 0: no bound.
  void holdMessagesFor(int frames);
  int64_t messageHoldUntil = 0;

  // The map information that waits for its layout from the server: an owned copy of what was
  // left to read of it.
  std::optional<net::Message> pendingMapMessage;
  // Set from a map's header until its arrival: the time after which the map is entered as it
  // stands rather than never, whichever step of the loading failed to end it.
  std::optional<int64_t> mapLoadDeadline;
  // The player's own monster between leaving a map and its contents: the map's list is its
  // only owner, and that list is emptied first.
  std::shared_ptr<Monster> ownMonsterAcrossMaps;
  // Where the last dragon was summoned, and the server's value with it.
  int dragonMapId = -1;
  int dragonZoneId = -1;
  int dragonValue = 0;

 private:
  std::atomic<bool> eventFromMain_{false};
};

}  // namespace game
