// The zone list through the dispatcher, on the whole game screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "incoming/controller.h"
#include "net/message.h"
#include "tests/ui/gamescreen/fight_fixture.h"
#include "tests/ui/recording_automation_hooks.h"
#include "ui/panel/panel.h"
#include "world/world.h"

namespace {

class ZoneListDispatchTest : public fighttest::FightTest {
 protected:
  void receive(const net::Bytes& bytes) {
    net::Message m(29, net::Bytes(bytes));
    game::Controller::instance().onMessage(m);
  }
};

TEST_F(ZoneListDispatchTest, TheZoneMessageComesThroughTheDispatcher) {
  receive({1, 7, 1, 3, 10, 0});
  const auto& zones = game::World::instance().zones.list();
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_EQ(zones[0].id, 7);
  EXPECT_EQ(zones[0].capacity, 10);
}

TEST_F(ZoneListDispatchTest, TheAutomationsAskOpensTheZonePage) {
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  hub.zoneListAsked = true;
  receive({0});
  EXPECT_EQ(game::Panel::main().type, game::Panel::TYPE_ZONE);
  EXPECT_TRUE(game::Panel::main().isShown);
  EXPECT_FALSE(hub.zoneListAsked);
}

}  // namespace
