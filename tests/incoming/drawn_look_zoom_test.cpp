// The fake server's drawn world at the zoom the client reports: a client that names zoom 1 in
// its client information gets its pictures at zoom 1 (the figures' pieces, the swing's slash and
// burst), one that names zoom 2 those of zoom 2.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/image/small.h"
#include "core/record_store.h"
#include "engine/texture.h"
#include "incoming/controller.h"
#include "incoming/resource_handlers.h"
#include "net/session.h"
#include "protocol/requests.h"
#include "tests/fixtures/eventually.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/fixtures/protocol_test_keys.h"
#include "tests/incoming/drawn_look.h"
#include "tests/incoming/handler_world.h"
#include "tests/incoming/world_session.h"

namespace incomingtest {
namespace {

// The tab's own game session, its messages handed to the dispatcher as the tab's root pumps them.
class DrawnLookZoomTest : public HandlerWorldTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    HandlerWorldTest::SetUp();
    game::Requests::instance().useConnections({});
    net::Session::instance().setHandler(&game::Controller::instance());
    // The resources are in: the scenario's version offers no download on the stand-in list.
    game::RecordStore::saveString(game::incoming::ResourceDownload::kVersionRecord,
                                  std::to_string(kWorldResourceVersion));
    fixtures::installTestProtocolKeys();
    std::map<int, std::vector<ScriptedReply>> byZoom;
    for (const int zoom : {1, 2}) byZoom[zoom] = worldScenario(drawnLook(zoom));
    serveReplies(server, atZooms(byZoom, 2));
  }
  void TearDown() override {
    net::Session::instance().close();
    game::DrawContext::setZoom(1);
    HandlerWorldTest::TearDown();
  }

  static bool stepUntil(const std::function<bool()>& done) {
    return fixtures::eventually([&] {
      net::Session::instance().pumpMessages();
      return done();
    });
  }

  fixtures::FakeGameServer server;
};

TEST_P(DrawnLookZoomTest, PicturesComeAtTheZoomTheClientReports) {
  const int zoom = GetParam();
  game::DrawContext::setZoom(zoom);
  const std::size_t before = server.received().size();
  net::Session::instance().connect(server.host(), server.port());
  ASSERT_TRUE(server.waitForFrames(before + 1));
  game::ClientInfo info;
  info.zoomLevel = zoom;
  game::Requests::instance().sendClientInfo(info);
  ASSERT_TRUE(stepUntil([&] {
    for (const auto& m : server.received())
      if (m.command == -29 && m.payload.size() >= 3 && m.payload[0] == 2) return true;
    return false;
  })) << "the client information never went out";

  // The player's first head piece, and every other picture that comes with it.
  const WorldLook look = drawnLook(zoom);
  const int headImage = look.parts.front().pieces.front().imageId;
  game::Requests::instance().requestSmallImage(headImage);
  const auto sizeOf = [](int id) {
    const auto small = game::ImageStore::smallImage(id);
    return small && small->image && small->image->texture() ? small->image->texture()->width() : 0;
  };
  // The pictures come in messages of their own, read over several steps: all three are waited
  // for, not just one.
  ASSERT_TRUE(stepUntil([&] {
    return sizeOf(headImage) && sizeOf(kWorldSlashImage) && sizeOf(kWorldBurstImage);
  })) << "the pictures never came";
  // A head is 22 logical pixels wide, the slash 16, the burst 12.
  EXPECT_EQ(sizeOf(headImage), 22 * zoom);
  EXPECT_EQ(sizeOf(kWorldSlashImage), 16 * zoom);
  EXPECT_EQ(sizeOf(kWorldBurstImage), 12 * zoom);
}

INSTANTIATE_TEST_SUITE_P(Zooms, DrawnLookZoomTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace incomingtest
