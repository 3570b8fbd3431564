/*
 * Drives the lucky wheel feature tick by tick on a fake clock and plays the server by opening
 * menus. A round goes from a request to the NPC, through two menu choices, to the wheel screen,
 * where it spins until the gold runs low, the chest fills or the server falls silent. Progress
 * between ticks lives in the static wheel state and the hub, so the order of ticks and menus is
 * part of each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/behaviours/lucky_wheel.h"
#include "automation/mod_controller.h"
#include "protocol/commands.h"
#include "tests/automation/timed_fixture.h"

namespace timedtest {
namespace {

using game::ModController;
using game::Request;

class WheelTest : public TimedTest {
 protected:
  // Starts from a state in which the first tick can act: the right map, the exact spot, plenty of
  // gold and the feature on. Tests then spoil a single condition.
  void SetUp() override {
    TimedTest::SetUp();
    onMap(45);
    player().x = 450;
    player().y = 408;
    player().gold = 900'000'000;
    hub().autoWheel = true;
    canvas->world.luckyWheelScreen = &wheelScreen;
  }
  // One driver tick of the wheel (the driver calls it once a second).
  void tick() {
    // Just over a second, so ten ticks span 10,010 ms and cross a ten-second limit, while nine do
    // not.
    clock.advanceMillis(1001);
    game::luckywheel::tick();
  }
  uitest::CountingScreen wheelScreen{"wheel"};
};

TEST_F(WheelTest, OffTheWheelMapNothingHappensAndOffTheSpotThePlayerOnlyMoves) {
  onMap(44);
  tick();
  EXPECT_TRUE(sent.take().empty());

  onMap(45);
  // One step off the spot is enough to spend the tick on moving instead of talking to the NPC.
  player().x = 449;
  tick();
  EXPECT_EQ(player().x, 450);
  EXPECT_EQ(player().y, 408);
  // The move may send requests of its own, so the test rules out only the menu request instead of
  // expecting silence.
  for (int command : commandsSent()) EXPECT_NE(command, code(Request::OPEN_NPC_MENU));
  EXPECT_EQ(game::luckywheel::state().wheelStep, 0);
}

TEST_F(WheelTest, TheOpenSequenceTalksToTheNpcChoosesTheWheelThenItsFirstEntry) {
  tick();
  const auto out = sent.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, code(Request::OPEN_NPC_MENU));
  EXPECT_EQ(out[0].payload, (net::Bytes{0, 19}));
  EXPECT_EQ(game::luckywheel::state().wheelStep, 1);

  serverMenu({"Nói\nchuyện", "Cửa hàng", "Vòng quay\nMay Mắn"});
  tick();
  // The step goes 0, 1, 2 and back to 0. Chosen entries add up over the test, unlike sent
  // requests, which take() removes, so the next check expects both choices.
  EXPECT_EQ(chosenEntries(), (std::vector<int>{2}));
  EXPECT_FALSE(menu().showing);
  EXPECT_EQ(game::luckywheel::state().wheelStep, 2);

  serverMenu({"Quay bằng vàng", "Quay bằng ngọc"});
  tick();
  EXPECT_EQ(chosenEntries(), (std::vector<int>{2, 0}));
  EXPECT_FALSE(menu().showing);
  EXPECT_EQ(game::luckywheel::state().wheelStep, 0);
}

TEST_F(WheelTest, TheMenuEntryIsFoundByItsWordsOrIsTheFirst) {
  // Matching ignores letter case and reads a line break as a space between words. Entry 0 is also
  // the answer when nothing matches, so a caller can't tell that from a real match on the first
  // entry.
  struct Case {
    std::vector<std::string> captions;
    int entry;
  } cases[] = {
      {{"Nói chuyện", "Rương\nphụ", "Nhận món\ntừ rương"}, 2},  // both words, across lines
      {{"Giới thiệu", "QUAY SỐ\nmay mắn"}, 1},
      {{"A", "B", "vòng quay"}, 2},
      {{"Rương đồ", "Món quà"}, 0},  // one word in each: no match
      {{"Nói chuyện", "Từ chối"}, 0},
  };
  for (const Case& c : cases) {
    serverMenu(c.captions);
    EXPECT_EQ(game::luckywheel::findMenuEntry(), c.entry) << c.captions.back();
    menu().hide();
  }
  EXPECT_EQ(game::luckywheel::findMenuEntry(), 0);  // no menu open
}

TEST_F(WheelTest, ASilentServerEndsTheWaitForItsMenuWithATimeOut) {
  tick();
  ASSERT_EQ(commandsSent(), (std::vector<int>{code(Request::OPEN_NPC_MENU)}));
  // Ten seconds of ticks without a menu: no further request, the step keeps waiting.
  for (int i = 0; i < 9; ++i) tick();
  EXPECT_TRUE(sent.take().empty());
  EXPECT_TRUE(hub().autoWheel);
  EXPECT_EQ(game::luckywheel::state().wheelStep, 1);

  tick();
  EXPECT_FALSE(hub().autoWheel);
  EXPECT_EQ(game::luckywheel::state().wheelStep, 0);
  EXPECT_EQ(lastMessage(), game::luckywheel::kSilentText);
  EXPECT_TRUE(sent.take().empty());
}

TEST_F(WheelTest, OnTheWheelScreenItSpinsWhileThePlayerHasMoreThanTheGoldLimit) {
  canvas->currentScreen = &wheelScreen;
  // One piece above the limit still spins; exactly 200,000,000 switches the feature off without a
  // request.
  player().gold = 200'000'001;
  tick();
  const auto out = sent.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, code(Request::LUCKY_WHEEL));
  EXPECT_EQ(out[0].payload, (net::Bytes{2, 7}));

  player().gold = 200'000'000;
  tick();
  EXPECT_TRUE(sent.take().empty());
  EXPECT_FALSE(hub().autoWheel);
  EXPECT_EQ(lastMessage(), "Đã tắt Auto VQMM (2)");
}

TEST_F(WheelTest, SpinsThatTheServerNeverAnswersTimeOut) {
  canvas->currentScreen = &wheelScreen;
  // Answered spins cost gold: the spinning goes on.
  for (int i = 0; i < 15; ++i) {
    tick();
    player().gold -= 1'000'000;
  }
  EXPECT_EQ(sent.take().size(), 15u);
  EXPECT_TRUE(hub().autoWheel);

  // Unanswered: ten seconds of the same gold, then the feature stops itself.
  for (int i = 0; i < 11; ++i) tick();
  EXPECT_EQ(sent.take().size(), 10u);
  EXPECT_FALSE(hub().autoWheel);
  EXPECT_EQ(lastMessage(), game::luckywheel::kSilentText);
}

TEST_F(WheelTest, AFullChestIsEmptiedBeforeTheNextSpin) {
  canvas->currentScreen = &wheelScreen;
  // The flag takes priority over spinning even though the wheel screen is open.
  hub().wheelChestFull = true;
  tick();
  EXPECT_EQ(commandsSent(), (std::vector<int>{code(Request::OPEN_NPC_MENU)}));

  serverMenu({"Nói chuyện", "Rương\nmón quà"});
  tick();
  EXPECT_EQ(chosenEntries(), (std::vector<int>{1}));
  // Choosing an entry is noted by the recorder and sends nothing, so the purchase has to wait for
  // the next menu.
  EXPECT_TRUE(sent.take().empty());

  serverMenu({"Nhận món\ntừ rương", "Đóng"});
  tick();
  EXPECT_EQ(chosenEntries(), (std::vector<int>{1, 0}));
  const auto out = sent.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, code(Request::SHOP_BUY));
  EXPECT_EQ(out[0].payload, (net::Bytes{2, 0, 0}));
  // Cleared in the same tick as the purchase request, without waiting for a reply, so the
  // following tick can spin.
  EXPECT_FALSE(hub().wheelChestFull);

  tick();  // back to spinning
  EXPECT_EQ(commandsSent(), (std::vector<int>{code(Request::LUCKY_WHEEL)}));
}

TEST_F(WheelTest, TheGamesReportsSwitchTheWheelOffOrMarkTheChestFull) {
  // The hub learns of both events from the text of the game's info lines. A full side chest can be
  // emptied, so it only sets a flag, while a full bag ends the feature.
  game::GameScreen::addInfoLine("Rương phụ đã đầy, hãy nhận quà");
  EXPECT_TRUE(hub().wheelChestFull);
  game::GameScreen::addInfoLine("Hành trang đã đầy");
  EXPECT_FALSE(hub().autoWheel);
  EXPECT_EQ(lastMessage(), "Hành trang đầy, đã tắt Auto VQMM (1)");
}

}  // namespace
}  // namespace timedtest
