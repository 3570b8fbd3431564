/*
 * Chooses the connection for an outgoing message and passes the message on, and holds helpers that
 * the request methods share. An installed connection wins over the tab's own session, both in
 * connection() and in send(), and connectionsMutex_ guards the installed pair. Installing a pair
 * therefore redirects later sends without touching the requests. The message prefix is one text
 * for all tabs, under a lock of its own.
 */
#include <mutex>
#include <string>
#include <utility>

#include "core/debug_log.h"
#include "net/connection.h"
#include "net/data_session.h"
#include "net/session.h"
#include "protocol/request_frame.h"
#include "protocol/request_screens.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "tab/tab_link.h"

namespace game {

Requests::Requests() : tab_(Tab::currentOrNull()) {
  if (tab_ != nullptr) tabNumber_ = tab_->number();
}

Requests& Requests::instance() { return Tab::current().get<Requests>(); }

void Requests::useConnections(Connections connections) {
  std::lock_guard lock(connectionsMutex_);
  connections_ = std::move(connections);
}

net::Connection& Requests::connection(bool main) {
  std::lock_guard lock(connectionsMutex_);
  if (net::Connection* installed = main ? connections_.main : connections_.second)
    return *installed;
  // With no tab of its own, the object falls back to the caller's current tab. send() has no such
  // fallback and drops the message instead.
  Tab& tab = tab_ != nullptr ? *tab_ : Tab::current();
  if (main) return tab.get<net::Session>();
  return tab.get<net::DataSession>();
}

// A request never throws, so a screen that fails (or was never linked) is logged here.
void Requests::askScreens(void (RequestScreens::*step)()) {
  try {
    (TabLink<RequestScreens>::get().*step)();
  } catch (const std::exception& e) {
    RequestFrame::report("request screens", OnFailure::Log, e.what());
  } catch (...) {
    RequestFrame::report("request screens", OnFailure::Log, "unknown failure");
  }
}

namespace {

// Read by every tab's sender, set by tab 1's hub.
std::mutex prefixMutex;
std::string prefixText;

}  // namespace

void Requests::setMessagePrefix(std::string prefix) {
  std::lock_guard lock(prefixMutex);
  prefixText = std::move(prefix);
}

std::string Requests::messagePrefix() {
  std::lock_guard lock(prefixMutex);
  return prefixText;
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
  net::Connection* main = connections_.main;
  if (main == nullptr && tab_ != nullptr) main = &tab_->get<net::Session>();
  net::Connection* second = connections_.second;
  if (second == nullptr && tab_ != nullptr) second = &tab_->get<net::DataSession>();

  net::Connection* target = main;
  switch (route) {
    case Route::Main:
      break;
    case Route::Second:
      // Route::Second does not fall back to the main connection: with no second one the target is
      // null and the message is dropped below.
      target = second;
      break;
    case Route::SecondWhenUsable:
    case Route::SecondWhenUsableFlagged: {
      // A second session still connecting is not used yet.
      const bool usable = second != nullptr && second->isConnected() && !second->connecting();
      if (usable) {
        target = second;
      } else if (route == Route::SecondWhenUsableFlagged) {
        // Records that a flagged request had to turn to the main connection; the unflagged route
        // falls back without a trace.
        sentViaMainSession_.store(true);
      }
      break;
    }
  }
  if (target == nullptr) {
    DebugLog::logInfo("request " + std::to_string(message.command()) + " dropped: no connection");
    return;
  }
  // Sent with the lock still held, so useConnections cannot swap the pair between choice and
  // sending.
  target->sendMessage(message);
}

void RequestFrame::report(std::string_view name, OnFailure onFailure,
                          std::string_view what) noexcept {
  if (onFailure == OnFailure::Silent) return;
  // Building the text can itself throw, and an exception leaving a noexcept function ends the
  // program, so the handler swallows it.
  try {
    DebugLog::logMarked(std::string(name) + ": " + std::string(what));
  } catch (...) {
  }
}

}  // namespace game
