#include <gtest/gtest.h>

#include "tests/ui/canvas_test_fixture.h"
#include "ui/widgets/message_dialog.h"

namespace {

using uitest::CanvasTest;
using uitest::CountingLayer;
using uitest::CountingMenu;
using uitest::CountingPanel;

class CanvasRoutingTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    canvas->sayBox = sayBox;
    canvas->talkBox = talkBox;
    canvas->menu = menu;
    canvas->panel = panel;
  }
  std::shared_ptr<CountingLayer> sayBox = std::make_shared<CountingLayer>();
  std::shared_ptr<CountingLayer> talkBox = std::make_shared<CountingLayer>();
  std::shared_ptr<CountingMenu> menu = std::make_shared<CountingMenu>();
  std::shared_ptr<CountingPanel> panel = std::make_shared<CountingPanel>();
};

// Exactly one layer gets the input-driven update, the first that shows in the order speech
// box, talk box, dialog, menu, panel; the screen updates under all of them, and its keys are
// read only without the panel or the speech box.
TEST_F(CanvasRoutingTest, TheTopmostShowingLayerAloneTakesTheInput) {
  struct Case {
    const char* name;
    bool say, talk, dialog, menu, panel;
    int wantSay, wantTalk, wantMenu, wantPanel;
    bool wantScreenKeys;
  };
  const Case cases[] = {
      {"all", true, true, true, true, true, 1, 0, 0, 0, false},
      {"talk box", false, true, true, true, true, 0, 1, 0, 0, false},
      {"dialog", false, false, true, true, true, 0, 0, 0, 0, false},
      {"menu", false, false, false, true, true, 0, 0, 1, 0, false},
      {"panel", false, false, false, false, true, 0, 0, 0, 1, false},
      {"screen", false, false, false, false, false, 0, 0, 0, 0, true},
      {"menu without panel", false, false, false, true, false, 0, 0, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sayBox->shows = c.say;
    talkBox->shows = c.talk;
    menu->shows = c.menu;
    panel->shows = c.panel;
    if (c.dialog)
      canvas->showMessage("hello");
    else
      canvas->closeDialog();
    sayBox->updates = talkBox->updates = menu->updates = panel->updates = 0;
    screen.updates = screen.keySteps = 0;
    // A fire press left unconsumed tells whether the dialog's update ran.
    canvas->input().keyPressed.fill(false);
    canvas->input().keyPressed[game::KeySlot::kEnter] = true;

    canvas->update();

    EXPECT_EQ(sayBox->updates, c.wantSay);
    EXPECT_EQ(talkBox->updates, c.wantTalk);
    EXPECT_EQ(menu->updates, c.wantMenu);
    EXPECT_EQ(menu->inputs > 0, c.wantMenu > 0);
    EXPECT_EQ(panel->updates, c.wantPanel);
    const bool dialogRan = c.dialog && !c.say && !c.talk;
    // The dialog's OK is the fire key: it performs 8882 and the dialog is gone.
    EXPECT_EQ(canvas->currentDialog == nullptr, !c.dialog || dialogRan);
    EXPECT_EQ(screen.updates, 1);
    EXPECT_EQ(screen.keySteps, c.wantScreenKeys ? 1 : 0);
    menu->inputs = 0;
  }
}

TEST_F(CanvasRoutingTest, FreezingTheScreenStopsOnlyItsUpdate) {
  canvas->freezeScreen = true;
  canvas->update();
  EXPECT_EQ(screen.updates, 0);
  EXPECT_EQ(screen.keySteps, 1);
}

// A tap released beside the open panel closes it when the panel closes on outside touches.
TEST_F(CanvasRoutingTest, ATapBesideThePanelClosesIt) {
  panel->shows = true;
  canvas->pointerPressedAt(300, 100);
  canvas->pointerReleasedAt(300, 100);
  canvas->update();
  EXPECT_FALSE(panel->shows);
}

TEST_F(CanvasRoutingTest, TheWheelScrollsTheOpenPanelOnly) {
  canvas->mouseWheel(10);
  EXPECT_EQ(panel->scrolled, 0);
  panel->shows = true;
  canvas->mouseWheel(-10);
  EXPECT_EQ(panel->scrolled, -10);
  EXPECT_EQ(canvas->input().wheelDelta, -10);
}

}  // namespace
