// Entering a map through the tab's dispatcher, from bytes: the header, the layout asked of the
// server while the rest of the message waits, the contents and the arrival, the recovery from
// contents that do not read, and the small map commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "incoming/controller.h"
#include "incoming/game_data_readers.h"
#include "incoming/map_handlers.h"
#include "net/data_error.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/fixtures/counting_root.h"
#include "tests/incoming/handler_world.h"
#include "tests/incoming/recording_automation_link.h"
#include "tests/incoming/world_session.h"
#include "world/char.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/items/map_item.h"
#include "world/landing_ship.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/big_boss.h"
#include "world/monsters/large_monster.h"
#include "world/monsters/monster.h"
#include "world/monsters/shooter_boss.h"
#include "world/monsters/walker_boss.h"
#include "world/npc.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using game::Char;
using game::TileMap;

class MapEntryTest : public HandlerWorldTest {
 protected:
  void SetUp() override {
    HandlerWorldTest::SetUp();
    auto map = net::DataReader(mapBlock(2));
    game::incoming::readMapData(map);
    auto tiles = tileTypes();
    receive(tiles);
  }

  // Whether the screen stands still for a map change: the last of the handlers' asks to hold
  // it or to let it go.
  bool frozen() const {
    for (auto c = ui.calls.rbegin(); c != ui.calls.rend(); ++c) {
      if (*c == "holdForMapChange" || *c == "freezeScreen") return true;
      if (*c == "resumeAfterMapChange") return false;
    }
    return false;
  }
  // From here on, arrivalShown() tells whether the handlers showed the game screen.
  void forgetArrival() { shownFrom_ = ui.calls.size(); }
  bool arrivalShown() const {
    return std::find(ui.calls.begin() + static_cast<std::ptrdiff_t>(shownFrom_), ui.calls.end(),
                     "showArrival") != ui.calls.end();
  }

  int exits_ = 0;
  fixtures::CountingRoot root_{tab_, exits_};

 private:
  std::size_t shownFrom_ = 0;
};

TEST_F(MapEntryTest, AMissingLayoutParksTheContentsUntilTheServerSendsIt) {
  WorldMap map = meadowMap();
  map.mapId = 1;
  receive(mapInfo(map, true));

  // Only the header is read: the layout is asked for, the rest waits.
  EXPECT_TRUE(sentRequest(-28, 10));
  EXPECT_TRUE(game::World::instance().pendingMapMessage.has_value());
  EXPECT_EQ(TileMap::state().mapName, "Đồi Gió");
  EXPECT_TRUE(Char::state().mapLoading);
  EXPECT_TRUE(frozen());
  EXPECT_TRUE(game::World::instance().monsters.empty());

  // Another message meanwhile does not disturb the parked one.
  receive(messageOf(-69, [](net::DataWriter& w) { w.writeShort(80); }));

  receive(requestMapTemplate(groundLayout()));
  EXPECT_FALSE(game::World::instance().pendingMapMessage.has_value());
  EXPECT_EQ(TileMap::state().widthInTiles, WorldLayout{}.width);
  EXPECT_EQ(Char::player().x, 120);
  EXPECT_EQ(Char::player().y, 360);
  ASSERT_EQ(game::World::instance().monsters.size(), 2u);
  // A walking monster is spread by its list position: x - (index mod 20) + 10.
  EXPECT_EQ(game::World::instance().monsters[1]->x, 330 - 1 + 10);
  ASSERT_EQ(game::World::instance().npcs.size(), 1u);
  EXPECT_EQ(game::World::instance().npcs[0]->y, 360);
  EXPECT_TRUE(TileMap::state().specialMapFlag);
  EXPECT_FALSE(Char::state().mapLoading);
  EXPECT_FALSE(frozen());
  // The display is told of the entry: the tutorial's hand points at the first living monster.
  EXPECT_NE(std::find(events.calls.begin(), events.calls.end(), "mapEntered Đồi Gió zone 0"),
            events.calls.end());
  EXPECT_NE(game::World::instance().monsters[0]->status, 0);
  // The ground tile of the layout is marked from the tile type table.
  EXPECT_TRUE(TileMap::hasFlags(130, 15 * 24 + 2, TileMap::TILE_GROUND));
}

// Three messages take the session away from a map that is still loading; none of them leaves
// the world waiting for it.
TEST_F(MapEntryTest, LeavingForTheAccountTheDialogOrTheDownloadEndsTheMapWait) {
  struct Case {
    const char* name;
    int command;
    std::function<void(net::DataWriter&)> write;
  };
  const std::vector<Case> cases = {
      {"create character", 2, [](net::DataWriter&) {}},
      {"server dialog", -26, [](net::DataWriter& w) { w.writeUTF("Máy chủ đang bận"); }},
      // No version is stored, so any version the server names starts the download.
      {"resource version", -74,
       [](net::DataWriter& w) {
         w.writeByte(0);
         w.writeInt(31);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldMap map = meadowMap();
    map.mapId = 1;
    receive(mapInfo(map, true));
    ASSERT_TRUE(Char::state().mapLoading);
    receive(c.command, c.write);
    EXPECT_FALSE(Char::state().mapLoading);
  }
}

// Placed in the new map, the player's screen point is told before the camera jumps, so a notice
// still showing can move there.
TEST_F(MapEntryTest, ThePlayersNewScreenPointIsToldBeforeTheCameraJumps) {
  receive(mapInfo(meadowMap()));
  game::Camera& camera = game::Camera::instance();
  camera.cameraX = 40;
  camera.cameraY = 16;
  events.calls.clear();
  receive(requestMapTemplate(groundLayout()));
  EXPECT_NE(std::find(events.calls.begin(), events.calls.end(),
                      "playerPlacedAt " + std::to_string(meadowMap().playerX - 40) + "," +
                          std::to_string(meadowMap().playerY - 16)),
            events.calls.end());
}

TEST_F(MapEntryTest, TheWorldScenarioPutsThePlayerInTheMap) {
  auto skills = net::DataReader(skillBlock(3, kWorldSkillId));
  game::incoming::readSkillData(skills);
  for (int kind : kItemKinds) {
    auto part = net::DataReader(itemPart(4, kind));
    game::incoming::readItemData(part, false);
  }
  for (const ScriptedReply& reply : worldScenario()) {
    if (reply.command != -38 || reply.subCommand != 0) continue;
    for (const auto& frame : reply.frames)
      receive(net::Message(frame.command, net::Bytes(frame.payload.begin(), frame.payload.end())));
  }
  receive(requestMapTemplate(groundLayout()));
  EXPECT_EQ(exits_, 0);
  EXPECT_EQ(Char::player().name, WorldCharacter{}.name);
  EXPECT_EQ(Char::player().y, meadowMap().playerY);
  EXPECT_TRUE(TileMap::hasFlags(Char::player().x, Char::player().y + 2, TileMap::TILE_GROUND));
  EXPECT_FALSE(frozen());
}

TEST_F(MapEntryTest, ContentsThatDoNotReadEndInTheRecovery) {
  WorldMap map = meadowMap();
  net::Message whole = mapInfo(map);
  const auto bytes = whole.reader().rest();
  // The header (five bytes, the name, the zone), then contents cut after the first monster's
  // flags: the player's place, the waypoint count, the monster count.
  const auto header = static_cast<std::ptrdiff_t>(5 + 2 + map.name.size() + 1);
  receive(net::Message(-24, net::Bytes(bytes.begin(), bytes.begin() + header + 2 + 2 + 1 + 1 + 5)));
  requests.clear();
  receive(requestMapTemplate(groundLayout()));

  EXPECT_TRUE(sentRequest(-39));
  EXPECT_FALSE(Char::state().mapLoading);
  EXPECT_FALSE(frozen());
  EXPECT_FALSE(game::World::instance().pendingMapMessage.has_value());
  // The player's place was read before the cut.
  EXPECT_EQ(Char::player().x, 120);
}

TEST_F(MapEntryTest, ALayoutThatNeverComesIsGivenUpAfterTheWait) {
  receive(mapInfo(meadowMap()));
  ASSERT_TRUE(game::World::instance().pendingMapMessage.has_value());
  ASSERT_TRUE(game::World::instance().mapLoadDeadline.has_value());
  const int64_t deadline = *game::World::instance().mapLoadDeadline;
  requests.clear();

  game::incoming::expireMapLoad(deadline - 1);
  EXPECT_TRUE(game::World::instance().pendingMapMessage.has_value());

  sent.take();
  game::incoming::expireMapLoad(deadline);
  for (auto& s : sent.take()) requests.push_back(s);
  EXPECT_FALSE(game::World::instance().pendingMapMessage.has_value());
  EXPECT_TRUE(sentRequest(-39));
  EXPECT_FALSE(frozen());
  EXPECT_FALSE(Char::state().mapLoading);

  // A late layout finds nothing waiting: it lays out the map the player stands in and shows
  // nothing.
  forgetArrival();
  receive(requestMapTemplate(WorldLayout{2, 3, {0, 1, 2, 3, 4, 5}}));
  EXPECT_EQ(TileMap::state().widthInTiles, 2);
  EXPECT_FALSE(frozen());
  EXPECT_FALSE(Char::state().mapLoading);
  EXPECT_FALSE(arrivalShown());
}

// A map whose loading stops short of its arrival is entered as it stands, at once when its
// layout is cut short, at the deadline when its header is.
TEST_F(MapEntryTest, AMapCutShortIsEnteredAsItStands) {
  receive(mapInfo(meadowMap()));
  ASSERT_TRUE(game::World::instance().pendingMapMessage.has_value());
  forgetArrival();
  requests.clear();
  // The layout claims 20 by 20 cells and carries 30.
  receive(requestMapTemplate(WorldLayout{20, 20, std::vector<uint8_t>(30, 1)}));
  EXPECT_TRUE(sentRequest(-39));
  EXPECT_FALSE(frozen());
  EXPECT_FALSE(Char::state().mapLoading);
  EXPECT_TRUE(arrivalShown());
  // The contents waited for a layout that never read: none of them came in.
  EXPECT_TRUE(game::World::instance().monsters.empty());
  // Nothing is left for the deadline to give up; the contents stay parked for a whole layout.
  EXPECT_FALSE(game::World::instance().mapLoadDeadline.has_value());
  EXPECT_TRUE(game::World::instance().pendingMapMessage.has_value());

  // A header cut inside the map's name: nothing waits, the loading is still given up in time.
  net::Message whole = mapInfo(meadowMap());
  const auto bytes = whole.reader().rest();
  receive(net::Message(-24, net::Bytes(bytes.begin(), bytes.begin() + 8)));
  EXPECT_TRUE(frozen());
  EXPECT_TRUE(Char::state().mapLoading);
  EXPECT_FALSE(game::World::instance().pendingMapMessage.has_value());
  ASSERT_TRUE(game::World::instance().mapLoadDeadline.has_value());
  forgetArrival();
  requests.clear();
  sent.take();
  game::incoming::expireMapLoad(*game::World::instance().mapLoadDeadline);
  for (auto& s : sent.take()) requests.push_back(s);
  EXPECT_TRUE(sentRequest(-39));
  EXPECT_FALSE(frozen());
  EXPECT_FALSE(Char::state().mapLoading);
  EXPECT_TRUE(arrivalShown());
}

// A whole layout sent after a cut one builds the map with the contents that waited for it.
TEST_F(MapEntryTest, AWholeLayoutAfterACutOneBuildsTheMap) {
  const WorldMap map = meadowMap();
  receive(mapInfo(map));
  receive(requestMapTemplate(WorldLayout{20, 20, std::vector<uint8_t>(30, 1)}));
  ASSERT_TRUE(game::World::instance().monsters.empty());
  forgetArrival();
  receive(requestMapTemplate(groundLayout()));
  EXPECT_FALSE(game::World::instance().pendingMapMessage.has_value());
  EXPECT_EQ(TileMap::state().widthInTiles, WorldLayout{}.width);
  EXPECT_EQ(game::World::instance().monsters.size(), map.monsters.size());
  EXPECT_EQ(game::World::instance().npcs.size(), map.npcs.size());
  EXPECT_EQ(Char::player().x, 120);
  // The game screen shown tells the server the map is loaded.
  EXPECT_TRUE(arrivalShown());
  EXPECT_FALSE(frozen());
  EXPECT_FALSE(Char::state().mapLoading);

  // The next map's header, even cut, lets go of contents parked for the last one.
  receive(mapInfo(map));
  receive(requestMapTemplate(WorldLayout{20, 20, std::vector<uint8_t>(30, 1)}));
  ASSERT_TRUE(game::World::instance().pendingMapMessage.has_value());
  net::Message whole = mapInfo(map);
  const auto bytes = whole.reader().rest();
  receive(net::Message(-24, net::Bytes(bytes.begin(), bytes.begin() + 8)));
  EXPECT_FALSE(game::World::instance().pendingMapMessage.has_value());
}

TEST_F(MapEntryTest, EveryMonsterRecordKeepsItsListPosition) {
  WorldMap map = meadowMap();
  map.monsters = {{0, 100, 360},  {70, 150, 360},       {71, 200, 360},
                  {72, 250, 360}, {70, 300, 360, true}, {0, 350, 360}};
  receive(mapInfo(map));
  receive(requestMapTemplate(groundLayout()));
  const auto& monsters = game::World::instance().monsters;
  ASSERT_EQ(monsters.size(), map.monsters.size());
  for (std::size_t i = 0; i < monsters.size(); ++i) {
    EXPECT_EQ(monsters[i]->id, static_cast<int>(i));
    EXPECT_EQ(monsters[i]->templateId, map.monsters[i].templateId) << i;
  }
  EXPECT_TRUE(monsters[4]->isBig);
  // Templates 70 to 72 are the bosses; the big flag makes a large monster whatever the template.
  EXPECT_TRUE(std::dynamic_pointer_cast<game::BigBoss>(monsters[1]));
  EXPECT_TRUE(std::dynamic_pointer_cast<game::WalkerBoss>(monsters[2]));
  EXPECT_TRUE(std::dynamic_pointer_cast<game::ShooterBoss>(monsters[3]));
  EXPECT_TRUE(std::dynamic_pointer_cast<game::LargeMonster>(monsters[4]));
  EXPECT_FALSE(std::dynamic_pointer_cast<game::BigBoss>(monsters[4]));
  // A monster of a moving kind is spread by 10 - index % 20.
  EXPECT_EQ(monsters[5]->x, 350 + 10 - 5);
}

// The player's own monster goes along to the next map, at the player's side; the map's list,
// its only owner, is emptied on the way.
TEST_F(MapEntryTest, ThePlayersOwnMonsterComesAlongToTheNextMap) {
  receive(mapInfo(meadowMap()));
  receive(requestMapTemplate(groundLayout()));
  // An own monster has its owner's id, never a list position of the map's monsters.
  Char::player().charId = WorldCharacter{}.id;
  auto own = std::make_shared<game::Monster>();
  own->id = Char::player().charId;
  own->isPet = true;
  own->status = game::Monster::kStanding;
  Char::player().ownMonster = own;
  game::World::instance().monsters.push_back(own);
  own.reset();

  WorldMap next = meadowMap();
  next.zone = 1;
  receive(mapInfo(next));
  if (game::World::instance().pendingMapMessage) receive(requestMapTemplate(groundLayout()));
  const auto kept = Char::player().ownMonster.lock();
  ASSERT_TRUE(kept);
  EXPECT_EQ(game::World::instance().monsters.back(), kept);
  EXPECT_EQ(game::World::instance().monsters.size(), next.monsters.size() + 1);
  EXPECT_EQ(kept->x, Char::player().x);
  EXPECT_EQ(kept->y, Char::player().y - 40);
}

TEST_F(MapEntryTest, GroundItemsAndNpcsFollowTheContentsRules) {
  WorldMap map = meadowMap();
  map.groundItems = {{7, 0, 50, 360}, {7, 1, 90, 360}, {8, 1, 110, 360, -2, 30}};
  // Template 6 never comes, 7 only after the seventh task's first step.
  map.npcs = {{6, 10, 357}, {7, 20, 357}, {0, 60, 357}};
  receive(mapInfo(map));
  receive(requestMapTemplate(groundLayout()));
  const auto& items = game::World::instance().mapItems;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->mapItemId, 7);
  EXPECT_EQ(items[0]->x, 50);
  EXPECT_EQ(items[1]->ownerId, -2);
  ASSERT_EQ(game::World::instance().npcs.size(), 1u);
  EXPECT_EQ(game::World::instance().npcs[0]->templateId(), 0);

  receive(messageOf(-21, [](net::DataWriter& w) { w.writeShort(7); }));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->mapItemId, 8);
}

// The contents' "eff" entries become the map's free effects, taking the defaults of what is
// missing; each map's contents first empty the list, so no effect of the map before stays.
TEST_F(MapEntryTest, TheMapsEffectEntriesBecomeItsEffectsUntilTheNextMap) {
  using game::Effect;
  using game::EffectList;
  EffectList::add(std::make_shared<Effect>(19, 10, 10, 2, -1, 1));
  WorldMap map = meadowMap();
  map.entries = {{"eff", "25.1.300.340"},
                 {"eff", "26.3.40.50.3.7"},
                 {"eff", "27.2.60.70.-1.1.0.8"},
                 {"eff", "28.2.80.90.2.5.0.1.4"}};
  receive(mapInfo(map));
  receive(requestMapTemplate(groundLayout()));
  struct Expected {
    int id, layer, x, y, loops, period, mode, loopFrom, loopTo;
  };
  const Expected expected[] = {
      {25, 1, 300, 340, -1, 1, Effect::MODE_PLAY, -1, -1},
      {26, 3, 40, 50, 3, 7, Effect::MODE_PLAY, -1, -1},
      {27, 2, 60, 70, -1, 1, Effect::MODE_RANGE_UNTIL_NEAR, -1, -1},
      {28, 2, 80, 90, 2, 5, Effect::MODE_RANGE_UNTIL_NEAR, 1, 4},
  };
  const auto& effects = EffectList::state().effects;
  ASSERT_EQ(effects.size(), std::size(expected));
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const Effect& e = *effects[i];
    const Expected& x = expected[i];
    EXPECT_EQ((std::vector<int>{e.id, e.layer, e.x, e.y, e.loops, e.period, e.mode, e.loopFrom,
                                e.loopTo}),
              (std::vector<int>{x.id, x.layer, x.x, x.y, x.loops, x.period, x.mode, x.loopFrom,
                                x.loopTo}))
        << i;
  }
  receive(mapInfo(meadowMap()));
  receive(requestMapTemplate(groundLayout()));
  EXPECT_EQ(effects.size(), 0u);
}

TEST_F(MapEntryTest, TheFacingFollowsTheMapEdges) {
  struct Case {
    int x;
    int facing;
  };
  // Within 100 pixels of an edge the player faces into the map; between the edges the facing
  // stays.
  const int width = WorldLayout{}.width * TileMap::kTileSize;
  const int middle = width / 2;
  for (const Case c : {Case{100, 1}, Case{width, -1}, Case{width - 100, -1}, Case{middle, -1}}) {
    Char::player().direction = c.x == middle ? -1 : 1;
    WorldMap map = meadowMap();
    map.playerX = c.x;
    receive(mapInfo(map));
    receive(requestMapTemplate(groundLayout()));
    EXPECT_EQ(Char::player().direction, c.facing) << c.x;
  }
}

TEST_F(MapEntryTest, AShortSpecialByteIsOptionalAndTheTemplateBytesAreUnsigned) {
  receive(mapInfo(meadowMap(), true));
  WorldLayout layout{2, 3, {0, 1, 255, 128, 7, 9}};
  receive(requestMapTemplate(layout));
  const std::vector<int> cells(TileMap::state().cells.begin(), TileMap::state().cells.begin() + 6);
  EXPECT_EQ(cells, (std::vector<int>{0, 1, 255, 128, 7, 9}));
}

TEST_F(MapEntryTest, ArrivingNearTheMapBottomShiftsThePlayerAndReportsTheMove) {
  WorldMap map = meadowMap();
  map.playerY = 20 * 24 - 100;
  receive(mapInfo(map));
  requests.clear();
  receive(requestMapTemplate(groundLayout()));
  EXPECT_GE(Char::player().x, map.playerX);
  EXPECT_LT(Char::player().x, map.playerX + 81);
  EXPECT_TRUE(Char::player().belowMapBottom);
  EXPECT_TRUE(sentRequest(-7));
}

TEST_F(MapEntryTest, OnlyAnArrivalFromTheSkyComesDownInAShip) {
  struct Case {
    int kind;
    int playerY;
    int shipType;  // -1: no ship
  };
  // Kind 1 is the ship of the player's race, another kind that kind's ship; kinds 0 and 2 and
  // a player below the sky line have none.
  Char::player().race = 2;
  for (const Case c :
       {Case{1, 10, 2}, Case{4, 0, 4}, Case{0, 10, -1}, Case{2, 10, -1}, Case{1, 11, -1}}) {
    game::LandingShip::clearAll();
    WorldMap map = meadowMap();
    map.arrivalKind = c.kind;
    map.playerY = c.playerY;
    receive(mapInfo(map));
    receive(requestMapTemplate(groundLayout()));
    const auto& ships = game::LandingShip::state().ships;
    if (c.shipType < 0) {
      EXPECT_TRUE(ships.empty()) << c.kind << " at " << c.playerY;
      continue;
    }
    ASSERT_EQ(ships.size(), 1u) << c.kind;
    EXPECT_EQ(ships[0]->type, c.shipType);
    EXPECT_TRUE(ships[0]->carriesPlayer);
    EXPECT_EQ(ships[0]->x, map.playerX);
    EXPECT_TRUE(Char::player().arrivalShown);
  }
}

TEST_F(MapEntryTest, WalkingToTheMapsEndTheViewFollowsThePlayerWhoStaysInIt) {
  // The views of a window at zoom 2 and of a small one at zoom 1.
  for (const int viewWidth : {512, 800}) {
    SCOPED_TRACE(viewWidth);
    receive(mapInfo(meadowMap()));
    receive(requestMapTemplate(groundLayout()));
    game::Camera& camera = game::Camera::instance();
    camera.setView(viewWidth, 300);
    Char& player = Char::player();
    player.status = Char::kRun;
    player.direction = 1;
    const int start = player.x;
    // Held to the right until the map's end stops the player.
    for (int step = 0; step < 1000 && player.status == Char::kRun; ++step) {
      player.vx = player.speed;
      player.walkStep();
      player.runStep();
      if (player.vx == 0) break;
    }
    EXPECT_EQ(player.vx, 0) << "the player never stopped";
    // The camera at rest on the player: it has moved along, and the whole figure is in view.
    camera.moveTo(player.x - viewWidth / 2, 0);
    EXPECT_GT(camera.cameraX, start);
    EXPECT_LE(player.x + player.collisionHalfWidth, camera.cameraX + viewWidth);
    EXPECT_GE(player.x - player.collisionHalfWidth, camera.cameraX);
  }
}

TEST_F(MapEntryTest, TheMapClearDropsEveryTarget) {
  receive(mapInfo(meadowMap()));
  receive(requestMapTemplate(groundLayout()));
  Char& player = Char::player();
  player.targetMonster = game::World::instance().monsters[0];
  player.targetNpc = game::World::instance().npcs[0];
  player.duelPartnerId = 42;
  receive(messageOf(-22, [](net::DataWriter&) {}));
  EXPECT_TRUE(player.targetMonster.expired());
  EXPECT_TRUE(player.targetNpc.expired());
  EXPECT_EQ(player.duelPartnerId, -9999);
  EXPECT_TRUE(Char::state().targetsCleared);
  EXPECT_TRUE(Char::state().suppressTargeting);
}

TEST_F(MapEntryTest, NpcAurasGoToTheFirstNpcOfTheirTemplate) {
  receive(mapInfo(meadowMap()));
  receive(requestMapTemplate(groundLayout()));
  receive(messageOf(-23, [](net::DataWriter& w) {
    w.writeByte(2);
    w.writeByte(0);
    w.writeShort(12);
    w.writeByte(9);  // no NPC of template 9: read and dropped
    w.writeShort(13);
  }));
  EXPECT_EQ(game::World::instance().npcs[0]->npcAura, 12);
}

TEST_F(MapEntryTest, TheDestinationListIsReadAndHandedToTheAutomation) {
  auto list = [] {
    return messageOf(-91, [](net::DataWriter& w) {
      w.writeByte(2);
      w.writeUTF("Bến Lau");
      w.writeUTF("gần");
      w.writeUTF("Đỉnh Mây");
      w.writeUTF("xa");
    });
  };
  // Whether the list is shown or read by map travel is the automation's (its tests cover both).
  receive(list());
  EXPECT_EQ(game::World::instance().travelNames.names(),
            (std::vector<std::string>{"Bến Lau", "Đỉnh Mây"}));
  const auto& told = incomingtest::recordingLink().calls;
  EXPECT_EQ(std::count(told.begin(), told.end(), "destinationListArrived"), 1);
}

TEST_F(MapEntryTest, TheServersPositionResetMovesOnTheSameRowAndWalksElsewhere) {
  Char& player = Char::player();
  player.x = 100;
  player.y = 360;
  receive(messageOf(46, [](net::DataWriter& w) {
    w.writeShort(150);
    w.writeShort(360);
  }));
  EXPECT_EQ(player.x, 150);
  receive(messageOf(46, [](net::DataWriter& w) {
    w.writeShort(200);
    w.writeShort(96);
  }));
  EXPECT_EQ(player.x, 150);
  EXPECT_EQ(player.destX, 200);
  EXPECT_EQ(player.destY, 96);
  EXPECT_EQ(player.status, Char::kPulled);
}

// -83: the dragon's point and kind are taken first; then the player's own call, another's in
// this map and zone, or, zoomed in, the sky darkened for one elsewhere; its map, zone and value
// last. Leaving, it ends the call in its own map and is forgotten elsewhere.
TEST_F(MapEntryTest, TheDragonComesToItsMapAndZoneAndLeavesThem) {
  receive(mapInfo(meadowMap()));
  receive(requestMapTemplate(groundLayout()));
  const WorldMap here = meadowMap();
  game::World& world = game::World::instance();
  const auto summon = [](int mapId, int zone, int32_t by, int flag) {
    return messageOf(-83, [=](net::DataWriter& w) {
      w.writeByte(0);
      w.writeShort(mapId);
      w.writeShort(9);
      w.writeByte(zone);
      w.writeInt(by);
      w.writeUTF("Lão Tiều");
      w.writeShort(30);
      w.writeShort(40);
      w.writeByte(flag);
    });
  };
  const int32_t me = Char::player().charId;
  struct Case {
    const char* what;
    int mapId;
    int zone;
    int32_t by;
    int zoom;
    int flag;
    std::vector<std::string> asked;
  };
  const Case cases[] = {
      {"another's in this map and zone",
       here.mapId,
       here.zone,
       6201,
       1,
       0,
       {"placeDragon 30,40", "startDragonTransition 0"}},
      {"another's in this map's zone 200",
       here.mapId,
       200,
       6201,
       2,
       0,
       {"placeDragon 30,40", "darkenSky"}},
      {"another's elsewhere, not zoomed in",
       4,
       here.zone,
       6201,
       1,
       1,
       {"placeDragon 30,40 second"}},
      {"the player's own, elsewhere",
       4,
       2,
       me,
       2,
       0,
       {"placeDragon 30,40", "hidePanel", "startDragonTransition 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game::DrawContext::setZoom(c.zoom);
    asked();
    receive(summon(c.mapId, c.zone, c.by, c.flag));
    EXPECT_EQ(asked(), c.asked);
    EXPECT_EQ(world.dragonMapId, c.mapId);
    EXPECT_EQ(world.dragonZoneId, c.zone);
    EXPECT_EQ(world.dragonValue, 9);
  }
  game::DrawContext::setZoom(1);

  const auto leave = [] { return messageOf(-83, [](net::DataWriter& w) { w.writeByte(1); }); };
  receive(leave());
  EXPECT_EQ(asked(), (std::vector<std::string>{"forgetDragon"}));
  receive(summon(here.mapId, here.zone, 6201, 0));
  asked();
  receive(leave());
  EXPECT_EQ(asked(), (std::vector<std::string>{"startDragonDismissal"}));
  net::Message otherKind = messageOf(-83, [](net::DataWriter& w) {
    w.writeByte(2);
    w.writeShort(4);
  });
  EXPECT_EQ(unreadAfter(game::Stage::First, std::move(otherKind)), 2);
  EXPECT_TRUE(asked().empty());

  // Cut before its flag: nothing is shown or stored.
  net::Message cut = messageOf(-83, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeShort(7);
    w.writeShort(9);
    w.writeByte(0);
    w.writeInt(6201);
    w.writeUTF("");
    w.writeShort(30);
    w.writeShort(40);
  });
  EXPECT_THROW(run(std::move(cut)), net::ReadError);
  EXPECT_TRUE(asked().empty());
  EXPECT_EQ(world.dragonMapId, here.mapId);
}

}  // namespace
}  // namespace incomingtest
