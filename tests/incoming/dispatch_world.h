#pragma once

// A world fixture whose tab receives messages through its real dispatcher and keeps every
// request the handlers send, for the incoming-message tests of a tab standing in a map.
#include <vector>

#include "net/message.h"
#include "incoming/controller.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/incoming/world_session.h"
#include "tests/ui/world_screen_fixture.h"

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
