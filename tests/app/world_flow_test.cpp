// The whole client from a fresh install into a map, driven only through the engine's input,
// against the fake game server's world session: the resource download, the login, the game
// data download, the character choice, the player's load and a map whose layout the server
// sends on request. The game screen at arrival is saved as test-frames/world_arrival.png (in a
// window, as window_world_arrival.png), and the off-screen frame must show the downloaded
// ground, the player, the NPC and two monsters. Then the player walks, attacks and walks again
// as a desktop player does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "net/data_reader.h"
#include "protocol/commands.h"
#include "tests/app/world_entry_fixture.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/incoming/world_session.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/world.h"

namespace {

class WorldFlowTest : public flow::WorldEntryTest {};

TEST_F(WorldFlowTest, FromAFreshInstallTheCharacterStandsInTheMap) {
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  inTab([] {
    const game::Char& player = game::Char::player();
    const incomingtest::WorldMap map = incomingtest::meadowMap();
    EXPECT_EQ(player.name, incomingtest::WorldCharacter{}.name);
    EXPECT_EQ(game::TileMap::state().mapName, map.name);
    EXPECT_EQ(game::TileMap::state().widthInTiles, incomingtest::WorldLayout{}.width);
    EXPECT_EQ(player.x, map.playerX);
    EXPECT_EQ(player.y, map.playerY);
    // The player stands on ground.
    EXPECT_TRUE(game::TileMap::hasFlags(player.x, player.y + 2, game::TileMap::TILE_GROUND));
    EXPECT_EQ(game::World::instance().monsters.size(), 2u);
    EXPECT_EQ(game::World::instance().npcs.size(), 1u);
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

// A new player has no account: "Chơi mới" asks the server for one, logs in with it as a guest,
// and the scenario's character takes the player into the map. The account is kept for the
// server, so that the list then offers to play on ("Chơi tiếp").
TEST_F(WorldFlowTest, ANewPlayerGetsAnAccountAndEntersTheMap) {
  ASSERT_NO_FATAL_FAILURE(reachTheServerList());
  const std::size_t before = server.received().size();
  const game::UiCommandPtr newPlayer = listCommand("Chơi mới");
  ASSERT_TRUE(newPlayer);
  tap(*newPlayer);
  const auto login = awaitLogin(server, before);
  ASSERT_TRUE(login) << "no login followed the new player's request";
  const auto asked = requestsOf(game::Request::GUEST_ACCOUNT);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], (fixtures::FakeGameServer::Bytes{0, 0, 1}));  // an empty text, then 1
  net::DataReader r(std::span<const uint8_t>(login->payload));
  EXPECT_EQ(r.readByte(), static_cast<int8_t>(game::AccountRequest::LOGIN));
  EXPECT_EQ(r.readUTF(), incomingtest::kWorldNewPlayerAccount);
  EXPECT_EQ(r.readUTF(), "");
  r.readUTF();                 // the version
  EXPECT_EQ(r.readByte(), 1);  // a guest
  ASSERT_NO_FATAL_FAILURE(chooseTheCharacter());
  inTab([] {
    EXPECT_EQ(game::Char::player().name, incomingtest::WorldCharacter{}.name);
    EXPECT_EQ(game::RecordStore::loadString(game::ServerListState::instance().guestRecord()),
              incomingtest::kWorldNewPlayerAccount);
  });
}

// The player plays as a desktop player does: the right arrow walks him, a tap on a monster
// focuses it and the next tap attacks it with the current skill, a tap on empty ground walks
// him there. The server reads each request as it would from a real client.
TEST_F(WorldFlowTest, ThePlayerWalksByTheArrowsAttacksATappedMonsterAndWalksToATappedPoint) {
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  const auto player = []() -> const game::Char& { return game::Char::player(); };
  const int startX = inTab([&] { return player().x; });

  eng().postEvent(roots::key(engine::EventType::KeyDown, engine::Key::Right));
  ASSERT_TRUE(runUntil([&] { return game::Char::player().x >= startX + 40; }, 300))
      << "the right arrow did not walk the player";
  eng().postEvent(roots::key(engine::EventType::KeyUp, engine::Key::Right));
  ASSERT_TRUE(runUntil([] { return game::Char::player().status == game::Char::kStand; }, 300));
  save("world_walked_right.png");
  // The move reaches the server: in the air or not, then the new x.
  ASSERT_TRUE(runUntil([&] { return !requestsOf(game::Request::PLAYER_MOVE).empty(); }, 300));
  EXPECT_GE(requestsOf(game::Request::PLAYER_MOVE).back().size(), 3u);

  // A monster's screen position: its feet less a little, less the camera.
  const auto monsterOnScreen = [](int index) {
    const auto& m = *game::World::instance().monsters[static_cast<std::size_t>(index)];
    const game::Camera& cam = game::Camera::instance();
    return std::pair{m.x - cam.cameraX, m.y - 10 - cam.cameraY};
  };
  const auto [mx, my] = inTab([&] { return monsterOnScreen(0); });
  tap(mx, my, 1, 1);
  ASSERT_TRUE(runUntil(
      [] {
        return game::Char::player().targetMonster.lock() == game::World::instance().monsters[0];
      },
      100))
      << "the tap did not focus the monster";
  const std::size_t attacksBefore = requestsOf(game::Request::PLAYER_ATTACK_MONSTER).size();
  runFrames(20);  // past the double-tap window (299 ms): the next tap is one tap of its own
  const auto [ax, ay] = inTab([&] { return monsterOnScreen(0); });
  tap(ax, ay, 1, 1);
  ASSERT_TRUE(runUntil(
      [&] { return requestsOf(game::Request::PLAYER_ATTACK_MONSTER).size() > attacksBefore; }, 300))
      << "the second tap did not attack";
  save("world_attacked_monster.png");
  // One monster by its id in the map's list, then the player's facing.
  const auto [monsterId, facing] = inTab([] {
    return std::pair{game::World::instance().monsters[0]->id, game::Char::player().direction};
  });
  const fixtures::FakeGameServer::Bytes want = {static_cast<uint8_t>(monsterId),
                                                static_cast<uint8_t>(facing)};
  EXPECT_EQ(requestsOf(game::Request::PLAYER_ATTACK_MONSTER)[attacksBefore], want);

  // The repeated fire of the tap runs out; then a tap on the ground past the monsters.
  runFrames(40);
  constexpr int kGroundX = 420;
  const auto [gx, gy] = inTab([] {
    const game::Camera& cam = game::Camera::instance();
    return std::pair{kGroundX - cam.cameraX, 300 - cam.cameraY};
  });
  tap(gx, gy, 1, 1);
  ASSERT_TRUE(runUntil([] { return std::abs(game::Char::player().x - kGroundX) <= 4; }, 600))
      << "the tap on the ground did not walk the player there";
  ASSERT_TRUE(runUntil([] { return game::Char::player().status == game::Char::kStand; }, 300))
      << "the player never came to rest";
  save("world_walked_to_tap.png");
  EXPECT_EQ(inTab([&] { return player().y; }), incomingtest::meadowMap().playerY);
}

}  // namespace
