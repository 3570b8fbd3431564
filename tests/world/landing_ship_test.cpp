// The landing ship's fall, its wait on the ground and its climb out of the screen.
#include "world/landing_ship.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/world/world_fixture.h"
#include "world/char.h"
#include "world/world.h"

namespace {

using game::Char;
using game::LandingShip;
using game::TileMap;

// Follows a ship frame by frame over a flat map: it falls to the ground, waits, rises and leaves
// the ship list. An arriving ship carries the player down and lets them out; a departing one takes
// a character aboard and removes them from the world. Each updateAll() call is one step, so the
// tests count calls to check the timing.
class LandingShipTest : public worldtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Ground along row 15 (y 360).
    loadMap({"..........", "..........", "..........", "..........", "..........", "..........",
             "..........", "..........", "..........", "..........", "..........", "..........",
             "..........", "..........", "..........", "1111111111", ".........."},
            5, {{TileMap::TILE_GROUND, {1}}});
    Char::clearPlayer();
  }
  // Runs frames until the ship leaves the list or the limit; the frames run.
  int runUntilGone(int limit) {
    int n = 0;
    while (!LandingShip::state().ships.empty() && n < limit) {
      tick();
      LandingShip::updateAll();
      ++n;
    }
    return n;
  }
};

TEST_F(LandingShipTest, ASmallShipDropsWaitsElevenFramesAndLeavesThePlayerOnTheGround) {
  Char& player = Char::player();
  player.inTransit = true;
  auto ship = std::make_shared<LandingShip>(120, 0, 0, 1, 1, true, 0);
  EXPECT_EQ(ship->groundY, 360);
  LandingShip::addShip(ship);

  LandingShip::updateAll();
  // The ship starts at y 5 with 355 left to the ground at 360; 355 >> 3 is 44, so it is now at 49
  // and the player at 19.
  EXPECT_EQ(ship->y, 5 + (355 >> 3));  // an eighth of the way
  EXPECT_EQ(player.y, ship->y - 30);   // carried, hidden
  EXPECT_FALSE(player.cameraFollows);

  // Starts at 1 because one update has already run. The limit of 200 ends the loop if the ship
  // does not land.
  int frames = 1;
  while (!ship->landed && frames < 200) {
    LandingShip::updateAll();
    ++frames;
  }
  ASSERT_TRUE(ship->landed);
  EXPECT_FALSE(player.inTransit);  // stepped out
  // The landing frame counts as the first, so ten more updates make 11.
  int waited = 1;
  while (!ship->rising) {
    LandingShip::updateAll();
    ++waited;
  }
  EXPECT_EQ(waited, 11);  // counter 0 to 10
  EXPECT_GT(runUntilGone(500), 0);
  EXPECT_TRUE(LandingShip::state().ships.empty());
  EXPECT_TRUE(player.cameraFollows);
}

TEST_F(LandingShipTest, TheLargeShipFallsFasterLandsExactlyAndShakesTheView) {
  auto ship = std::make_shared<LandingShip>(120, 0, 0, -1, 1, true, LandingShip::kLargeType);
  // The large ship comes to rest 4 lower than the small one, at 364 instead of 360.
  EXPECT_EQ(ship->groundY, 364);
  LandingShip::addShip(ship);
  int lastStep = 0;
  int previousY = ship->y;
  while (!ship->landed) {
    tick();
    LandingShip::updateAll();
    const int stepY = ship->y - previousY;
    // The landing step is left out: it is cut short to stop exactly at 364 and may be smaller than
    // the one before.
    if (!ship->landed) {
      EXPECT_GE(stepY, lastStep);  // never slower
    }
    lastStep = stepY;
    previousY = ship->y;
  }
  EXPECT_EQ(ship->y, 364);
  // The full list is compared, so the landing must shake the view once and raise no other event.
  EXPECT_EQ(events.calls, std::vector<std::string>{"shake 10"});
  int waited = 1;
  while (!ship->rising) {
    tick();
    LandingShip::updateAll();
    ++waited;
  }
  EXPECT_EQ(waited, 31);
}

TEST_F(LandingShipTest, ADepartingCharacterBoardsAtTheThirteenthFrameAndIsRemovedAbove) {
  auto other = std::make_shared<Char>();
  other->charId = 77;
  other->x = 120;
  other->y = 360;
  game::World::instance().characters.push_back(other);
  auto ship = std::make_shared<LandingShip>(120, 0, 0, 1, 0, false, 1);
  // The ship finds its passenger by this id, which has to match the charId above.
  ship->characterId = 77;
  LandingShip::addShip(ship);
  while (!ship->rising) LandingShip::updateAll();
  // Counting starts once the ship is rising: the updates for c = 0 to 11 leave the character
  // outside, and the next one takes it aboard.
  for (int c = 0; c < 12; ++c) {
    LandingShip::updateAll();
    EXPECT_FALSE(other->inTransit) << c;  // jumping about
  }
  LandingShip::updateAll();
  EXPECT_TRUE(other->inTransit);  // c = 12: aboard
  runUntilGone(500);
  // The test still owns the character, so this checks its removal from the world list, not its
  // destruction.
  EXPECT_TRUE(game::World::instance().characters.empty());
}

}  // namespace
