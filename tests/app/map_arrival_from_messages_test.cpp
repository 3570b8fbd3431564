// A map's arrival from the dispatcher to the game screen: the screen shown puts the camera on
// the player.
#include <gtest/gtest.h>

#include "incoming/controller.h"
#include "incoming/game_data_readers.h"
#include "net/message.h"
#include "tests/incoming/game_data_blocks.h"
#include "tests/incoming/world_session.h"
#include "tests/ui/world_screen_fixture.h"
#include "world/map/camera.h"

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

}  // namespace
}  // namespace incomingtest
