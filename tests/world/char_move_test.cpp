// The player's position reports: what goes out, what holds a move back, what an air move costs.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/log_capture.h"
#include "world/char.h"
#include "world/map/tile_map.h"
#include "world/world.h"

namespace {

using game::Char;

// SetUp runs before each test body, so every test starts on solid ground with one x change waiting
// to be reported. Both connection slots get the same object, so whichever slot a request uses,
// take() finds it in main.
class CharMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::Requests::instance().useConnections({&main, &main});
    groundEverywhere();
    standing();
  }

  // A 10 x 20 map of non-empty cells, except those given.
  void groundEverywhere(int emptyColumn = -1, int emptyRow = -1) {
    auto& m = game::TileMap::state();
    m.widthInTiles = 10;
    m.heightInTiles = 20;
    m.cells.assign(200, 1);
    m.flags.assign(200, 0);
    // Cells are stored row by row, so column 4 of row 10 is index 4 + 10 * 10 = 104. With the
    // default column of -1 no cell is emptied.
    if (emptyColumn >= 0) m.cells[static_cast<std::size_t>(emptyColumn + emptyRow * 10)] = 0;
  }

  // Placed and moved 10 pixels right of the last position sent.
  void standing() {
    // A fresh record and a fresh shared state drop whatever an earlier loop case set; without them
    // one block or flag would leak into the next. airMoveCounter is not reset here, so a test that
    // reads it sets it itself.
    move = Char{};
    move.x = 100;
    move.y = 250;
    move.lastSentX = 90;
    move.lastSentY = 250;
    // A new Char has this true. False keeps air moves free unless a test asks for the cost.
    move.skillsUnlocked = false;
    Char::state() = {};
    game::World::instance().fight.moveCounter = 0;
    game::World::instance().fight.airMoveFlag = false;
  }

  void send() { move.sendCharMove(); }
  int moveCounter() const { return game::World::instance().fight.moveCounter; }

  // Declaration order matters: scope needs tab to exist, and main and move are destroyed while the
  // scope is still in place.
  game::Tab tab{1};
  game::TabScope scope{tab};
  fixtures::CapturingConnection main;
  Char move;
};

TEST_F(CharMoveTest, ReportsOnlyChanges) {
  send();  // x only: ground byte and x
  send();  // unchanged: nothing
  move.y = 260;
  move.direction = -1;
  move.status = 3;
  send();  // y too
  auto sent = main.take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].command, -7);
  // The bytes are the ground byte 0, then x as two bytes, high byte first. y equals lastSentY and
  // is left out.
  EXPECT_EQ(sent[0].payload, (net::Bytes{0, 0, 100}));
  // x goes out again although unchanged, followed by y: 1 * 256 + 4 = 260. Direction and status
  // are not in the payload, yet both are recorded as sent.
  EXPECT_EQ(sent[1].payload, (net::Bytes{0, 0, 100, 1, 4}));
  EXPECT_EQ(move.lastSentX, 100);
  EXPECT_EQ(move.lastSentY, 260);
  EXPECT_EQ(move.lastSentDirection, -1);
  EXPECT_EQ(move.lastSentStatus, 3);
  EXPECT_EQ(moveCounter(), 2);
}

TEST_F(CharMoveTest, IsHeldBackWhileBlocked) {
  const struct {
    const char* name;
    void (*block)(Char&);
  } blocks[] = {
      {"moves locked", [](Char&) { Char::state().moveLocked = true; }},
      {"map cleared", [](Char&) { Char::state().targetsCleared = true; }},
      {"messages held", [](Char&) { Char::state().messagesHeld = true; }},
      {"arriving", [](Char& m) { m.arrivalShown = true; }},
      {"riding", [](Char& m) { m.inTransit = true; }},
      {"carried by a skill", [](Char& m) { m.moveReportsHeld = true; }},
      {"not placed", [](Char& m) { m.y = 0; }},
  };
  for (const auto& b : blocks) {
    SCOPED_TRACE(b.name);
    standing();
    b.block(move);
    send();
    EXPECT_TRUE(main.take().empty());
    // The 10 pixel difference is still pending, so the silence comes from the block and not from a
    // lack of change.
    EXPECT_EQ(move.lastSentX, 90);
    EXPECT_EQ(moveCounter(), 0);
  }
}

TEST_F(CharMoveTest, AirMoveCostsMp) {
  const struct {
    const char* name;
    bool skillsUnlocked;
    bool mounted;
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
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    standing();
    // The position 100, 250 lies in this cell; emptying it turns the first payload byte from 0 to
    // 1.
    groundEverywhere(4, 10);
    move.skillsUnlocked = c.skillsUnlocked;
    move.hasMount = c.mounted;
    move.transform = c.extra;
    // With baseKi 550 a move costs 5, and 10 when transform is 1. An MP of 3 cannot cover 5 and
    // stops at 0.
    move.baseKi = 550;
    move.currentKi = c.mp;
    game::World::instance().fight.airMoveCounter = 9;
    send();
    auto sent = main.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, (net::Bytes{1, 0, 100}));
    EXPECT_EQ(move.currentKi, c.mpAfter);
    EXPECT_EQ(game::World::instance().fight.airMoveFlag, c.flagged);
    // A mount waives the MP but still raises the flag and restarts the counter; before skills are
    // unlocked neither is touched, so the 9 stays.
    EXPECT_EQ(game::World::instance().fight.airMoveCounter, c.flagged ? 0 : 9);
  }
}

// The counter counts the moves that went out: a failed send keeps it, and says why.
TEST_F(CharMoveTest, AFailedSendIsLoggedAndNotCounted) {
  // The exception has to be caught inside sendCharMove: nothing here catches it, so an escape
  // would fail the test.
  struct Refusing : fixtures::CapturingConnection {
    void sendMessage(const net::Message&) override { throw std::runtime_error("socket gone"); }
  } refusing;
  game::Requests::instance().useConnections({&refusing, &refusing});
  fixtures::LogCapture log(/*withDebug=*/true);
  send();
  EXPECT_EQ(moveCounter(), 0);
  EXPECT_EQ(move.lastSentX, 100);  // the position counts as sent: the next move is a new one
  EXPECT_EQ(log.texts(engine::log::Level::Error),
            std::vector<std::string>{"move not sent: socket gone"});
}

}  // namespace
