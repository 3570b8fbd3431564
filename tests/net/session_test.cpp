#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/clock.h"
#include "engine/log.h"
#include "net/data_session.h"
#include "net/resolver.h"
#include "net/session.h"
#include "tab/tab.h"
#include "tests/fixtures/eventually.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/fixtures/log_capture.h"
#include "tests/fixtures/process_threads.h"
#include "tests/fixtures/refusing_port.h"
#include "tests/fixtures/shared_clock.h"

namespace net {
namespace {

using fixtures::eventually;
using fixtures::FakeGameServer;
using fixtures::threadCount;
using fixtures::threadNames;
using Raw = FakeGameServer::Bytes;

struct RecordingHandler : MessageHandler {
  std::atomic<int> connectOK{0}, connectionFail{0}, disconnected{0};
  std::atomic<bool> lastIsMain{false};
  bool hold = false;
  // Holds once this many messages were taken.
  std::size_t takeAtMost = SIZE_MAX;
  std::function<void()> afterEach;
  std::vector<std::pair<int, Bytes>> messages;  // main thread only

  void onMessage(Message& m) override {
    messages.emplace_back(m.command(), Bytes(m.reader().rest().begin(), m.reader().rest().end()));
    if (afterEach) afterEach();
  }
  void onConnectionFail(bool isMain) override {
    lastIsMain = isMain;
    ++connectionFail;
  }
  void onDisconnected(bool isMain) override {
    lastIsMain = isMain;
    ++disconnected;
  }
  void onConnectOK(bool isMain) override {
    lastIsMain = isMain;
    ++connectOK;
  }
  bool holdsMessages() const override { return hold || messages.size() >= takeAtMost; }
};

Raw raw(std::initializer_list<int> v) {
  Raw out;
  for (int b : v) out.push_back(static_cast<uint8_t>(b));
  return out;
}

// The server list's view of the game connection, as the composition root lends it; the record
// outlives the sink whatever a test leaves set.
using StateSeen = std::vector<std::pair<int, int32_t>>;
struct RecordingStateSink : StreamSession::ConnectionStateSink {
  std::shared_ptr<StateSeen> seen = std::make_shared<StateSeen>();
  void connectionState(game::Tab& tab, int32_t state) override {
    seen->emplace_back(tab.number(), state);
  }
};

class SessionTest : public ::testing::Test {
 protected:
  SessionTest() {
    auto sink = std::make_unique<RecordingStateSink>();
    stateSeen = sink->seen;
    StreamSession::setConnectionStateSink(std::move(sink));
  }
  ~SessionTest() override { StreamSession::setConnectionStateSink(nullptr); }

  std::shared_ptr<StateSeen> stateSeen;
  // The tab goes first, closing its sessions while the handler, the server and a clock a test
  // gives its sessions still exist.
  fixtures::SharedClock clock;
  RecordingHandler handler;
  FakeGameServer server;
  game::Tab tab{1};
  game::TabScope scope{tab};

  // Connects and waits for the key to be in force on both sides.
  template <class S>
  S& connected(S& s) {
    s.setHandler(&handler);
    // The server's frames and its current client outlive a connection: wait for this one's.
    const int clientsBefore = server.clientCount();
    const std::size_t framesBefore = server.received().size();
    s.connect(server.host(), server.port());
    EXPECT_TRUE(eventually([&] { return handler.connectOK > 0; }));
    EXPECT_TRUE(eventually([&] { return server.clientCount() > clientsBefore; }));
    EXPECT_TRUE(server.waitForFrames(framesBefore + 1));
    return s;
  }

  // Pumps until n messages reached the handler.
  bool pumpUntil(StreamSession& s, std::size_t n) {
    return eventually([&] {
      s.pumpMessages();
      return handler.messages.size() >= n;
    });
  }

  void TearDown() override {
    handler.hold = false;
    handler.takeAtMost = SIZE_MAX;
    handler.afterEach = nullptr;
  }
};

TEST_F(SessionTest, KeyRequestIsInTheClearAndBothDirectionsScrambleAcrossMessages) {
  server.setKeyMaterial(Raw{0x11, 0x22, 0x33});
  Session& s = connected(Session::instance());
  const Raw key = server.derivedKey();
  ASSERT_EQ(key, raw({0x11, 0x33, 0x00}));

  // Received: the server scrambles; two messages of five bytes continue the stream.
  server.send({5, Raw{0xAB, 0xCD}});
  server.send({6, Raw{0x01}});
  ASSERT_TRUE(pumpUntil(s, 2));
  EXPECT_EQ(
      handler.messages[0],
      (std::pair<int, Bytes>{5, Bytes{static_cast<int8_t>(0xAB), static_cast<int8_t>(0xCD)}}));
  EXPECT_EQ(handler.messages[1], (std::pair<int, Bytes>{6, Bytes{1}}));

  // Sent: wait for the key to be taken, then two messages.
  Message a(7);
  a.writer().writeShort(0x0102);
  Message b(8);  // no payload: length 0
  ASSERT_TRUE(eventually([&] { return s.isConnected(); }));
  s.sendMessage(a);
  s.sendMessage(b);
  ASSERT_TRUE(server.waitForFrames(3));
  const auto got = server.received();
  EXPECT_EQ(got[0].raw, raw({0xE5, 0x00, 0x00}));
  EXPECT_EQ(got[1].command, 7);
  EXPECT_EQ(got[1].payload, raw({0x01, 0x02}));
  EXPECT_EQ(got[2].command, 8);
  EXPECT_TRUE(got[2].payload.empty());
  // The second message starts at key index 5 % 3 = 2: the stream ran on and wrapped.
  EXPECT_EQ(got[1].raw, raw({7 ^ 0x11, 0 ^ 0x33, 2 ^ 0x00, 1 ^ 0x11, 2 ^ 0x33}));
  EXPECT_EQ(got[2].raw, raw({8 ^ 0x00, 0 ^ 0x11, 0 ^ 0x33}));
}

TEST_F(SessionTest, LargeMessageCommandsUseTheThreeByteLength) {
  Session& s = connected(Session::instance());
  const std::vector<int8_t> large{-102, -87, -74, -67, -66, -32, 11, 66};
  for (int8_t c : large) server.send({c, Raw(300, static_cast<uint8_t>(c)), true});
  server.send({65, Raw{9}});  // an ordinary one after them still lines up
  ASSERT_TRUE(pumpUntil(s, large.size() + 1));
  for (std::size_t i = 0; i < large.size(); ++i) {
    EXPECT_EQ(handler.messages[i].first, large[i]);
    EXPECT_EQ(handler.messages[i].second, Bytes(300, large[i]));
  }
  EXPECT_EQ(handler.messages.back().second, Bytes{9});
}

TEST_F(SessionTest, DataSessionReadsCommand66WithTheOrdinaryLength) {
  DataSession& d = connected(DataSession::instance());
  server.send({66, Raw{1, 2, 3}});
  server.send({-87, Raw{4}, true});
  ASSERT_TRUE(pumpUntil(d, 2));
  EXPECT_EQ(handler.messages[0].second, (Bytes{1, 2, 3}));
  EXPECT_EQ(handler.messages[1].second, Bytes{4});
  EXPECT_FALSE(handler.lastIsMain);
}

TEST_F(SessionTest, MessagesQueuedBeforeTheKeyGoOutAfterItInOrder) {
  server.setAutoKey(false);
  Session& s = Session::instance();
  for (int i = 1; i <= 3; ++i) {
    Message m(i);
    m.writer().writeByte(i * 10);
    s.sendMessage(m);
  }
  EXPECT_FALSE(s.awaitingKey());  // no connection yet
  connected(s);
  // The send queue still holds all three: none went out before the key.
  EXPECT_EQ(server.received().size(), 1u);  // only the key request
  EXPECT_EQ(s.queuedToSend(), 3u);
  EXPECT_TRUE(s.awaitingKey());
  server.sendKeyMessage();
  ASSERT_TRUE(server.waitForFrames(4));
  EXPECT_FALSE(s.awaitingKey());
  const auto got = server.received();
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(got[static_cast<std::size_t>(i)].command, i);
    EXPECT_EQ(got[static_cast<std::size_t>(i)].payload, Raw{static_cast<uint8_t>(i * 10)});
  }
}

// A way back that closes and dials again at once: the attempt after the own close is not
// swallowed by the pause between attempts, which only keeps failing attempts apart.
TEST_F(SessionTest, AnAttemptRightAfterTheOwnCloseConnects) {
  DataSession& d = connected(DataSession::instance());
  d.close();
  EXPECT_TRUE(server.waitForClientClosed());
  d.connect(server.host(), server.port());
  EXPECT_TRUE(eventually([&] { return server.clientCount() == 2 && handler.connectOK == 2; }));
}

TEST_F(SessionTest, EndingSoonAfterOpeningIsAFailureLaterADisconnectOwnCloseIsNeither) {
  const struct {
    const char* name;
    int closeAtMs;  // after the socket opened; -1: the client closes
    int fail, disconnected;
  } cases[] = {{"server closes at once", 0, 1, 0},
               {"server closes at 500 ms", 500, 1, 0},
               {"server closes at 501 ms", 501, 0, 1},
               {"own close", -1, 0, 0}};
  // The connection's life is measured on this clock, so it lasts exactly what the case says
  // however long the machine takes to see the close.
  Session& s = Session::instance();
  s.setClock(&clock);
  s.setHandler(&handler);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    handler.connectOK = handler.connectionFail = handler.disconnected = 0;
    const int clientsBefore = server.clientCount();
    clock.advanceMillis(50);  // attempts closer than 50 ms apart are ignored
    s.connect(server.host(), server.port());
    ASSERT_TRUE(
        eventually([&] { return server.clientCount() > clientsBefore && handler.connectOK > 0; }));
    if (c.closeAtMs >= 0) {
      clock.advanceMillis(c.closeAtMs);
      server.closeClient();
      ASSERT_TRUE(eventually([&] { return handler.connectionFail + handler.disconnected > 0; }));
    } else {
      ASSERT_TRUE(eventually([&] { return s.isConnected(); }));
      s.close();
      // The close joined the connection's threads: no event can follow it.
      EXPECT_TRUE(server.waitForClientClosed());
    }
    EXPECT_EQ(handler.connectionFail, c.fail);
    EXPECT_EQ(handler.disconnected, c.disconnected);
    EXPECT_TRUE(handler.lastIsMain);
    EXPECT_FALSE(s.isConnected());
  }
}

TEST_F(SessionTest, ConnectingToNothingReportsAFailure) {
  Session& s = Session::instance();
  s.setHandler(&handler);
  const fixtures::RefusingPort nothing;
  s.connect("127.0.0.1", nothing.port());
  ASSERT_TRUE(eventually([&] { return handler.connectionFail > 0; }));
  EXPECT_EQ(handler.connectOK, 0);
  EXPECT_FALSE(s.isConnected());
}

// Each end of an attempt or a connection is one log line that says how it counted and why.
TEST_F(SessionTest, EveryEndIsLoggedOnceWithItsReason) {
  // A connection's life is measured on the test's clock: "at once" and "later" are what the
  // script says.
  Session::instance().setClock(&clock);
  const fixtures::RefusingPort nothing;
  const int refusing = nothing.port();
  const struct {
    const char* name;
    std::function<void(Session&)> end;
    const char* line;  // the start of the one line
    const char* reason;
    engine::log::Level level;
  } cases[] = {
      {"refused", [&](Session& s) { s.connect("127.0.0.1", refusing); },
       "Session: connect fail: ", "refused", engine::log::Level::Warning},
      {"closed at once",
       [&](Session& s) {
         connected(s);
         server.closeClient();
       },
       "Session: connect fail: ", "closed by the server after ", engine::log::Level::Warning},
      {"closed later",
       [&](Session& s) {
         connected(s);
         clock.advanceMillis(StreamSession::kShortLifeMs + 1);
         server.closeClient();
       },
       "Session: connection lost: ", "closed by the server after ", engine::log::Level::Warning},
      {"key refused",
       [&](Session& s) {
         server.setAutoKey(false);
         connected(s);
         server.sendKeyMessageRaw(Raw{0});
       },
       "Session: connect fail: ", "key of length 0 refused", engine::log::Level::Error},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session& s = Session::instance();
    s.setHandler(&handler);
    s.close();  // an own close also lifts the pause between attempts
    server.setAutoKey(true);
    handler.connectOK = handler.connectionFail = handler.disconnected = 0;
    fixtures::LogCapture log;
    c.end(s);
    ASSERT_TRUE(eventually([&] { return handler.connectionFail + handler.disconnected > 0; }));
    // The end is logged before it is reported; the close joins every thread of the attempt,
    // so a second line would be there by now.
    s.close();
    std::vector<fixtures::LogCapture::Line> ends;
    std::string all;
    for (auto& line : log.take()) {
      all += line.second + "\n";
      if (line.first != engine::log::Level::Info && line.first != engine::log::Level::Debug)
        ends.push_back(std::move(line));
    }
    ASSERT_EQ(ends.size(), 1u) << all;
    EXPECT_EQ(ends.front().first, c.level);
    EXPECT_TRUE(ends.front().second.starts_with(c.line)) << ends.front().second;
    EXPECT_NE(ends.front().second.find(c.reason), std::string::npos) << ends.front().second;
  }
}

TEST_F(SessionTest, PumpHonoursTheHoldAndKeepsTheRestQueued) {
  Session& s = connected(Session::instance());
  for (int i = 1; i <= 3; ++i) server.send({static_cast<int8_t>(i), Raw{}});
  ASSERT_TRUE(eventually([&] { return s.queuedForMainThread() == 3; }));
  handler.hold = true;
  s.pumpMessages();
  EXPECT_TRUE(handler.messages.empty());
  EXPECT_EQ(s.queuedForMainThread(), 3u);
  handler.hold = false;
  s.pumpMessages();
  ASSERT_EQ(handler.messages.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(handler.messages[static_cast<std::size_t>(i)].first, i + 1);
}

TEST_F(SessionTest, AHeldFloodStaysUnderTheByteBoundAndNothingIsLost) {
  Session& s = connected(Session::instance());
  constexpr std::size_t kBound = 64 * 1024;
  s.setReceiveBounds({.maxBytes = kBound, .maxWait = std::chrono::minutes(1)});
  handler.hold = true;
  constexpr int kFrames = 100;  // 400 kB, many times the bound
  std::thread flood([&] {
    for (int i = 0; i < kFrames; ++i) server.send({5, Raw(4000, static_cast<uint8_t>(i))});
  });
  ASSERT_TRUE(eventually([&] { return s.queuedBytesForMainThread() > kBound / 2; }));
  // Looks while the flood goes on: a slow machine only looks at other moments, and the bound
  // holds at each of them.
  for (int i = 0; i < 20; ++i) {
    EXPECT_LE(s.queuedBytesForMainThread(), kBound);
    engine::sleepMillis(5);
  }
  EXPECT_LT(s.queuedForMainThread(), static_cast<std::size_t>(kFrames));
  handler.hold = false;
  const bool all = pumpUntil(s, kFrames);
  flood.join();
  ASSERT_TRUE(all) << handler.messages.size();
  for (int i = 0; i < kFrames; ++i) {
    EXPECT_EQ(handler.messages[static_cast<std::size_t>(i)].second,
              Bytes(4000, static_cast<int8_t>(i)));
  }
  EXPECT_TRUE(s.isConnected());
}

// Numbered frames of both length forms and of sizes that do not line up with any write.
std::vector<FakeGameServer::Frame> numberedFrames(int first, int count) {
  std::vector<FakeGameServer::Frame> frames;
  for (int i = first; i < first + count; ++i) {
    Raw payload{static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)};
    payload.resize(2 + static_cast<std::size_t>(i % 37), static_cast<uint8_t>(i * 7));
    const bool large = i % 3 == 0;
    frames.push_back({static_cast<int8_t>(large ? -66 : 5), payload, large});
  }
  return frames;
}

TEST_F(SessionTest, ManyFramesInOneWriteOrCutAcrossWritesAllArriveInOrder) {
  Session& s = connected(Session::instance());
  constexpr int kCount = 3000;
  // One write of all; one byte a write; writes that end inside headers and payloads; writes
  // larger than the reader's buffer.
  const std::size_t chunks[] = {0, 1, 7, 40000};
  std::vector<FakeGameServer::Frame> sent;
  for (std::size_t chunk : chunks) {
    const auto frames = numberedFrames(static_cast<int>(sent.size()), kCount);
    server.send(frames, chunk);
    sent.insert(sent.end(), frames.begin(), frames.end());
    ASSERT_TRUE(pumpUntil(s, sent.size())) << "chunk " << chunk << ": " << handler.messages.size();
  }
  ASSERT_EQ(handler.messages.size(), sent.size());
  for (std::size_t i = 0; i < sent.size(); ++i) {
    ASSERT_EQ(handler.messages[i].first, sent[i].command) << i;
    ASSERT_EQ(handler.messages[i].second, Bytes(sent[i].payload.begin(), sent[i].payload.end()))
        << i;
  }
}

TEST_F(SessionTest, TheReaderWaitsWhileTheQueueIsFullAndResumesAsItDrains) {
  Session& s = connected(Session::instance());
  constexpr std::size_t kPayload = 4000;
  constexpr std::size_t kFit = 16;
  const std::size_t bound = kFit * (kPayload + ReceiveQueue::kOverheadBytes);
  s.setReceiveBounds({.maxBytes = bound, .maxWait = std::chrono::minutes(1)});
  constexpr int kFrames = 60;
  std::vector<FakeGameServer::Frame> frames;
  for (int i = 0; i < kFrames; ++i) frames.push_back({5, Raw(kPayload, static_cast<uint8_t>(i))});
  handler.takeAtMost = 0;
  std::thread flood([&] { server.send(frames); });
  // Full: the next message does not fit, so the rest stays in the socket.
  ASSERT_TRUE(eventually([&] { return s.queuedForMainThread() == kFit; }));
  EXPECT_EQ(s.queuedBytesForMainThread(), bound);
  // Five taken make room for five more, and so on to the end.
  while (handler.messages.size() < static_cast<std::size_t>(kFrames)) {
    const std::size_t taken = handler.messages.size();
    handler.takeAtMost = taken + 5;
    s.pumpMessages();
    ASSERT_EQ(handler.messages.size(), taken + 5);
    const std::size_t left = static_cast<std::size_t>(kFrames) - handler.messages.size();
    ASSERT_TRUE(eventually([&] { return s.queuedForMainThread() == std::min(left, kFit); }))
        << s.queuedForMainThread() << " queued, " << left << " left";
    EXPECT_LE(s.queuedBytesForMainThread(), bound);
  }
  flood.join();
  for (int i = 0; i < kFrames; ++i) {
    EXPECT_EQ(handler.messages[static_cast<std::size_t>(i)].second,
              Bytes(kPayload, static_cast<int8_t>(i)));
  }
  EXPECT_TRUE(s.isConnected());
}

TEST_F(SessionTest, APumpTakesOnlyWhatHadArrivedWhenItBegan) {
  Session& s = connected(Session::instance());
  server.send(numberedFrames(0, 10));
  ASSERT_TRUE(eventually([&] { return s.queuedForMainThread() == 10; }));
  // While the first is handled, ten more arrive: they wait for the next pump, so a reader
  // that keeps pace with the handlers cannot keep a frame from ending.
  handler.afterEach = [&] {
    handler.afterEach = nullptr;
    server.send(numberedFrames(10, 10));
    ASSERT_TRUE(eventually([&] { return s.queuedForMainThread() == 19; }));
  };
  s.pumpMessages();
  EXPECT_EQ(handler.messages.size(), 10u);
  EXPECT_EQ(s.queuedForMainThread(), 10u);
  s.pumpMessages();
  ASSERT_EQ(handler.messages.size(), 20u);
  const auto frames = numberedFrames(0, 20);
  for (std::size_t i = 0; i < frames.size(); ++i)
    EXPECT_EQ(handler.messages[i].second,
              Bytes(frames[i].payload.begin(), frames[i].payload.end()));
}

TEST_F(SessionTest, MessagesNotTakenForTooLongEndTheConnectionWithALoggedError) {
  fixtures::LogCapture log;
  Session& s = connected(Session::instance());
  // Longer than the short life of a failed attempt, so the end is a disconnect.
  s.setReceiveBounds({.maxBytes = 16 * 1024, .maxWait = std::chrono::milliseconds(600)});
  handler.hold = true;
  for (int i = 0; i < 10; ++i) server.send({5, Raw(4000, 1)});
  ASSERT_TRUE(eventually([&] { return handler.disconnected + handler.connectionFail > 0; }));
  EXPECT_EQ(handler.disconnected, 1);
  EXPECT_TRUE(server.waitForClientClosed());
  EXPECT_FALSE(s.isConnected());
  EXPECT_LE(s.queuedBytesForMainThread(), 16u * 1024);
  const std::vector<std::string> errors = log.texts(engine::log::Level::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors.front().find("not taken"), std::string::npos) << errors.front();
}

TEST_F(SessionTest, FramesSplitAcrossWritesArriveWhole) {
  Session& s = connected(Session::instance());
  server.send({9, Raw(40, 0x77)}, 1, 1);
  server.send({-66, Raw(5, 0x66), true}, 2, 3);
  ASSERT_TRUE(pumpUntil(s, 2));
  EXPECT_EQ(handler.messages[0].second, Bytes(40, 0x77));
  EXPECT_EQ(handler.messages[1].second, Bytes(5, 0x66));
}

TEST_F(SessionTest, AFrameCutShortByTheEndOfTheStreamIsDroppedAndTheEndReportedOnce) {
  Session& s = connected(Session::instance());
  server.send({4, Raw{1}});
  server.sendPartial({5, Raw(100, 1)}, 20);
  ASSERT_TRUE(pumpUntil(s, 1));
  server.closeClient();
  ASSERT_TRUE(eventually([&] { return handler.connectionFail + handler.disconnected > 0; }));
  s.close();  // joins the reader: whatever it queued is there, and no event follows
  s.pumpMessages();
  EXPECT_EQ(handler.messages.size(), 1u);
  EXPECT_EQ(handler.connectionFail + handler.disconnected, 1);
  EXPECT_FALSE(s.isConnected());
}

TEST_F(SessionTest, KeyOfLengthBelowOneIsRefused) {
  const Raw payloads[] = {raw({0x00}), raw({0x80, 1, 2}),
                          raw({0x05, 1})};  // 0, negative, cut short
  for (const Raw& p : payloads) {
    handler.connectionFail = 0;
    server.setAutoKey(false);
    Session& s = Session::instance();
    s.close();  // lifts the pause between attempts after the refused key
    const std::size_t framesBefore = server.received().size();
    connected(s);
    ASSERT_TRUE(server.waitForFrames(framesBefore + 1));
    server.sendKeyMessageRaw(p);
    ASSERT_TRUE(eventually([&] { return handler.connectionFail > 0; }));
    EXPECT_TRUE(server.waitForClientClosed());
    EXPECT_FALSE(s.isConnected());
  }
}

TEST_F(SessionTest, OversizedFrameClosesTheConnectionWithALoggedError) {
  fixtures::LogCapture log;
  Session& s = connected(Session::instance());
  server.sendPartial({-87, Raw(9u << 20), true}, 4);  // announces 9 MiB
  ASSERT_TRUE(eventually([&] { return handler.connectionFail + handler.disconnected > 0; }));
  EXPECT_TRUE(server.waitForClientClosed());
  EXPECT_FALSE(s.isConnected());
  const std::vector<std::string> errors = log.texts(engine::log::Level::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("over the limit"), std::string::npos);
}

TEST_F(SessionTest, KeyMessageOpensTheDataConnectionOnlyForAUsableAddress) {
  FakeGameServer dataServer;
  const struct {
    std::string host;
    int32_t port;
    int8_t flag;
    bool opens;
  } cases[] = {
      {"127.0.0.1", 0, 1, false},
      {"", 0, 0, false},
      {"", dataServer.port(), 1, false},
      {"127.0.0.1", 70000, 1, false},
      {"127.0.0.1", dataServer.port(), 0, false},
      {std::string("127.0.0.1\0.elsewhere", 20), dataServer.port(), 1, false},
      {"127.0.0.1\x1b[2J", dataServer.port(), 1, false},
      {"127.0.0.1", dataServer.port(), 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host + ":" + std::to_string(c.port) + " flag " + std::to_string(c.flag));
    server.setDataServer(c.host, c.port, c.flag);
    Session& s = Session::instance();
    s.close();
    handler.connectOK = 0;
    handler.messages.clear();
    fixtures::LogCapture log;
    connected(s);
    ASSERT_TRUE(eventually([&] { return s.isConnected(); }));
    const bool usable = isHostNameOrAddress(c.host) && c.port >= 1 && c.port <= 65535;
    // Only an address the server asks to use is worth a warning.
    const bool shouldWarn = !usable && c.flag != 0;
    const auto warned = [&] {
      const auto warnings = log.texts(engine::log::Level::Warning);
      return std::any_of(warnings.begin(), warnings.end(), [](const std::string& w) {
        return w.find("unusable data server address") != std::string::npos;
      });
    };
    // The reader takes frames in order: once a message sent after the key is queued, the key
    // message was read to its end, with all it does.
    server.send({4, Raw{1}});
    ASSERT_TRUE(pumpUntil(s, 1));
    EXPECT_EQ(s.dataServer().has_value(), usable);
    EXPECT_EQ(warned(), shouldWarn);
    DataSession& data = DataSession::instance();
    EXPECT_EQ(data.connecting() || data.isConnected(), c.opens);
    if (c.opens) {
      EXPECT_TRUE(dataServer.waitForClient());
    }
  }
  EXPECT_TRUE(eventually([] { return DataSession::instance().isConnected(); }));
  EXPECT_TRUE(dataServer.waitForFrames(1));
  // Ended before its server goes, so that no lost connection is logged after the test.
  DataSession::instance().close();
}

// True once every byte the server at this port wrote on its one open connection has reached
// the client and been read by it, as the system's table of TCP sockets shows.
bool allReadOnLoopback(int serverPort) {
  std::ifstream table("/proc/self/net/tcp");
  std::string line;
  std::getline(table, line);  // the heading
  bool serverSide = false, clientSide = false;
  while (std::getline(table, line)) {
    char local[64], remote[64];
    unsigned state = 0, txQueue = 0, rxQueue = 0;
    if (std::sscanf(line.c_str(), "%*d: %63s %63s %x %x:%x", local, remote, &state, &txQueue,
                    &rxQueue) != 5 ||
        state != 1) {  // established
      continue;
    }
    const auto portOf = [](const char* address) {
      const char* colon = std::strchr(address, ':');
      return colon ? static_cast<int>(std::strtol(colon + 1, nullptr, 16)) : -1;
    };
    if (portOf(local) == serverPort) {
      if (txQueue != 0) return false;  // not yet taken by the client's side
      serverSide = true;
    } else if (portOf(remote) == serverPort) {
      if (rxQueue != 0) return false;  // not yet read by the client
      clientSide = true;
    }
  }
  return serverSide && clientSide;
}

TEST(SessionLifetime, ClosingTabTwoMidFrameLeavesNoThread) {
  RecordingHandler handler, firstHandler;
  FakeGameServer server, firstServer;
  game::Tab first(1);
  game::TabScope firstScope(first);
  Session& firstSession = Session::instance();
  firstSession.setHandler(&firstHandler);
  firstSession.connect(firstServer.host(), firstServer.port());
  ASSERT_TRUE(eventually([&] { return firstSession.isConnected(); }));
  // Count only once tab 1's connect thread has ended and the server's reader for it runs.
  ASSERT_TRUE(firstServer.waitForClient());
  ASSERT_TRUE(eventually([] { return !fixtures::threadRuns("Session connect"); }));
  const std::size_t before = threadCount();
  {
    auto second = std::make_unique<game::Tab>(2);
    game::TabScope scope(*second);
    Session& s = Session::instance();
    ASSERT_NE(&s, &firstSession);  // each tab has its own connections
    s.setHandler(&handler);
    s.connect(server.host(), server.port());
    ASSERT_TRUE(eventually([&] { return s.isConnected(); }));
    server.sendPartial({5, Raw(100, 1)}, 20);
    ASSERT_TRUE(eventually([&] { return allReadOnLoopback(server.port()); }))
        << "the reader never took the start of the frame";
    // The reader now waits inside a frame.
    EXPECT_GT(threadCount(), before);
    second.reset();
  }
  EXPECT_TRUE(server.waitForClientClosed());
  // The server's own reader for that client ends just after it sees the close.
  EXPECT_TRUE(eventually([&] { return threadCount() == before; }, 5000))
      << threadCount() << " threads, " << before << " before: " << threadNames();
  EXPECT_EQ(handler.connectionFail + handler.disconnected, 0);
  // The first tab's connection is untouched and still carries messages.
  EXPECT_TRUE(firstSession.isConnected());
  firstServer.send({4, Raw{1}});
  EXPECT_TRUE(eventually([&] {
    firstSession.pumpMessages();
    return firstHandler.messages.size() == 1;
  }));
}

// Answers only when told, as a name server that never replies.
class HeldResolver : public Resolver {
 public:
  void start(const std::string&, int port, std::shared_ptr<NameLookup> lookup) override {
    std::lock_guard lock(mutex_);
    pending_.emplace_back(port, std::move(lookup));
  }
  std::size_t started() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
  }
  // Every lookup so far finds 127.0.0.1 at its port.
  void answerAll() {
    std::lock_guard lock(mutex_);
    for (auto& [port, lookup] : pending_) {
      SocketAddress a;
      auto& in = reinterpret_cast<sockaddr_in&>(a.address);
      in.sin_family = AF_INET;
      in.sin_port = htons(static_cast<uint16_t>(port));
      in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      a.family = AF_INET;
      a.type = SOCK_STREAM;
      a.length = sizeof(sockaddr_in);
      lookup->succeed({a});
    }
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<int, std::shared_ptr<NameLookup>>> pending_;
};

TEST(SessionLifetime, ClosingNeverWaitsForANameLookupAndALateAnswerTouchesNothing) {
  HeldResolver resolver;
  FakeGameServer server;
  RecordingHandler handler;
  {
    auto second = std::make_unique<game::Tab>(2);
    game::TabScope scope(*second);
    Session& s = Session::instance();
    s.setHandler(&handler);
    s.setResolver(resolver);
    s.connect("data.slow-names.test", server.port());
    ASSERT_TRUE(eventually([&] { return resolver.started() == 1; }));
    EXPECT_TRUE(s.connecting());
    // The resolver answers only when the test lets it: a close that waited for the lookup
    // would not return before that.
    std::atomic<bool> closed{false};
    std::thread closer([&] {
      s.close();
      closed = true;
    });
    const bool returned = eventually([&] { return closed.load(); });
    if (!returned) resolver.answerAll();  // lets the close end, so that the test does
    closer.join();
    ASSERT_TRUE(returned) << "the close waited for the name lookup";
    EXPECT_FALSE(s.connecting());

    // Closing the tab with a lookup under way does not wait for it either (the own close
    // lifted the pause between attempts).
    s.connect("data.slow-names.test", server.port());
    ASSERT_TRUE(eventually([&] { return resolver.started() == 2; }));
    second.reset();  // would never return if it waited: the resolver answers only below
  }
  // The session and its tab are gone; the answers land in their lookups and go no further.
  resolver.answerAll();
  EXPECT_FALSE(server.waitForClient(200));
  EXPECT_EQ(handler.connectOK + handler.connectionFail + handler.disconnected, 0);
}

}  // namespace

TEST_F(SessionTest, TheGameConnectionReportsItsDialAndItsOwnCloseTheDataConnectionNothing) {
  const std::shared_ptr<StateSeen> seen = stateSeen;
  DataSession& d = connected(DataSession::instance());
  d.close();
  EXPECT_TRUE(seen->empty());

  Session& s = connected(Session::instance());
  EXPECT_EQ(*seen, (StateSeen{{1, -1}}));
  s.close();
  EXPECT_EQ(*seen, (StateSeen{{1, -1}, {1, 0}}));
}

}  // namespace net
