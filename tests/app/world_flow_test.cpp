// The whole client from a fresh install into a map, driven only through the engine's input,
// against the fake game server's world session: the resource download, the login, the game
// data download, the character choice, the player's load and a map whose layout the server
// sends on request. The game screen at arrival is saved as test-frames/world_arrival.png (in a
// window, as window_world_arrival.png), and the off-screen frame must show the downloaded
// ground, the player, the NPC and two monsters.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/app/world_entry_fixture.h"
#include "tests/fixtures/headless_frame.h"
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
    // The ground tile came with the resource download.
    const auto& tiles = game::TileMap::state().tileImages;
    ASSERT_FALSE(tiles.empty());
    EXPECT_TRUE(tiles[0]);
  });
  save("world_arrival.png");

  // In the off-screen frame: the downloaded ground, the player's shirt, the NPC's robe and two
  // monsters apart from each other.
  engine::HeadlessRenderer* frame = eng().headlessRenderer();
  if (!frame) return;
  const auto size = frame->outputSize();
  const std::vector<engine::Rgba> pixels = frame->pixels();
  auto columnsOf = [&](engine::Rgba colour) {
    std::vector<int> columns;
    for (int y = 0; y < size.h; ++y)
      for (int x = 0; x < size.w; ++x)
        if (fixtures::near(pixels[static_cast<std::size_t>(y * size.w + x)], colour, 8))
          columns.push_back(x);
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    return columns;
  };
  EXPECT_GT(columnsOf(incomingtest::kGroundTileGrass).size(), 100u) << "no ground";
  const auto parts = incomingtest::worldParts();
  EXPECT_FALSE(columnsOf(parts[1].colour).empty()) << "no player";
  EXPECT_FALSE(columnsOf(parts[4].colour).empty()) << "no NPC";
  const std::vector<int> monster = columnsOf(incomingtest::kMonsterColour);
  ASSERT_FALSE(monster.empty()) << "no monster";
  int groups = 1;
  for (std::size_t i = 1; i < monster.size(); ++i)
    if (monster[i] - monster[i - 1] > 10) ++groups;
  EXPECT_EQ(groups, 2) << "two monsters apart";
}

}  // namespace
