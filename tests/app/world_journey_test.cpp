// A whole journey through the fake game server's market world in both tabs of one client, both
// sessions live at once, driven only through posted input: the login, the character choice and
// the arrival, a walk, a monster fought and felled, its bead picked up, trousers bought from
// the draper and traded to the visitor, and the map travel to the bell tower two maps on. Tab 1
// goes first; its automation menu then makes tab 2, which does the same on its own session
// while tab 1 stays in the tower, and tab 1 closes it. Each step is saved as
// test-frames/journey_<tab>_*.png (in a window, with "window_" before the name).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/training_settings.h"
#include "automation/xmap/map_travel.h"
#include "core/scene_loader.h"
#include "engine/event.h"
#include "protocol/commands.h"
#include "tests/app/world_entry_fixture.h"
#include "tests/incoming/world_journey.h"
#include "tests/incoming/world_market.h"
#include "tests/incoming/world_travel.h"
#include "ui/canvas.h"
#include "ui/panel/panel.h"
#include "ui/widgets/message_dialog.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/map_item.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/world.h"

namespace {

using engine::EventType;
using game::Canvas;
using game::Char;
using game::Panel;
using game::World;
namespace world = incomingtest;

// Rows of a bag list: 0 the page row, then the two worn items, then the bag from slot 0.
constexpr int kFirstBagRow = 3;

bool bagHolds(const std::vector<world::MarketBagSlot>& want) {
  const auto& bag = World::instance().playerLists().bag;
  if (bag.size() != want.size()) return false;
  for (std::size_t i = 0; i < bag.size(); ++i) {
    const int id = bag[i] ? bag[i]->templateId() : -1;
    if (id != want[i].templateId || (bag[i] && bag[i]->quantity != want[i].quantity)) return false;
  }
  return true;
}

std::shared_ptr<game::MapItem> bead() {
  for (const auto& item : game::World::instance().mapItems)
    if (item && item->mapItemId == world::kJourneyBead) return item;
  return nullptr;
}

bool slidIn(const Panel& p) { return p.isShowing() && p.slideOffset == p.slideTarget; }
bool bothSettled() {
  const Panel* side = Panel::second();
  return slidIn(Panel::main()) && side && slidIn(*side);
}

class WorldJourneyTest : public flow::WorldEntryTest {
 protected:
  WorldJourneyTest() { server.setKeepSessions(true); }

  int session() const { return drivenTab; }

  // The payloads of a request that the driven tab's session sent, in order.
  std::vector<fixtures::FakeGameServer::Bytes> sentHere(game::Request request) const {
    std::vector<fixtures::FakeGameServer::Bytes> out;
    for (const auto& r : server.received())
      if (r.session == session() && r.command == static_cast<int8_t>(request))
        out.push_back(r.payload);
    return out;
  }
  // The server's thread may log a request a few frames after the client acted on it.
  bool awaitSent(game::Request request, const fixtures::FakeGameServer::Bytes& payload,
                 int frames = 300) {
    return runUntil(
        [&] {
          const auto all = sentHere(request);
          return std::find(all.begin(), all.end(), payload) != all.end();
        },
        frames);
  }

  void shot(const std::string& step) {
    save("journey_tab" + std::to_string(drivenTab) + "_" + step + ".png");
  }

  // Held for a few frames, as a hand does: the key read at the next fixed step.
  void press(engine::Key key, const char* text = nullptr) {
    eng().postEvent(roots::key(EventType::KeyDown, key));
    if (text) eng().postText(text);
    runFrames(3);
    eng().postEvent(roots::key(EventType::KeyUp, key));
  }

  void openTheAutomationMenu() {
    press(engine::Key::X, "x");
    ASSERT_FALSE(menuCaptions().empty()) << "the x key opened no menu";
  }

  // A point of the world on the canvas, a little above the feet given.
  static std::pair<int, int> onScreen(int x, int y) {
    const game::Camera& cam = game::Camera::instance();
    return {x - cam.cameraX, y - 10 - cam.cameraY};
  }

  // The driven tab from its server list into the market's meadow; the journey's once-answers
  // are queued for this tab first.
  void arrive() {
    world::serveJourney(server);
    ASSERT_NO_FATAL_FAILURE(reachTheServerList());
    // The tab's own list put the plain world back: the market's and the exits' take its place.
    world::serveReplies(server, world::journeySession());
    world::serveMarket(server);
    shot("server_list");
    ASSERT_NO_FATAL_FAILURE(logIn("co.may", "GioNam7"));
    tap(*listCommand("Chơi TK: co.may"));
    ASSERT_NO_FATAL_FAILURE(chooseTheCharacter());
    shot("arrived");
    // The player picks up by hand here.
    inTab([] { game::TrainingSettings::state().autoPick = false; });
    ASSERT_EQ(inTab([] { return game::World::instance().npcs.size(); }),
              world::marketMeadowMap().npcs.size());
  }

  // The right arrow walks the player; the first position report brings the visitor.
  void walk() {
    const int startX = inTab([] { return Char::player().x; });
    eng().postEvent(roots::key(EventType::KeyDown, engine::Key::Right));
    // Past the draper, so that the monster ahead is nearer than she is.
    ASSERT_TRUE(runUntil([&] { return Char::player().x >= startX + 80; }, 300))
        << "the right arrow did not walk the player";
    eng().postEvent(roots::key(EventType::KeyUp, engine::Key::Right));
    ASSERT_TRUE(runUntil([] { return Char::player().status == Char::kStand; }, 300));
    ASSERT_TRUE(runUntil([] { return !game::World::instance().characters.empty(); }, 300))
        << "no visitor came with the walk";
    EXPECT_FALSE(sentHere(game::Request::PLAYER_MOVE).empty());
    shot("walked");
  }

  // A tap focuses the monster, the next one strikes; the blow fells it and its bead falls.
  void fight() {
    const auto monsterAt = [] {
      const auto& m = *game::World::instance().monsters[world::kJourneyMonster];
      return onScreen(m.x, m.y);
    };
    const auto monster = [] { return game::World::instance().monsters[world::kJourneyMonster]; };
    // The second tap follows as soon as the first has focused the monster, before the walk
    // the first one starts can carry the focus to the draper beside it.
    const auto [mx, my] = inTab(monsterAt);
    ASSERT_TRUE(doubleTap(mx, my, [&] { return Char::player().targetMonster.lock() == monster(); }))
        << "the tap did not focus the monster";
    // The blow names the monster by its id, then the player's facing.
    ASSERT_TRUE(runUntil(
        [&] {
          const auto blows = sentHere(game::Request::PLAYER_ATTACK_MONSTER);
          return std::any_of(blows.begin(), blows.end(), [&](const auto& b) {
            return b.size() == 2 && b[0] == static_cast<uint8_t>(monster()->id);
          });
        },
        300))
        << "the second tap did not strike; blows sent: "
        << sentHere(game::Request::PLAYER_ATTACK_MONSTER).size() << ", the player at x "
        << inTab([] { return Char::player().x; }) << ", focus "
        << inTab([&] { return Char::player().targetMonster.lock() == monster(); });
    ASSERT_TRUE(runUntil([&] { return monster()->isDead(); }, 300)) << "the monster never fell";
    shot("monster_felled");
    ASSERT_TRUE(runUntil(
        [] {
          const auto item = bead();
          return item && item->x == item->targetX && item->y == item->targetY;
        },
        300))
        << "the bead never landed";
  }

  // The arrows walk the player onto the bead, which is then in focus; the fire key picks it
  // up and the server's answer takes it off the ground.
  void pickUp() {
    // Any repeated fire of the blow runs out first.
    runFrames(40);
    const int beadX = inTab([] { return bead()->x; });
    const int side = inTab([] { return Char::player().x; }) > beadX ? -1 : 1;
    const engine::Key toward = side < 0 ? engine::Key::Left : engine::Key::Right;
    eng().postEvent(roots::key(EventType::KeyDown, toward));
    ASSERT_TRUE(runUntil([&] { return side * (beadX - Char::player().x) <= 4; }, 300))
        << "the arrow did not walk the player to the bead";
    eng().postEvent(roots::key(EventType::KeyUp, toward));
    // The felled monster keeps the focus for a while of game time (some 2 s) before the bead
    // takes it.
    ASSERT_TRUE(runUntil([] { return Char::player().targetItem.lock() == bead(); }, 300))
        << "the bead is not in focus; the player stands at x "
        << inTab([] { return Char::player().x; });
    shot("bead_in_focus");
    for (EventType type : {EventType::KeyDown, EventType::KeyUp})
      eng().postEvent(roots::key(type, engine::Key::Return));
    ASSERT_TRUE(awaitSent(game::Request::PICK_ITEM, {0, static_cast<uint8_t>(world::kJourneyBead)}))
        << "the pick-up never reached the server";
    ASSERT_TRUE(runUntil([] { return bead() == nullptr; }, 300)) << "the bead stayed on the ground";
  }

  // The NPC of that template talked to, the talk seen by the server on this tab's session.
  void talkTo(int npcTemplate) {
    const auto talk = world::talkTo(npcTemplate);
    WorldEntryTest::talkTo(npcTemplate, [&] {
      const auto talks = sentHere(game::Request::OPEN_NPC_MENU);
      return std::find(talks.begin(), talks.end(), talk) != talks.end();
    });
  }

  static std::pair<int, int> rowOf(const Panel& p, int row) {
    return {p.listX() + p.listW() / 2,
            p.listY() + row * p.rowHeight + p.rowHeight / 2 - p.scrollOffset};
  }
  void chooseOnRow(bool second, int row, const std::string& caption) {
    const auto [x, y] =
        inTab([&] { return rowOf(second ? *Panel::second() : Panel::main(), row); });
    tap(x, y, 1, 1);
    ASSERT_NO_FATAL_FAILURE(choose(caption));
  }
  void tapRow(int row) {
    const auto [x, y] = inTab([&] { return rowOf(Panel::main(), row); });
    tap(x, y, 1, 1);
  }
  void closeThePanel() {
    const auto [x, y] = inTab([] {
      const auto& close = *Panel::main().closeCommand;
      return std::pair{close.x + 9, close.y + 9};
    });
    tap(x, y, 1, 1);
    ASSERT_TRUE(runUntil([] { return !Panel::main().isShowing(); }, 300))
        << "the panel stayed open";
  }

  // The draper's shop, and the trousers bought for gold.
  void buy() {
    ASSERT_NO_FATAL_FAILURE(talkTo(world::kMarketDraper));
    ASSERT_TRUE(
        runUntil([] { return Panel::main().type == Panel::TYPE_SHOP && bothSettled(); }, 600))
        << "the shop never opened";
    shot("shop");
    ASSERT_NO_FATAL_FAILURE(chooseOnRow(
        false, 1, "Mua bằng\n" + std::to_string(world::kMarketTrousersPrice) + "\nvàng"));
    ASSERT_TRUE(runUntil([] { return bagHolds(world::bagAfterTheBuy()); }, 600))
        << "the bought trousers never came";
    EXPECT_TRUE(awaitSent(game::Request::SHOP_BUY, world::buyWithGold(world::kMarketTrousers)));
    EXPECT_EQ(inTab([] { return Char::player().gold; }),
              world::kMarketMoney - world::kMarketTrousersPrice);
    shot("bought");
    ASSERT_NO_FATAL_FAILURE(closeThePanel());
  }

  // The visitor's menu offers the trade; the trousers go in, both sides lock, and the
  // accepted trade leaves her letter in the bag.
  void trade() {
    ASSERT_NO_FATAL_FAILURE(openTheVisitorsMenu());
    const int tradeRow = commandRow("Giao dịch");
    ASSERT_GE(tradeRow, 0) << "the menu offers no trade";
    tapRow(tradeRow);
    ASSERT_TRUE(
        runUntil([] { return Panel::main().type == Panel::TYPE_TRADE && bothSettled(); }, 600))
        << "the trade view never opened";
    EXPECT_TRUE(awaitSent(game::Request::TRADE, world::tradeRequest(0, world::kMarketVisitorId)));

    ASSERT_NO_FATAL_FAILURE(
        chooseOnRow(false, kFirstBagRow + world::kMarketTrousersSlot, "Sử dụng\nđể\ngiao dịch"));
    ASSERT_TRUE(runUntil([] { return Panel::main().tradeOffer.count() == 1; }, 300));
    const auto [tx, tw] = inTab([] {
      return std::pair{Panel::main().tabsX, Panel::main().tabWidth};
    });
    tap(tx + tw, 52, tw - 1, 25);
    ASSERT_TRUE(runUntil([] { return Panel::main().currentTab == 1; }, 300));
    const int rows = inTab([] { return Panel::main().rowCount; });
    tapRow(rows - 2);
    ASSERT_TRUE(runUntil(
        [] {
          const Panel* side = Panel::second();
          return Panel::main().tradeLocked && side && side->peerLocked &&
                 game::World::instance().trade.partnerItems().count() == 1;
        },
        600))
        << "the visitor never locked her offer in";
    shot("trade_locked");
    tapRow(rows - 1);
    ASSERT_TRUE(runUntil([] {
      const Canvas& c = Canvas::instance();
      return c.currentDialog && c.currentDialog == c.messageDialog.get();
    })) << "the trade was not asked to be confirmed";
    tap(*inTab([] { return Canvas::instance().messageDialog->leftCommand; }));
    ASSERT_TRUE(runUntil([] { return bagHolds(world::bagAfterTheTrade()); }, 600))
        << "the traded letter never came";
    EXPECT_TRUE(awaitSent(game::Request::TRADE, {7}));
    ASSERT_TRUE(runUntil([] { return !Panel::main().isShowing(); }, 300))
        << "the trade view stayed open";
    shot("traded");
  }

  // The automation's map travel: its map list, the bell tower's row, and the walk through
  // the temple's exits there, each map change asked of the server.
  void travel() {
    ASSERT_NO_FATAL_FAILURE(openTheAutomationMenu());
    int row = -1;
    ASSERT_NO_FATAL_FAILURE(openTheMapListOfTheTower(row));
    // Dragged up until the tower's row lies in the list's upper half; each drag scrolls it on.
    for (int i = 0; i < 20; ++i) {
      const auto [bottom, y] = inTab([&] {
        const Panel& p = Panel::main();
        return std::pair{p.listY() + p.listH() / 2, rowOf(p, row).second};
      });
      if (y <= bottom) break;
      const auto [x, from] = inTab([] {
        const Panel& p = Panel::main();
        return std::pair{p.listX() + p.listW() / 2, p.listY() + p.listH() / 2};
      });
      const int before = inTab([] { return Panel::main().scrollOffset; });
      dragUp(x, from);
      ASSERT_GT(inTab([] { return Panel::main().scrollOffset; }), before)
          << "drag " << i + 1 << " did not scroll the map list";
    }
    shot("map_list");
    tapRow(row);
    ASSERT_NO_FATAL_FAILURE(awaitTheTower());
    EXPECT_EQ(sentHere(game::Request::WAYPOINT_ENTER).size(), 2u) << "one map change per exit";
    shot("bell_tower");
  }

  void dragUp(int x, int y) {
    eng().postEvent(roots::mouse(EventType::MouseDown, devicePoint(x, y).x, devicePoint(x, y).y));
    runFrames(1);
    for (int i = 0; i < 10; ++i) {
      y -= 4;
      eng().postEvent(roots::mouse(EventType::MouseDrag, devicePoint(x, y).x, devicePoint(x, y).y));
      runFrames(1);
    }
    eng().postEvent(roots::mouse(EventType::MouseUp, devicePoint(x, y).x, devicePoint(x, y).y));
    runFrames(15);
  }

  void journey() {
    ASSERT_NO_FATAL_FAILURE(arrive());
    ASSERT_NO_FATAL_FAILURE(walk());
    ASSERT_NO_FATAL_FAILURE(fight());
    ASSERT_NO_FATAL_FAILURE(pickUp());
    ASSERT_NO_FATAL_FAILURE(buy());
    ASSERT_NO_FATAL_FAILURE(trade());
    ASSERT_NO_FATAL_FAILURE(travel());
  }
};

TEST_F(WorldJourneyTest, BothTabsMakeTheWholeJourneyAndTabTwoIsClosed) {
  ASSERT_NO_FATAL_FAILURE(journey());

  ASSERT_NO_FATAL_FAILURE(openTheAutomationMenu());
  ASSERT_NO_FATAL_FAILURE(makeTabTwoAndDriveIt());
  ASSERT_NO_FATAL_FAILURE(journey());
  EXPECT_EQ(server.openSessions(), 2);

  // Tab 1 stayed in the tower the while; its menu closes tab 2.
  ASSERT_NO_FATAL_FAILURE(openTheAutomationMenu());
  ASSERT_NO_FATAL_FAILURE(choose("Khác"));
  ASSERT_NO_FATAL_FAILURE(choose("Chuyển Tab"));
  drivenTab = 1;
  ASSERT_TRUE(runUntil([] { return game::SceneLoader::activeSceneName() == "Main"; }));
  ASSERT_TRUE(runUntil([] {
    return flow::inTheMap() && game::TileMap::state().mapId == incomingtest::kTravelTowerMap;
  })) << "tab 1 left the tower";
  ASSERT_NO_FATAL_FAILURE(openTheAutomationMenu());
  ASSERT_NO_FATAL_FAILURE(choose("Khác"));
  ASSERT_NO_FATAL_FAILURE(choose("Xoá\nTab 2"));
  EXPECT_TRUE(runUntil([this] { return root(2) == nullptr; })) << "tab 2 was not freed";
  EXPECT_TRUE(runUntil([this] { return server.openSessions() == 1; }))
      << "tab 2's session stayed open";
  shot("tab2_closed");
}

}  // namespace
