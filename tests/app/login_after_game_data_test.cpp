// The login screen after the game-data handshake: once every kind of data is in place it asks
// for the character list (the ready message went out with the data).
#include <gtest/gtest.h>

#include "incoming/game_data_handlers.h"
#include "tests/incoming/game_data_blocks.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/screens/login_screen.h"
#include "world/game_data.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using LoginAfterGameDataTest = worldtest::WorldScreenTest;

TEST_F(LoginAfterGameDataTest, TheLoginScreenAsksForTheCharacterListOnceTheDataIsIn) {
  game::LoginScreen screen;
  // A first start: every kind downloaded in answer to the announced versions.
  auto version = versionMessage(1, 2, 3, 4);
  game::incoming::messageNotMap(game::World::instance(), version);
  auto general = generalDataMessage(1);
  game::incoming::generalData(game::World::instance(), general);
  auto map = gameData(6, mapBlock(2));
  game::incoming::messageNotMap(game::World::instance(), map);
  auto skills = gameData(7, skillBlock(3));
  game::incoming::messageNotMap(game::World::instance(), skills);
  for (int kind : kItemKinds) {
    auto part = gameData(8, itemPart(4, kind));
    game::incoming::messageNotMap(game::World::instance(), part);
  }
  sent.take();
  ASSERT_TRUE(game::GameData::state().awaiting.data);
  screen.update();
  const auto requests = sent.take();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].command, -38);
  screen.update();
  EXPECT_TRUE(sent.take().empty());
}

}  // namespace
}  // namespace incomingtest
