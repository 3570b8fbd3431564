/*
 * Checks the scroll limits, the motion and the choice of a row by pointer. setUp derives the
 * limits, advance moves the shown scrollY towards targetY or lets a fling run out, and
 * updatePointer turns the canvas's pointer state into drags, flicks and clicks. The pointer tests
 * write that state and then call updatePointer, one call standing for one frame.
 */
#include "ui/widgets/scroll_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/canvas_test_fixture.h"

namespace {

using game::ScrollController;
using game::ScrollResult;

// A list of 20 rows of 12 pixels in a view at (10, 50), 100 high: limitY 140.
class ScrollControllerTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    sc.setUp(20, 12, 10, 50, 80, 100, true, 1);
  }
  // The first call is the press; further calls with the pointer still down are a hold or a drag.
  ScrollResult down(int y) {
    canvas->input().pointerDown = true;
    canvas->input().pointerReleased = false;
    canvas->input().pointerX = 20;
    canvas->input().pointerY = y;
    return sc.updatePointer();
  }
  ScrollResult up(int y) {
    canvas->input().pointerDown = false;
    canvas->input().pointerReleased = true;
    canvas->input().pointerY = y;
    return sc.updatePointer();
  }
  ScrollController sc;
};

TEST(ScrollControllerLimits, SetUpAndScrollTo) {
  struct Case {
    int items, size, height, perLine, limit;
  };
  // The limit is rows * size - height, but not below 0: 5 * 12 - 100 becomes 0, and 7 items at 3
  // per line make 3 rows, so 3 * 10 - 20 = 10.
  const Case cases[] = {
      {7, 12, 40, 1, 44}, {10, 12, 100, 1, 20}, {5, 12, 100, 1, 0}, {7, 10, 20, 3, 10}};
  for (const Case& c : cases) {
    ScrollController sc;
    sc.setUp(c.items, c.size, 0, 0, 50, c.height, true, c.perLine);
    EXPECT_EQ(sc.limitY, c.limit) << c.items;
  }
  ScrollController sc;
  sc.setUp(10, 12, 0, 0, 50, 100, true, 1);
  sc.scrollTo(7 * 12);  // 84 - 44 = 40, limited to 20
  EXPECT_EQ(sc.targetY, 20);
  sc.scrollTo(12);
  EXPECT_EQ(sc.targetY, 0);
  sc.setUp(6, 30, 0, 0, 100, 20, false, 6);
  EXPECT_EQ(sc.limitX, 80);
}

TEST(ScrollControllerMotion, EasingAndFlingFollowTheirSteps) {
  ScrollController sc;
  sc.setUp(100, 12, 0, 0, 50, 100, true, 1);
  sc.targetY = 100;
  // Each step covers a quarter of the distance left and keeps the fraction for the next: from 25,
  // 75 / 4 = 18.75 gives 43, then 57 / 4 = 14.25 plus the kept 0.75 gives 58. Without this carry
  // the last pixels would never be covered.
  std::vector<int> shown;
  while (sc.scrollY != sc.targetY) {
    sc.advance();
    shown.push_back(sc.scrollY);
  }
  EXPECT_EQ(shown, (std::vector<int>{25, 43, 58, 68, 76, 82, 87, 90, 92, 94, 96, 97, 98, 98, 99, 99,
                                     99, 99, 100}));

  // Each step moves the list by speed / 100 and cuts the speed to nine tenths, rounded down: 10,
  // 9, 8, 7, 6 and so on add up to 81. After 105 would come 94, but the glide ends there.
  sc.flingSpeed = 1000;
  std::vector<int> speeds;
  while (sc.flingSpeed != 0) {
    speeds.push_back(sc.flingSpeed);
    sc.advance();
  }
  EXPECT_EQ(speeds.size(), 22u);
  EXPECT_EQ(speeds.back(), 105);
  EXPECT_EQ(sc.targetY, 181);
  EXPECT_EQ(sc.scrollY, 181);
}

TEST_F(ScrollControllerTest, DraggingPastTheStartGoesAtHalfSpeedAndSpringsBack) {
  down(60);
  down(70);  // crossing the end moves by the full delta
  EXPECT_EQ(sc.scrollY, -10);
  // Already past the start, 20 pixels of finger move the list by 10, while the target stays at 0
  // for it to spring back to.
  down(90);
  EXPECT_EQ(sc.scrollY, -20);
  EXPECT_EQ(sc.targetY, 0);
  const ScrollResult r = up(90);
  EXPECT_FALSE(r.clicked);
  EXPECT_FALSE(canvas->input().pointerReleased);  // consumed
  for (int i = 0; i < 40; ++i) sc.advance();
  EXPECT_EQ(sc.scrollY, 0);
}

TEST_F(ScrollControllerTest, TapsAndLongPressesChooseTheRowUnderTheFinger) {
  sc.targetY = sc.scrollY = 24;  // two rows scrolled away
  // A drift of 5 pixels is still a tap: 34 / 12 gives row 2.
  down(55);
  ScrollResult r = up(60);
  EXPECT_TRUE(r.clicked);
  EXPECT_EQ(r.selectedIndex, (60 + 24 - 50) / 12);

  down(55);
  r = up(75);  // 20 pixels from the press: no tap
  EXPECT_FALSE(r.clicked);
  EXPECT_EQ(r.selectedIndex, -1);

  sc.flingSpeed = 0;  // the drag above flicked
  down(80);
  for (int i = 0; i < 6; ++i) r = down(80);
  EXPECT_EQ(r.selectedIndex, (80 + 24 - 50) / 12);
  r = up(80);
  EXPECT_TRUE(r.clicked);

  down(80);
  for (int i = 0; i < 6; ++i) down(80);
  // Three pixels is less than the drift a tap is allowed above, yet after a long press it is
  // enough to drop the row.
  r = down(83);  // moving afterwards drops the choice
  EXPECT_EQ(r.selectedIndex, -1);
  r = up(83);
  EXPECT_FALSE(r.clicked);

  // A tap below the last row names nothing.
  sc.setUp(2, 12, 10, 50, 80, 100, true, 1);
  sc.targetY = sc.scrollY = 0;
  down(120);
  r = up(120);
  EXPECT_FALSE(r.clicked);
  EXPECT_EQ(r.selectedIndex, -1);
}

// A touchpad's tap: its press and release both come before one update. On a row it is a
// click; beside the view, or during a glide, it chooses nothing.
TEST_F(ScrollControllerTest, APressAndReleaseWithinOneUpdateAreATap) {
  struct Case {
    const char* name;
    int x;
    int y;
    int flingSpeed;
    bool clicked;
    int selected;
  };
  const Case cases[] = {
      {"on row 2", 20, 80, 0, true, (80 - 50) / 12},
      {"beside the view", 95, 80, 0, false, -1},
      {"during a glide", 20, 80, 1000, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sc.targetY = sc.scrollY = 0;
    sc.selectedIndex = -1;
    sc.flingSpeed = c.flingSpeed;
    canvas->input().clearPointer();
    canvas->input().pointerPressedAt(c.x, c.y, 0);
    canvas->input().pointerReleasedAt(c.x, c.y);
    const ScrollResult r = sc.updatePointer();
    EXPECT_EQ(r.clicked, c.clicked);
    EXPECT_EQ(r.selectedIndex, c.selected);
    EXPECT_FALSE(sc.dragging);
    // Taken once: the same frame's next update starts no second press.
    EXPECT_FALSE(sc.updatePointer().clicked);
    EXPECT_FALSE(sc.dragging);
  }
}

TEST_F(ScrollControllerTest, AFlickNeedsElevenPixelsAndAPressDuringAGlideChoosesNothing) {
  for (const auto& [move, speed] : {std::pair{10, 0}, std::pair{11, -1000}, std::pair{-11, 1000}}) {
    sc.targetY = sc.scrollY = 100;
    sc.flingSpeed = 0;
    // The jump from 100 to 140 does not count towards the flick, or the 10-pixel case would glide
    // too. A finger moving down gives a negative speed.
    down(100);
    down(140);
    down(140 + move / 2);
    down(140 + move);
    up(140 + move);
    EXPECT_EQ(sc.flingSpeed, speed) << move;
  }
  ASSERT_NE(sc.flingSpeed, 0);
  // The press is spent on stopping the glide; with the list at rest the same two calls would be a
  // click.
  down(100);
  EXPECT_EQ(sc.flingSpeed, 0);
  const ScrollResult r = up(100);
  EXPECT_FALSE(r.clicked);
  EXPECT_EQ(r.selectedIndex, -1);
}

}  // namespace
