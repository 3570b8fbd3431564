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
  void TearDown() override { canvas->currentDialog = nullptr; }
  game::SoftKeyDialog dialog;
  uitest::RecordingListener listener;
};

TEST_F(SoftKeyDialogTest, KeysMarkTheDesktopSlotsOfBothTables) {
  const std::pair<int, int> cases[] = {{-5, 25}, {10, 25},  {-39, 22},
                                       {-1, 21}, {-22, 13}, {-6, 12}};
  for (const auto& [code, slot] : cases) {
    canvas->keyPressed.fill(false);
    canvas->keyDown.fill(false);
    dialog.keyPressed(code);
    EXPECT_TRUE(canvas->keyPressed[slot] && canvas->keyDown[slot]) << code;
  }
  canvas->keyPressed.fill(false);
  dialog.keyPressed('x');
  EXPECT_EQ(std::count(canvas->keyPressed.begin(), canvas->keyPressed.end(), true), 0);
}

TEST_F(SoftKeyDialogTest, CentreRunsBeforeLeftAndEveryMarkIsClearedAfterwards) {
  dialog.leftCommand = std::make_shared<UiCommand>("L", &listener, 1);
  dialog.centerCommand = std::make_shared<UiCommand>("C", &listener, 2);
  dialog.keyPressed(-6);
  dialog.keyPressed(-5);
  canvas->keyPressed[3] = true;
  dialog.update();
  EXPECT_EQ(listener.actions, (std::vector<int>{2, 1}));
  EXPECT_EQ(std::count(canvas->keyPressed.begin(), canvas->keyPressed.end(), true), 0);
  EXPECT_EQ(std::count(canvas->keyDown.begin(), canvas->keyDown.end(), true), 0);
}

TEST_F(SoftKeyDialogTest, WithoutACentreCommandFireIsIgnoredButCleared) {
  dialog.rightCommand = std::make_shared<UiCommand>("R", &listener, 3);
  dialog.keyPressed(-5);
  dialog.update();
  EXPECT_TRUE(listener.actions.empty());
  EXPECT_FALSE(canvas->keyPressed[25]);
}

}  // namespace
