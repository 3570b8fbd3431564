/*
 * Builds viewports just below and exactly at each width limit and checks the flags and sizes
 * derived from them.
 */
#include <gtest/gtest.h>

#include "ui/viewport.h"

namespace {

// The layout flags change at 240 and 320 pixels, the panel narrows below 176.
TEST(Viewport, FlagsFollowTheLogicalWidth) {
  struct Case {
    int width;
    bool wide;
    bool small;
    int panelWidth;
  };
  const Case cases[] = {
      {175, false, true, 175}, {176, false, true, 176}, {239, false, true, 176},
      {240, true, true, 176},  {319, true, true, 176},  {320, true, false, 176},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // The odd height shows that halves are rounded down: 161 / 2 gives 80, as width 175 gives 87.
    const game::Viewport v(c.width, 161);
    EXPECT_EQ(v.isWide, c.wide);
    EXPECT_EQ(v.isSmall, c.small);
    EXPECT_EQ(v.panelWidth, c.panelWidth);
    EXPECT_EQ(v.halfWidth, c.width / 2);
    EXPECT_EQ(v.halfHeight, 80);
    EXPECT_TRUE(v.isTouch);
  }
}

}  // namespace
