// The demo world's opening seen by the whole client, on one fake clock: a player who stands
// still after entering the map meets nobody; one walk brings the visitor, who fells a monster a
// moment later, and the automatic pick-up of its drop leads to the second zone, which holds the
// market's NPCs and the visitor beside the big monster.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/app/world_entry_fixture.h"
#include "tests/incoming/demo_session.h"
#include "tests/incoming/demo_zones.h"
#include "tests/incoming/world_keys.h"
#include "tests/incoming/world_market.h"
#include "tests/incoming/world_session.h"
#include "world/char.h"
#include "world/map/tile_map.h"
#include "world/monsters/large_monster.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/world.h"

namespace {

using game::World;

class DemoOpeningTest : public flow::WorldEntryTest {
 protected:
  static bool visitorHere() {
    const auto& people = World::instance().characters;
    return std::any_of(people.begin(), people.end(),
                       [](const auto& c) { return c && c->name == "Mộc Lan"; });
  }
};

TEST_F(DemoOpeningTest, StandingStillBringsNobodyAndOneWalkBringsTheVisitor) {
  auto state = std::make_shared<incomingtest::DemoWorldState>();
  incomingtest::addOpeningAndZones(*state, {{2, incomingtest::flatLook()}});
  incomingtest::DemoWorldState::serve(server, state);
  ASSERT_NO_FATAL_FAILURE(reachTheServerList());
  // The market's game data and meadow, the NPCs of both zones.
  incomingtest::serveReplies(
      server, incomingtest::withExits(incomingtest::withMarket(incomingtest::worldScenario())));
  ASSERT_NO_FATAL_FAILURE(logIn("co.may", "GioNam7"));
  ASSERT_TRUE(listCommand("Chơi TK: co.may"));
  tap(*listCommand("Chơi TK: co.may"));
  ASSERT_NO_FATAL_FAILURE(chooseTheCharacter());

  // Ten seconds of standing still.
  runFrames(600);
  inTab([] {
    EXPECT_FALSE(visitorHere());
    EXPECT_NE(World::instance().monsters[0]->status, game::Monster::kDying);
    EXPECT_TRUE(World::instance().mapItems.empty());
  });

  // One step to the right, the key pressed once.
  eng().postEvent(roots::key(engine::EventType::KeyDown, engine::Key::Right));
  runFrames(10);
  eng().postEvent(roots::key(engine::EventType::KeyUp, engine::Key::Right));
  ASSERT_TRUE(runUntil(visitorHere, 300)) << "the walk brought no visitor";
  // She walks up before she fights: the monster still stands as she comes.
  EXPECT_NE(inTab([] { return World::instance().monsters[0]->status; }), game::Monster::kDying);
  ASSERT_TRUE(
      runUntil([] { return World::instance().monsters[0]->status == game::Monster::kDying; }, 600))
      << "the visitor's monster did not fall";

  // The automatic pick-up takes the drop; the second zone has the market and the visitor.
  ASSERT_TRUE(runUntil(
      [] {
        return game::TileMap::state().zoneId == 1 && flow::inTheMap() && visitorHere() &&
               game::Monster::bigMonsterAt(incomingtest::kWorldBigMonsterIndex);
      },
      900))
      << "the second zone never came with the visitor";
  inTab([] {
    for (const int npc : {0, incomingtest::kMarketDraper, incomingtest::kMarketSmith})
      EXPECT_EQ(World::instance().npcsByTemplate(npc).size(), 1u) << npc;
  });
  save("demo_second_zone.png");
}

}  // namespace
