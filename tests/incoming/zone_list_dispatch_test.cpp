// The zone list reaches the model through the dispatcher.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "incoming/controller.h"
#include "net/message.h"
#include "tests/ui/gamescreen/fight_fixture.h"
#include "world/world.h"

namespace {

using ZoneListDispatchTest = fighttest::FightTest;

TEST_F(ZoneListDispatchTest, TheZoneMessageComesThroughTheDispatcher) {
  net::Message m(29, net::Bytes{1, 7, 1, 3, 10, 0});
  game::Controller::instance().onMessage(m);
  EXPECT_EQ(game::World::instance().zones.ids(), (std::vector<int32_t>{7}));
  EXPECT_EQ(game::World::instance().zones.capacity(), (std::vector<int32_t>{10}));
}

}  // namespace
