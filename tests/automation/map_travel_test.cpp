#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "automation/xmap/map_graph.h"
#include "automation/xmap/map_travel.h"
#include "automation/xmap/map_travel_data.h"
#include "automation/xmap/map_travel_walker.h"
#include "protocol/commands.h"
#include "tests/automation/notice_reading.h"
#include "tests/fixtures/fake_clock.h"
#include "tests/incoming/world_travel.h"
#include "tests/ui/pregame_fixture.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/popup_box.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/map/map_waypoint.h"
#include "world/map/tile_map.h"
#include "world/npc.h"
#include "world/npc_template.h"
#include "world/world.h"

namespace {

using game::MapGraph;
using game::MapNext;
using game::MapTravel;
using game::MapTravelWalker;
using game::Request;

struct Sent {
  Request command;
  std::vector<uint8_t> payload;
};

// A player on a map of the travel's graph, the requests recorded, the clock the test's own.
// Map changes are what the server would make them: the test sets the map the player is on.
class MapTravelTest : public uitest::PregameTest, public hubtest::NoticeReading {
 protected:
  void SetUp() override {
    PregameTest::SetUp();
    game::Char& p = game::Char::player();
    p.hp = 1000;
    p.status = game::Char::kStand;
    p.race = 0;
    game::World::instance().playerLists().bag.clear();
    // The game data's names, which the capsule's destinations are compared with.
    game::TileMap::state().mapNames = MapTravel::mapNames();
    menu = std::make_shared<game::Menu>();
    canvas->menu = menu;
    onMap(0);
  }

  static MapTravel::State& travel() { return MapTravel::state(); }

  // The player stands on the map, with the map's waypoints and npcs as given next.
  void onMap(int id) {
    game::TileMap::State& map = game::TileMap::state();
    map.mapId = id;
    map.mapName = MapTravel::mapName(id);
    map.pixelWidth = 1000;
    map.waypoints.clear();
    game::PopupBox::clearPopups();
    game::World::instance().npcs.clear();
    game::Char::state().mapChangePending = false;
    game::Char::state().mapLoading = false;
  }
  // An exit at the right edge to the map, entered on a tap.
  void exitTo(int to) {
    ASSERT_TRUE(
        game::MapWaypoint::create(900, 300, 1000, 360, true, false, MapTravel::mapName(to)));
    // The labels show a moment after the map; an exit is entered only then.
    for (const auto& label : game::PopupBox::state().popups) label->visible = true;
  }
  void npc(int templateId, int x = 600) {
    auto npc = std::make_shared<game::Npc>(-1, 0, x, 360, templateId, 0);
    npc->npcTemplate = std::make_shared<game::NpcTemplate>();
    npc->npcTemplate->templateId = templateId;
    game::World::instance().npcs.push_back(npc);
  }
  void carry(int templateId, int index) {
    auto item = std::make_shared<game::Item>();
    item->itemTemplate =
        std::make_shared<game::ItemTemplate>(templateId, 0, 0, "Hộp", "", 1, 0, 1, -1, true);
    item->index = index;
    item->quantity = 1;
    game::World::instance().playerLists().bag.push_back(item);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) MapTravel::frameStep();
  }
  // Frames over the two pauses that follow every action.
  void settle() {
    clock.advanceMillis(MapTravelWalker::kActionPauseMillis);
    frames(1);
    clock.advanceMillis(MapTravelWalker::kSettleMillis);
    frames(1);
  }
  std::vector<Sent> requests() {
    std::vector<Sent> out;
    for (auto& s : sent.take())
      if (s.command != static_cast<int>(Request::PLAYER_MOVE))
        out.push_back({static_cast<Request>(s.command), {s.payload.begin(), s.payload.end()}});
    return out;
  }
  std::vector<Request> commands() {
    std::vector<Request> out;
    for (const Sent& s : requests()) out.push_back(s.command);
    return out;
  }
  void showMenu(std::vector<std::string> captions) {
    std::vector<game::UiCommandPtr> entries;
    for (auto& c : captions) entries.push_back(std::make_shared<game::UiCommand>(c, 1));
    menu->showing = false;
    menu->open(std::move(entries));
  }

  fixtures::FakeClock clock;
  std::shared_ptr<game::Menu> menu;
};

// npc talk: the npc as 16 bits; npc option: the npc as 16 bits and the entry as a byte.
std::vector<uint8_t> talk(int npc) {
  return {static_cast<uint8_t>(npc >> 8), static_cast<uint8_t>(npc)};
}
std::vector<uint8_t> option(int npc, int entry) {
  return {static_cast<uint8_t>(npc >> 8), static_cast<uint8_t>(npc), static_cast<uint8_t>(entry)};
}

TEST_F(MapTravelTest, TheRouteIsShownBeforeTheWalkAndEachWaypointHopIsTaken) {
  exitTo(1);
  MapTravel::startTravel(2);
  frames(1);  // asks for the graph
  EXPECT_TRUE(MapGraph::instance().loading);
  frames(1);  // the graph is built (no capsule) and the route planned
  ASSERT_TRUE(travel().path);
  EXPECT_EQ(*travel().path, (std::vector<int32_t>{0, 1, 2}));
  ASSERT_EQ(travel().routeLines.size(), 4u);
  EXPECT_NE(travel().routeLines[0].find(MapTravel::mapName(2)), std::string::npos);
  EXPECT_NE(travel().routeLines[1].find("[0] > cổng"), std::string::npos);
  EXPECT_EQ(commands(), std::vector<Request>{});

  frames(1);  // the first hop: to the exit and through it
  EXPECT_EQ(commands(), std::vector<Request>{Request::WAYPOINT_ENTER});
  EXPECT_EQ(game::Char::player().x, 900 + 30);
  EXPECT_EQ(travel().hopTarget, 1);
  frames(5);  // pausing: nothing more is asked
  EXPECT_EQ(commands(), std::vector<Request>{});

  onMap(1);
  exitTo(2);
  settle();
  EXPECT_EQ(travel().pathIndex, 1);
  frames(1);
  EXPECT_EQ(commands(), std::vector<Request>{Request::WAYPOINT_ENTER});
  onMap(2);
  settle();
  EXPECT_FALSE(travel().travelling);
  EXPECT_TRUE(travel().routeLines.empty());
  EXPECT_FALSE(MapGraph::instance().links);
  EXPECT_EQ(commands(), std::vector<Request>{});
}

TEST_F(MapTravelTest, StartingOnTheDestinationEndsWithoutARequest) {
  MapTravel::startTravel(0);
  frames(3);
  EXPECT_FALSE(travel().travelling);
  EXPECT_EQ(commands(), std::vector<Request>{});
}

TEST_F(MapTravelTest, NoPathEndsTheTravelWithItsMessage) {
  MapTravel::startTravel(200);
  frames(2);
  EXPECT_FALSE(travel().travelling);
  EXPECT_EQ(lastMessage(), "Không thể tìm thấy đường đi");
}

TEST_F(MapTravelTest, ANewDestinationWhileTravellingIsPlannedAfresh) {
  exitTo(1);
  MapTravel::startTravel(2);
  frames(2);
  ASSERT_TRUE(travel().path);
  MapTravel::startTravel(42);
  EXPECT_FALSE(travel().path);
  frames(1);
  ASSERT_TRUE(travel().path);
  EXPECT_EQ(*travel().path, (std::vector<int32_t>{0, 42}));
}

TEST_F(MapTravelTest, AnNpcMenuLinkOpensTheMenuAndPicksItsChoicesInOrder) {
  // "48 45 1 20 3 0": npc 20, then the choices 3 and 0.
  onMap(48);
  npc(20);
  MapTravel::startTravel(45);
  frames(3);
  const std::vector<Sent> sentNow = requests();
  ASSERT_EQ(sentNow.size(), 3u);
  EXPECT_EQ(sentNow[0].command, Request::OPEN_NPC_MENU);
  EXPECT_EQ(sentNow[0].payload, talk(20));
  EXPECT_EQ(sentNow[1].payload, option(20, 3));
  EXPECT_EQ(sentNow[2].payload, option(20, 0));
  // The player was brought beside the npc.
  EXPECT_EQ(game::Char::player().x, 600);
}

TEST_F(MapTravelTest, TheServersMenuOnScreenDecidesSomeHops) {
  struct Case {
    int hop;
    std::vector<std::string> captions;
    std::vector<std::vector<uint8_t>> after;  // what follows the npc talk
  };
  const Case cases[] = {
      // The words are matched in lower case, also when the caption writes capitals.
      {129, {"Khác", "Đến ĐẠI HỘI VÕ THUẬT"}, {option(23, 1)}},
      {95, {"Đi Tương Lai"}, {option(23, 0)}},
      // The first entry decides these four maps: without "thực vật" the item 992 is used.
      {162, {"Khác", "Rừng thực vật"}, {{0, 1, 4}}},
      {162, {"Rừng Thực Vật"}, {option(23, 0)}},
      // No entry decides: the link's own choices.
      {129, {"Khác"}, {option(23, 3), option(23, 0)}},
  };
  carry(992, 4);
  for (const Case& c : cases) {
    onMap(52);
    npc(23);
    showMenu(c.captions);
    travel().hopTarget = c.hop;
    MapTravelWalker::travelNpcMenu(MapNext{c.hop, game::LinkKind::NpcMenu, {23, 3, 0}});
    std::vector<Sent> out = requests();
    ASSERT_FALSE(out.empty()) << c.hop;
    EXPECT_EQ(out[0].payload, talk(23));
    std::vector<std::vector<uint8_t>> after;
    for (std::size_t i = 1; i < out.size(); ++i) after.push_back(out[i].payload);
    EXPECT_EQ(after, c.after) << c.hop << " " << c.captions[0];
  }
}

TEST_F(MapTravelTest, AnAbsentNpcIsSoughtOnTheNeighbouringMapsAndTheRouteIsPlannedAgain) {
  // "27 102 1 38 1": npc 38 roams over 27, 28 and 29.
  onMap(27);
  exitTo(28);
  MapTravel::startTravel(102);
  frames(2);
  ASSERT_EQ(*travel().path, (std::vector<int32_t>{27, 102}));
  frames(1);
  EXPECT_EQ(travel().hopTarget, 28);
  EXPECT_EQ(travel().sweepSide, 0);
  EXPECT_EQ(commands(), std::vector<Request>{Request::WAYPOINT_ENTER});

  onMap(28);
  exitTo(29);
  settle();  // not on the path: the surprise is shown
  ASSERT_EQ(travel().routeLines.size(), 1u);
  EXPECT_NE(travel().routeLines[0].find("lạc đường"), std::string::npos);
  frames(1);  // graph and path dropped
  frames(2);  // rebuilt and planned from 28
  ASSERT_TRUE(travel().path);
  EXPECT_EQ(*travel().path, (std::vector<int32_t>{28, 102}));
  EXPECT_NE(travel().routeLines[0].find("đổi đường"), std::string::npos);
  frames(1);  // absent again: on to 29
  EXPECT_EQ(travel().hopTarget, 29);
  EXPECT_EQ(commands(), std::vector<Request>{Request::WAYPOINT_ENTER});
}

TEST_F(MapTravelTest, ADeadPlayerGoesHomeOnceThenPausesAndPlansAgain) {
  exitTo(1);
  MapTravel::startTravel(2);
  frames(2);
  game::Char::player().hp = 0;
  frames(1);
  EXPECT_EQ(commands(), std::vector<Request>{Request::RETURN_TOWN});
  clock.advanceMillis(MapTravelWalker::kActionPauseMillis - 1);
  frames(3);
  EXPECT_TRUE(travel().path);
  clock.advanceMillis(1);
  frames(1);  // the settling pause begins
  clock.advanceMillis(MapTravelWalker::kSettleMillis);
  frames(1);  // the re-plan drops the graph
  EXPECT_FALSE(travel().path);
  EXPECT_FALSE(MapGraph::instance().links);
  EXPECT_EQ(commands(), std::vector<Request>{});
}

TEST_F(MapTravelTest, ACapsulesDestinationIsReadNotShownAndPicked) {
  carry(game::MapTravelData::kSpecialCapsuleTemplate, 7);
  MapTravel::startTravel(45);
  frames(2);  // graph built, capsule used
  EXPECT_FALSE(travel().destinationListArrived);
  const std::vector<Sent> used = requests();
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0].command, Request::USE_ITEM);
  EXPECT_EQ(used[0].payload, (std::vector<uint8_t>{0, 1, 7}));

  game::Panel& panel = game::Panel::main();
  game::World::instance().travelNames.replace({"Nơi Không Có", MapTravel::mapName(45)}, {"", ""});
  MapTravel::onDestinationList();
  EXPECT_FALSE(panel.isShowing());
  EXPECT_TRUE(travel().destinationListArrived);
  frames(1);  // capsule links added, then the plan takes the capsule
  ASSERT_TRUE(travel().path);
  EXPECT_EQ(*travel().path, (std::vector<int32_t>{0, 45}));
  EXPECT_NE(travel().routeLines[1].find("capsule"), std::string::npos);
  frames(1);
  const std::vector<Sent> picked = requests();
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0].command, Request::MAP_TRANSPORT);
  EXPECT_EQ(picked[0].payload, std::vector<uint8_t>{1});
  EXPECT_EQ(travel().previousPlaceMap, 0);

  // A list the user asked for is shown.
  MapTravel::onDestinationList();
  EXPECT_TRUE(panel.isShowing());
}

TEST_F(MapTravelTest, ADestinationListThatNeverComesStopsBeingAwaited) {
  carry(game::MapTravelData::kNormalCapsuleTemplate, 3);
  exitTo(1);
  MapTravel::startTravel(2);
  frames(2);
  EXPECT_EQ(commands(), std::vector<Request>{Request::USE_ITEM});
  clock.advanceMillis(MapGraph::kDestinationWaitMillis - 1);
  frames(3);
  EXPECT_FALSE(travel().path);
  clock.advanceMillis(1);
  frames(1);  // the wait ends without capsule links; the plan walks
  ASSERT_TRUE(travel().path);
  EXPECT_EQ(*travel().path, (std::vector<int32_t>{0, 1, 2}));
  frames(1);
  EXPECT_EQ(commands(), std::vector<Request>{Request::WAYPOINT_ENTER});
}

TEST_F(MapTravelTest, ServerNoticesEndTheTravel) {
  const struct {
    std::string text;
    bool travelling;
    bool ends;
  } cases[] = {
      {"Bạn chưa thể đến khu vực này", true, true},
      {"Bạn đang bật Chức Năng Bảo Vệ", true, true},
      {"Đã hủy Xmap", true, true},
      {"Bạn chưa thể đến khu vực này nữa", true, false},
      {"Đồi Cát", true, false},
  };
  for (const auto& c : cases) {
    MapTravel::startTravel(2);
    MapTravel::onNotice(c.text);
    EXPECT_EQ(travel().travelling, !c.ends) << c.text;
    MapTravelWalker::cancelTravel();
  }
  // Even when idle the first notice hides the panel.
  game::Panel& panel = game::Panel::main();
  panel.showTravel();
  panel.show();
  panel.openGuard = 0;  // past the moment a new panel ignores closing
  MapTravel::onNotice("Bạn chưa thể đến khu vực này");
  EXPECT_NE(panel.type, game::Panel::TYPE_TRAVEL);
}

TEST_F(MapTravelTest, TheGroupMenuListsTheGroupsAndAPickedMapStartsTheTravel) {
  MapTravelWalker::openGroupMenu();
  ASSERT_TRUE(menu->showing);
  ASSERT_EQ(menu->items.size(), 7u);
  EXPECT_EQ(menu->items[4]->caption, "Tương Lai");
  // The race-0 player's own home only.
  const game::UiCommand& earth = *menu->items[1];
  earth.listener->perform(earth.actionId, earth.param);
  game::Panel& panel = game::Panel::main();
  EXPECT_TRUE(panel.isShowing());
  ASSERT_FALSE(game::World::instance().travelNames.names().empty());
  EXPECT_EQ(game::World::instance().travelNames.names()[1], MapTravel::mapName(21) + " [21]");
  EXPECT_EQ(game::World::instance().travelNames.names().size(),
            game::World::instance().travelNames.notes().size());

  const game::UiCommand& future = *menu->items[4];
  future.listener->perform(future.actionId, future.param);
  std::size_t row = 0;
  while (row < game::World::instance().travelNames.names().size() &&
         !game::World::instance().travelNames.names()[row].ends_with("[102]"))
    ++row;
  ASSERT_LT(row, game::World::instance().travelNames.names().size());
  MapTravel::onMapListChoice(static_cast<int>(row));
  EXPECT_TRUE(travel().travelling);
  EXPECT_EQ(travel().destination, 102);
  EXPECT_EQ(commands(), std::vector<Request>{});

  // A menu already on screen stays.
  showMenu({"Khác"});
  MapTravelWalker::openGroupMenu();
  EXPECT_EQ(menu->items.size(), 1u);
}

TEST_F(MapTravelTest, APickInTheServersListIsSentAsTheDestination) {
  onMap(5);
  MapTravel::onMapListChoice(2);
  const std::vector<Sent> out = requests();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, Request::MAP_TRANSPORT);
  EXPECT_EQ(out[0].payload, std::vector<uint8_t>{2});
  EXPECT_EQ(travel().previousPlaceMap, 5);
}

TEST_F(MapTravelTest, TheChatWords) {
  struct Case {
    std::string text;
    bool word;
    bool travellingAfter;
    int destination;
  };
  const Case cases[] = {
      {"xmp25", true, true, 25},   {"xmp 25", true, true, 25},
      {"xmp -3 ", true, true, -3}, {"xmpa", false, false, -1},
      {"XMP25", false, false, -1}, {"xmp99999999999", false, false, -1},
      {"CSB", false, false, -1},   {"xmp 2 5", false, false, -1},
  };
  for (const Case& c : cases) {
    travel().destination = -1;
    EXPECT_EQ(MapTravel::Chat(c.text), c.word) << c.text;
    EXPECT_EQ(travel().travelling, c.travellingAfter) << c.text;
    EXPECT_EQ(travel().destination, c.destination) << c.text;
    MapTravelWalker::cancelTravel();
  }

  // "xmp" opens the groups, and while travelling cancels with its report.
  EXPECT_TRUE(MapTravel::Chat("xmp"));
  EXPECT_TRUE(menu->showing);
  MapTravel::startTravel(25);
  EXPECT_TRUE(MapTravel::Chat("xmp 30"));
  EXPECT_FALSE(travel().travelling);
  EXPECT_EQ(lastMessage(), "Đã hủy Xmap");

  EXPECT_TRUE(MapTravel::Chat("csb"));
  EXPECT_EQ(lastMessage(), "Sử dụng capsule thường Xmap: Tắt");
  EXPECT_TRUE(MapTravel::Chat("csb"));
  EXPECT_EQ(lastMessage(), "Sử dụng capsule thường Xmap: Bật");
  EXPECT_TRUE(MapTravel::Chat("csdb"));
  EXPECT_FALSE(travel().useSpecialCapsule);
  EXPECT_EQ(lastMessage(), "Sử dụng capsule đặc biệt Xmap: Tắt");

  EXPECT_TRUE(MapTravel::handleTravelKey('c'));
  EXPECT_FALSE(travel().useNormalCapsule);
  EXPECT_FALSE(MapTravel::handleTravelKey('v'));
}

// Typed on the game screen, x and c are the hub's keys until a travel is under way, and the
// travel's while it is.
TEST_F(MapTravelTest, XAndCTypedOnTheGameScreenServeTheTravelWhileItRuns) {
  const auto type = [&](int key) {
    canvas->input().lastCharKey = key;
    game::GameScreen::updateInput();
  };
  const auto captions = [&] {
    std::vector<std::string> out;
    for (const auto& item : menu->items) out.push_back(item ? item->caption : "");
    return out;
  };

  type('x');
  ASSERT_TRUE(menu->showing);
  const std::vector<std::string> hubMenu = captions();
  EXPECT_NE(std::ranges::find(hubMenu, "Bản đồ"), hubMenu.end());
  menu->showing = false;
  type('c');
  EXPECT_EQ(lastMessage(), "Không tìm thấy vật phẩm");
  EXPECT_TRUE(travel().useNormalCapsule);

  MapTravel::startTravel(25);
  carry(194, 3);
  sent.take();
  type('c');
  EXPECT_FALSE(travel().useNormalCapsule);
  EXPECT_EQ(lastMessage(), "Sử dụng capsule thường Xmap: Tắt");
  EXPECT_TRUE(requests().empty());
  type('x');
  EXPECT_FALSE(travel().travelling);
  EXPECT_FALSE(menu->showing);
  EXPECT_EQ(lastMessage(), "Đã hủy Xmap");

  // Other keys stay the hub's during a travel.
  MapTravel::startTravel(25);
  type('n');
  EXPECT_EQ(lastMessage(), "Tự động nhặt: Tắt");
  EXPECT_TRUE(travel().travelling);
}

}  // namespace

namespace {

// The world scenario's exits carry the names the travel looks for.
TEST(WorldTravelScenario, ItsExitsAreNamedAsTheGameNamesTheirMaps) {
  EXPECT_EQ(MapTravel::mapName(incomingtest::kTravelTempleMap), incomingtest::kTravelTempleName);
  EXPECT_EQ(MapTravel::mapName(incomingtest::kTravelTowerMap), incomingtest::kTravelTowerName);
  EXPECT_EQ(MapTravel::mapName(incomingtest::travelMeadowMap().mapId),
            incomingtest::kTravelMeadowName);
}

}  // namespace
