/*
 * Checks that the start size is zero until initScale, is kept per tab and is logged once.
 */
#include "core/gui_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tab/tab.h"
#include "core/debug_log.h"
#include "tests/fixtures/log_capture.h"

namespace {

TEST(GuiScale, RecordsTheStartSizePerTab) {
  fixtures::LogCapture capture;
  game::Tab one(1), two(2);
  {
    game::TabScope scope(one);
    EXPECT_EQ(game::GuiScale::screenWidth(), 0);
    EXPECT_EQ(game::GuiScale::screenHeight(), 0);
    // Enabled before initScale, whose log line is compared at the end.
    game::DebugLog::setEnabled(true);
    game::GuiScale::initScale(1280, 720);
    EXPECT_EQ(game::GuiScale::screenWidth(), 1280);
    EXPECT_EQ(game::GuiScale::screenHeight(), 720);
    EXPECT_FALSE(game::GuiScale::scalingOn());
    // Unchanged although 1280 is twice 640, because scaling is off.
    EXPECT_EQ(game::GuiScale::scaleX(100, 640), 100);
  }
  {
    game::TabScope scope(two);
    EXPECT_EQ(game::GuiScale::screenWidth(), 0);
  }
  EXPECT_EQ(capture.texts(),
            std::vector<std::string>{"Init Scale GUI: Screen.w=1280 Screen.h=720"});
}

}  // namespace
