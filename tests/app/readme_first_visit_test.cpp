// The README's "A first visit to the demo world, in order", played in its order against the demo
// world as `fake-server --scenario world` serves it, as a new player plays it: one click or key
// per action, never a tap again when one is swallowed, and each step judged by what the player
// sees, never by what the server logged. The steps' texts are the README's own: a list that
// differs from the README's fails the first test, so that neither changes without the other.
// Step 8's second tab then plays steps 3 to 6 on a session of its own, as tab 1 did.
// The steps' ends are saved as test-frames/first_visit_tab<tab>_<step>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "automation/xmap/map_travel.h"
#include "engine/event.h"
#include "tests/app/world_entry_fixture.h"
#include "tests/incoming/demo_world.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/screens/character_select_screen.h"
#include "ui/screens/server_grid_screen.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/message_dialog.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/map_item.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/large_monster.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/world.h"

namespace {

using engine::EventType;
using engine::Key;
using game::Canvas;
using game::Char;
using game::Panel;
using game::World;
namespace demo = incomingtest;

// The README's list, item by item, its lines joined by single spaces.
std::vector<std::string> readmeSteps() {
  std::ifstream in(std::string(std::getenv("CLIENT_SOURCE_DIR")) + "/README.md");
  std::vector<std::string> steps;
  std::string line;
  bool inList = false;
  while (std::getline(in, line)) {
    if (line.starts_with("### ")) {
      if (inList) break;
      inList = line == "### A first visit to the demo world, in order";
      continue;
    }
    if (!inList) continue;
    const std::size_t dot = line.find(". ");
    const bool numbered = dot != std::string::npos && dot > 0 &&
                          std::all_of(line.begin(), line.begin() + static_cast<long>(dot),
                                      [](char c) { return c >= '0' && c <= '9'; });
    if (numbered) {
      steps.push_back(line.substr(dot + 2));
    } else if (!steps.empty() && line.starts_with("   ") &&
               line.find_first_not_of(' ') != line.npos) {
      steps.back() += " " + line.substr(line.find_first_not_of(' '));
    } else if (!steps.empty() && !line.empty()) {
      break;
    }
  }
  return steps;
}

bool slidIn(const Panel& p) { return p.isShowing() && p.slideOffset == p.slideTarget; }

class ReadmeFirstVisitTest : public flow::WorldEntryTest {
 protected:
  struct Step {
    const char* readme;
    void (ReadmeFirstVisitTest::*play)();
  };

  // The README's steps, in its words, and how a player plays each.
  static const std::vector<Step>& steps() {
    static const std::vector<Step> list{
        {"`./run`. Click \"Ferrowick\"; the download runs by itself.",
         &ReadmeFirstVisitTest::chooseFerrowick},
        {"Click \"Đổi tài khoản\", type any account and password, \"OK\"; then \"Chơi TK: …\", "
         "the character, and \"Vào game\".",
         &ReadmeFirstVisitTest::logInAndEnter},
        {"Walk with ← and →. A visitor comes and fells a monster; walk up to its drop, the "
         "automatic pick-up takes it, and that takes you to the meadow's second zone, where a big "
         "monster strikes.",
         &ReadmeFirstVisitTest::walkAndMeetTheVisitor},
        {"Click a small monster, then click it again to attack it until it falls (the big one "
         "fells you at its first answer in a run of the server and sends you home).",
         &ReadmeFirstVisitTest::fellAMonster},
        {"Double-click the draper (\"Cô Sáu Vải\") for her shop; the keeper (\"Bà Tư Lúa\": click "
         "her, then Enter) for her menu; the smith (\"Ông Bảy Rèn\") to combine two items.",
         &ReadmeFirstVisitTest::visitTheVillagers},
        {"Walk up to the visitor and double-click her; her \"Menu\" leads to \"Giao dịch\", a "
         "trade.",
         &ReadmeFirstVisitTest::tradeWithTheVisitor},
        {"Press x, then \"Bản đồ\", \"Trái Đất\" and \"Tháp Chuông [46]\": the map travel walks "
         "you through the temple to the bell tower.",
         &ReadmeFirstVisitTest::travelToTheTower},
        {"Press x, then \"Khác\" and \"Tạo Tab 2\": a second tab starts on a server choice of "
         "its own; steps 1 and 2 there log it in, and it plays beside the first.",
         &ReadmeFirstVisitTest::makeTabTwo},
    };
    return list;
  }

  ReadmeFirstVisitTest() { server.setKeepSessions(true); }

  void shot(const std::string& name) {
    save("first_visit_tab" + std::to_string(drivenTab) + "_" + name + ".png");
  }

  // A click as a hand makes it: pressed for a few frames, then let go.
  void click(int x, int y) { holdAndRelease(x, y); }

  // A key pressed and let go, as a hand does: held for a few frames.
  void press(Key key, const char* text = nullptr) {
    eng().postEvent(roots::key(EventType::KeyDown, key));
    if (text) eng().postText(text);
    runFrames(3);
    eng().postEvent(roots::key(EventType::KeyUp, key));
    runFrames(1);
  }

  // A point of the world on the canvas, a little above the feet given.
  static std::pair<int, int> onScreen(int x, int y) {
    const game::Camera& cam = game::Camera::instance();
    return {x - cam.cameraX, y - 10 - cam.cameraY};
  }

  static std::shared_ptr<game::Npc> npcOf(int templateId) {
    for (const auto& npc : World::instance().npcs)
      if (npc && npc->templateId() == templateId) return npc;
    return nullptr;
  }

  // ---- 1.
  void chooseFerrowick() {
    // The one entry of the built-in list, pointed at this run's server.
    ASSERT_NO_FATAL_FAILURE(showTheGridOf(server, "Ferrowick"));
    const game::UiCommand entry = *shown<game::ServerGridScreen>()->entries().front();
    EXPECT_EQ(entry.caption, "Ferrowick");
    tap(entry);
    ASSERT_TRUE(runUntil(
        [] {
          return dynamic_cast<game::ServerListScreen*>(Canvas::instance().currentScreen) &&
                 game::ServerListState::instance().connectionState == 2 &&
                 !Canvas::instance().currentDialog;
        },
        3000))
        << "the download never ended on the server list";
    shot("1_server_list");
  }

  // ---- 2.
  void logInAndEnter() {
    ASSERT_NO_FATAL_FAILURE(logIn("hoa.mi", "TrangLen4"));
    tap(*listCommand("Chơi TK: hoa.mi"));
    ASSERT_NO_FATAL_FAILURE(enterWithTheFirstCharacter());
    shot("2_arrived");
  }

  // ---- 3.
  void walkAndMeetTheVisitor() {
    // Nothing happens by itself: the player looks round first.
    runFrames(300);
    ASSERT_TRUE(inTab([] {
      const auto& monsters = World::instance().monsters;
      return World::instance().characters.empty() && game::TileMap::state().zoneId == 0 &&
             std::none_of(monsters.begin(), monsters.end(),
                          [](const auto& m) { return m && m->isDead(); });
    })) << "the opening played before the player walked: zone "
        << inTab([] { return game::TileMap::state().zoneId; });
    shot("3_before_the_walk");
    eng().postEvent(roots::key(EventType::KeyDown, Key::Right));
    runFrames(30);
    eng().postEvent(roots::key(EventType::KeyUp, Key::Right));
    ASSERT_TRUE(runUntil([] { return !World::instance().characters.empty(); }, 300))
        << "no visitor came with the walk";
    shot("3_the_visitor");
    ASSERT_TRUE(runUntil(
        [] {
          const auto& monsters = World::instance().monsters;
          return std::any_of(monsters.begin(), monsters.end(),
                             [](const auto& m) { return m && m->isDead(); });
        },
        600))
        << "the visitor felled no monster";
    ASSERT_TRUE(runUntil(
        [] {
          const auto& items = World::instance().mapItems;
          return !items.empty() && items.front()->x == items.front()->targetX &&
                 items.front()->y == items.front()->targetY;
        },
        300))
        << "the monster's drop never lay on the ground";
    shot("3_the_drop");
    // Up to the drop: the arrow held until the player stands by it.
    const int dropX = inTab([] { return World::instance().mapItems.front()->x; });
    const Key toward = inTab([] { return Char::player().x; }) > dropX ? Key::Left : Key::Right;
    eng().postEvent(roots::key(EventType::KeyDown, toward));
    ASSERT_TRUE(runUntil([dropX] { return std::abs(Char::player().x - dropX) <= 40; }, 300))
        << "the arrow did not walk the player to the drop";
    eng().postEvent(roots::key(EventType::KeyUp, toward));
    ASSERT_TRUE(
        runUntil([] { return game::TileMap::state().zoneId == 1 && flow::inTheMap(); }, 1200))
        << "the pick-up never took the player to the second zone; the player at x "
        << inTab([] { return Char::player().x; }) << ", items on the ground "
        << inTab([] { return World::instance().mapItems.size(); }) << ", zone "
        << inTab([] { return game::TileMap::state().zoneId; });
    // Its blow lands on the player: the hit points fall (between the regained ones).
    int64_t last = inTab([] { return Char::player().hp; });
    ASSERT_TRUE(runUntil(
        [&last] {
          const int64_t now = Char::player().hp;
          const bool fell = now < last;
          last = now;
          return fell;
        },
        600))
        << "the big monster never struck; it " << inTab([] {
             const auto big = game::Monster::bigMonsterAt(demo::kWorldBigMonsterIndex);
             return big ? "stands, " + std::to_string(big->targets.size()) + " targets, status " +
                              std::to_string(big->status)
                        : std::string("is not here");
           });
    shot("3_second_zone");
  }

  // ---- 4.
  void fellAMonster() {
    const auto living = [] {
      for (const auto& m : World::instance().monsters)
        if (m && !m->isDead() && !m->isBig) return m;
      return std::shared_ptr<game::Monster>();
    };
    const std::shared_ptr<game::Monster> monster = inTab(living);
    ASSERT_TRUE(monster) << "no monster stands in the zone";
    ASSERT_NO_FATAL_FAILURE(awaitTheCamera());
    const auto [mx, my] = inTab([&] { return onScreen(monster->x, monster->y); });
    click(mx, my);
    ASSERT_TRUE(runUntil([&] { return Char::player().targetMonster.lock() == monster; }, 100))
        << "the click did not focus the monster";
    for (int blow = 0; blow < 8 && !inTab([&] { return monster->isDead(); }); ++blow) {
      // The swing ends before the next click, as the player sees it.
      ASSERT_TRUE(runUntil([] { return Char::player().skillPaint == nullptr; }, 300));
      runFrames(30);
      ASSERT_NO_FATAL_FAILURE(awaitTheCamera());
      const auto [x, y] = inTab([&] { return onScreen(monster->x, monster->y); });
      click(x, y);
      ASSERT_TRUE(
          runUntil([&] { return Char::player().skillPaint != nullptr || monster->isDead(); }, 120))
          << "click " << blow + 2 << " did not attack the monster";
    }
    ASSERT_TRUE(runUntil([&] { return monster->isDead(); }, 300)) << "the monster never fell";
    shot("4_monster_felled");
  }

  // ---- 5.
  // The NPC of that template: a click on it walks the player up to it, standing by it a
  // double-click talks (the first click focuses it).
  void doubleClickNpc(int templateId, const std::string& what) {
    ASSERT_TRUE(inTab([&] { return npcOf(templateId) != nullptr; })) << "no " << what << " here";
    const auto at = [&] {
      const auto npc = npcOf(templateId);
      return std::tuple{onScreen(npc->x, npc->y), npc->x};
    };
    ASSERT_NO_FATAL_FAILURE(awaitTheCamera());
    const auto [point, worldX] = inTab(at);
    click(point.first, point.second);
    ASSERT_TRUE(runUntil(
        [worldX] {
          const Char& p = Char::player();
          return std::abs(p.x - worldX) <= 30 && p.status == Char::kStand;
        },
        600))
        << "the click did not walk the player up to the " << what;
    passTheDoubleTapWindow();
    ASSERT_NO_FATAL_FAILURE(awaitTheCamera());
    const auto [near, unused] = inTab(at);
    ASSERT_TRUE(doubleTap(near.first, near.second,
                          [&] {
                            const auto npc = Char::player().targetNpc.lock();
                            return npc && npc->templateId() == templateId;
                          }))
        << "the first click did not focus the " << what;
  }

  void closeThePanel() {
    const auto [x, y] = inTab([] {
      const auto& close = *Panel::main().closeCommand;
      return std::pair{close.x + 9, close.y + 9};
    });
    click(x, y);
    ASSERT_TRUE(runUntil([] { return !Panel::main().isShowing(); }, 300))
        << "the panel stayed open";
  }

  void visitTheVillagers() {
    ASSERT_NO_FATAL_FAILURE(doubleClickNpc(demo::kMarketDraper, "draper"));
    ASSERT_TRUE(runUntil(
        [] { return Panel::main().type == Panel::TYPE_SHOP && slidIn(Panel::main()); }, 600))
        << "the draper's shop never opened";
    shot("5_shop");
    runFrames(60);
    ASSERT_NO_FATAL_FAILURE(closeThePanel());

    // The keeper: a click walks up to her and focuses her, Enter talks.
    ASSERT_NO_FATAL_FAILURE(awaitTheCamera());
    const auto [kx, ky] = inTab([] {
      const auto npc = npcOf(0);
      return onScreen(npc->x, npc->y);
    });
    click(kx, ky);
    ASSERT_TRUE(runUntil(
        [] {
          const auto npc = Char::player().targetNpc.lock();
          return npc && npc->templateId() == 0 && Char::player().status == Char::kStand;
        },
        600))
        << "the click did not focus the keeper";
    runFrames(60);
    press(Key::Return);
    ASSERT_EQ(menuCaptions(), demo::keeperOptions()) << "Enter did not bring the keeper's menu";
    shot("5_keeper_menu");
    press(Key::Escape);
    ASSERT_TRUE(runUntil([this] { return openMenu() == nullptr; }, 120))
        << "Escape did not close her menu";

    ASSERT_NO_FATAL_FAILURE(doubleClickNpc(demo::kMarketSmith, "smith"));
    ASSERT_TRUE(runUntil(
        [] {
          const Panel* side = Panel::second();
          return Panel::main().type == Panel::TYPE_COMBINE && slidIn(Panel::main()) && side &&
                 slidIn(*side);
        },
        600))
        << "the smith's combine page never opened";
    // Two items of the bag beside it into the combine's list: the shirt and a letter.
    for (const int templateId : {demo::kMarketShirt, demo::kMarketLetter}) {
      const int slot = inTab([templateId] {
        const auto& bag = World::instance().playerLists().bag;
        for (std::size_t i = 0; i < bag.size(); ++i)
          if (bag[i] && bag[i]->templateId() == templateId) return static_cast<int>(i);
        return -1;
      });
      ASSERT_GE(slot, 0) << "the bag holds no item of template " << templateId;
      const auto [x, y] = inTab([slot] {
        const Panel& p = *Panel::second();
        // Rows of the bag list: the page row, the two worn items, then the bag.
        return std::pair{p.listX() + p.listW() / 2,
                         p.listY() + (3 + slot) * p.rowHeight + p.rowHeight / 2 - p.scrollOffset};
      });
      click(x, y);
      ASSERT_NO_FATAL_FAILURE(choose("Sử dụng\nđể\nkết hợp"));
    }
    ASSERT_EQ(inTab([] { return Panel::main().combineList.count(); }), 2);
    // The row after the two chosen combines them.
    const auto [cx, cy] = rowPoint(2);
    click(cx, cy);
    ASSERT_TRUE(runUntil([] { return Panel::main().combineResult != -1; }, 600))
        << "the combine never played";
    shot("5_combine");
    ASSERT_TRUE(runUntil([] { return Canvas::instance().currentDialog != nullptr; }, 300));
    tap(*inTab([] { return Canvas::instance().messageDialog->centerCommand; }));
    ASSERT_TRUE(runUntil([] { return Canvas::instance().currentDialog == nullptr; }, 300));
    runFrames(120);
    ASSERT_NO_FATAL_FAILURE(closeThePanel());
  }

  // ---- 6.
  void tradeWithTheVisitor() {
    ASSERT_FALSE(inTab([] { return World::instance().characters.empty(); }))
        << "the visitor is not here";
    ASSERT_NO_FATAL_FAILURE(awaitTheCamera());
    ASSERT_NO_FATAL_FAILURE(openTheVisitorsMenu());
    const int row = commandRow("Giao dịch");
    ASSERT_GE(row, 0) << "her menu offers no trade";
    const auto [x, y] = rowPoint(row);
    click(x, y);
    ASSERT_TRUE(runUntil(
        [] { return Panel::main().type == Panel::TYPE_TRADE && slidIn(Panel::main()); }, 600))
        << "the trade never opened";
    shot("6_trade");
    runFrames(60);
    ASSERT_NO_FATAL_FAILURE(closeThePanel());
  }

  // ---- 7.
  void travelToTheTower() {
    press(Key::X, "x");
    int row = -1;
    ASSERT_NO_FATAL_FAILURE(openTheMapListOfTheTower(row));
    const auto rowAt = [this, row] { return rowPoint(row); };
    // One slow drag brings the row up into the list's upper half.
    const auto [listTop, listHeight] = inTab([] {
      return std::pair{Panel::main().listY(), Panel::main().listH()};
    });
    if (const int below = rowAt().second - (listTop + listHeight / 3); below > 0)
      dragUp(rowAt().first, listTop + listHeight - 10, below);
    const auto [x, y] = rowAt();
    ASSERT_LT(y, listTop + listHeight) << "the drag left the tower's row below the list's end";
    shot("7_map_list");
    click(x, y);
    ASSERT_NO_FATAL_FAILURE(awaitTheTower());
    shot("7_bell_tower");
  }

  // A press, a slow drag up by that many pixels, a pause and the release: no flick.
  void dragUp(int x, int y, int by) {
    const auto post = [&](EventType type, int atY) {
      const engine::Vec2 at = devicePoint(x, atY);
      eng().postEvent(roots::mouse(type, at.x, at.y));
      runFrames(1);
    };
    post(EventType::MouseDown, y);
    for (int moved = 0; moved < by;) {
      moved = std::min(by, moved + 5);
      post(EventType::MouseDrag, y - moved);
    }
    runFrames(10);
    post(EventType::MouseUp, y - by);
    runFrames(30);
  }

  // ---- 8.
  void makeTabTwo() {
    press(Key::X, "x");
    ASSERT_NO_FATAL_FAILURE(makeTabTwoAndDriveIt());
    // Its own start, as steps 1 and 2 play it.
    ASSERT_NO_FATAL_FAILURE(chooseFerrowick());
    ASSERT_NO_FATAL_FAILURE(logInAndEnter());
    shot("8_tab2_arrived");
    EXPECT_EQ(server.openSessions(), 2) << "tab 1's session did not stay open beside tab 2's";
    // It plays the visit's steps on its own session: its own opening, monsters and market.
    for (const auto step :
         {&ReadmeFirstVisitTest::walkAndMeetTheVisitor, &ReadmeFirstVisitTest::fellAMonster,
          &ReadmeFirstVisitTest::visitTheVillagers, &ReadmeFirstVisitTest::tradeWithTheVisitor})
      ASSERT_NO_FATAL_FAILURE((this->*step)());
    drivenTab = 1;
    EXPECT_TRUE(inTab([] { return game::TileMap::state().mapId == demo::kTravelTowerMap; }))
        << "tab 1 left the bell tower";
    drivenTab = 2;
  }
};

TEST_F(ReadmeFirstVisitTest, ItsStepsAreTheReadmesList) {
  std::vector<std::string> mine;
  for (const Step& step : steps()) mine.push_back(step.readme);
  EXPECT_EQ(readmeSteps(), mine);
}

TEST_F(ReadmeFirstVisitTest, ANewPlayerPlaysEveryStepInTheReadmesOrder) {
  demo::serveDemoWorld(server);
  for (std::size_t i = 0; i < steps().size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + steps()[i].readme);
    ASSERT_NO_FATAL_FAILURE((this->*steps()[i].play)());
  }
}

}  // namespace
