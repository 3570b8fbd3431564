/*
 * Checks how a map's waypoints are built from the server's message, which of them get a label, and
 * what walking to them, using them or touching them does. The fixture puts its own event recorder
 * into the world, so creating or performing a waypoint leaves a text line in its call list, while
 * requests to the server are read from the captured connection. Map id, waypoint list and player
 * are shared state outside the fixture, so the tests set them before the call that reads them.
 */
#include "world/map/map_waypoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/data_writer.h"
#include "protocol/commands.h"
#include "tests/fixtures/recording_world_events.h"
#include "tests/world/world_fixture.h"
#include "world/char.h"
#include "world/world.h"

namespace worldtest {
namespace {

using game::MapWaypoint;

// The display's answer whether the map's labels are shown.
class LabelEvents : public fixtures::RecordingWorldEvents {
 public:
  // Starts true so that the entrance search can succeed; a test sets it to false to see the search
  // fail. Both index arguments of the query are ignored, so the answer holds for all labels at
  // once.
  bool labelsShown = true;
  bool waypointLabelShown(std::size_t, std::size_t) const override { return labelsShown; }
};

class MapWaypointTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    game::World::instance().setEvents(&labels);
  }
  // Map id and race are set before the creation because they decide whether the waypoint is kept.
  // For a rejected one the result is null and the waypoint list stays as it was.
  std::shared_ptr<MapWaypoint> make(int mapId, int left, int top, int right, int bottom,
                                    bool entrance, bool alt, int race = 0) {
    game::TileMap::state().mapId = mapId;
    game::Char::player().race = race;
    return MapWaypoint::create(static_cast<int16_t>(left), static_cast<int16_t>(top),
                               static_cast<int16_t>(right), static_cast<int16_t>(bottom), entrance,
                               alt, "Làng Cỏ");
  }
  // Taking the messages empties the connection, so a second call reports only what was sent in
  // between.
  std::vector<int> sentCommands() {
    std::vector<int> out;
    for (const auto& m : sent.take()) out.push_back(m.command);
    return out;
  }
  LabelEvents labels;
};

TEST_F(MapWaypointTest, ReadFromTheMapMessageInItsWireOrder) {
  net::DataWriter w;
  // The area goes out as left, top, right, bottom, followed by the entrance flag, the alternative
  // entrance flag and the name.
  for (int v : {100, 200, 160, 260}) w.writeShort(v);
  w.writeBool(true);
  w.writeBool(false);
  w.writeUTF("Đồi Gió");
  const net::Bytes bytes = w.toArray();
  net::DataReader r{std::span<const int8_t>(bytes)};
  game::TileMap::state().mapId = 5;
  const auto wp = MapWaypoint::read(r);
  ASSERT_TRUE(wp);
  EXPECT_EQ(wp->areaLeft, 100);
  EXPECT_EQ(wp->areaBottom, 260);
  EXPECT_TRUE(wp->isEntrance);
  EXPECT_FALSE(wp->isAltEntrance);
  EXPECT_EQ(game::TileMap::state().waypoints.size(), 1u);
  // The label stands at the middle of the area's width, (100 + 160) / 2 = 130, and 16 pixels above
  // its top, 200 - 16 = 184.
  EXPECT_EQ(labels.calls, std::vector<std::string>{"waypointLabelOpened Đồi Gió 130,184 action 2"});
  // The record must be read to its last byte, or whatever follows it in a message would be read
  // from the wrong place.
  EXPECT_EQ(r.available(), 0);
}

// Which waypoints get a label, and where the label stands (its command's action with it).
TEST_F(MapWaypointTest, LabelsByMapAndKind) {
  // The rows come in pairs around a rule: on map 22 a left edge of 10 loses the label and 25 keeps
  // it, and on map 7 the player's race decides. A top of 151 is refused on map 45 but not on map
  // 47, where even an entrance gets action 1.
  const struct {
    const char* name;
    int mapId, left, top, right, bottom;
    bool entrance, alt;
    int race;
    bool labelled;
    int action;
  } cases[] = {
      {"home map, left edge", 22, 10, 100, 40, 150, true, false, 0, false, 0},
      {"home map, inside", 22, 25, 100, 40, 150, true, false, 0, true, 2},
      {"another race's village", 7, 200, 100, 260, 150, false, true, 0, false, 0},
      {"own village", 7, 200, 100, 260, 150, false, true, 1, true, 2},
      {"low map, high top", 45, 200, 151, 260, 200, true, false, 0, false, 0},
      {"map 47 keeps it", 47, 200, 151, 260, 200, true, false, 0, true, 1},
      {"plain exit", 5, 200, 100, 260, 150, false, false, 0, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // List and recorded calls outlive a case; without clearing, the counts of 0 or 1 below would
    // include earlier rows.
    game::TileMap::state().waypoints.clear();
    labels.calls.clear();
    const auto wp = make(c.mapId, c.left, c.top, c.right, c.bottom, c.entrance, c.alt, c.race);
    EXPECT_EQ(wp != nullptr, c.labelled);
    EXPECT_EQ(game::TileMap::state().waypoints.size(), c.labelled ? 1u : 0u);
    ASSERT_EQ(labels.calls.size(), c.labelled ? 1u : 0u);
    if (wp) {
      const std::string action = " action " + std::to_string(c.action);
      EXPECT_TRUE(labels.calls[0].ends_with(action)) << labels.calls[0];
    }
  }
}

TEST_F(MapWaypointTest, WalkingToAnExit) {
  auto& player = game::Char::player();
  player.x = 400;
  const auto tall = make(5, 100, 100, 140, 200, false, false);
  tall->perform(MapWaypoint::kWalk, {});
  ASSERT_TRUE(player.currentMove);
  EXPECT_EQ(player.currentMove->x, 120);
  EXPECT_EQ(player.currentMove->y, 150);  // the middle of a tall area
  EXPECT_EQ(player.direction, -1);
  // The player is still at x 400, as no update has run, so this area lies to his right and he
  // turns round.
  const auto flat = make(5, 500, 100, 540, 124, false, false);
  flat->perform(MapWaypoint::kWalk, {});
  EXPECT_EQ(player.currentMove->y, 124);  // 24 high or less: its bottom edge
  EXPECT_EQ(player.direction, 1);
}

TEST_F(MapWaypointTest, UsingAnEntranceFarAwayWalksThereFirst) {
  auto& player = game::Char::player();
  player.x = 10;
  player.y = 10;
  const auto gate = make(5, 100, 100, 140, 200, true, false);
  gate->perform(MapWaypoint::kUseEntrance, {});
  ASSERT_TRUE(player.currentMove);
  // An entrance is approached at its bottom edge, 200, although a plain walk to an area this tall
  // aims at its middle, 150.
  EXPECT_EQ(player.currentMove->y, 200);
  ASSERT_TRUE(labels.saw("waypointOnArrival action 2"));
  EXPECT_TRUE(sentCommands().empty());

  // On arrival the player performs the action, and the entrance is used.
  player.x = player.lastSentX = 120;  // its position is known to the server
  player.y = player.lastSentY = 200;
  gate->perform(MapWaypoint::kUseEntrance, {});
  EXPECT_EQ(sentCommands(), std::vector<int>{static_cast<int>(game::Request::WAYPOINT_ENTER)});
  EXPECT_TRUE(game::Char::state().mapChangePending);
  EXPECT_TRUE(game::Char::state().mapChangeEntered);
}

TEST_F(MapWaypointTest, WhichEntranceThePlayerStandsIn) {
  auto& player = game::Char::player();
  player.x = player.lastSentX = 120;  // its position is known to the server
  player.y = player.lastSentY = 150;
  const auto alt = make(5, 100, 100, 140, 200, true, true);
  EXPECT_EQ(player.enterWaypointHere(), alt);
  EXPECT_FALSE(player.mapChangeWaypointHere());
  alt->perform(MapWaypoint::kUseEntrance, {});
  // The alternative flag changes the request: the same action on an entrance without it sends
  // WAYPOINT_ENTER.
  EXPECT_EQ(sentCommands(), std::vector<int>{static_cast<int>(game::Request::CHANGE_MAP)});
  game::World::instance().playerLists().task =
      std::make_shared<game::TaskRecord>(  // the tutorial keeps the player here
          0, 3, "", "", std::vector<std::optional<std::string>>{}, std::vector<int16_t>{}, 0,
          std::vector<std::optional<std::string>>{}, 100);
  EXPECT_FALSE(player.enterWaypointHere());
  game::World::instance().playerLists().task.reset();
  labels.labelsShown = false;  // a label not shown yet ends the search
  EXPECT_FALSE(player.enterWaypointHere());
}

// The exits a character touches: the bottom of the maps cut low, a plain exit's area, and the
// looser test of the high-exit maps, which a fight mode turns off on the low-cut ones.
TEST_F(MapWaypointTest, TouchingAnExitOfTheMap) {
  // The area is 200 to 260 by 100 to 150 in every row. A plain exit includes its corner, while map
  // 47 excludes the left edge but still accepts y 240, 90 pixels below the area. On map 48 the
  // bottom counts from 480 - 48 = 432, even at x 10, outside the area, and for a player in transit
  // with a fight mode.
  const struct {
    const char* name;
    int mapId;
    bool entrance;
    int x, y;
    int8_t pkType;
    bool inTransit, boarding;
    bool touches;
  } cases[] = {
      {"plain exit, corner", 5, false, 200, 100, 0, false, false, true},
      {"plain exit, outside", 5, false, 199, 120, 0, false, false, false},
      {"entrance", 5, true, 230, 120, 0, false, false, false},
      {"carried away", 5, false, 230, 120, 0, true, false, false},
      {"boarding a ship", 5, false, 230, 120, 0, false, true, false},
      {"map 47, above the area", 47, true, 230, 240, 0, false, false, true},
      {"map 47, too low", 47, true, 230, 251, 0, false, false, false},
      {"map 47, on the left edge", 47, true, 200, 120, 0, false, false, false},
      {"map 47 with a fight mode", 47, true, 230, 120, 3, false, false, true},
      {"low-cut map", 46, true, 230, 120, 0, false, false, true},
      {"low-cut map with a fight mode", 46, false, 230, 120, 3, false, false, false},
      {"low-cut map, bottom", 48, true, 10, 432, 3, true, false, true},
      {"low-cut map, above the bottom", 48, true, 10, 431, 0, false, false, false},
      {"bottom of another map", 5, false, 10, 470, 0, false, false, false},
  };
  auto& player = game::Char::player();
  game::TileMap::state().pixelHeight = 480;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game::TileMap::state().waypoints.clear();
    ASSERT_TRUE(make(c.mapId, 200, 100, 260, 150, c.entrance, false));
    // Every field the rows vary is written each time, since the same player serves all cases and a
    // leftover fight mode or transit flag would change the next result.
    player.x = c.x;
    player.y = c.y;
    player.pkType = c.pkType;
    player.inTransit = c.inTransit;
    player.boardingShip = c.boarding;
    EXPECT_EQ(player.touchesMapExit(), c.touches);
  }
}

}  // namespace
}  // namespace worldtest
