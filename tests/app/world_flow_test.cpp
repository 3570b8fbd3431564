// The whole client from a fresh install into a map, driven only through the engine's input,
// against the fake game server's world session: the login, the game data download, the
// character choice, the player's load and a map whose layout the server sends on request. The
// game screen at arrival is saved as test-frames/world_arrival.png.
#include <gtest/gtest.h>

#include "tests/app/world_entry_fixture.h"
#include "tests/incoming/world_session.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/npc.h"

namespace {

class WorldFlowTest : public flow::WorldEntryTest {};

TEST_F(WorldFlowTest, FromAFreshInstallTheCharacterStandsInTheMap) {
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  inTab([] {
    const game::Char& player = game::Char::player();
    const incomingtest::WorldMap map = incomingtest::meadowMap();
    EXPECT_EQ(player.name, incomingtest::WorldCharacter{}.name);
    EXPECT_EQ(game::TileMap::state().mapName, map.name);
    EXPECT_EQ(game::TileMap::state().widthInTiles, 20);
    EXPECT_EQ(player.x, map.playerX);
    EXPECT_EQ(player.y, map.playerY);
    // The player stands on ground.
    EXPECT_TRUE(game::TileMap::hasFlags(player.x, player.y + 2, game::TileMap::TILE_GROUND));
    EXPECT_EQ(game::GameScreen::state().monsters.size(), 2u);
    EXPECT_EQ(game::GameScreen::state().npcs.size(), 1u);
  });
  save("world_arrival.png");
}

}  // namespace
