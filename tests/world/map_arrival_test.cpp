// Entering a map in the world alone: where the contents put the player, his own monster and the
// NPCs, and the player's arrival in the laid-out map with what it tells the display.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/requests.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/world/tab_test.h"
#include "world/bean_tree.h"
#include "world/char.h"
#include "world/character_status.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/world.h"

namespace {

using game::Char;
using game::TileMap;
using game::World;

constexpr int kWidthInTiles = 30;
constexpr int kHeightInTiles = 20;
constexpr int kHeight = kHeightInTiles * TileMap::kTileSize;

class MapArrivalTest : public worldtest::TabTest {
 protected:
  MapArrivalTest() {
    game::Requests::instance().useConnections({&sent_, &sent_});
    // A laid-out map of one tile set without marks; its tiles and the tables are loaded.
    TileMap::State& map = TileMap::state();
    map.widthInTiles = kWidthInTiles;
    map.heightInTiles = kHeightInTiles;
    map.cells.assign(kWidthInTiles * kHeightInTiles, 0);
    map.flags.assign(kWidthInTiles * kHeightInTiles, 0);
    map.tileTypeFlags = {{}};
    map.tileTypeNumbers = {{}};
    map.tileSetId = map.loadedTileSetId = 1;
    game::GameData::state().worldDataLoaded = true;
  }
  ~MapArrivalTest() override { game::Requests::instance().useConnections({}); }

  static void onTask(int task, int step) {
    World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
        static_cast<int16_t>(task), step, "Tìm suối", "", std::vector<std::optional<std::string>>{},
        std::vector<int16_t>{}, int16_t{0}, std::vector<std::optional<std::string>>{}, 150);
  }
  int sentCount(int command) {
    for (auto& s : sent_.take()) taken_.push_back(s.command);
    int n = 0;
    for (int c : taken_) n += c == command ? 1 : 0;
    return n;
  }

  fixtures::CapturingConnection sent_;
  std::vector<int> taken_;
};

// Within 100 pixels of an edge the player faces into the map; between the edges, and at a
// place outside the map, his facing stays.
TEST_F(MapArrivalTest, TheFacingTurnsIntoTheMapOnlyNearItsEdges) {
  struct Case {
    int x;
    int facing;
  };
  const int width = kWidthInTiles * TileMap::kTileSize;
  for (const Case c : {Case{0, 1}, Case{100, 1}, Case{101, 0}, Case{width - 101, 0},
                       Case{width - 100, -1}, Case{width, -1}, Case{-1, 0}, Case{width + 1, 0}}) {
    Char& p = Char::player();
    p.direction = 0;
    p.moveQueue.emplace_back(5, 5);
    World::instance().placePlayerAt(c.x, 200);
    EXPECT_EQ(p.direction, c.facing) << c.x;
    EXPECT_EQ(p.destX, c.x);
    EXPECT_EQ(p.groundY, 200);
    EXPECT_TRUE(p.moveQueue.empty());
  }
}

// The own monster held across the change comes along once, at the player's side; one the
// server took away or the map already lists is not added. The hold ends either way.
TEST_F(MapArrivalTest, TheOwnMonsterComesAlongOnlyWhenItIsStillTheirsAndNotListed) {
  enum class Own { Kept, AlreadyListed, TakenAway };
  for (const Own own : {Own::Kept, Own::AlreadyListed, Own::TakenAway}) {
    World& world = World::instance();
    world.monsters.clear();
    Char& p = Char::player();
    p.charId = 77;
    p.x = 300;
    p.y = 240;
    auto pet = std::make_shared<game::Monster>();
    pet->id = p.charId;
    pet->isPet = true;
    world.ownMonsterAcrossMaps = pet;
    p.ownMonster = pet;
    if (own == Own::AlreadyListed) world.monsters.push_back(pet);
    if (own == Own::TakenAway) p.ownMonster.reset();

    world.keepOwnMonster();
    EXPECT_EQ(world.ownMonsterAcrossMaps, nullptr);
    const std::size_t expected = own == Own::TakenAway ? 0u : 1u;
    ASSERT_EQ(world.monsters.size(), expected) << static_cast<int>(own);
    if (own == Own::Kept) {
      EXPECT_EQ(world.monsters[0], pet);
      EXPECT_EQ(pet->x, 300);
      EXPECT_EQ(pet->y, 200);
    }
  }
}

// The task opens the map to its NPCs: 6 never comes, 7 to 9 after the first step of the
// seventh task, 16 from the sixth task on; the others stand 3 pixels lower than sent.
TEST_F(MapArrivalTest, NpcsComeWithThePlayersTask) {
  struct Case {
    int task;  // 0: no task
    int step;
    std::vector<int> shown;
  };
  const std::vector<int> templates{0, 6, 7, 9, 16};
  for (const Case& c : {Case{0, 0, {0}}, Case{6, 3, {0, 16}}, Case{7, 1, {0, 16}},
                        Case{7, 2, {0, 7, 9, 16}}, Case{8, 0, {0, 7, 9, 16}}}) {
    World& world = World::instance();
    world.npcs.clear();
    if (c.task == 0)
      World::instance().playerLists().task.reset();
    else
      onTask(c.task, c.step);
    for (std::size_t i = 0; i < templates.size(); ++i)
      world.addMapNpc(static_cast<int>(i), 0, 40, 100, templates[i], templates[i]);
    std::vector<int> shown;  // by their avatars, which are their templates here
    for (const auto& npc : world.npcs) shown.push_back(npc->avatarId);
    EXPECT_EQ(shown, c.shown) << c.task << "." << c.step;
    EXPECT_EQ(world.npcs[0]->y, 103);
  }
}

// The magic tree is the map's bean tree, at its sent place, and asks the server for its state.
TEST_F(MapArrivalTest, TheMagicTreeBecomesTheMapsBeanTree) {
  World& world = World::instance();
  world.addMapNpc(0, 1, 40, 100, 4, 0);
  ASSERT_EQ(world.npcs.size(), 1u);
  const auto tree = world.beanTree.lock();
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree, world.npcs[0]);
  EXPECT_EQ(tree->y, 100);
  EXPECT_EQ(sentCount(-34), 1);
}

// Landing at the map's bottom (within 100 pixels of it) moves the player up to 80 pixels along
// it and reports the move; above that line nothing moves.
TEST_F(MapArrivalTest, AnArrivalAtTheMapsBottomIsMovedAlongIt) {
  for (const int y : {kHeight - 101, kHeight - 100, kHeight}) {
    Char& p = Char::player();
    p.belowMapBottom = false;
    p.x = 200;
    p.y = y;
    p.lastSentX = p.lastSentY = -1;
    p.status = Char::kStand;
    const int movesBefore = sentCount(-7);

    World::instance().arriveInMap();
    EXPECT_EQ(p.status, Char::kFall);
    const bool atBottom = y >= kHeight - 100;
    EXPECT_EQ(p.belowMapBottom, atBottom) << y;
    EXPECT_EQ(sentCount(-7) - movesBefore, atBottom ? 1 : 0) << y;
    EXPECT_GE(p.x, 200);
    EXPECT_LE(p.x, atBottom ? 280 : 200);
  }
}

// A map exit locks the player's moves and input until the next map comes; the arrival frees
// both, or the player could not act in the new map.
TEST_F(MapArrivalTest, TheArrivalEndsTheExitsLocks) {
  Char::state().moveLocked = true;
  Char::state().inputLocked = true;
  World::instance().arriveInMap();
  EXPECT_FALSE(Char::state().moveLocked);
  EXPECT_FALSE(Char::state().inputLocked);
}

// A status of type 10 on the player keeps targeting off after the arrival; without one it is
// back on, and the display hears of the dragon only in the dragon's own map and zone, before
// the map is announced.
TEST_F(MapArrivalTest, TheSettledArrivalKeepsTargetingByTheBuffsAndShowsTheDragonInItsMap) {
  struct Case {
    bool blockingBuff;
    int zone;
    std::vector<std::string> calls;
  };
  TileMap::State& map = TileMap::state();
  map.mapId = 12;
  map.mapName = "Thung Lũng Mây";
  World& world = World::instance();
  world.dragonMapId = 12;
  world.dragonZoneId = 3;
  auto blocking = std::make_shared<game::StatusTemplate>();
  blocking->type = 10;
  for (const Case& c :
       {Case{true, 3, {"dragonMapEntered", "hideWaitNotice", "mapEntered Thung Lũng Mây zone 3"}},
        Case{false, 4, {"hideWaitNotice", "mapEntered Thung Lũng Mây zone 4"}}}) {
    events_.calls.clear();
    map.zoneId = c.zone;
    Char& p = Char::player();
    p.y = 200;
    p.buffs.clear();
    if (c.blockingBuff) {
      p.buffs.emplace_back(0, 0, 1000, 0);
      p.buffs.back().statusTemplate = blocking;
    }
    Char::state().suppressTargeting = !c.blockingBuff;
    Char::state().targetsCleared = true;

    world.settleInMap(0);
    EXPECT_EQ(Char::state().suppressTargeting, c.blockingBuff);
    EXPECT_FALSE(Char::state().targetsCleared);
    EXPECT_EQ(events_.calls, c.calls);
  }
}

}  // namespace
