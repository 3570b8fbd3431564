#pragma once

// The dispatcher's side of a tab's fixture, and a tab's world with its real dispatcher and no
// screen: what the handlers ask of the screens is read from the recording GameUi, what they send
// from the recording connection, what they tell the display from the recording of the world's
// events, what they tell the automation from the recording link.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "incoming/controller.h"
#include "incoming/handler_table.h"
#include "net/message.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/recording_game_ui.h"
#include "tests/incoming/recording_automation_link.h"
#include "tests/incoming/world_session.h"
#include "tests/world/world_fixture.h"
#include "world/world.h"

namespace incomingtest {

// Messages through the real dispatcher on a fixture of a tab whose requests go to `sent`.
template <class Base>
class Dispatching : public Base {
 protected:
  // The message as the tab's pump hands it over; the requests it sends are kept.
  void receive(net::Message& m) {
    this->sent.take();
    game::Controller::instance().onMessage(m);
    for (auto& s : this->sent.take()) requests.push_back(s);
  }
  void receive(net::Message&& m) { receive(m); }
  template <class Writer>
  void receive(int command, const Writer& write) {
    receive(messageOf(command, write));
  }

  // The tab stands in the meadow with the stored game data read; no request is kept.
  void enterMeadow() {
    readStoredGameData();
    for (net::Message& m : enterMeadowMap()) receive(m);
    requests.clear();
    forgetEntering();
  }
  // What the fixture itself forgets of entering the map.
  virtual void forgetEntering() {}

  // The first-stage handler alone, so that a failure shows instead of being caught.
  static void run(net::Message&& m) {
    const auto handler = game::HandlerTable::instance().find(game::Stage::First, m.command());
    ASSERT_NE(handler, nullptr);
    handler(game::World::instance(), m);
  }
  // The handler of a stage alone, a failure showing; the payload bytes it left unread.
  static int unreadAfter(game::Stage stage, net::Message&& m) {
    const auto handler = game::HandlerTable::instance().find(stage, m.command());
    if (!handler) throw std::logic_error("no handler for " + std::to_string(m.command()));
    handler(game::World::instance(), m);
    return m.reader().available();
  }

  // The requests sent so far of a command, and of a first payload byte unless it is 1000.
  int sentCount(int command, int first = 1000) const {
    int n = 0;
    for (const auto& r : requests)
      if (r.command == command && (first == 1000 || (!r.payload.empty() && r.payload[0] == first)))
        ++n;
    return n;
  }
  bool sentRequest(int command, int first = 1000) const { return sentCount(command, first) > 0; }

  std::vector<fixtures::CapturingConnection::Sent> requests;
};

class HandlerWorldTest : public Dispatching<worldtest::WorldTest> {
 protected:
  HandlerWorldTest() { game::World::instance().setGameUi(&ui); }

  void forgetEntering() override { ui.calls.clear(); }

  // What the handlers asked of the screens since the last call, the wait countdown that every
  // message restarts left out.
  std::vector<std::string> asked() {
    std::vector<std::string> calls;
    for (std::string& c : ui.calls)
      if (c.rfind("restartWaitCountdown", 0) != 0) calls.push_back(std::move(c));
    ui.calls.clear();
    return calls;
  }

  fixtures::RecordingGameUi ui;
  RecordingAutomationLink& link = installRecordingLink();
};

}  // namespace incomingtest
