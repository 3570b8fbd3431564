#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "net/message.h"
#include "protocol/commands.h"
#include "protocol/requests.h"

// The common sequence of every request, shared by the request files: build the message, send
// it on the routed connection, contain any failure. Private to the requests.
namespace game {

// A request's command, and its sub-command when it has one (written as the first byte).
struct RequestHead {
  int command;
  std::optional<int> subCommand;

  // Implicit, so that a request names its command by the enum value alone.
  RequestHead(Request r) : command(static_cast<int>(r)) {}
  RequestHead(GameDataRequest s)
      : command(static_cast<int>(Request::GAME_DATA)), subCommand(static_cast<int>(s)) {}
  RequestHead(AccountRequest s)
      : command(static_cast<int>(Request::ACCOUNT)), subCommand(static_cast<int>(s)) {}
  RequestHead(PlayerRequest s)
      : command(static_cast<int>(Request::PLAYER)), subCommand(static_cast<int>(s)) {}
  RequestHead(SkillRequest s)
      : command(static_cast<int>(Request::SKILL_CHARGE)), subCommand(static_cast<int>(s)) {}
  RequestHead(int command, int subCommand) : command(command), subCommand(subCommand) {}

  net::Message make() const {
    net::Message message(command);
    if (subCommand) {
      if (const std::string prefix = Requests::messagePrefix(); !prefix.empty())
        message.writer().writeUTF(prefix);
      message.writer().writeByte(*subCommand);
    }
    return message;
  }
};

// An entry of a list that the request must write whole; an empty one ends the request.
template <class T>
const T& present(const std::optional<T>& entry, std::string_view what) {
  if (!entry) throw std::invalid_argument("empty " + std::string(what) + " entry");
  return *entry;
}

class RequestFrame {
 public:
  using OnFailure = Requests::OnFailure;
  using Route = Requests::Route;

  // Nothing goes out when building or sending fails.
  template <class Build>
  static void run(Requests& requests, std::string_view name, RequestHead head, OnFailure onFailure,
                  Route route, Build&& build) noexcept {
    try {
      net::Message message = head.make();
      build(message.writer());
      requests.send(message, route);
      message.cleanup();
    } catch (const std::exception& e) {
      report(name, onFailure, e.what());
    } catch (...) {
      report(name, onFailure, "unknown failure");
    }
  }

  template <class Build>
  static void run(Requests& requests, std::string_view name, RequestHead head, OnFailure onFailure,
                  Build&& build) noexcept {
    run(requests, name, head, onFailure, Route::Main, std::forward<Build>(build));
  }

  // A request without payload.
  static void runEmpty(Requests& requests, std::string_view name, RequestHead head,
                       OnFailure onFailure, Route route = Route::Main) noexcept {
    run(requests, name, head, onFailure, route, [](net::DataWriter&) {});
  }

  // The server expects these even when a field could not be written: what was written before
  // the failure still goes out.
  template <class Build>
  static void runSendingAfterCatch(Requests& requests, std::string_view name, RequestHead head,
                                   Build&& build) noexcept {
    run(requests, name, head, OnFailure::Log, Route::Main, [&](net::DataWriter& w) {
      try {
        build(w);
      } catch (const std::exception& e) {
        report(name, OnFailure::Log, e.what());
      }
    });
  }

  static void report(std::string_view name, OnFailure onFailure, std::string_view what) noexcept;
};

}  // namespace game
