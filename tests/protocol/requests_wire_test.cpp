// Requests over the tab's real game connection, against the loopback server.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <vector>

#include "tab/tab.h"
#include "engine/clock.h"
#include "net/session.h"
#include "protocol/requests.h"
#include "tests/fixtures/eventually.h"
#include "tests/fixtures/fake_game_server.h"

namespace {

using fixtures::eventually;

using fixtures::FakeGameServer;

// Overrides the handler callbacks with empty bodies except onConnectOK, which counts. The count is
// atomic, so the test can poll it whichever thread delivers the callback.
struct QuietHandler : net::MessageHandler {
  std::atomic<int> connected{0};
  void onMessage(net::Message&) override {}
  void onConnectionFail(bool) override {}
  void onDisconnected(bool) override {}
  void onConnectOK(bool) override { ++connected; }
};

// Map travel sends from its worker while the frame thread sends too: every frame reaches the
// server whole, and each thread's requests keep their order.
TEST(RequestsWire, WorkerAndMainThreadRequestsArriveWhole) {
  QuietHandler handler;
  FakeGameServer server;
  game::Tab tab(1);
  game::TabScope scope(tab);
  net::Session& session = net::Session::instance();
  session.setHandler(&handler);
  session.connect(server.host(), server.port());
  ASSERT_TRUE(eventually([&] { return handler.connected > 0 && session.isConnected(); }, 5000));
  // One frame arrives before any request below is sent. It takes index 0 of the received list, so
  // the checks start at k = 1.
  ASSERT_TRUE(server.waitForFrames(1));

  constexpr int kEach = 300;
  std::atomic<bool> go{false};
  auto worker = tab.startThread("map travel", [&] {
    // Holds the worker until the main thread is about to enter its own loop, so that the two runs
    // of sends can overlap.
    while (!go.load()) {
    }
    for (int i = 0; i < kEach; ++i) game::Requests::instance().chatPlayer("di chuyển", i);
  });
  go = true;
  for (int i = 0; i < kEach; ++i) game::Requests::instance().teleportToCharacter(i);
  worker->join();

  ASSERT_TRUE(server.waitForFrames(1 + 2 * kEach));
  const auto got = server.received();
  // The UTF-8 form of the chat text: 9 characters but 11 bytes, because the accented vowel takes
  // three.
  const FakeGameServer::Bytes text{'d', 'i', ' ', 'c', 'h', 'u', 'y', 0xE1, 0xBB, 0x83, 'n'};
  int nextChat = 0, nextTeleport = 0;
  for (std::size_t k = 1; k < got.size(); ++k) {
    const auto& frame = got[k];
    // The two commands may interleave freely, but each has its own counter, so a lost, repeated or
    // reordered request shows up as a wrong number.
    const int expected = frame.command == -72 ? nextChat++ : nextTeleport++;
    // The number goes out high byte first: 299 is 00 00 01 2B.
    FakeGameServer::Bytes payload{
        static_cast<uint8_t>(expected >> 24), static_cast<uint8_t>(expected >> 16),
        static_cast<uint8_t>(expected >> 8), static_cast<uint8_t>(expected)};
    if (frame.command == -72) {
      payload.push_back(0);
      payload.push_back(static_cast<uint8_t>(text.size()));
      payload.insert(payload.end(), text.begin(), text.end());
    } else {
      ASSERT_EQ(frame.command, 18);
    }
    ASSERT_EQ(frame.payload, payload) << "frame " << k;
  }
  EXPECT_EQ(nextChat, kEach);
  EXPECT_EQ(nextTeleport, kEach);
}

}  // namespace
