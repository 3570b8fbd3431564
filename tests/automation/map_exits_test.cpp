/*
 * Checks where the keys j, k and l take the player: to the left, middle or right exit worked out
 * from the map's waypoints, or to a spot near that edge when the exit is absent. MapExitsTest adds
 * ground tiles, npcs and press() to the keys fixture. A case lays out the map first and then
 * presses, since press() also drains the requests and refills moves for the checks that follow.
 * Two special maps, one without exits and one planet, show where the waypoints are ignored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/map_exits.h"
#include "automation/mod_controller.h"
#include "protocol/commands.h"
#include "tests/automation/keys_fixture.h"
#include "world/char.h"
#include "world/npc.h"
#include "world/npc_template.h"
#include "world/world.h"

namespace keystest {
namespace {

using game::ModController;
using game::TileMap;
using game::WaypointExits;
using Point = WaypointExits::Point;

constexpr int kWidth = 960;
constexpr int kLeftKey = 'j';
constexpr int kMiddleKey = 'k';
constexpr int kRightKey = 'l';

class MapExitsTest : public KeysTest {
 protected:
  static void ground(int x, int y) { TileMap::setFlagsAtPixel(x, y, TileMap::TILE_GROUND); }
  // The key's requests, the position reports taken apart.
  std::vector<int> press(int key) {
    // The key counts as handled even where the map gives it nothing to do, as on map 46 below.
    EXPECT_TRUE(ModController::handleShortcutKey(key));
    return commands();
  }
  static std::shared_ptr<game::Npc> addNpc(int templateId, int x, int y) {
    auto npc = std::make_shared<game::Npc>(-1, 0, x, y, templateId, 0);
    npc->npcTemplate = std::make_shared<game::NpcTemplate>();
    npc->npcTemplate->templateId = templateId;
    game::World::instance().npcs.push_back(npc);
    return npc;
  }
};

// Two waypoints far apart are sorted by their place on the map, whatever their order in the list.
// Two near the same edge keep their list order, the first as left exit and the second as right.
TEST_F(MapExitsTest, ExitsFromTheWaypoints) {
  struct Rect {
    int left, top, right, bottom;
  };
  struct Case {
    std::string name;
    std::vector<Rect> waypoints;
    Point left, middle, right;
  };
  // A left or middle exit lies 15 inside the waypoint's left side and a right exit 15 inside its
  // right side, both at the bottom: {500, 200, 560, 260} gives (515, 260), {920, 200, 960, 300}
  // gives (945, 300). An empty Point means no exit.
  const Case cases[] = {
      {"two in order", {{0, 100, 40, 144}, {920, 200, 960, 300}}, {15, 144}, {}, {945, 300}},
      {"two the other way", {{920, 200, 960, 300}, {0, 100, 40, 144}}, {15, 144}, {}, {945, 300}},
      {"two at the left edge", {{0, 100, 40, 144}, {10, 150, 50, 200}}, {15, 144}, {}, {35, 200}},
      // Without the one-edge rule the wider right x would make the first one the right exit.
      {"two at the right edge",
       {{910, 50, 950, 100}, {905, 70, 930, 120}},
       {925, 100},
       {},
       {915, 120}},
      {"three",
       {{0, 100, 40, 144}, {500, 200, 560, 260}, {920, 200, 960, 300}},
       {15, 144},
       {515, 260},
       {945, 300}},
      {"a later waypoint of a side wins",
       {{0, 100, 30, 100}, {10, 120, 40, 150}, {500, 200, 560, 260}},
       {25, 150},
       {515, 260},
       {}},
      {"one in the middle", {{300, 0, 400, 200}}, {}, {315, 200}, {}},
      {"none", {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also clears the waypoints of the case before.
    useMap(1, kWidth);
    for (const Rect& r : c.waypoints) addWaypoint(r.left, r.top, r.right, r.bottom);
    WaypointExits::state().middleExit = {1, 1};  // a stale exit goes
    WaypointExits::computeExits();
    const WaypointExits::State& s = WaypointExits::state();
    EXPECT_EQ(s.leftExit, c.left);
    EXPECT_EQ(s.middleExit, c.middle);
    EXPECT_EQ(s.rightExit, c.right);
  }
}

TEST_F(MapExitsTest, TheKeysStandThePlayerOnTheExitsAndOnlyTheMiddleOneIsAskedFor) {
  addWaypoint(0, 100, 40, 144);
  // The pointer is kept so the flags of the waypoint already on the map can be changed between
  // presses.
  auto middle = addWaypoint(500, 200, 560, 260, true, true);
  addWaypoint(920, 200, 960, 300);
  const int move = kMove;

  EXPECT_EQ(press(kLeftKey), (std::vector<int>{move, move, move}));
  EXPECT_EQ(moves.back(), (Move{15, 144}));
  EXPECT_EQ(press(kRightKey), (std::vector<int>{move, move, move}));
  EXPECT_EQ(moves.back(), (Move{945, 300}));

  // Entered at once, entered by a tap, or no entrance at all.
  EXPECT_EQ(press(kMiddleKey),
            (std::vector<int>{move, move, move, static_cast<int>(game::Request::CHANGE_MAP)}));
  EXPECT_EQ(moves.back(), (Move{515, 260}));
  middle->isAltEntrance = false;
  // The press before left the player on the exit. Without this reset the first report would be
  // skipped and only two would go out.
  place(480, 300);
  EXPECT_EQ(press(kMiddleKey),
            (std::vector<int>{move, move, move, static_cast<int>(game::Request::WAYPOINT_ENTER)}));
  middle->isEntrance = false;
  place(480, 300);
  EXPECT_EQ(press(kMiddleKey), (std::vector<int>{move, move, move}));
}

TEST_F(MapExitsTest, WithoutAnExitThePlayerStandsOnTheFirstGroundNearThatEdge) {
  // Two ground tiles share the column at x 60, and the upper one is taken. Pixel 170 lies in the
  // row that starts at 168 = 7 x 24, which is where the player stands.
  ground(60, 170);  // row 168; the rows above it are open
  ground(60, 400);
  ground(480, 74);
  // An exit whose x comes out as 0 counts as absent.
  addWaypoint(-15, 100, 40, 144);
  WaypointExits::computeExits();
  // -15 + 15 gives x 0. The point is stored, but the key below still goes to the ground.
  EXPECT_EQ(WaypointExits::state().leftExit, (Point{0, 144}));

  press(kLeftKey);
  EXPECT_EQ(moves.back(), (Move{60, 168}));
  press(kMiddleKey);
  EXPECT_EQ(moves.back(), (Move{480, 72}));
  press(kRightKey);
  // No ground was set in the column at x 900, so y is the fixed 770 used when the search finds
  // none.
  EXPECT_EQ(moves.back(), (Move{kWidth - 60, 770}));
}

TEST_F(MapExitsTest, ExitlessAndPlanetMaps) {
  useMap(46, kWidth);
  addWaypoint(0, 100, 40, 144);
  addWaypoint(500, 200, 560, 260, true, true);
  // Both waypoints would serve as exits on map 1; here the map id alone keeps the keys quiet.
  for (int key : {kLeftKey, kMiddleKey, kRightKey}) EXPECT_TRUE(press(key).empty()) << key;

  // The planets ignore their waypoints: the edges, and the npc of the exit for the middle.
  useMap(88, kWidth);
  addWaypoint(0, 100, 40, 144);
  ground(60, 300);  // row 288
  press(kLeftKey);
  EXPECT_EQ(moves.back(), (Move{60, 288}));
  press(kMiddleKey);
  EXPECT_TRUE(moves.empty());  // no npc of the exit yet

  // Other npcs stand before and after the right one in the list, so taking simply the first or the
  // last would fail.
  addNpc(12, 100, 300);
  auto exitNpc = addNpc(33, 400, 250);
  addNpc(31, 700, 250);
  press(kMiddleKey);
  // The player stands 3 above the npc's y of 250, and the npc becomes the focused one.
  EXPECT_EQ(moves.back(), (Move{400, 247}));
  EXPECT_EQ(game::Char::player().targetNpc.lock(), exitNpc);
}

}  // namespace
}  // namespace keystest
