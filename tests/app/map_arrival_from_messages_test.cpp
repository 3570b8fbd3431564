// A map's arrival from the dispatcher to the game screen: the screen shown puts the camera on
// the player and tells the server once that the map is loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "incoming/controller.h"
#include "incoming/game_data_readers.h"
#include "incoming/map_handlers.h"
#include "net/message.h"
#include "protocol/commands.h"
#include "tests/incoming/game_data_blocks.h"
#include "tests/incoming/world_session.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/background.h"
#include "ui/gamescreen/game_screen.h"
#include "world/map/camera.h"
#include "world/map/weather_layer.h"
#include "world/world.h"

namespace incomingtest {
namespace {

class MapArrivalFromMessagesTest : public worldtest::WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    auto map = net::DataReader(mapBlock(2));
    game::incoming::readMapData(map);
    receive(tileTypes());
  }
  static void receive(net::Message&& m) { game::Controller::instance().onMessage(m); }
};

TEST_F(MapArrivalFromMessagesTest, TheArrivalPutsTheCameraOnThePlayer) {
  WorldMap map = meadowMap();
  map.playerX = 400;
  receive(mapInfo(map));
  game::Camera::instance().cameraX = -5000;
  receive(requestMapTemplate(groundLayout()));
  const game::Camera& camera = game::Camera::instance();
  EXPECT_EQ(camera.cameraX, camera.cameraTargetX);
  // The player is in the view.
  EXPECT_GT(map.playerX - camera.cameraX, 0);
  EXPECT_LT(map.playerX - camera.cameraX, camera.viewWidth);
}

// However the arrival goes, through the contents or through a recovery, the server hears once
// that the map is loaded: the game screen shown reports it, the recovery only when that screen
// did not.
TEST_F(MapArrivalFromMessagesTest, EveryArrivalReportsTheMapLoadedOnce) {
  const auto cutContents = [] {
    const WorldMap map = meadowMap();
    net::Message whole = mapInfo(map);
    const auto bytes = whole.reader().rest();
    // The header, then the player's place, the waypoint count and part of the first monster.
    const auto header = static_cast<std::ptrdiff_t>(5 + 2 + map.name.size() + 1);
    return net::Message(-24, net::Bytes(bytes.begin(), bytes.begin() + header + 11));
  };
  struct Case {
    const char* name;
    std::function<void()> arrive;
  };
  const std::vector<Case> cases = {
      {"whole",
       [] {
         receive(mapInfo(meadowMap()));
         receive(requestMapTemplate(groundLayout()));
       }},
      {"contents cut",
       [&] {
         receive(cutContents());
         receive(requestMapTemplate(groundLayout()));
       }},
      {"layout cut",
       [] {
         receive(mapInfo(meadowMap()));
         receive(requestMapTemplate(WorldLayout{20, 20, std::vector<uint8_t>(30, 1)}));
       }},
      {"negative layout size",
       [] {
         receive(mapInfo(meadowMap()));
         receive(requestMapTemplate(WorldLayout{-1, 3, {1, 1, 1}}));
       }},
      {"layout never comes",
       [] {
         receive(mapInfo(meadowMap()));
         game::incoming::expireMapLoad(*game::World::instance().mapLoadDeadline);
       }},
      {"another screen over the world, contents cut",
       [&] {
         receive(cutContents());
         game::GameScreen::state().otherScreenActive = true;
         receive(requestMapTemplate(groundLayout()));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.take();
    c.arrive();
    const auto out = sent.take();
    EXPECT_EQ(std::count_if(out.begin(), out.end(),
                            [](const auto& m) {
                              return m.command == static_cast<int>(game::Request::MAP_LOADED);
                            }),
              1);
    EXPECT_EQ(canvas->currentScreen, &game::GameScreen::instance());
  }
}

// The arrival sets up the map's background: the layers of its type, the type's weather and the
// fog at the map's foot. A type whose layer pictures did not come keeps the plain sky.
TEST_F(MapArrivalFromMessagesTest, TheArrivalSetsUpTheBackgroundOfTheMap) {
  for (int k = 0; k < 4; ++k) {
    addResource("x1/bg/b4" + std::to_string(k) + ".png",
                worldtest::pngOf(60, 20, {0, 0, 200, 255}));
  }
  const auto arrive = [](int background) {
    WorldMap map = meadowMap();
    map.background = background;
    receive(mapInfo(map));
    receive(requestMapTemplate(groundLayout()));
  };
  const auto& sky = game::Background::state();
  const auto& weather = game::WeatherLayer::state();
  arrive(4);
  EXPECT_EQ(sky.bgType, 4);
  EXPECT_TRUE(sky.bgReady);
  EXPECT_TRUE(weather.lightningOn);
  EXPECT_EQ(weather.fogY, game::TileMap::state().pixelHeight - 160);
  EXPECT_EQ(canvas->backgroundType, 4);

  arrive(7);
  EXPECT_EQ(sky.bgType, 7);
  EXPECT_FALSE(sky.bgReady);
  EXPECT_FALSE(weather.lightningOn);
  game::DrawContext g(renderer);
  game::Background::paintBackground(g);
  const auto fills = renderer.callsOf(fixtures::RecordingRenderer::Kind::Texture);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0].texture->pixel(0, 0), (engine::Rgba{0x23, 0x56, 0x53, 255}));
}

// A "!" notice of the server's ticker lights fireworks on the sky, also on the plain sky of a
// map whose layer pictures did not come.
TEST_F(MapArrivalFromMessagesTest, AMarkedNoticeLightsFireworksOnTheSky) {
  for (int k = 0; k < 4; ++k) {
    addResource("x1/bg/b7" + std::to_string(k) + ".png",
                worldtest::pngOf(60, 20, {0, 0, 200, 255}));
  }
  for (const int background : {7, 0}) {
    SCOPED_TRACE(background);
    WorldMap map = meadowMap();
    map.background = background;
    receive(mapInfo(map));
    receive(requestMapTemplate(groundLayout()));
    receive(messageOf(93, [](net::DataWriter& w) { w.writeUTF("!Lễ hội pháo hoa"); }));
    game::DrawContext g(renderer);
    int sparks = 0;
    for (int paint = 0; paint < 60 && sparks == 0; ++paint) {
      clock.advanceMillis(150);
      renderer.clear();
      game::Background::paintBackground(g);
      for (const auto& c : renderer.callsOf(fixtures::RecordingRenderer::Kind::Texture))
        if (c.rect.w == 1 && c.rect.h == 2) ++sparks;
    }
    EXPECT_GT(sparks, 0);
  }
}

}  // namespace
}  // namespace incomingtest
