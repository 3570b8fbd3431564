// The panel's back step as a player meets it: a list scrolled down, a row's page opened and
// closed again, and the list found where it was left, so that the next click lands on the row
// under the pointer; a panel opened afresh starts at the top.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "tests/app/world_entry_fixture.h"
#include "ui/panel/panel.h"

namespace {

using engine::EventType;
using game::Panel;

class PanelBackStepTest : public flow::WorldEntryTest {
 protected:
  // A drag of the list upwards by dy pixels, a few pixels a frame, released where it ends.
  void dragUp(int x, int y, int dy) {
    eng().postEvent(roots::mouse(EventType::MouseDown, devicePoint(x, y).x, devicePoint(x, y).y));
    runFrames(2);
    for (int moved = 6; moved <= dy; moved += 6) {
      const engine::Vec2 at = devicePoint(x, y - moved);
      eng().postEvent(roots::mouse(EventType::MouseDrag, at.x, at.y));
      runFrames(1);
    }
    const engine::Vec2 end = devicePoint(x, y - dy);
    eng().postEvent(roots::mouse(EventType::MouseUp, end.x, end.y));
    runFrames(2);
  }

  static int scroll() { return Panel::main().scrollOffset; }

  // The settings page came from the functions tab's row under the pointer.
  static bool onSettings() { return settled() && Panel::main().type == Panel::TYPE_SETTINGS; }
  static bool onFunctions() {
    const Panel& p = Panel::main();
    return settled() && p.type == Panel::TYPE_MAIN && p.currentTab == p.tabCount() - 1;
  }
  void pressEscape() {
    eng().postEvent(roots::key(EventType::KeyDown, engine::Key::Escape));
    runFrames(3);
    eng().postEvent(roots::key(EventType::KeyUp, engine::Key::Escape));
    runFrames(3);
  }
};

TEST_F(PanelBackStepTest, BackFromARowsPageTheListKeepsItsScrollAndTheNextClickItsRow) {
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  ASSERT_NO_FATAL_FAILURE(tapTheMenuKey());
  const int functionsTab = inTab([] { return Panel::main().tabCount() - 1; });
  ASSERT_NO_FATAL_FAILURE(openTab(functionsTab));
  const int limit = inTab([] { return Panel::main().scrollLimit; });
  ASSERT_GT(limit, 0) << "the functions list fits the screen: nothing to scroll";

  // Down to the list's end by a drag, and the glide come to rest.
  const auto [x, y] = rowPoint(3);
  dragUp(x, y, 60);
  ASSERT_TRUE(runUntil([] {
    const Panel& p = Panel::main();
    return p.flingSpeed == 0 && p.scrollOffset == p.scrollTarget;
  })) << "the list never came to rest";
  const int scrolled = inTab(scroll);
  ASSERT_EQ(scrolled, limit);

  const int settingsRow = inTab([] {
    const std::vector<std::string>& rows = Panel::state().functionCaptions;
    return static_cast<int>(std::find(rows.begin(), rows.end(), "Cấu hình") - rows.begin());
  });
  ASSERT_LT(settingsRow, inTab([] { return Panel::main().rowCount; }));
  const auto [sx, sy] = rowPoint(settingsRow);
  // Each way back: the close key, and the panel's close button.
  for (const bool byButton : {false, true}) {
    SCOPED_TRACE(byButton ? "the close button" : "the close key");
    holdAndRelease(sx, sy);
    ASSERT_TRUE(runUntil(onSettings, 120)) << "the row did not open the settings page";
    if (byButton) {
      // Its round picture is drawn from the command's corner.
      const auto [bx, by] = inTab([] {
        const game::UiCommand& close = *Panel::main().closeCommand;
        return std::pair{close.x, close.y};
      });
      holdAndRelease(bx + 8, by + 8);
    } else {
      pressEscape();
    }
    ASSERT_TRUE(runUntil(onFunctions, 120)) << "the back step did not come to the functions tab";
    EXPECT_EQ(inTab(scroll), scrolled);
  }
  // The pointer has not moved: the click lands on the row it showed before the step.
  holdAndRelease(sx, sy);
  ASSERT_TRUE(runUntil(onSettings, 120))
      << "the click after the back step opened another row's page (type "
      << inTab([] { return Panel::main().type; }) << ")";

  // Closed and opened afresh from the map, the panel shows its last tab from the top.
  pressEscape();
  ASSERT_TRUE(runUntil(onFunctions, 120));
  pressEscape();
  ASSERT_TRUE(runUntil([] { return !Panel::main().isShowing(); }, 300)) << "the panel stayed";
  ASSERT_NO_FATAL_FAILURE(tapTheMenuKey());
  ASSERT_TRUE(runUntil(onFunctions, 120));
  EXPECT_EQ(inTab(scroll), 0);
}

// By keys alone: Enter on a row opens its page, Escape steps back with that row still chosen,
// so the next arrow moves on from it and Enter opens the same page again.
TEST_F(PanelBackStepTest, BackFromARowsPageByKeysTheRowStaysChosen) {
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  ASSERT_NO_FATAL_FAILURE(tapTheMenuKey());
  const int functionsTab = inTab([] { return Panel::main().tabCount() - 1; });
  ASSERT_NO_FATAL_FAILURE(openTab(functionsTab));
  const int settingsRow = inTab([] {
    const std::vector<std::string>& rows = Panel::state().functionCaptions;
    return static_cast<int>(std::find(rows.begin(), rows.end(), "Cấu hình") - rows.begin());
  });
  const auto press = [this](engine::Key key) {
    eng().postEvent(roots::key(EventType::KeyDown, key));
    runFrames(3);
    eng().postEvent(roots::key(EventType::KeyUp, key));
    runFrames(3);
  };
  while (inTab([] { return Panel::main().selectedRow; }) < settingsRow) {
    const int before = inTab([] { return Panel::main().selectedRow; });
    press(engine::Key::Down);
    ASSERT_EQ(inTab([] { return Panel::main().selectedRow; }), std::max(before, -1) + 1)
        << "Down did not move the choice one row on";
  }
  press(engine::Key::Return);
  ASSERT_TRUE(runUntil(onSettings, 120)) << "Enter did not open the settings page";
  pressEscape();
  ASSERT_TRUE(runUntil(onFunctions, 120)) << "Escape did not step back to the functions tab";
  EXPECT_EQ(inTab([] { return Panel::main().selectedRow; }), settingsRow);
  press(engine::Key::Return);
  EXPECT_TRUE(runUntil(onSettings, 120)) << "Enter after the step back opened another row";
}

}  // namespace
