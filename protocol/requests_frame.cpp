#include <string>

#include "app/tab.h"
#include "engine/log.h"
#include "net/connection.h"
#include "protocol/request_frame.h"
#include "protocol/requests.h"

namespace game {

Requests::Requests() {
  if (Tab* tab = Tab::currentOrNull()) tabNumber_ = tab->number();
}

Requests& Requests::instance() { return Tab::current().get<Requests>(); }

void Requests::useConnections(Connections connections) {
  std::lock_guard lock(connectionsMutex_);
  connections_ = std::move(connections);
}

void Requests::useHooks(Hooks hooks) {
  std::lock_guard lock(connectionsMutex_);
  hooks_ = std::move(hooks);
}

// Runs outside the lock: a hook may well send a request itself.
void Requests::runHook(std::function<void()> Hooks::*hook) {
  std::function<void()> run;
  {
    std::lock_guard lock(connectionsMutex_);
    run = hooks_.*hook;
  }
  if (!run) return;
  try {
    run();
  } catch (const std::exception& e) {
    engine::log::warning(std::string("request hook failed: ") + e.what());
  } catch (...) {
    engine::log::warning("request hook failed");
  }
}

net::Message Requests::newGameDataMessage(int subCommand) {
  return RequestHead(static_cast<int>(Request::GAME_DATA), subCommand).make();
}
net::Message Requests::newAccountMessage(int subCommand) {
  return RequestHead(static_cast<int>(Request::ACCOUNT), subCommand).make();
}
net::Message Requests::newPlayerMessage(int subCommand) {
  return RequestHead(static_cast<int>(Request::PLAYER), subCommand).make();
}

// The target is chosen per call, never stored: a worker thread's request cannot go out on a
// connection picked for another thread's.
void Requests::send(const net::Message& message, Route route) {
  std::lock_guard lock(connectionsMutex_);
  net::Connection* target = connections_.main;
  switch (route) {
    case Route::Main:
      break;
    case Route::Second:
      target = connections_.second;
      break;
    case Route::SecondWhenUsable:
    case Route::SecondWhenUsableFlagged: {
      net::Connection* second = connections_.second;
      const bool usable = second != nullptr && second->isConnected() &&
                          !(connections_.secondConnecting && connections_.secondConnecting());
      if (usable) {
        target = second;
      } else if (route == Route::SecondWhenUsableFlagged) {
        sentViaMainSession_.store(true);
      }
      break;
    }
  }
  if (target == nullptr) {
    engine::log::debug("request " + std::to_string(message.command()) + " dropped: no connection");
    return;
  }
  target->sendMessage(message);
}

void RequestFrame::report(std::string_view name, OnFailure onFailure, std::string_view what) noexcept {
  if (onFailure == OnFailure::Silent) return;
  try {
    engine::log::warning(std::string(name) + " failed: " + std::string(what));
  } catch (...) {
  }
}

}  // namespace game
