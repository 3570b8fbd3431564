#include "core/gui_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/tab.h"
#include "core/debug_log.h"
#include "engine/log.h"

namespace {

TEST(GuiScale, RecordsTheStartSizePerTab) {
  std::vector<std::string> lines;
  auto previous = engine::log::setSink(
      [&](engine::log::Level, std::string_view text) { lines.emplace_back(text); });
  game::Tab one(1), two(2);
  {
    game::TabScope scope(one);
    EXPECT_EQ(game::GuiScale::screenWidth(), 0);
    EXPECT_EQ(game::GuiScale::screenHeight(), 0);
    game::DebugLog::setEnabled(true);
    game::GuiScale::initScale(1280, 720);
    EXPECT_EQ(game::GuiScale::screenWidth(), 1280);
    EXPECT_EQ(game::GuiScale::screenHeight(), 720);
    EXPECT_FALSE(game::GuiScale::scalingOn());
    EXPECT_EQ(game::GuiScale::scaleX(100, 640), 100);
  }
  {
    game::TabScope scope(two);
    EXPECT_EQ(game::GuiScale::screenWidth(), 0);
  }
  engine::log::setSink(previous);
  EXPECT_EQ(lines, std::vector<std::string>{"Init Scale GUI: Screen.w=1280 Screen.h=720"});
}

}  // namespace
