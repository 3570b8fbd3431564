// The zone list through the dispatcher.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/message.h"
#include "tests/incoming/handler_world.h"
#include "world/world.h"

namespace {

class ZoneListDispatchTest : public incomingtest::HandlerWorldTest {
 protected:
  // Copies the bytes into a message of command 29 and passes it to receive(), so the test picks
  // the handler by command.
  void receiveZones(const net::Bytes& bytes) { receive(net::Message(29, net::Bytes(bytes))); }
};

TEST_F(ZoneListDispatchTest, TheZoneMessageComesThroughTheDispatcher) {
  // The leading 1 matches the one zone expected below, 7 its id and 10 its capacity.
  receiveZones({1, 7, 1, 3, 10, 0});
  const auto& zones = game::World::instance().zones.list();
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(zones[0].id, 7);
  EXPECT_EQ(zones[0].capacity, 10);
  EXPECT_EQ(asked(), std::vector<std::string>{"zoneListArrived"});
}

}  // namespace
