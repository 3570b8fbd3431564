// The zone list from the dispatcher to the panel, with the automation's ask.
#include <gtest/gtest.h>

#include "incoming/controller.h"
#include "net/message.h"
#include "tests/ui/gamescreen/fight_fixture.h"
#include "ui/automation_hooks.h"
#include "ui/panel/panel.h"

namespace {

using ZonePageFromMessagesTest = fighttest::FightTest;

TEST_F(ZonePageFromMessagesTest, TheAutomationsAskOpensTheZonePage) {
  game::AutomationHooks& hub = game::AutomationHooks::get();
  hub.openZoneListOnArrival();
  net::Message m(29, net::Bytes{0});
  game::Controller::instance().onMessage(m);
  EXPECT_EQ(game::Panel::main().type, game::Panel::TYPE_ZONE);
  EXPECT_TRUE(game::Panel::main().isShown);
  EXPECT_FALSE(hub.takeZoneListOpening());
}

}  // namespace
