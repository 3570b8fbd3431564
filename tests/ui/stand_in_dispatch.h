#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/message.h"
#include "net/message_handler.h"
#include "ui/message_dispatch.h"

namespace uitest {

// Stands in for the tab's dispatcher when the screens are tested alone: keeps the command of
// each message the sessions hand over and each connection event ("fail main", "ok game"),
// and acts on none of them. The connection events come on the sessions' threads.
class StandInDispatch : public game::MessageDispatch, public net::MessageHandler {
 public:
  std::vector<int> commands;
  int expiryChecks = 0;

  std::vector<std::string> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }

  net::MessageHandler& handler() override { return *this; }
  void expireMapLoad(int64_t) override { ++expiryChecks; }

  void onMessage(net::Message& message) override { commands.push_back(message.command()); }
  void onConnectionFail(bool isMain) override { event("fail", isMain); }
  void onDisconnected(bool isMain) override { event("disconnected", isMain); }
  void onConnectOK(bool isMain) override { event("ok", isMain); }

 private:
  void event(const char* what, bool isMain) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::string(what) + (isMain ? " main" : " game"));
  }
  mutable std::mutex mutex_;
  std::vector<std::string> events_;  // guarded by mutex_
};

inline StandInDispatch& installStandInDispatch() {
  auto dispatch = std::make_unique<StandInDispatch>();
  StandInDispatch& made = *dispatch;
  game::MessageDispatch::set(std::move(dispatch));
  return made;
}

}  // namespace uitest
