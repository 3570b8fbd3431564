// What the game screen makes of the map's waypoints: their labels over the map, the command
// that waits for the player's arrival, and the labels' showing that lets an entrance be found.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/data_writer.h"
#include "protocol/commands.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/ui_command.h"
#include "ui/widgets/popup_box.h"
#include "world/char.h"
#include "world/map/map_waypoint.h"

namespace worldtest {
namespace {

using game::MapWaypoint;
using game::PopupBox;

class MapWaypointScreenTest : public WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    PopupBox::clearPopups();
  }
  std::shared_ptr<MapWaypoint> make(int mapId, int left, int top, int right, int bottom,
                                    bool entrance, bool alt) {
    game::TileMap::state().mapId = mapId;
    return MapWaypoint::create(static_cast<int16_t>(left), static_cast<int16_t>(top),
                               static_cast<int16_t>(right), static_cast<int16_t>(bottom), entrance,
                               alt, "Làng Cỏ");
  }
  std::vector<int> sentCommands() {
    std::vector<int> out;
    for (const auto& m : sent.take()) out.push_back(m.command);
    return out;
  }
};

TEST_F(MapWaypointScreenTest, AWaypointsLabelWaitsHiddenWithItsNameAndAction) {
  net::DataWriter w;
  for (int v : {100, 200, 160, 260}) w.writeShort(v);
  w.writeBool(true);
  w.writeBool(false);
  w.writeUTF("Đồi Gió");
  const net::Bytes bytes = w.toArray();
  net::DataReader r{std::span<const int8_t>(bytes)};
  game::TileMap::state().mapId = 5;
  const auto wp = MapWaypoint::read(r);
  ASSERT_TRUE(wp);
  const auto box = wp->label.lock();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->lines, std::vector<std::string>{"Đồi Gió"});
  EXPECT_FALSE(box->visible);  // it shows itself after a moment
  EXPECT_TRUE(box->delayedShow);
  ASSERT_TRUE(box->command);
  EXPECT_EQ(box->command->actionId, MapWaypoint::kUseEntrance);
}

TEST_F(MapWaypointScreenTest, UsingAnEntranceFarAwayWalksThereFirst) {
  auto& player = game::Char::player();
  player.x = 10;
  player.y = 10;
  const auto gate = make(5, 100, 100, 140, 200, true, false);
  gate->label.lock()->visible = true;
  gate->perform(MapWaypoint::kUseEntrance, {});
  ASSERT_TRUE(player.currentMove);
  EXPECT_EQ(player.currentMove->y, 200);
  ASSERT_TRUE(player.arrivalCommand);
  EXPECT_TRUE(sentCommands().empty());

  // On arrival the player performs the command, and the entrance is used.
  player.x = player.lastSentX = 120;  // its position is known to the server
  player.y = player.lastSentY = 200;
  std::exchange(player.arrivalCommand, nullptr)->performAction();
  EXPECT_EQ(sentCommands(), std::vector<int>{static_cast<int>(game::Request::WAYPOINT_ENTER)});
  EXPECT_TRUE(game::Char::state().mapChangePending);
  EXPECT_TRUE(game::Char::state().mapChangeEntered);
}

TEST_F(MapWaypointScreenTest, ALabelNotShownYetEndsTheSearchForAnEntrance) {
  auto& player = game::Char::player();
  player.x = player.lastSentX = 120;
  player.y = player.lastSentY = 150;
  const auto alt = make(5, 100, 100, 140, 200, true, true);
  alt->label.lock()->visible = true;
  EXPECT_EQ(player.enterWaypointHere(), alt);
  alt->label.lock()->visible = false;
  EXPECT_FALSE(player.enterWaypointHere());
}

// The label of an exit over the water, shown, on a small map.
TEST_F(MapWaypointScreenTest, AShownLabelShowsItsNameAboveTheExit) {
  const fixtures::AsciiTileMap map{
      "..........", "..........", "......2...", "...111.2..", "1111112333", "2222222222",
  };
  loadMap(map, 9,
          {{game::TileMap::TILE_GROUND, {1}},
           {game::TileMap::TILE_WALL_LEFT_FACE, {2}},
           {game::TileMap::TILE_WATER_SURFACE, {3}}});
  const auto exit = MapWaypoint::create(200, 72, 230, 96, false, false, "Biển");
  ASSERT_TRUE(exit);
  exit->label.lock()->visible = true;

  fixtures::HeadlessFrame frame(240, 144);
  frame.render(
      [&](engine::Renderer& r) {
        game::DrawContext g(r);
        const auto& cam = game::Camera::instance();
        g.translate(-cam.cameraX, -cam.cameraY);
        PopupBox::paintAllPopups(g);
      },
      engine::Color::fromRgb24(0x141828));
  ASSERT_TRUE(frame.savePng("gamescreen/waypoint_label.png"));
  // The camera stands at x 24; the name shows above the exit.
  EXPECT_GT(frame.count({140, 10, 80, 40}, [](engine::Rgba p) { return p.r > 200 && p.g > 200; }),
            10);
}

}  // namespace
}  // namespace worldtest
