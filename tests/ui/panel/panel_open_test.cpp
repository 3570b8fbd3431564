// The world screen opens the tab's one panel; keys and the slide close it.
#include <gtest/gtest.h>

#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/input_state.h"
#include "ui/panel/panel.h"

namespace {

using game::GameScreen;
using game::KeySlot;
using game::Panel;

class PanelOpenTest : public worldtest::WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    canvas->viewport().isTouch = false;
    GameScreen::instance().switchTo();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) canvas->update();
  }
};

TEST_F(PanelOpenTest, TheMenuCommandOpensTheCanvasPanelAndTheBackKeyClosesIt) {
  ASSERT_NE(dynamic_cast<Panel*>(canvas->panel.get()), nullptr);
  GameScreen::instance().perform(GameScreen::kMenu, {});
  Panel& panel = Panel::main();
  EXPECT_EQ(&panel, canvas->panel.get());
  EXPECT_TRUE(panel.isShown);
  EXPECT_EQ(panel.type, Panel::TYPE_MAIN);
  EXPECT_EQ(panel.frameW, Panel::state().panelWidth);
  // Slides in from the left over a few updates.
  EXPECT_EQ(panel.slideOffset, panel.listW());
  frames(25);
  EXPECT_EQ(panel.slideOffset, 0);

  canvas->input().keyPressed[KeySlot::kBack] = true;
  frames(1);
  EXPECT_TRUE(panel.isShown);
  frames(30);
  EXPECT_FALSE(panel.isShown);
}

TEST_F(PanelOpenTest, TheBackKeyRightAfterOpeningIsRefused) {
  GameScreen::instance().perform(GameScreen::kMenu, {});
  Panel& panel = Panel::main();
  canvas->input().keyPressed[KeySlot::kBack] = true;
  frames(40);
  EXPECT_TRUE(panel.isShown);
  EXPECT_EQ(panel.slideOffset, 0);
}

// On a desktop Escape opens the main panel from the world and closes it again: the keyboard
// alone reaches it.
TEST_F(PanelOpenTest, EscapeOnTheWorldOpensTheMainPanelAndClosesIt) {
  Panel& panel = Panel::main();
  panel.isShown = false;
  canvas->input().keyPressed[KeySlot::kBack] = true;
  frames(1);
  EXPECT_TRUE(panel.isShown);
  EXPECT_EQ(panel.type, Panel::TYPE_MAIN);
  EXPECT_FALSE(canvas->input().keyPressed[KeySlot::kBack]);
  frames(25);
  canvas->input().keyPressed[KeySlot::kBack] = true;
  frames(30);
  EXPECT_FALSE(panel.isShown);
  // The closing Escape opens nothing again.
  frames(5);
  EXPECT_FALSE(panel.isShown);
}

}  // namespace

namespace {

// The canvas makes the tab's panel state before the server list loads the texts.
TEST(PanelCaptionsTest, TheCaptionSetsStandBeforeAnyTextIsLoaded) {
  game::Tab tab{2};
  game::TabScope scope{tab};
  const Panel::State& s = Panel::state();
  EXPECT_EQ(s.zoneTabs, (Panel::CaptionSet{{"Khu", "Vực"}}));
  EXPECT_EQ(s.tradeTabs.at(2), (Panel::Caption{"Item", "nhận"}));
  EXPECT_EQ(s.petTabs.size(), 4u);
  EXPECT_EQ(s.boxTabs.at(0), (Panel::Caption{"Rương", "Đồ"}));
}

}  // namespace
