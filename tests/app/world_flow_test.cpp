// The whole client from a fresh install into a map, driven only through the engine's input,
// against the fake game server's world session: the login, the game data download, the
// character choice, the player's load and a map whose layout the server sends on request. The
// game screen at arrival is saved as test-frames/world_arrival.png.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/client_flow_fixture.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/world_session.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/screens/character_select_screen.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_grid_screen.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"
#include "world/char.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/npc.h"

namespace {

using game::Canvas;

class WorldFlowTest : public flow::ClientFlowTest {
 protected:
  // From the server list of a fresh install to the player standing in the map of the world
  // session, as a player gets there: the server, the account, the login, the character.
  void arriveInTheMap(fixtures::FakeGameServer& server) {
    eng().runFrames(1);
    ASSERT_NE(root(1), nullptr);
    inTab([&] {
      game::ServerListState& list = game::ServerListState::instance();
      list.listText = "Thử:" + server.host() + ":" + std::to_string(server.port()) + ":0,0,0";
      list.builtInList = list.listText;
    });

    ASSERT_TRUE(runUntil([] {
      auto* grid = dynamic_cast<game::ServerGridScreen*>(Canvas::instance().currentScreen);
      return grid && !grid->entries().empty();
    }));
    tap(*shown<game::ServerGridScreen>()->entries().front());
    ASSERT_TRUE(runUntil([] {
      return dynamic_cast<game::ServerListScreen*>(Canvas::instance().currentScreen) &&
             game::ServerListState::instance().connectionState == 2 &&
             !Canvas::instance().currentDialog;
    }));
    ASSERT_TRUE(listCommand("Đổi tài khoản"));
    tap(*listCommand("Đổi tài khoản"));
    ASSERT_TRUE(runUntil([] {
      return dynamic_cast<game::LoginScreen*>(Canvas::instance().currentScreen) != nullptr;
    }));
    auto* login = shown<game::LoginScreen>();
    tap(login->accountField);
    type("co.may");
    tap(login->passwordField);
    type("GioNam7");
    tap(*login->okCommand);
    ASSERT_TRUE(runUntil([] {
      return dynamic_cast<game::ServerListScreen*>(Canvas::instance().currentScreen) != nullptr;
    }));
    ASSERT_TRUE(listCommand("Chơi TK: co.may"));
    tap(*listCommand("Chơi TK: co.may"));

    // The login is answered with the version handshake; the downloads follow, then the
    // character list.
    ASSERT_TRUE(runUntil(
        [] {
          return dynamic_cast<game::CharSelectScreen*>(Canvas::instance().currentScreen) !=
                     nullptr &&
                 !game::CharSelectScreen::state().characters.empty();
        },
        3000))
        << "the character choice never showed";
    save("world_character_choice.png");
    auto* choice = shown<game::CharSelectScreen>();
    ASSERT_FALSE(choice->rowX.empty());
    tap(choice->rowX[0] + game::CharSelectScreen::kRowOffset,
        choice->rowY[0] + game::CharSelectScreen::kRowOffset, game::CharSelectScreen::kBoxWidth,
        game::CharSelectScreen::kRowHeight);
    ASSERT_GE(choice->commands.size(), 2u);
    tap(*choice->commands[1]);

    // The load, the map information, the layout request and its answer: the player stands in
    // the map on the world screen.
    ASSERT_TRUE(runUntil(
        [] {
          const Canvas& c = Canvas::instance();
          return c.currentScreen && c.currentScreen == c.world.gameScreen &&
                 !game::Char::state().mapLoading && !c.freezeScreen;
        },
        3000))
        << "the player never arrived in the map";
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
  }

  game::UiCommandPtr listCommand(const std::string& caption) {
    if (auto* screen = shown<game::ServerListScreen>())
      for (const auto& c : screen->commands())
        if (c->caption.starts_with(caption)) return c;
    return nullptr;
  }
};

TEST_F(WorldFlowTest, FromAFreshInstallTheCharacterStandsInTheMap) {
  fixtures::FakeGameServer server;
  incomingtest::serveWorldScenario(server);
  arriveInTheMap(server);
  if (HasFatalFailure()) return;
  save("world_arrival.png");
}

}  // namespace
