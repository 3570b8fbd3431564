/*
 * Counts a notice down tick by tick and checks when it becomes visible and when it clears itself.
 * The notice belongs to the current tab, and the canvas reaches the same object through its
 * noticeBox. Wait mode is a flag beside the frame count: it outlives a change of text and falls
 * when the notice clears.
 */
#include "ui/gamescreen/top_notice.h"

#include <gtest/gtest.h>

#include "tab/tab.h"
#include "tests/ui/world_screen_fixture.h"

namespace worldtest {
namespace {

using game::TopNotice;

class TopNoticeTest : public WorldScreenTest {};

// Ticks until the notice clears itself; -1 when it is still up after the limit.
int ticksUntilCleared(TopNotice& notice, int limit = 2000) {
  for (int n = 1; n <= limit; ++n) {
    notice.tick();
    // The clearing tick is counted too, so a notice of 30 frames returns 30.
    if (!notice.shown) return n;
  }
  return -1;
}

TEST_F(TopNoticeTest, TheWaitNoticeLastsOneHundredFramesOnTabOneAndOneThousandOnTabTwo) {
  TopNotice& first = TopNotice::instance();
  first.showWaitNotice();
  EXPECT_EQ(first.line1, "Xin chờ");
  EXPECT_TRUE(first.waitMode);
  EXPECT_EQ(ticksUntilCleared(first), 100);
  EXPECT_FALSE(first.waitMode);

  game::Tab second{2};
  // While this scope lives, instance() answers for the second tab, so the notice below is a
  // different object with its own count.
  game::TabScope inSecond{second};
  TopNotice& other = TopNotice::instance();
  ASSERT_NE(&other, &first);
  other.showWaitNotice();
  EXPECT_EQ(ticksUntilCleared(other), 1000);
}

TEST_F(TopNoticeTest, TheCanvasWaitsThroughTheTabsTopNotice) {
  ASSERT_EQ(canvas->noticeBox, TopNotice::shared());
  canvas->noticeBox->showWaitNotice();
  EXPECT_TRUE(TopNotice::instance().isVisible());
  canvas->hideNoticeBox();
  EXPECT_FALSE(TopNotice::instance().shown);
}

TEST_F(TopNoticeTest, AWaitNoticeAboveFourThousandNineHundredNinetyFramesStaysInvisible) {
  TopNotice& notice = TopNotice::instance();
  notice.showNotice(std::string("Xin chờ"), std::nullopt, 5000);
  // showNotice leaves the mode alone, so it is set by hand here. With 5000 frames the notice stays
  // hidden until ten ticks bring the count to 4990.
  notice.waitMode = true;
  int hiddenTicks = 0;
  while (!notice.isVisible()) {
    notice.tick();
    ++hiddenTicks;
  }
  EXPECT_EQ(hiddenTicks, 10);
  EXPECT_EQ(notice.framesLeft, 4990);
  // A plain notice of as many frames shows at once.
  notice.clearTopNotice();
  notice.showNotice(std::string("Làng Lá"), std::nullopt, 5000);
  EXPECT_TRUE(notice.isVisible());
}

TEST_F(TopNoticeTest, ShowKeepsTheWaitModeAndAnAbsentTextChangesNothing) {
  TopNotice& notice = TopNotice::instance();
  // Without a first text the call is ignored, even though a second text is given.
  notice.showNotice(std::nullopt, std::string("x"), 30);
  EXPECT_FALSE(notice.shown);

  notice.showWaitNotice();
  notice.showNotice(std::string("Đồi Mây"), std::string("Khu vực 2"), 30);
  EXPECT_TRUE(notice.waitMode);
  EXPECT_EQ(notice.line2, "Khu vực 2");
  EXPECT_EQ(ticksUntilCleared(notice), 30);

  notice.showNotice(std::string("a"), std::nullopt, 1);
  EXPECT_EQ(ticksUntilCleared(notice), 1);
  // A count of 0 does not run out: the notice is still up after 50 ticks, where a count of 1
  // clears on the first.
  notice.showNotice(std::string("b"), std::nullopt, 0);
  EXPECT_EQ(ticksUntilCleared(notice, 50), -1);
}

}  // namespace
}  // namespace worldtest
