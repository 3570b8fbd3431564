#include <gtest/gtest.h>

#include "tests/ui/canvas_test_fixture.h"
#include "ui/widgets/message_dialog.h"

namespace {

using uitest::CanvasTest;

TEST_F(CanvasTest, ADragStartsBeyondNinePixels) {
  canvas->pointerPressedAt(100, 100);
  canvas->pointerDragged(109, 91);
  EXPECT_TRUE(canvas->pointerPressed);
  EXPECT_FALSE(canvas->pointerDragging);
  canvas->pointerDragged(110, 100);
  EXPECT_FALSE(canvas->pointerPressed);
  EXPECT_TRUE(canvas->pointerDragging);
  EXPECT_EQ(canvas->pressX, 100);
  EXPECT_EQ(canvas->pointerX, 110);
  // The trail keeps the last four points, wrapping.
  for (int i = 0; i < 4; ++i) canvas->pointerDragged(120 + i, 100);
  EXPECT_EQ(canvas->pointerTrail[canvas->trailIndex].x, 123);
  canvas->pointerReleasedAt(130, 100);
  EXPECT_TRUE(canvas->pointerReleased);
  EXPECT_FALSE(canvas->pointerDown);
  EXPECT_FALSE(canvas->pointerDragging);
}

TEST_F(CanvasTest, PointerTestsIncludeTheEdgesAndNeedAPointer) {
  canvas->pointerX = 30;
  canvas->pointerY = 40;
  EXPECT_FALSE(canvas->isPointerIn(10, 20, 20, 20));  // neither down nor released
  canvas->pointerPressedAt(30, 40);
  EXPECT_TRUE(canvas->isPointerIn(10, 20, 20, 20));
  EXPECT_FALSE(canvas->isPointerIn(10, 20, 19, 20));
  EXPECT_FALSE(canvas->isPointerIn(10, 20, 20, 19));
  canvas->pointerReleasedAt(30, 40);
  EXPECT_TRUE(canvas->isPointerIn(30, 40, 0, 0));
  canvas->clearPointer();
  EXPECT_FALSE(canvas->isPointerIn(30, 40, 0, 0));

  canvas->pointerHover(5, 5);
  EXPECT_TRUE(canvas->isHoverIn(0, 0, 5, 5));
  EXPECT_FALSE(canvas->isHoverIn(6, 0, 5, 5));

  canvas->pointerX = 47;
  EXPECT_EQ(canvas->columnAtPointer(10, 0), 0);
  EXPECT_EQ(canvas->columnAtPointer(10, 10), 3);
  EXPECT_EQ(canvas->columnAtPointer(60, 10), -1);  // truncated toward zero
}

TEST_F(CanvasTest, KeysSetTheirSlotsAndTheScreenSeesEveryCode) {
  struct Case {
    int code;
    std::vector<int> slots;
  };
  const Case cases[] = {
      {'7', {7}},
      {'0', {0}},
      {'*', {10}},
      {'#', {11}},
      {'q', {17}},
      {-5, {15, 25}},
      {10, {15, 25}},
      {-21, {12}},
      {-7, {13}},
      {-8, {14}},
      {-26, {16}},
      {-38, {21}},
      {-2, {22}},
      {-3, {23}},
      {-4, {24}},
      // Digits 1..6 and 8 reach only the world screens; there is none here.
      {'5', {}},
      {'1', {}},
      {-23, {}},
      {-25, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    canvas->clearKeyDownStates();
    canvas->clearKeyPressedStates();
    screen.typed.clear();
    canvas->keyPressedIn(c.code);
    std::array<bool, game::Canvas::kKeySlots> want{};
    for (int s : c.slots) want[s] = true;
    EXPECT_EQ(canvas->keyPressed, want);
    EXPECT_EQ(canvas->keyDown, want);
    EXPECT_EQ(screen.typed, std::vector<int>{c.code});
  }
}

TEST_F(CanvasTest, GameDigitsFollowTheWorldScreenAndTheKeySwitch) {
  canvas->links().isGameScreen = [this](const game::Screen* s) { return s == &screen; };
  canvas->keyPressedIn('5');
  EXPECT_TRUE(canvas->keyPressed[5]);
  canvas->keyReleasedIn('5');
  EXPECT_FALSE(canvas->keyDown[5]);
  EXPECT_TRUE(canvas->keyReleased[5]);
  canvas->gameKeysEnabled = false;
  canvas->keyPressedIn('6');
  EXPECT_FALSE(canvas->keyPressed[6]);
}

TEST_F(CanvasTest, AMovementKeyClearsEveryKeyWhileThePlayerIsLocked) {
  canvas->links().isGameScreen = [this](const game::Screen* s) { return s == &screen; };
  bool locked = true;
  canvas->links().playerMovementLocked = [&] { return locked; };
  canvas->keyPressedIn('7');
  canvas->keyPressedIn(-1);
  EXPECT_FALSE(canvas->keyPressed[21]);
  EXPECT_FALSE(canvas->keyPressed[7]);
  locked = false;
  canvas->keyPressedIn(-1);
  EXPECT_TRUE(canvas->keyPressed[21]);
}

TEST_F(CanvasTest, ReleasingReturnLeavesAFirePress) {
  canvas->keyPressedIn(-5);
  canvas->keyPressed.fill(false);
  canvas->keyReleasedIn(-5);
  EXPECT_TRUE(canvas->keyPressed[15]);
  EXPECT_TRUE(canvas->keyDown[15]);
  EXPECT_FALSE(canvas->keyDown[25]);
  EXPECT_TRUE(canvas->keyReleased[25]);
  // Other releases never clear a press.
  canvas->keyPressedIn(-1);
  canvas->keyReleasedIn(-1);
  EXPECT_TRUE(canvas->keyPressed[21]);
  EXPECT_FALSE(canvas->keyDown[21]);
}

TEST_F(CanvasTest, AnOpenDialogTakesTheKeysInsteadOfTheScreen) {
  canvas->showMessage("x");
  canvas->keyPressedIn('7');
  EXPECT_FALSE(canvas->keyPressed[7]);
  EXPECT_EQ(canvas->lastCharKey, 0);
  EXPECT_TRUE(screen.typed.empty());
  // The dialog marks its own keys: fire is its OK.
  canvas->keyPressedIn(-5);
  EXPECT_TRUE(canvas->keyPressed[25]);
  canvas->update();
  EXPECT_EQ(canvas->currentDialog, nullptr);
}

TEST_F(CanvasTest, PrintableKeysAreRememberedUntilAnyRelease) {
  canvas->keyPressedIn('a');
  EXPECT_EQ(canvas->lastCharKey, 'a');
  canvas->keyPressedIn(-1);
  EXPECT_EQ(canvas->lastCharKey, 'a');
  canvas->keyReleasedIn(-1);
  EXPECT_EQ(canvas->lastCharKey, 0);
}

}  // namespace
