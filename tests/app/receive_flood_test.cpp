// A flood of a crowded map's traffic (moves, monsters' HP, chat) through the tab's whole receive
// path, the socket, the reader thread, the receive queue, the pump of each frame and the real
// dispatcher and handlers, while the world's frames run headless on the stepped clock. The
// soak of bench_receive floods for 20 s against the clock; this form counts: every message is
// taken, in the order sent, and every frame of the flood ran its update and its paint.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "incoming/controller.h"
#include "net/data_writer.h"
#include "net/message_handler.h"
#include "net/session.h"
#include "protocol/commands.h"
#include "tests/app/world_entry_fixture.h"
#include "tests/fixtures/log_capture.h"
#include "ui/session_events.h"
#include "world/char.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace {

using game::Command;
using Frame = fixtures::FakeGameServer::Frame;

// Notes each message on its way to the tab's dispatcher, which handles it as ever.
class NotingDispatcher : public net::MessageHandler {
 public:
  void onMessage(net::Message& m) override {
    taken.emplace_back(m.command(),
                       net::Bytes(m.reader().rest().begin(), m.reader().rest().end()));

    game::Controller::instance().onMessage(m);
  }
  void onConnectionFail(bool isMain) override {
    game::Controller::instance().onConnectionFail(isMain);
  }
  void onDisconnected(bool isMain) override { game::Controller::instance().onDisconnected(isMain); }
  void onConnectOK(bool isMain) override { game::Controller::instance().onConnectOK(isMain); }
  bool holdsMessages() const override { return game::Controller::instance().holdsMessages(); }

  // Main thread only.
  std::vector<std::pair<int8_t, net::Bytes>> taken;
  std::atomic<int> frame{0};  // the frame running
};

class ReceiveFloodTest : public flow::WorldEntryTest {};

TEST_F(ReceiveFloodTest, EveryMessageIsTakenInOrderWhileTheWorldsFramesRun) {
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  constexpr int kMessages = 20000;
  constexpr int kBatch = 500;  // written at once, one a frame, as a server's tick

  // The map's own characters and monsters, in the formats their handlers read (the number
  // width is the tab's).
  const std::vector<Frame> flood = inTab([&] {
    std::vector<int32_t> people;
    for (const auto& c : game::World::instance().characters)
      if (c) people.push_back(c->charId);
    people.push_back(game::Char::player().charId);
    const auto monsters = static_cast<int>(game::World::instance().monsters.size());
    const int groundY = game::Char::player().y;
    const std::string lines[] = {"đi săn không?", "Cần tổ đội ở rừng trúc", "ok"};
    std::vector<Frame> out;
    uint32_t seed = 9;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < kMessages; ++i) {
      net::DataWriter w(32);
      Command command;
      const uint32_t kind = next() % 10;
      if (kind < 6 || (kind < 9 && monsters == 0)) {
        command = Command::PLAYER_MOVE;
        w.writeInt(people[next() % people.size()]);
        w.writeShort(30 + static_cast<int>(next() % 400));
        w.writeShort(groundY);
      } else if (kind < 9) {
        command = Command::MONSTER_HP;
        w.writeByte(static_cast<int>(next() % static_cast<uint32_t>(monsters)));
        w.writeNum(1000 + static_cast<int64_t>(next() % 5000));
        w.writeNum(1);  // the bar moves, no hit
        w.writeBool(false);
        w.writeByte(-1);
      } else {
        command = Command::CHARACTER_CHAT;
        w.writeInt(people[next() % people.size()]);
        w.writeUTF(lines[next() % 3] + " #" + std::to_string(i));
      }
      const net::Bytes payload = w.toArray();
      out.push_back({static_cast<int8_t>(command), fixtures::FakeGameServer::Bytes(
                                                       payload.begin(), payload.end())});
    }
    return out;
  });

  NotingDispatcher noting;
  inTab([&] { game::SessionEvents::instance().setDispatcher(&noting); });
  fixtures::LogCapture log;
  const int64_t updatesBefore = root(drivenTab)->updates;
  const int64_t paintsBefore = root(drivenTab)->paints;
  const int64_t stepsBefore = eng().fixedStepCount();
  // A batch once the frame before it has begun, so that the flood spans frames whatever the
  // machine's speed.
  std::thread writer([&] {
    int batch = 0;
    for (std::size_t at = 0; at < flood.size(); at += kBatch, ++batch) {
      if (!fixtures::eventually([&] { return noting.frame.load() > batch; })) return;
      server.send(std::vector<Frame>(flood.begin() + static_cast<std::ptrdiff_t>(at),
                                     flood.begin() + static_cast<std::ptrdiff_t>(
                                                         std::min(at + kBatch, flood.size()))));
    }
  });
  // Frames until the last message is taken; the patience only ends a run that fails.
  int frames = 0;
  const bool all = fixtures::eventually([&] {
    noting.frame = ++frames;
    // What the writer sent so far goes out, held as every write of a server on the test's clock.
    fixtures::FakeGameServer::releaseDue();
    eng().runFrames(1);
    return noting.taken.size() >= flood.size();
  });
  noting.frame = frames + kMessages;  // a writer that gave up goes
  writer.join();
  inTab([] { game::SessionEvents::instance().setDispatcher(&game::Controller::instance()); });

  ASSERT_TRUE(all) << noting.taken.size() << " of " << flood.size() << " taken";
  ASSERT_EQ(noting.taken.size(), flood.size());
  for (std::size_t i = 0; i < flood.size(); ++i) {
    ASSERT_EQ(noting.taken[i].first, flood[i].command) << "message " << i;
    ASSERT_EQ(noting.taken[i].second, net::Bytes(flood[i].payload.begin(), flood[i].payload.end()))
        << "message " << i;
  }
  // The flood came over many frames; the handlers took every message without a fault; and
  // every frame painted the world and ran the fixed steps its time was due, no frame given up
  // to the flood.
  const int batches = (kMessages + kBatch - 1) / kBatch;
  EXPECT_GE(frames, batches);
  EXPECT_TRUE(log.texts(fixtures::LogCapture::Level::Error).empty());
  EXPECT_EQ(root(drivenTab)->paints - paintsBefore, frames);
  const int64_t steps = eng().fixedStepCount() - stepsBefore;
  EXPECT_GE(steps, frames / 2);
  EXPECT_EQ(root(drivenTab)->updates - updatesBefore, steps);
  EXPECT_TRUE(inTab(flow::inTheMap));
  EXPECT_TRUE(inTab([] { return net::Session::instance().isConnected(); }));
}

}  // namespace
