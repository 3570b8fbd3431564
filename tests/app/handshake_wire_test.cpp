// The game-data handshake over a real connection: a fake game server announces the versions
// and sends what the client asks for; a later start of the client over the same data folder
// asks for nothing but the ready message.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "net/frame_decoder.h"
#include "net/session.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/fixtures/protocol_test_keys.h"
#include "tests/incoming/game_data_blocks.h"
#include "tests/ui/canvas_test_fixture.h"
#include "world/game_data.h"
#include "world/map/tile_map.h"
#include "world/skill.h"

namespace incomingtest {
namespace {

using Frame = fixtures::FakeGameServer::Frame;

Frame frameOf(net::Message message) {
  const auto& payload = message.reader().rest();
  return {message.command(), fixtures::FakeGameServer::Bytes(payload.begin(), payload.end()),
          net::isLargeCommand(message.command(), false)};
}

// The game-data requests among what the client sent after the first skip frames: -87 for the
// general data, the sub-command for the others.
std::vector<int> gameDataRequests(const fixtures::FakeGameServer& server, std::size_t skip) {
  std::vector<int> out;
  const auto received = server.received();
  for (std::size_t i = skip; i < received.size(); ++i) {
    const auto& m = received[i];
    if (m.command == -87) out.push_back(-87);
    if (m.command == -28 && !m.payload.empty()) out.push_back(static_cast<int8_t>(m.payload[0]));
  }
  return out;
}

class HandshakeWireTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    uitest::CanvasTest::SetUp();
    fixtures::installTestProtocolKeys();
  }

  // Connects the tab in scope and waits for its key request (the server keeps what every
  // client sent).
  void connect(game::AppObject& application) {
    const std::size_t before = server.received().size();
    application.serverHost = server.host();
    application.serverPort = server.port();
    application.canvas().connectMain();
    ASSERT_TRUE(server.waitForFrames(before + 1));
  }

  // Frames of the tab in scope until the client's game-data requests (after skip) are want.
  bool framesUntilRequests(game::Canvas& c, std::size_t skip, const std::vector<int>& want) {
    return fixtures::eventually([&] {
      c.update();
      net::Session::instance().pumpMessages();
      return gameDataRequests(server, skip) == want;
    });
  }

  fixtures::FakeGameServer server;
};

TEST_F(HandshakeWireTest, ASecondStartWithTheSameDataFolderSkipsTheDownloads) {
  connect(*app);
  server.send(frameOf(versionMessage(1, 2, 3, 4)));
  ASSERT_TRUE(framesUntilRequests(*canvas, 1, {-87, 6, 7, 8}));

  const std::size_t answered = server.received().size();
  server.send(frameOf(generalDataMessage(1)));
  server.send(frameOf(gameData(6, mapBlock(2))));
  server.send(frameOf(gameData(7, skillBlock(3))));
  for (int kind : kItemKinds) server.send(frameOf(gameData(8, itemPart(4, kind))));
  ASSERT_TRUE(framesUntilRequests(*canvas, answered, {13}));
  EXPECT_EQ(game::TileMap::state().mapNames.size(), 2u);
  net::Session::instance().close();

  // The client starts again: a new tab over the same data folder.
  game::Tab again{1};
  game::TabScope scope{again};
  int exitsAgain = 0;
  fixtures::CountingRoot root{again, exitsAgain};
  game::AppObject& second = makePlainApp();
  EXPECT_TRUE(game::TileMap::state().mapNames.empty());
  connect(second);
  const std::size_t before = server.received().size();
  server.send(frameOf(versionMessage(1, 2, 3, 4)));
  ASSERT_TRUE(framesUntilRequests(second.canvas(), before, {13}));
  // The data came from the store.
  EXPECT_EQ(game::TileMap::state().mapNames.size(), 2u);
  EXPECT_TRUE(game::Skill::getSkill(501));
  EXPECT_EQ(game::GameData::versions().itemVersion, 4);
  net::Session::instance().close();
}

}  // namespace
}  // namespace incomingtest
