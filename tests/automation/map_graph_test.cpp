/*
 * Checks the map graph that automatic travel walks on: how the link and chain tables, the player's
 * race and task, and a capsule's destination list become links between maps. A load is started by
 * setting loading and then calling stepLoading() once per frame; it ends at once, or waits for the
 * destinations to arrive or for the time to run out. The fixture plays the server by filling the
 * destination names and raising the arrival flag, and a fake clock moves the time. Further cases
 * cover the groups of the map list, the look-up of maps and waypoints by their text, and the table
 * of map names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "automation/xmap/map_graph.h"
#include "automation/xmap/map_travel.h"
#include "protocol/commands.h"
#include "protocol/requests.h"
#include "tests/automation/hub_fixture.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/fake_clock.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/widgets/popup_box.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/items/item.h"
#include "world/map/map_waypoint.h"
#include "world/map/tile_map.h"
#include "world/world.h"

namespace hubtest {
namespace {

using game::LinkKind;
using game::MapGraph;
using game::MapNext;
using game::MapTravel;

// Keeps the order of the links, which the tests rely on. linksFrom() gives null for a map without
// links, and that becomes an empty list here.
std::vector<int32_t> targets(const MapGraph& graph, int32_t from) {
  std::vector<int32_t> out;
  if (const auto* list = graph.linksFrom(from))
    for (const MapNext& link : *list) out.push_back(link.MapID);
  return out;
}

// Needs a built graph, because it reads the optional links without a check.
std::size_t linkCount(const MapGraph& graph) {
  std::size_t n = 0;
  for (const auto& [from, list] : *graph.links) n += list.size();
  return n;
}

// Tab 1 with the game data's map names, a live player of a chosen race and task, and its
// requests recorded.
class MapGraphTest : public HubTest {
 protected:
  void SetUp() override {
    game::Requests::instance().useConnections({&sent, &sent});
    // The look-up of destinations reads the names from the tile map, so they have to be there
    // before a capsule's list is read.
    game::TileMap::state().mapNames = MapTravel::mapNames();
    setPlayer(0, 0);
  }
  // sent is a member and dies after TearDown(), so the pointers to it are withdrawn here.
  void TearDown() override { game::Requests::instance().useConnections({}); }

  static void setPlayer(int race, int task) {
    game::Char& p = game::Char::player();
    p.race = race;
    // Hit points and a standing status are both needed: a player without either uses no capsule.
    p.hp = 100;
    p.status = game::Char::kStand;
    game::World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
        static_cast<int16_t>(task), 0, "name", "detail",
        std::vector<std::optional<std::string>>{"s"}, std::vector<int16_t>{0}, int16_t{0},
        std::vector<std::optional<std::string>>{""}, 200);
  }
  static void carry(std::vector<int> templates) {
    auto& bag = game::World::instance().playerLists().bag;
    bag.clear();
    int index = 0;
    for (int id : templates) {
      auto item = std::make_shared<game::Item>();
      item->itemTemplate =
          std::make_shared<game::ItemTemplate>(id, 0, 0, "Ngọc", "", 1, 0, 1, -1, true);
      // The indexes run 3, 6, 9 and so differ from the places 0, 1, 2 in the vector. A request
      // that sent the wrong one of the two would show.
      item->index = index += 3;
      bag.push_back(item);
    }
  }
  // The bag positions of the item uses sent.
  std::vector<int> usedBagIndexes() {
    // The third payload byte is the bag index. take() empties the record, so a second call sees
    // only the uses made since.
    std::vector<int> out;
    for (const auto& m : sent.take())
      if (m.command == static_cast<int>(game::Request::USE_ITEM) && m.payload.size() >= 3)
        out.push_back(m.payload[2]);
    return out;
  }
  // Acts as the server's answer: the names are in place before the flag that lets the next
  // stepLoading() read them.
  static void destinationsArrive(std::vector<std::string> names) {
    game::World::instance().travelNames.replace(std::move(names));
    MapTravel::state().destinationListArrived = true;
  }
  static std::vector<MapNext> capsuleLinks(const MapGraph& graph, int32_t from) {
    std::vector<MapNext> out;
    if (const auto* list = graph.linksFrom(from))
      for (const MapNext& link : *list)
        if (link.Type == LinkKind::Capsule) out.push_back(link);
    return out;
  }

  // Made before SetUp() runs and destroyed after TearDown(), so both work on tab 1.
  game::TabScope scope{one};
  fixtures::FakeClock clock;
  fixtures::CapturingConnection sent;
};

TEST_F(MapGraphTest, TablesBuildEveryLinkInTableOrderAndChainsBothWays) {
  MapGraph& graph = MapGraph::instance();
  // An empty optional means not built yet, which differs from a built graph where a map has no
  // links.
  EXPECT_FALSE(graph.links.has_value());
  graph.buildGraph();
  // 31 table links, 2 x 103 chain links, the home pair and the station return.
  EXPECT_EQ(linkCount(graph), 240u);

  // Table links come before chain links; the chain "2 24" adds 24 -> 2 and 2 -> 24 alone.
  EXPECT_EQ(targets(graph, 24), (std::vector<int32_t>{25, 26, 84, 139, 2}));
  EXPECT_EQ(targets(graph, 2), (std::vector<int32_t>{1, 3, 24}));
  EXPECT_EQ(targets(graph, 42), (std::vector<int32_t>{0}));
  // Village 0: two table links, its chain neighbours, then the home.
  EXPECT_EQ(targets(graph, 0), (std::vector<int32_t>{149, 122, 42, 1, 21}));
  // Maps on several chains collect all of them; a repeated link is kept.
  EXPECT_EQ(targets(graph, 3), (std::vector<int32_t>{2, 4, 27}));
  EXPECT_EQ(targets(graph, 27), (std::vector<int32_t>{102, 53, 3, 28, 53}));
  EXPECT_EQ(targets(graph, 109), (std::vector<int32_t>{108, 105, 106}));

  const auto& fromZero = *graph.linksFrom(0);
  EXPECT_EQ(fromZero[0], (MapNext{149, LinkKind::NpcMenu, {67, 3, 0}}));
  // A link from a chain is walked through a waypoint and carries no numbers; an npc link carries
  // the choices for its menu.
  EXPECT_EQ(fromZero[2], (MapNext{42, LinkKind::AutoWaypoint, {}}));
  EXPECT_EQ(graph.linksFrom(48)->at(1), (MapNext{50, LinkKind::NpcMenu, {20, 3, 1}}));

  // Maps without a single link, and -1, which is no map at all.
  for (int32_t lonely : {95, 101, 104, 164, -1}) {
    SCOPED_TRACE(lonely);
    EXPECT_FALSE(graph.hasLinksFrom(lonely));
    EXPECT_EQ(graph.linksFrom(lonely), nullptr);
  }
}

TEST_F(MapGraphTest, PlayerLinksFollowTheRaceAndTheTask) {
  // For the three races the home is 21 + race, the station 24 + race and the village 7 x race. The
  // tasks 30 and 31 stand on both sides of the point where the extra link appears.
  struct Case {
    int race;
    int task;
    int32_t village, home, station;
    bool taskLink;
  };
  for (const Case c : {Case{0, 30, 0, 21, 24, false}, Case{1, 31, 7, 22, 25, true},
                       Case{2, 0, 14, 23, 26, false}}) {
    SCOPED_TRACE(c.race);
    setPlayer(c.race, c.task);
    MapGraph& graph = MapGraph::instance();
    graph.buildGraph();
    // The player's own links are added after the tables, so the home is the last link of the
    // village.
    EXPECT_EQ(targets(graph, c.village).back(), c.home);
    EXPECT_EQ(targets(graph, c.home), (std::vector<int32_t>{c.village}));
    for (int32_t other : {21, 22, 23}) {
      if (other != c.home) {
        EXPECT_FALSE(graph.hasLinksFrom(other));
      }
    }
    EXPECT_EQ(*graph.linksFrom(84),
              (std::vector<MapNext>{{c.station, LinkKind::NpcMenu, {10, 0}}}));
    const MapNext& last = graph.linksFrom(19)->back();
    // Compares the whole link with the expected flag, so one line covers both the round that has
    // the link and the two that lack it.
    EXPECT_EQ(last == (MapNext{109, LinkKind::NpcMenu, {12, 0}}), c.taskLink);
  }
  // No task record counts as no task.
  game::World::instance().playerLists().task.reset();
  MapGraph::instance().buildGraph();
  EXPECT_NE(targets(MapGraph::instance(), 19).back(), 109);
}

TEST_F(MapGraphTest, AMalformedTextEndsItsTableOnlyAndIsReported) {
  MapGraph& graph = MapGraph::instance();
  // The note and the blank line are skipped and outer spaces are ignored. "7 8" is too short and
  // ends the table, so the line after it is not read.
  graph.linkTable = {"  # a note", "", " 24 25 1 10 0 ", "7 8", "5 6 1 3"};
  graph.chainTable = {"1 2", "3 x 4", "9 10"};
  graph.buildGraphFor(0, 0);
  EXPECT_EQ(targets(graph, 24), (std::vector<int32_t>{25}));
  EXPECT_FALSE(graph.hasLinksFrom(7));
  EXPECT_FALSE(graph.hasLinksFrom(5));
  EXPECT_EQ(targets(graph, 1), (std::vector<int32_t>{2}));
  // "3 x 4" breaks off at the x and leaves no link from 3, and "9 10" behind it is not reached.
  EXPECT_FALSE(graph.hasLinksFrom(3));
  EXPECT_FALSE(graph.hasLinksFrom(9));
  // The player's own links still follow.
  EXPECT_EQ(targets(graph, 21), (std::vector<int32_t>{0}));
  // The report may be on show already or still be waiting in the queue; either counts.
  const game::ChatBubble& bubble = game::GameScreen::state().noticeBubble.bubble;
  EXPECT_TRUE(bubble.current || !bubble.empty());
}

TEST_F(MapGraphTest, GroupsKeepOnlyThePlayersOwnHome) {
  MapGraph& graph = MapGraph::instance();
  for (int race : {0, 1, 2}) {
    SCOPED_TRACE(race);
    // The table holds all three homes, and the two of the other races are left out: race 1 keeps
    // 22 alone.
    graph.buildGroupsFor(race);
    ASSERT_EQ(graph.groups.size(), 7u);
    std::set<int32_t> homes;
    for (const auto& group : graph.groups)
      for (int32_t id : group.IdMaps)
        if (id >= 21 && id <= 23) homes.insert(id);
    EXPECT_EQ(homes, (std::set<int32_t>{21 + race}));
  }
  // Rebuilt fresh from the table each time, for the player's race.
  game::Char::player().race = 1;
  // Takes the race from the player. The last round above was for race 2 and had dropped 22, so
  // finding 22 again shows that the groups start from the full table.
  graph.buildGroups();
  // The group must be at least as long as head, or the end iterator would run past it.
  const auto starts = [&](std::size_t g, std::vector<int32_t> head) {
    const auto& ids = graph.groups[g].IdMaps;
    return std::vector<int32_t>(ids.begin(), ids.begin() + static_cast<long>(head.size())) == head;
  };
  EXPECT_TRUE(starts(0, {44, 14, 15}));
  EXPECT_TRUE(starts(1, {42, 0, 1}));
  EXPECT_TRUE(starts(2, {43, 22, 7}));
  EXPECT_EQ(graph.groups[6].NameGroup, "Ngũ Hành Sơn");
  EXPECT_EQ(graph.groups[3].IdMaps.size(), 23u);
}

TEST_F(MapGraphTest, WithoutAUsableCapsuleTheGraphIsDoneInOneFrame) {
  struct Case {
    const char* why;
    std::vector<int> bag;
    bool switches;
    int status;
    int64_t hp;
  };
  // Each row has one reason to refuse: no capsule in the bag, both switches off, a dead player, or
  // no hit points. The rest of the row would allow it.
  for (const Case& c : {Case{"no capsule", {5, 7}, true, game::Char::kStand, 100},
                        Case{"switches off", {193, 194}, false, game::Char::kStand, 100},
                        Case{"dead", {193, 194}, true, game::Char::kDead, 100},
                        Case{"no hit points", {193}, true, game::Char::kStand, 0}}) {
    SCOPED_TRACE(c.why);
    carry(c.bag);
    MapTravel::state().useNormalCapsule = MapTravel::state().useSpecialCapsule = c.switches;
    game::Char::player().status = c.status;
    game::Char::player().hp = c.hp;
    MapGraph& graph = MapGraph::instance();
    // Thrown away so that the graph checked below can only come from this one step.
    graph.links.reset();
    graph.loading = true;
    graph.stepLoading();
    EXPECT_FALSE(graph.loading);
    EXPECT_FALSE(graph.waitingForDestinations);
    ASSERT_TRUE(graph.links.has_value());
    EXPECT_EQ(linkCount(graph), 240u);
    EXPECT_TRUE(usedBagIndexes().empty());
  }
}

TEST_F(MapGraphTest, ACapsuleAddsOneLinkPerNamedDestinationAfterTheOthers) {
  // Race 2 makes the home 23 and the station 26, the first two targets expected below.
  setPlayer(2, 0);
  game::TileMap::state().mapId = 5;
  MapTravel::state().previousPlaceMap = 0;
  carry({193, 12, 194});  // bag indexes 3, 6, 9
  MapGraph& graph = MapGraph::instance();
  graph.loading = true;
  graph.stepLoading();
  // The special capsule is preferred; the list it brings is read, not shown.
  EXPECT_EQ(usedBagIndexes(), (std::vector<int>{9}));
  EXPECT_TRUE(graph.loading);
  EXPECT_TRUE(graph.waitingForDestinations);
  EXPECT_TRUE(graph.isDestinationListMissing());
  // A step without the list changes nothing; the load keeps waiting.
  graph.stepLoading();
  EXPECT_TRUE(graph.waitingForDestinations);

  destinationsArrive(
      {"Về nhà", "Trạm tàu vũ trụ", "Về chỗ cũ: Rừng đá", "Nơi không tên", "Thần điện"});
  graph.stepLoading();
  EXPECT_FALSE(graph.loading);
  EXPECT_FALSE(graph.waitingForDestinations);
  // Two of the five names lead to no map and add no link. The number in a link is the place in the
  // list that arrived, so the last one has 4 and not 2; it is what picks the entry in the
  // capsule's menu.
  EXPECT_EQ(capsuleLinks(graph, 5), (std::vector<MapNext>{{23, LinkKind::Capsule, {0}},
                                                          {26, LinkKind::Capsule, {1}},
                                                          {45, LinkKind::Capsule, {4}}}));
  EXPECT_EQ(graph.linksFrom(5)->back().MapID, 45);
  // The links from the tables keep their place at the front, with the capsule's behind them.
  EXPECT_EQ(graph.linksFrom(5)->front().MapID, 4);

  // Only the normal one left: it is used the next time.
  carry({193});
  graph.loading = true;
  graph.stepLoading();
  // The earlier use was drained by the first call, so this 3 is the new one alone.
  EXPECT_EQ(usedBagIndexes(), (std::vector<int>{3}));
}

TEST_F(MapGraphTest, TheWaitForDestinationsEndsOnTimeOrWithoutAGraph) {
  carry({193});
  MapGraph& graph = MapGraph::instance();
  graph.loading = true;
  graph.stepLoading();
  ASSERT_TRUE(graph.waitingForDestinations);
  // One millisecond before the limit the load still waits; at exactly the limit it ends and keeps
  // the graph without capsule links.
  clock.advanceMillis(MapGraph::kDestinationWaitMillis - 1);
  graph.stepLoading();
  EXPECT_TRUE(graph.loading);
  clock.advanceMillis(1);
  graph.stepLoading();
  EXPECT_FALSE(graph.loading);
  EXPECT_FALSE(graph.waitingForDestinations);
  EXPECT_EQ(linkCount(graph), 240u);

  // Travel cancelled during the wait threw the graph away: the list ends the wait, no more.
  graph.loading = true;
  graph.stepLoading();
  ASSERT_TRUE(graph.waitingForDestinations);
  graph.links.reset();
  destinationsArrive({"Về nhà"});
  graph.stepLoading();
  EXPECT_FALSE(graph.loading);
  EXPECT_FALSE(graph.waitingForDestinations);
  // The names that arrived must not bring back a graph that was thrown away.
  EXPECT_FALSE(graph.links.has_value());
}

TEST_F(MapGraphTest, DestinationTextsNameMaps) {
  struct Case {
    // previous is the map the player came from, or -1 for none. A map of -1 means that the text
    // names no map.
    std::string text;
    int race;
    int previous;
    int32_t map;
  };
  // The home and station texts depend on the race. Other names must match exactly, as the
  // lower-case row and the one with a leading space show, and the lowest map of a name wins: 122
  // out of 122 to 124. "Rừng đá" alone names 150, but behind the prefix with previous place 0 it
  // names none.
  const Case cases[] = {
      {"Về nhà", 1, -1, 22},
      {"Trạm tàu vũ trụ", 1, -1, 25},
      {"Trạm tàu vũ trụ", 2, -1, 26},
      // The previous place wins over a lower map of the same name.
      {"Về chỗ cũ: Trạm tàu vũ trụ", 0, 26, 26},
      {"Về chỗ cũ: Ngũ Hành Sơn", 0, 124, 124},
      {"Về chỗ cũ: Rừng đá", 0, 0, -1},
      // Otherwise the shortened text is looked up like any other.
      {"Về chỗ cũ: Thần điện", 0, 0, 45},
      {"Thần điện", 0, -1, 45},
      {"Ngũ Hành Sơn", 0, -1, 122},
      {"Rừng đá", 0, -1, 150},
      {"thần điện", 0, -1, -1},
      {" Thần điện", 0, -1, -1},
      {"Nơi không tên", 0, -1, -1},
      {"", 0, -1, -1},
  };
  const MapGraph& graph = MapGraph::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MapTravel::state().previousPlaceMap = c.previous;
    EXPECT_EQ(graph.destinationToMap(c.text, c.race), c.map);
  }
  // Only the names the game data holds are looked at.
  game::TileMap::state().mapNames.resize(45);
  EXPECT_EQ(graph.destinationToMap("Thần điện", 0), -1);
  EXPECT_EQ(graph.destinationToMap("Đảo Rùa", 0), 39);
}

TEST_F(MapGraphTest, WaypointsAreFoundByTheirLabelAndApproachedFromInside) {
  game::TileMap::State& map = game::TileMap::state();
  map.pixelWidth = 1000;
  map.mapId = 122;
  // Holds an owner of each label for the whole test, so a label outlives the lambda whatever kind
  // of pointer the waypoint keeps.
  std::vector<std::shared_ptr<game::PopupBox>> labels;
  const auto waypoint = [&](int left, int right, std::vector<std::string> lines) {
    auto wp = std::make_shared<game::MapWaypoint>();
    wp->areaLeft = static_cast<int16_t>(left);
    wp->areaRight = static_cast<int16_t>(right);
    auto label = std::make_shared<game::PopupBox>("", 0, 0);
    label->lines = std::move(lines);
    labels.push_back(label);
    wp->label = label;
    map.waypoints.push_back(wp);
    return wp;
  };
  // The name of map 92 is split over two lines, so the lines have to be joined before they are
  // compared.
  const auto west = waypoint(0, 59, {"Thành phố", "phía đông"});
  // Spaces and letter case are ignored for labels, unlike in destinationToMap().
  const auto middle = waypoint(400, 460, {"  thần ĐIỆN "});
  const auto east = waypoint(941, 999, {"Ngũ Hành Sơn"});
  // A waypoint without a label has to be passed over by the searches that find no match before it,
  // as the one for map 84 does.
  const auto unlabelled = std::make_shared<game::MapWaypoint>();
  map.waypoints.push_back(unlabelled);

  const MapGraph& graph = MapGraph::instance();
  EXPECT_EQ(graph.findWaypointTo(92), west);
  EXPECT_EQ(graph.findWaypointTo(45), middle);
  EXPECT_EQ(graph.findWaypointTo(123), east);
  EXPECT_EQ(graph.findWaypointTo(84), nullptr);
  // On the way to 124, map 123's last waypoint is taken whatever it says.
  MapTravel::state().destination = 124;
  map.mapId = 123;
  // Takes the unlabelled waypoint away, which makes east the last one. Map 0 is not what its label
  // says, yet it is returned.
  map.waypoints.pop_back();
  EXPECT_EQ(graph.findWaypointTo(0), east);

  // West ends at 59, close to the left side, and is approached at x 15; east starts at 941 and is
  // approached at 1000 - 15 = 985.
  EXPECT_EQ(graph.waypointApproachX(*west), 15);
  EXPECT_EQ(graph.waypointApproachX(*east), 985);
  EXPECT_EQ(graph.waypointApproachX(*middle), 430);
  game::MapWaypoint edge;
  // Starting at 940, exactly 60 from the map's right side, this one no longer counts as being at
  // the edge. It gets its left plus 30, 970, like middle with 400 + 30; its centre would be 965.
  edge.areaLeft = 940;
  edge.areaRight = 990;
  EXPECT_EQ(graph.waypointApproachX(edge), 970);
}

// Digits outside the brackets are not read and a second closing bracket does no harm. A missing,
// empty or non-numeric id gives -1, and so does 99999999999, which does not fit in 32 bits.
TEST(MapListEntry, TheIdIsReadBackFromTheBrackets) {
  struct Case {
    std::string text;
    int32_t id;
  };
  for (const Case& c :
       {Case{"Trạm tàu vũ trụ [25]", 25}, Case{"95 [95]", 95}, Case{"Hồ Muối [66]]", 66},
        Case{"Hồ Muối", -1}, Case{"Hồ [x]", -1}, Case{"Hồ []", -1}, Case{"Hồ [99999999999]", -1}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MapGraph::parseEntryMapId(c.text), c.id);
  }
}

TEST(MapNames, OneNamePerMapWithTheKnownRepeats) {
  const auto& names = MapTravel::mapNames();
  // The index is the map id, so the ids run from 0 to 164. Maps 95 and 101 have only their number
  // as a name.
  ASSERT_EQ(names.size(), 165u);
  EXPECT_EQ(names[95], "95");
  EXPECT_EQ(names[101], "101");
  EXPECT_EQ(names[84], "Siêu Thị");
  EXPECT_EQ(names[147], "Sa mạc");
  // The hub's look-up by name (trimmed, lower case) gives the last of each set of equals.
  std::map<int32_t, std::vector<int>> byLast;
  // Ids whose names compare equal get the same answer and fall into one group: 24, 25 and 26 all
  // land under 26. They go in rising order, so the groups can be compared directly.
  for (std::size_t i = 0; i < names.size(); ++i)
    byLast[game::ModController::findMapByName(names[i])].push_back(static_cast<int>(i));
  std::set<std::vector<int>> repeats;
  for (const auto& [last, same] : byLast)
    if (same.size() > 1) repeats.insert(same);
  // A map renamed to match another changes these sets. The two look-ups differ on them: for the
  // name shared by 122, 123 and 124 this one gives 124, while destinationToMap() gives 122.
  EXPECT_EQ(repeats, (std::set<std::vector<int>>{{24, 25, 26},
                                                 {36, 77},
                                                 {39, 42},
                                                 {40, 43},
                                                 {50, 116},
                                                 {51, 121},
                                                 {52, 113, 129},
                                                 {114, 127},
                                                 {122, 123, 124},
                                                 {126, 149},
                                                 {141, 142, 143}}));
}

}  // namespace
}  // namespace hubtest
