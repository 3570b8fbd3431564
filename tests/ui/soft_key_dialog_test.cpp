/*
 * Checks that SoftKeyDialog turns key codes into marks in the canvas's input tables, and that
 * update runs the commands whose slots are marked and then clears the marks. Keys therefore take
 * effect only at the next update, in the dialog's order and not in the order pressed.
 */
#include "ui/widgets/soft_key_dialog.h"

#include <gtest/gtest.h>

#include "tests/ui/canvas_test_fixture.h"

namespace {

using game::UiCommand;

class SoftKeyDialogTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    canvas->currentDialog = &dialog;
  }
  // The dialog is a member of the fixture, so the canvas must drop its pointer before the fixture
  // is destroyed.
  void TearDown() override { canvas->currentDialog = nullptr; }
  game::SoftKeyDialog dialog;
  uitest::RecordingListener listener;
};

TEST_F(SoftKeyDialogTest, KeysMarkTheDesktopSlotsOfBothTables) {
  using game::KeySlot;
  // Different codes can share a slot: -5 and 10 both mark kEnter.
  const std::pair<int, KeySlot> cases[] = {{-5, KeySlot::kEnter},      {10, KeySlot::kEnter},
                                           {-39, KeySlot::kDown},      {-1, KeySlot::kUp},
                                           {-22, KeySlot::kRightSoft}, {-6, KeySlot::kLeftSoft}};
  for (const auto& [code, slot] : cases) {
    // Cleared for each code, or the mark left by -5 would let the check for 10 pass by itself.
    canvas->input().keyPressed.fill(false);
    canvas->input().keyDown.fill(false);
    dialog.keyPressed(code);
    EXPECT_TRUE(canvas->input().keyPressed[slot] && canvas->input().keyDown[slot]) << code;
  }
  canvas->input().keyPressed.fill(false);
  dialog.keyPressed('x');
  EXPECT_EQ(std::count(canvas->input().keyPressed.begin(), canvas->input().keyPressed.end(), true),
            0);
}

TEST_F(SoftKeyDialogTest, CentreRunsBeforeLeftAndEveryMarkIsClearedAfterwards) {
  dialog.leftCommand = std::make_shared<UiCommand>("L", &listener, 1);
  dialog.centerCommand = std::make_shared<UiCommand>("C", &listener, 2);
  // Left is pressed first, yet the expected actions are 2 and then 1, the centre command's before
  // the left one's.
  dialog.keyPressed(-6);
  dialog.keyPressed(-5);
  // No command belongs to this slot; it shows that update clears the whole table and not just the
  // soft keys.
  canvas->input().keyPressed[game::KeySlot::kDigit3] = true;
  dialog.update();
  EXPECT_EQ(listener.actions, (std::vector<int>{2, 1}));
  EXPECT_EQ(std::count(canvas->input().keyPressed.begin(), canvas->input().keyPressed.end(), true),
            0);
  EXPECT_EQ(std::count(canvas->input().keyDown.begin(), canvas->input().keyDown.end(), true), 0);
}

TEST_F(SoftKeyDialogTest, WithoutACentreCommandFireIsIgnoredButCleared) {
  dialog.rightCommand = std::make_shared<UiCommand>("R", &listener, 3);
  dialog.keyPressed(-5);
  dialog.update();
  EXPECT_TRUE(listener.actions.empty());
  EXPECT_FALSE(canvas->input().keyPressed[game::KeySlot::kEnter]);
}

}  // namespace
