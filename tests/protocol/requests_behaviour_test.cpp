// How requests pick their connection, contain failures and behave across threads and tabs.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/log.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/log_capture.h"
#include "tests/fixtures/protocol_test_keys.h"
#include "tests/fixtures/stand_in_request_screens.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using fixtures::CapturingConnection;
using game::Requests;

// Gives each test a tab with its own Requests and two capturing connections. Members are built in
// the order declared, so tab must stand before scope, which is bound to it.
class RequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::installTestProtocolKeys();
    engine::files::setDataFolder(temp.path() / "data");
    engine::files::setResourceFolder(temp.path() / "assets");
    // The first connection is the main session and the other the second one; as built, both count
    // as usable.
    requests().useConnections({&main, &second});
    fixtures::StandInRequestScreens::install();
  }

  Requests& requests() { return tab.get<Requests>(); }

  fixtures::TempDir temp;
  game::Tab tab{1};
  game::TabScope scope{tab};
  CapturingConnection main;
  CapturingConnection second;
};

TEST_F(RequestsTest, InstanceIsOnePerTab) {
  Requests& first = Requests::instance();
  EXPECT_EQ(&first, &Requests::instance());
  game::Tab other(2);
  // The inner scope is opened while the fixture's is still in force, so instance() must follow the
  // innermost one.
  game::TabScope otherScope(other);
  EXPECT_NE(&Requests::instance(), &first);
}

// The steps share one Requests and their order matters: the fallback flag is never seen to clear
// once set, so the cases that expect it off come before the one that sets it.
TEST_F(RequestsTest, GameDataGoesToTheSecondSessionOnlyWhenItIsUsable) {
  Requests& r = requests();
  // Connected and not connecting: the second session, and the next plain request is back on
  // the main one.
  r.requestData();
  r.sendClientDataReady();
  // take() also empties the connection, so each count covers only what was sent since the last
  // one.
  EXPECT_EQ(second.take().size(), 1u);
  EXPECT_EQ(main.take().size(), 1u);

  // Still connecting: the main session, and the fallback flag stays off for data requests.
  second.attempting = true;
  r.requestItemData();
  EXPECT_EQ(main.take().size(), 1u);
  EXPECT_TRUE(second.take().empty());
  EXPECT_FALSE(r.sentViaMainSession());

  // Down: a resource request falls back and sets the flag for good.
  second.attempting = false;
  second.connected = false;
  r.requestResource(3);
  EXPECT_EQ(main.take().size(), 1u);
  EXPECT_TRUE(r.sentViaMainSession());
  second.connected = true;
  // With the second session back, the request goes there although the flag stays set: the flag
  // records a fallback and does not steer the route.
  r.requestResource(2);
  EXPECT_EQ(second.take().size(), 1u);
  EXPECT_TRUE(r.sentViaMainSession());

  // The forced variant goes to the second session whatever its state.
  second.connected = false;
  r.sendSecondClientInfo(game::ClientInfo{});
  EXPECT_EQ(second.take().size(), 1u);
  EXPECT_TRUE(main.take().empty());
}

TEST_F(RequestsTest, EveryRoutedRequestUsesTheSecondSessionWhenUsable) {
  Requests& r = requests();
  const std::vector<std::string> none;
  r.requestData();
  r.requestMapData();
  r.requestSkillData();
  r.requestItemData();
  r.requestSmallImage(1);
  r.requestBackgroundImage(1);
  r.requestResource(1);
  r.requestImageSources(none);
  r.sendSecondClientText(std::string("t"));
  EXPECT_EQ(second.take().size(), 9u);
  EXPECT_TRUE(main.take().empty());
  EXPECT_FALSE(r.sentViaMainSession());
}

TEST_F(RequestsTest, ScreensAreAskedBeforeTheirRequests) {
  std::vector<std::string> calls;
  // Notes how many messages had gone out at the moment of each question. The first two see 0, as
  // their own request is not yet sent; the third sees 1, the chosen bag items sent just before it.
  fixtures::StandInRequestScreens::install([&](const std::string& ask) {
    const std::size_t sent = ask == "connect" ? second.take().size() : main.take().size();
    calls.push_back(ask + " " + std::to_string(sent));
  });
  const std::vector<std::optional<int32_t>> items{1};
  requests().requestSmallImage(5);
  requests().sendChosenBagItems(items);
  requests().sendItemWithList(1, items, false);
  EXPECT_EQ(calls, (std::vector<std::string>{"connect 0", "wait 0", "wait 1"}));
  EXPECT_EQ(main.take().size(), 1u);
}

TEST_F(RequestsTest, PingEchoStampsItsTime) {
  const int64_t before = engine::wallClockMillis();
  requests().echoFirstPing();
  // Not strictly greater, because the clock may not have moved on between the two readings.
  EXPECT_GE(requests().pingSentAt1(), before);
  EXPECT_EQ(requests().pingSentAt2(), 0);
  requests().echoSecondPing();
  EXPECT_GE(requests().pingSentAt2(), before);
}

// A failed field ends the request: nothing goes out, one warning for the logged kind, none
// for the silent kind, and the next request works.
TEST_F(RequestsTest, FailuresAreContained) {
  fixtures::LogCapture log(/*withDebug=*/true);
  Requests& r = requests();
  // Text is sent with a two-byte length, and 40000 is above 32767, the largest signed value that
  // fits there.
  const std::string tooLong(40000, 'a');
  // Each call drains the log, so it counts only the lines since the previous one. The colon after
  // the name keeps "chat" from matching a longer name such as "chatPlayer".
  const auto failures = [&](std::string_view request) {
    int n = 0;
    for (const auto& line : log.take())
      n += line.second.find(std::string(request) + ": ") != std::string::npos;
    return n;
  };

  r.chat(tooLong);
  EXPECT_TRUE(main.take().empty());
  EXPECT_EQ(failures("chat"), 1);

  r.requestImageByName(tooLong);
  EXPECT_TRUE(main.take().empty());
  // The debug level is captured too, so this shows that the silent kind leaves no line even there.
  EXPECT_EQ(failures("requestImageByName"), 0);

  r.chat("ok");
  EXPECT_EQ(main.take().size(), 1u);

  // These two go out with what was written before the failure.
  r.sendGameDataText1(tooLong);
  r.createCharacter(tooLong, 1, 2);
  auto sent = main.take();
  ASSERT_EQ(sent.size(), 2u);
  // Only the leading sub-command byte is left: the text that failed contributes nothing, not even
  // its length.
  EXPECT_EQ(sent[0].payload, (net::Bytes{1}));
  EXPECT_EQ(sent[1].payload, (net::Bytes{2}));
  const auto lines = log.take();
  int logged = 0;
  for (const auto& line : lines) {
    logged += line.second.find("sendGameDataText1: ") != std::string::npos;
    logged += line.second.find("createCharacter: ") != std::string::npos;
  }
  EXPECT_EQ(logged, 2);
}

TEST_F(RequestsTest, NoSecretReachesTheLog) {
  fixtures::LogCapture log(/*withDebug=*/true);
  Requests& r = requests();
  r.login("acc", "Secret#Pass", "4.9.1", 0);
  r.registerAccount("acc", "Secret#Pass", "guest", "x", "v");
  r.topUpCard("SERIAL9876", "CODE5432");
  r.sendProtectionPassword(918273);
  r.sendProtectionCode(918274);
  r.cancelProtection(918275);
  r.setLockInventory(918276);
  game::ClientInfo info;
  r.sendClientInfo(info);
  // Shows that all eight requests were really sent, so a log without secrets is not just the
  // result of nothing having run.
  EXPECT_EQ(main.take().size(), 8u);
  for (const auto& [level, text] : log.take()) {
    // The four numbers sent above run from 918273 to 918276, so their common start 91827 finds any
    // of them.
    for (std::string_view secret : {std::string_view("Secret#Pass"), std::string_view("SERIAL9876"),
                                    std::string_view("CODE5432"), std::string_view("91827"),
                                    std::string_view(fixtures::testProtocolKeys().clientKey),
                                    std::string_view(fixtures::testProtocolKeys().clientInfoKey)}) {
      EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
  }
}

// A map-travel worker sends while the frame thread does: every message arrives whole, each
// on the connection its own route chose.
TEST_F(RequestsTest, WorkerAndMainThreadSendAtOnce) {
  constexpr int kEach = 2000;
  std::atomic<bool> go{false};
  auto worker = tab.startThread("map travel", [&] {
    // Holds the worker until the flag is set, so that both loops run at about the same time.
    while (!go.load()) {
    }
    Requests& r = Requests::instance();
    for (int i = 0; i < kEach; ++i) r.requestSmallImage(i);
  });
  go = true;
  for (int i = 0; i < kEach; ++i) requests().chatPlayer("hi", i);
  // The worker must have finished before the captured messages are taken, or the counts below
  // could fall short.
  worker->join();

  const auto onMain = main.take();
  const auto onSecond = second.take();
  ASSERT_EQ(onMain.size(), static_cast<std::size_t>(kEach));
  ASSERT_EQ(onSecond.size(), static_cast<std::size_t>(kEach));
  // Each connection has a single sending thread, so its messages must also keep their order: the
  // message at place i carries the number i.
  for (int i = 0; i < kEach; ++i) {
    EXPECT_EQ(onMain[i].command, -72);
    // The number goes out high byte first, then the text's length and its bytes: 300 gives 0, 0,
    // 1, 44, 0, 2, 'h', 'i'.
    EXPECT_EQ(onMain[i].payload,
              (net::Bytes{static_cast<int8_t>(i >> 24), static_cast<int8_t>(i >> 16),
                          static_cast<int8_t>(i >> 8), static_cast<int8_t>(i), 0, 2, 'h', 'i'}));
    EXPECT_EQ(onSecond[i].command, -67);
    EXPECT_EQ(onSecond[i].payload,
              (net::Bytes{static_cast<int8_t>(i >> 24), static_cast<int8_t>(i >> 16),
                          static_cast<int8_t>(i >> 8), static_cast<int8_t>(i)}));
  }
}

}  // namespace
