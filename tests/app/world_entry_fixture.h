#pragma once

// The whole client from a fresh install into the map of the fake game server's world
// scenario, driven only through the engine's input: the server list, the login, the game data
// download, the character choice, the player's load and the map's layout on request, with the
// resource download of a fresh install before the login.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "automation/xmap/map_travel.h"
#include "core/image/image_store.h"
#include "core/record_store.h"
#include "incoming/resource_handlers.h"
#include "protocol/commands.h"
#include "tests/app/client_flow_fixture.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/world_session.h"
#include "tests/incoming/world_travel.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/screens/character_select_screen.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/widgets/menu.h"
#include "world/char.h"
#include "world/effects/effect_data.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monster_template.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/world.h"

namespace flow {

// The game screen shows, its map loaded and the screen live: the player can play.
inline bool inTheMap() {
  const Canvas& c = Canvas::instance();
  return c.currentScreen && c.currentScreen == c.world.gameScreen &&
         !game::Char::state().mapLoading && !c.freezeScreen;
}

class WorldEntryTest : public ClientFlowTest {
 protected:
  // Serves the world scenario and walks the client into its map; fails the test at the step
  // that never comes. Call with ASSERT_NO_FATAL_FAILURE.
  void enterTheWorld() {
    ASSERT_NO_FATAL_FAILURE(reachTheServerList());
    ASSERT_NO_FATAL_FAILURE(logIn("co.may", "GioNam7"));
    ASSERT_TRUE(listCommand("Chơi TK: co.may"));
    tap(*listCommand("Chơi TK: co.may"));
    ASSERT_NO_FATAL_FAILURE(chooseTheCharacter());
  }

  // Serves the world scenario; the fresh install's download ends on the connected list.
  void reachTheServerList() {
    incomingtest::serveWorldScenario(server);
    ASSERT_NO_FATAL_FAILURE(chooseServer(server));
    // A fresh install downloads the resources first (the download starts by itself); the
    // server list comes back when it has ended.
    ASSERT_TRUE(runUntil([] {
      return dynamic_cast<game::ServerListScreen*>(Canvas::instance().currentScreen) &&
             game::ServerListState::instance().connectionState == 2 &&
             !Canvas::instance().currentDialog &&
             game::RecordStore::loadString(game::incoming::ResourceDownload::kVersionRecord) ==
                 std::to_string(incomingtest::kWorldResourceVersion);
    })) << "the resource download never ended";
  }

  // From a login on its way: the character choice, its first character (a click on its row,
  // then "Vào game") and the arrival in the map. Call with ASSERT_NO_FATAL_FAILURE.
  void enterWithTheFirstCharacter() {
    ASSERT_TRUE(runUntil(
        [] {
          return dynamic_cast<game::CharSelectScreen*>(Canvas::instance().currentScreen) !=
                     nullptr &&
                 !game::CharSelectScreen::state().characters.empty();
        },
        3000))
        << "the character choice never showed";
    auto* choice = shown<game::CharSelectScreen>();
    ASSERT_FALSE(choice->rowX.empty());
    tap(choice->rowX[0] + game::CharSelectScreen::kRowOffset,
        choice->rowY[0] + game::CharSelectScreen::kRowOffset, game::CharSelectScreen::kBoxWidth,
        game::CharSelectScreen::kRowHeight);
    ASSERT_GE(choice->commands.size(), 2u);
    EXPECT_EQ(choice->commands[1]->caption, "Vào game");
    tap(*choice->commands[1]);
    ASSERT_TRUE(runUntil(inTheMap, 3000)) << "the player never arrived in the map";
  }

  // ... with the pictures of the plain scenario's figures and monsters.
  void chooseTheCharacter() {
    ASSERT_NO_FATAL_FAILURE(enterWithTheFirstCharacter());
    // The figures' part pictures come from the server as the character choice first draws them.
    ASSERT_TRUE(runUntil([] {
      for (const incomingtest::WorldPart& part : incomingtest::worldParts())
        if (!game::RecordStore::loadData(game::ImageStore::smallRecordName(part.imageId)))
          return false;
      return true;
    })) << "the part pictures never came";
    // So do the monsters' frames, asked for as the world first draws a monster.
    ASSERT_TRUE(runUntil([] {
      for (const auto& monster : game::World::instance().monsters) {
        const auto kind = monster ? monster->monsterTemplate() : nullptr;
        if (!kind || !kind->data || !kind->data->image || kind->data->frames.empty()) return false;
      }
      return true;
    })) << "the monsters' pictures never came";
  }

  // With the automation menu open: "Bản đồ", "Trái Đất", and the map travel's list, whose row
  // of the bell tower is put in row. Call with ASSERT_NO_FATAL_FAILURE.
  void openTheMapListOfTheTower(int& row) {
    ASSERT_NO_FATAL_FAILURE(choose("Bản đồ"));
    ASSERT_NO_FATAL_FAILURE(choose("Trái Đất"));
    ASSERT_TRUE(runUntil(
        [] { return game::Panel::main().type == game::Panel::TYPE_TRAVEL && settled(); }, 300))
        << "the map list never opened";
    const std::string tower = std::string(incomingtest::kTravelTowerName) + " [" +
                              std::to_string(incomingtest::kTravelTowerMap) + "]";
    const std::vector<std::string> names =
        inTab([] { return game::World::instance().travelNames.names(); });
    row = static_cast<int>(std::find(names.begin(), names.end(), tower) - names.begin());
    ASSERT_LT(row, static_cast<int>(names.size())) << "the list has no " << tower;
  }

  // The map travel's walk ends in the bell tower. Call with ASSERT_NO_FATAL_FAILURE.
  void awaitTheTower() {
    ASSERT_TRUE(runUntil(
        [] { return game::TileMap::state().mapId == incomingtest::kTravelTowerMap && inTheMap(); },
        3000))
        << "the travel never reached the bell tower; the player is on map "
        << inTab([] { return game::TileMap::state().mapId; }) << " at x "
        << inTab([] { return game::Char::player().x; }) << ", travel to "
        << inTab([] { return game::MapTravel::state().destination; }) << " "
        << inTab([] { return game::MapTravel::state().travelling; }) << ", panel "
        << inTab([] { return game::Panel::main().isShowing(); }) << " row "
        << inTab([] { return game::Panel::main().selectedRow; });
    ASSERT_TRUE(runUntil([] { return !game::MapTravel::state().travelling; }, 300))
        << "the travel did not end in the tower";
  }

  // With the automation menu open: "Khác", "Tạo Tab 2", and tab 2 started and driven from
  // then on. Call with ASSERT_NO_FATAL_FAILURE.
  void makeTabTwoAndDriveIt() {
    ASSERT_NO_FATAL_FAILURE(choose("Khác"));
    ASSERT_NO_FATAL_FAILURE(choose("Tạo\nTab 2"));
    for (int i = 0; i < 400 && !(root(2) && root(2)->startedUp); ++i) runFrames(1);
    ASSERT_TRUE(root(2) && root(2)->startedUp) << "tab 2 never started";
    drivenTab = 2;
  }

  // The row of the open panel's command list with that caption, or -1.
  int commandRow(const std::string& caption) {
    return inTab([&] {
      const auto& list = game::Panel::main().commandList;
      for (int i = 0; i < list.count(); ++i)
        if (list.get(i)->caption == caption) return i;
      return -1;
    });
  }

  std::pair<int, int> screenSize() {
    return inTab([] {
      const auto& v = Canvas::instance().viewport();
      return std::pair{v.screenWidth, v.screenHeight};
    });
  }

  // The main panel shows and has ended its slide.
  static bool settled() {
    const game::Panel& p = game::Panel::main();
    return p.isShowing() && p.slideOffset == p.slideTarget;
  }

  // A tap on the menu key, once the map's task has brought it, opens the main panel. Call with
  // ASSERT_NO_FATAL_FAILURE.
  void tapTheMenuKey() {
    ASSERT_TRUE(runUntil(
        [] {
          const game::GameScreen& s = game::GameScreen::instance();
          return s.right && s.right == s.menuCommand;
        },
        300))
        << "the task never brought the menu key";
    const auto [w, h] = screenSize();
    // The middle of the right soft key, where its label is drawn over the bean's button.
    tap(w - 68, h - 31, 68, 36);
    ASSERT_TRUE(runUntil(
        [] { return settled() && game::Panel::main().type == game::Panel::TYPE_MAIN; }, 300))
        << "the menu key did not open the main panel";
  }

  // A tap on a tab of the panel's page, and the page settled on it. Call with
  // ASSERT_NO_FATAL_FAILURE.
  void openTab(int tab) {
    const auto [tx, tw] = inTab([] {
      return std::pair{game::Panel::main().tabsX, game::Panel::main().tabWidth};
    });
    tap(tx + tab * tw, 52, tw - 1, 25);
    ASSERT_TRUE(runUntil([tab] { return settled() && game::Panel::main().currentTab == tab; }, 300))
        << "tab " << tab << " did not open";
  }

  // The middle of a row of the panel's list, as the list is scrolled now.
  std::pair<int, int> rowPoint(int row) {
    return inTab([row] {
      const game::Panel& p = game::Panel::main();
      return std::pair{p.listX() + p.listW() / 2,
                       p.listY() + row * p.rowHeight + p.rowHeight / 2 - p.scrollOffset};
    });
  }

  // The canvas's menu once it has slid up, or none.
  game::Menu* openMenu() {
    return inTab([] {
      auto* menu = dynamic_cast<game::Menu*>(game::Canvas::instance().menu.get());
      return menu && menu->showing && !menu->isMoving() ? menu : nullptr;
    });
  }

  // The captions of the open menu, once it has slid up.
  std::vector<std::string> menuCaptions() {
    std::vector<std::string> captions;
    if (!runUntil([this] { return openMenu() != nullptr; })) return captions;
    inTab([&] {
      for (const auto& item : openMenu()->items) captions.push_back(item->caption);
    });
    return captions;
  }

  // A tap on the open menu's entry of that caption. Call with ASSERT_NO_FATAL_FAILURE.
  void choose(const std::string& caption) {
    const std::vector<std::string> captions = menuCaptions();
    ASSERT_FALSE(captions.empty()) << "no menu is open";
    const auto at = std::find(captions.begin(), captions.end(), caption);
    ASSERT_NE(at, captions.end()) << "the menu has no \"" << caption << "\"";
    const int index = static_cast<int>(at - captions.begin());
    const auto [x, y] = inTab([&] {
      game::Menu* menu = openMenu();
      return std::pair{menu->itemsX + index * game::Menu::kItemSize, menu->itemsY};
    });
    const int64_t opened = inTab([] { return game::Menu::state().openCount.load(); });
    tap(x + game::Menu::kItemSize / 2, y + game::Menu::kItemSize / 2, 1, 1);
    // The menu slides down before it carries the choice out (which may open the next one).
    ASSERT_TRUE(runUntil([opened] {
      auto* menu = dynamic_cast<game::Menu*>(game::Canvas::instance().menu.get());
      return !menu || !menu->showing || game::Menu::state().openCount.load() != opened;
    })) << "the menu never carried out \""
        << caption << "\"";
  }

  // The NPC of that template talked to as a player does: a tap on it walks the player up to it
  // (on the way his focus goes to whatever is nearest), and standing by it, a double tap (the
  // first focuses it, the second talks); talked says the talk reached the server. A tap the
  // game swallows fails the test. Call with ASSERT_NO_FATAL_FAILURE.
  void talkTo(int npcTemplate, const std::function<bool()>& talked) {
    const auto npcAt = [npcTemplate] {
      for (const auto& npc : game::World::instance().npcs)
        if (npc && npc->templateId() == npcTemplate) {
          const game::Camera& cam = game::Camera::instance();
          return std::tuple{npc->x - cam.cameraX, npc->y - 10 - cam.cameraY, npc->x};
        }
      return std::tuple{-1, -1, -1};
    };
    const auto [x, y, worldX] = inTab(npcAt);
    ASSERT_GE(x, 0) << "no NPC of template " << npcTemplate;
    tap(x, y, 1, 1);
    ASSERT_TRUE(runUntil(
        [worldX] {
          const game::Char& p = game::Char::player();
          return std::abs(p.x - worldX) <= 30 && p.status == game::Char::kStand;
        },
        600))
        << "the tap did not walk the player up to the NPC of template " << npcTemplate
        << "; he stands at x " << inTab([] { return game::Char::player().x; });
    passTheDoubleTapWindow();
    const auto [nx, ny, unused] = inTab(npcAt);
    ASSERT_TRUE(doubleTap(nx, ny,
                          [npcTemplate] {
                            const auto npc = game::Char::player().targetNpc.lock();
                            return npc && npc->templateId() == npcTemplate;
                          }))
        << "the first tap did not focus the NPC of template " << npcTemplate;
    ASSERT_TRUE(runUntil(talked, 600))
        << "the second tap did not talk to the NPC of template " << npcTemplate
        << "; the player stands at x " << inTab([] { return game::Char::player().x; });
  }

  // The visitor (the map's last character) focused by a tap, which walks the player up to her;
  // standing by her, a double tap shows her "Menu" over her head, and a tap on it slides her
  // menu up. A tap the game swallows fails the test. Call with ASSERT_NO_FATAL_FAILURE.
  void openTheVisitorsMenu() {
    const auto visitorAt = [] {
      const auto& v = *game::World::instance().characters.back();
      const game::Camera& cam = game::Camera::instance();
      return std::pair{v.x - cam.cameraX, v.y - 10 - cam.cameraY};
    };
    const auto focused = [] { return game::Char::player().targetChar.lock() != nullptr; };
    const auto [vx, vy] = inTab(visitorAt);
    tap(vx, vy, 1, 1);
    ASSERT_TRUE(runUntil(focused, 100)) << "the tap did not focus the visitor";
    ASSERT_TRUE(runUntil(
        [] {
          const game::Char& p = game::Char::player();
          const auto v = p.targetChar.lock();
          return v && std::abs(v->x - p.x) <= 59 && p.status == game::Char::kStand;
        },
        600))
        << "the player never came up to the visitor; he stands at x "
        << inTab([] { return game::Char::player().x; });
    // The camera may still be sliding after the walk: a tap aimed before it rests lands beside
    // her, where a monster may be nearer.
    ASSERT_NO_FATAL_FAILURE(awaitTheCamera());
    const auto menuShown = [] { return game::Char::player().menuCommand != nullptr; };
    const auto [wx, wy] = inTab(visitorAt);
    ASSERT_TRUE(doubleTap(wx, wy, focused)) << "the visitor lost the focus";
    ASSERT_TRUE(runUntil(menuShown, 600))
        << "the double tap at " << wx << "," << wy << " showed no menu over the visitor; "
        << inTab([] {
             const game::Char& p = game::Char::player();
             const auto& v = *game::World::instance().characters.back();
             const game::Camera& cam = game::Camera::instance();
             return "the player stands at x " + std::to_string(p.x) + ", the visitor at " +
                    std::to_string(v.x - cam.cameraX) + "," +
                    std::to_string(v.y - 10 - cam.cameraY) +
                    " on the screen; focused: " + (p.targetChar.lock() ? "a character" : "") +
                    (p.targetMonster.lock() ? "a monster" : "") +
                    (p.targetNpc.lock() ? "an NPC" : "") + (p.targetItem.lock() ? "an item" : "");
           });
    const auto [mx, my] = inTab([] {
      const auto& menu = *game::Char::player().menuCommand;
      return std::pair{menu.x, menu.y};
    });
    tap(mx, my, 1, 1);
    // Each row of her menu closes it, and a panel takes no close in the 20 updates after it
    // opened: the menu is ready once they have gone.
    ASSERT_TRUE(runUntil(
        [] {
          const game::Panel& p = game::Panel::main();
          return p.type == game::Panel::TYPE_CHARACTER_MENU && p.isShowing() &&
                 p.slideOffset == p.slideTarget && p.openGuard == 0;
        },
        600))
        << "the visitor's menu never opened";
  }

  // The camera at rest, the same for ten frames (its target may lie past the map's edges, where
  // it stops). Call with ASSERT_NO_FATAL_FAILURE.
  void awaitTheCamera() {
    std::pair<int, int> last{-1, -1};
    int still = 0;
    for (int i = 0; i < 600 && still < 10; ++i) {
      const auto now = inTab([] {
        const game::Camera& cam = game::Camera::instance();
        return std::pair{cam.cameraX, cam.cameraY};
      });
      still = now == last ? still + 1 : 0;
      last = now;
      runFrames(1);
    }
    ASSERT_GE(still, 10) << "the camera never came to rest";
  }

  // The payloads the server has received of a request, in order.
  std::vector<fixtures::FakeGameServer::Bytes> requestsOf(game::Request request) const {
    std::vector<fixtures::FakeGameServer::Bytes> out;
    for (const auto& r : server.received())
      if (r.command == static_cast<int8_t>(request)) out.push_back(r.payload);
    return out;
  }

  fixtures::FakeGameServer server;
};

}  // namespace flow
