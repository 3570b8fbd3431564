#pragma once

// What the demo world remembers of each session (each tab's connection): the player's bag and
// money, the zone it stands in, how far its opening has come. The world's own answers read and
// change it; each answer is a rule that takes a message of the session or leaves it to the next
// rule, and then to the scenario's scripts.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "tests/fixtures/fake_game_server.h"

namespace incomingtest {

struct DemoSession {
  int number = 0;
};

using DemoFrames = std::vector<fixtures::FakeGameServer::Frame>;
using DemoRule = std::function<std::optional<DemoFrames>(
    DemoSession&, const fixtures::FakeGameServer::Received&)>;

class DemoWorldState {
 public:
  void addRule(DemoRule rule) { rules_.push_back(std::move(rule)); }

  // The first rule that answers a message answers it. The server calls it under its lock, one
  // message at a time.
  std::optional<DemoFrames> answer(const fixtures::FakeGameServer::Received& message) {
    DemoSession& session = sessions_[message.session];
    session.number = message.session;
    for (const DemoRule& rule : rules_)
      if (std::optional<DemoFrames> frames = rule(session, message)) return frames;
    return std::nullopt;
  }

  // The world answers the server's sessions for as long as the server holds the responder.
  static void serve(fixtures::FakeGameServer& server, std::shared_ptr<DemoWorldState> state) {
    server.setResponder([state = std::move(state)](const fixtures::FakeGameServer::Received& m) {
      return state->answer(m);
    });
  }

 private:
  std::vector<DemoRule> rules_;
  std::map<int, DemoSession> sessions_;
};

}  // namespace incomingtest
