#pragma once

// A world fixture whose tab receives messages through its real dispatcher and keeps every
// request the handlers send, for the incoming-message tests of a tab standing in a map.
#include <gtest/gtest.h>

#include <vector>

#include "incoming/controller.h"
#include "incoming/handler_table.h"
#include "net/message.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/incoming/world_session.h"
#include "tests/ui/world_screen_fixture.h"
#include "world/world.h"

namespace incomingtest {

class DispatchWorldTest : public worldtest::WorldScreenTest {
 protected:
  void receive(net::Message& m) {
    sent.take();
    game::Controller::instance().onMessage(m);
    for (auto& s : sent.take()) requests.push_back(s);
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
  }

  // The first-stage handler alone, so that a failure shows instead of being caught.
  static void run(net::Message&& m) {
    const auto handler = game::HandlerTable::instance().find(game::Stage::First, m.command());
    ASSERT_NE(handler, nullptr);
    handler(game::World::instance(), m);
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

}  // namespace incomingtest
