// The dispatcher's frame over tables of recording handlers: the order of Controller2 and the two
// stages, the reader shared between them, and what a failure ends.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "incoming/controller.h"
#include "incoming/dispatch_failure.h"
#include "incoming/handler_table.h"
#include "net/message.h"
#include "tab/tab.h"
#include "tests/fixtures/recording_game_ui.h"
#include "world/world.h"

namespace {

using game::Command;
using game::HandlerEntry;
using game::HandlerTable;
using game::Stage;

// What the handlers saw, in order: their name and the byte each read.
std::vector<std::string>& seen() {
  static std::vector<std::string> log;
  return log;
}
void note(const char* who, net::Message& m) {
  seen().push_back(std::string(who) + ":" + std::to_string(m.reader().readByte()));
}
void c2Reads(game::World&, net::Message& m) { note("c2", m); }
void firstReads(game::World&, net::Message& m) { note("first", m); }
void secondReads(game::World&, net::Message& m) { note("second", m); }
void c2Throws(game::World&, net::Message&) { throw std::runtime_error("c2 broke"); }
void firstThrowsOther(game::World&, net::Message& m) {
  note("first", m);
  throw std::overflow_error("not a read error");
}
void firstOutOfRange(game::World&, net::Message& m) {
  note("first", m);
  throw std::out_of_range("slot 900 of 40");
}
void firstFaults(game::World&, net::Message&) { throw std::logic_error("no events installed"); }
void firstReadsTwo(game::World&, net::Message& m) {
  note("first", m);
  note("first", m);
}

// Commands picked only for the test: one per shape.
constexpr HandlerEntry kEntries[] = {
    {Command::CHAR_EFFECT, Stage::Controller2, &c2Reads, "c2 then first"},
    {Command::CHAR_EFFECT, Stage::First, &firstReads, "c2 then first"},
    {Command::RESOURCE_UPDATE_2, Stage::Controller2, &c2Throws, "c2 fails"},
    {Command::UPDATE_RESOURCE, Stage::First, &firstReads, "aliased"},
    {Command::ME_DIE, Stage::Second, &secondReads, "second only"},
    {Command::LOGIN_RESULT, Stage::First, &firstThrowsOther, "other failure"},
    {Command::CHARACTER_LIST, Stage::First, &firstReadsTwo, "short"},
    {Command::TILE_TYPES, Stage::First, &firstOutOfRange, "index out of range"},
    {Command::TOP_LIST, Stage::First, &firstFaults, "the client's own fault"},
};

const HandlerTable& table() {
  static const std::span<const HandlerEntry> families[] = {kEntries};
  static const HandlerTable t(families);
  return t;
}

struct Case {
  const char* what;
  Command command;
  std::vector<int8_t> payload;
  std::vector<std::string> expected;
  std::size_t readAfter;
};

class DispatchFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    seen().clear();
    game::World::instance().setGameUi(&ui_);
  }
  game::Tab tab_{1};
  game::TabScope scope_{tab_};
  fixtures::RecordingGameUi ui_;
};

TEST_F(DispatchFrameTest, StagesRunInOrderOnOneReader) {
  const Case cases[] = {
      // Controller2 takes the first byte, the first stage goes on with the second.
      {"shared", Command::CHAR_EFFECT, {1, 2}, {"c2:1", "first:2"}, 2},
      // Controller2's failure is its own: the first stage still reads from where it stopped
      // (-102's first stage is -74's handler).
      {"c2 failure", Command::RESOURCE_UPDATE_2, {7}, {"first:7"}, 1},
      // A command with no first-stage handler goes to the second stage at once.
      {"second", Command::ME_DIE, {5}, {"second:5"}, 1},
      // A short payload keeps what was read before the end and ends the message quietly.
      {"short", Command::CHARACTER_LIST, {9}, {"first:9"}, 1},
      // A failure of another kind than the reader's is contained as well.
      {"other failure", Command::LOGIN_RESULT, {3, 4}, {"first:3"}, 1},
      // An index the server gave out of range ends the message as bad input does.
      {"out of range", Command::TILE_TYPES, {6, 7}, {"first:6"}, 1},
      // No table knows it: nothing is read.
      {"unknown", static_cast<Command>(99), {1, 2, 3}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seen().clear();
    net::Message m(static_cast<int>(c.command), net::Bytes(c.payload));
    game::Controller::dispatch(table(), m);
    EXPECT_EQ(seen(), c.expected);
    EXPECT_EQ(m.reader().position(), c.readAfter);
  }
}

TEST_F(DispatchFrameTest, TheNextMessageAfterAFailureIsHandled) {
  net::Message broken(static_cast<int>(Command::CHARACTER_LIST), net::Bytes{1});
  net::Message next(static_cast<int>(Command::CHAR_EFFECT), net::Bytes{4, 5});
  game::Controller::dispatch(table(), broken);
  game::Controller::dispatch(table(), next);
  EXPECT_EQ(seen(), (std::vector<std::string>{"first:1", "c2:4", "first:5"}));
}

// A logic error is no bad input but the client's own fault: the test build stops at it, so that
// no test passes over it; a release build logs it as an error and goes on.
TEST_F(DispatchFrameTest, AHandlersOwnFaultStopsTheTestBuild) {
  EXPECT_TRUE(game::isProgrammingFault(std::logic_error("x")));
  EXPECT_TRUE(game::isProgrammingFault(std::length_error("x")));
  EXPECT_FALSE(game::isProgrammingFault(std::out_of_range("x")));
  EXPECT_FALSE(game::isProgrammingFault(std::runtime_error("x")));
#ifdef CLIENT_ABORT_ON_HANDLER_FAULT
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        net::Message m(static_cast<int>(Command::TOP_LIST), net::Bytes{1});
        game::Controller::dispatch(table(), m);
      },
      "a handler's own fault: message .* ended: no events installed");
#else
  GTEST_SKIP() << "a build that logs handler faults";
#endif
}

TEST_F(DispatchFrameTest, TablesRefuseACommandGivenTwice) {
  const HandlerEntry twiceInOneStage[] = {
      {Command::ME_DIE, Stage::Second, &secondReads, "a"},
      {Command::ME_DIE, Stage::Second, &secondReads, "b"},
  };
  const HandlerEntry inBothStages[] = {
      {Command::ME_DIE, Stage::First, &firstReads, "a"},
      {Command::ME_DIE, Stage::Second, &secondReads, "b"},
  };
  for (std::span<const HandlerEntry> bad : {std::span<const HandlerEntry>(twiceInOneStage),
                                            std::span<const HandlerEntry>(inBothStages)}) {
    const std::span<const HandlerEntry> families[] = {bad};
    EXPECT_THROW(HandlerTable{families}, std::logic_error);
  }
  // The game's own families build.
  EXPECT_NO_THROW(HandlerTable::instance());
}

TEST_F(DispatchFrameTest, TheHoldFlagHoldsTheTabsMessages) {
  game::Controller& c = game::Controller::instance();
  EXPECT_FALSE(c.holdsMessages());
  game::World::instance().holdMessages();
  EXPECT_TRUE(c.holdsMessages());
  // Each tab has its own.
  game::Tab other(2);
  game::TabScope scope(other);
  EXPECT_FALSE(game::Controller::instance().holdsMessages());
}

}  // namespace
