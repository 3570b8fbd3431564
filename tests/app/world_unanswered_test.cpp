// The game screen's requests to a server that keeps silent, driven through posted input against
// the fake game server's world session (which answers none of them): what the player sees while
// the answer is awaited, and when it never comes.
// Frames: test-frames/world_unanswered_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/app/world_entry_fixture.h"
#include "tests/incoming/game_data_blocks.h"
#include "tests/incoming/world_session.h"
#include "ui/canvas.h"
#include "ui/panel/panel.h"
#include "ui/widgets/message_dialog.h"

namespace {

using game::Canvas;
using game::Panel;

constexpr int kFunctionsTab = 4;
// Frames of the tabs' clock: 60 a second.
constexpr int kFramesPerSecond = 60;

class WorldUnansweredTest : public flow::WorldEntryTest {
 protected:
  // Into the map, half a minute in it as a player spends looking about, then the main panel on
  // its functions tab.
  void openTheFunctions() {
    ASSERT_NO_FATAL_FAILURE(enterTheWorld());
    runFrames(31 * kFramesPerSecond);
    ASSERT_NO_FATAL_FAILURE(tapTheMenuKey());
    ASSERT_NO_FATAL_FAILURE(openTab(kFunctionsTab));
  }

  // A press and release on the functions page's row of that caption.
  void chooseFunction(const std::string& caption) {
    const int row = inTab([&] {
      const auto& rows = Panel::state().functionCaptions;
      return static_cast<int>(std::find(rows.begin(), rows.end(), caption) - rows.begin());
    });
    const auto [x, y] = rowPoint(row);
    holdAndRelease(x, y);
  }

  static std::string dialogText() {
    const auto* dialog = dynamic_cast<game::MessageDialog*>(Canvas::instance().currentDialog);
    if (!dialog) return {};
    std::string text;
    for (const std::string& line : dialog->lines) text += line + " ";
    return text;
  }
};

// A row of the functions page whose request waits under the waiting screen; on the account
// page when accountRow is not negative.
struct WaitingRow {
  const char* function;
  int accountRow;
  const char* frame;
};

class WorldUnansweredRowTest : public WorldUnansweredTest,
                               public testing::WithParamInterface<WaitingRow> {};

TEST_P(WorldUnansweredRowTest, TheRowWaitsForTheAnswerAndSaysWhenNoneComes) {
  const WaitingRow& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(openTheFunctions());
  chooseFunction(c.function);
  if (c.accountRow >= 0) {
    ASSERT_TRUE(
        runUntil([] { return settled() && Panel::main().type == Panel::TYPE_ACCOUNT; }, 120));
    const auto [x, y] = rowPoint(c.accountRow);
    holdAndRelease(x, y);
  }
  ASSERT_TRUE(runUntil([] { return Canvas::instance().waiting; }, 30)) << "the row showed no wait";
  // The wait holds, frame by frame, while the server may still answer.
  int heldFrames = 0;
  while (heldFrames < 25 * kFramesPerSecond && inTab([] { return Canvas::instance().waiting; })) {
    runFrames(1);
    ++heldFrames;
  }
  EXPECT_GE(heldFrames, 25 * kFramesPerSecond)
      << "the wait ended after " << heldFrames << " frames with no answer";
  save(std::string("world_unanswered_") + c.frame + "_wait.png");
  ASSERT_TRUE(runUntil([] { return dialogText().find(Canvas::kNoAnswerText) != std::string::npos; },
                       10 * kFramesPerSecond))
      << "the wait never said the server did not answer";
  inTab([] { EXPECT_FALSE(Canvas::instance().waiting); });
  save(std::string("world_unanswered_") + c.frame + "_no_answer.png");
}

INSTANTIATE_TEST_SUITE_P(Rows, WorldUnansweredRowTest,
                         testing::Values(WaitingRow{"Đổi cờ", -1, "flag"},
                                         WaitingRow{"Tài khoản", 1, "friends"},
                                         WaitingRow{"Tài khoản", 2, "enemies"}),
                         [](const testing::TestParamInfo<WaitingRow>& info) {
                           return std::string(info.param.frame);
                         });

// The same wait on a server that answers: the flags end it and their page opens.
TEST_F(WorldUnansweredTest, TheFlagListEndsTheFlagRowsWait) {
  ASSERT_NO_FATAL_FAILURE(openTheFunctions());
  // -103 0: the flags offered, as items (the world's two clothes).
  server.scriptSub(-103, 0,
                   {incomingtest::asFrame(incomingtest::messageOf(-103, [](net::DataWriter& w) {
                     w.writeByte(0);
                     w.writeByte(2);
                     for (const int templateId : {0, 1}) {
                       w.writeShort(templateId);
                       w.writeByte(0);
                     }
                   }))});
  chooseFunction("Đổi cờ");
  ASSERT_TRUE(runUntil([] { return Panel::main().type == Panel::TYPE_ITEM_LIST; }, 30))
      << "the flags never showed";
  inTab([] {
    EXPECT_FALSE(Canvas::instance().waiting) << "the flags came and the wait stayed";
    EXPECT_EQ(Panel::main().itemList.count(), 2);
  });
  runFrames(5 * kFramesPerSecond);
  inTab([] { EXPECT_EQ(dialogText(), ""); });
  save("world_unanswered_flag_list.png");
}

}  // namespace
