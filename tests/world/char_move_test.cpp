// The player's position reports: what goes out, what holds a move back, what an air move costs.
#include "world/char_move.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/log_capture.h"

namespace {

using game::CharMove;

class CharMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::Requests::instance().useConnections({&main, &main, {}});
    standing();
  }

  // Placed and moved 10 pixels right of the last position sent.
  void standing() {
    move = CharMove{};
    move.charX = 100;
    move.charY = 250;
    move.lastSentX = 90;
    move.lastSentY = 250;
  }

  void send(bool holdQueuedMessages = false) { move.sendMove(holdQueuedMessages, 24, tileAt); }

  game::Tab tab{1};
  game::TabScope scope{tab};
  fixtures::CapturingConnection main;
  CharMove& move = CharMove::instance();
  CharMove::TileAt tileAt = [](int, int) { return 1; };
};

TEST_F(CharMoveTest, ReportsOnlyChanges) {
  send();  // x only: ground byte and x
  send();  // unchanged: nothing
  move.charY = 260;
  move.charFacing = -1;
  move.charState = 3;
  send();  // y too
  auto sent = main.take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].command, -7);
  EXPECT_EQ(sent[0].payload, (net::Bytes{0, 0, 100}));
  EXPECT_EQ(sent[1].payload, (net::Bytes{0, 0, 100, 1, 4}));
  EXPECT_EQ(move.lastSentX, 100);
  EXPECT_EQ(move.lastSentY, 260);
  EXPECT_EQ(move.lastSentFacing, -1);
  EXPECT_EQ(move.lastSentState, 3);
  EXPECT_EQ(move.moveCounter, 2);
}

TEST_F(CharMoveTest, IsHeldBackWhileBlocked) {
  const struct {
    const char* name;
    void (*block)(CharMove&);
    bool holdQueuedMessages;
  } blocks[] = {
      {"map cleared", [](CharMove& m) { m.targetsCleared = true; }, false},
      {"messages held", [](CharMove&) {}, true},
      {"arriving", [](CharMove& m) { m.arrivalShown = true; }, false},
      {"carried by a skill", [](CharMove& m) { m.moveSuppressed = true; }, false},
      {"not placed", [](CharMove& m) { m.charY = 0; }, false},
  };
  for (const auto& b : blocks) {
    SCOPED_TRACE(b.name);
    standing();
    b.block(move);
    send(b.holdQueuedMessages);
    EXPECT_TRUE(main.take().empty());
    EXPECT_EQ(move.lastSentX, 90);
    EXPECT_EQ(move.moveCounter, 0);
  }
}

TEST_F(CharMoveTest, AirMoveCostsMp) {
  const struct {
    const char* name;
    bool flyCostsKi;
    bool waived;
    int8_t extra;
    int64_t mp;
    int64_t mpAfter;
    bool flagged;
  } cases[] = {
      {"doubled cost", true, false, 1, 100, 90, true},
      {"single cost", true, false, 0, 100, 95, true},
      {"never below zero", true, false, 0, 3, 0, true},
      {"waived", true, true, 1, 100, 100, true},
      {"free before the task", false, false, 1, 100, 100, false},
  };
  tileAt = [](int column, int row) { return column == 4 && row == 10 ? 0 : 1; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    standing();
    move.flyCostsKi = c.flyCostsKi;
    move.mpCostWaived = c.waived;
    move.charExtraByte = c.extra;
    move.baseKi = 550;
    move.charMp = c.mp;
    move.airMoveCounter = 9;
    send();
    auto sent = main.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, (net::Bytes{1, 0, 100}));
    EXPECT_EQ(move.charMp, c.mpAfter);
    EXPECT_EQ(move.airMoveFlag, c.flagged);
    EXPECT_EQ(move.airMoveCounter, c.flagged ? 0 : 9);
  }
}

// The counter counts the moves that went out: a failed send keeps it, and says why.
TEST_F(CharMoveTest, AFailedSendIsLoggedAndNotCounted) {
  struct Refusing : fixtures::CapturingConnection {
    void sendMessage(const net::Message&) override { throw std::runtime_error("socket gone"); }
  } refusing;
  game::Requests::instance().useConnections({&refusing, &refusing, {}});
  fixtures::LogCapture log(/*withDebug=*/true);
  send();
  EXPECT_EQ(move.moveCounter, 0);
  EXPECT_EQ(move.lastSentX, 100);  // the position counts as sent: the next move is a new one
  EXPECT_EQ(log.texts(engine::log::Level::Error),
            std::vector<std::string>{"LOI CHAR MOVE socket gone"});
}

}  // namespace
