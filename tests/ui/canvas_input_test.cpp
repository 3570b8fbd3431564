/*
 * Feeds key and pointer events to the canvas and checks the input state they leave behind. The
 * fixture makes a new canvas for each test with a counting screen as the current one, and no frame
 * runs until a test calls update(), so the checks see what the events themselves wrote. Presses,
 * held keys and releases live in separate slot arrays, and some tests clear one of them between
 * events to show what a later release depends on.
 */
#include <gtest/gtest.h>

#include "tests/ui/canvas_test_fixture.h"
#include "ui/widgets/message_dialog.h"
#include "world/char.h"

namespace {

using game::KeySlot;
using uitest::CanvasTest;

TEST_F(CanvasTest, ADragStartsBeyondNinePixels) {
  canvas->pointerPressedAt(100, 100);
  // Nine pixels away on both axes at once is still a press: the axes are judged apart, not by the
  // distance of about 12.7.
  canvas->pointerDragged(109, 91);
  EXPECT_TRUE(canvas->input().pointerPressed);
  EXPECT_FALSE(canvas->input().pointerDragging);
  canvas->pointerDragged(110, 100);
  EXPECT_FALSE(canvas->input().pointerPressed);
  EXPECT_TRUE(canvas->input().pointerDragging);
  EXPECT_EQ(canvas->input().pressX, 100);
  EXPECT_EQ(canvas->input().pointerX, 110);
  // The trail keeps the last four points, wrapping.
  for (int i = 0; i < 4; ++i) canvas->pointerDragged(120 + i, 100);
  // trailIndex names the newest point, the last of 120 to 123.
  EXPECT_EQ(canvas->input().pointerTrail[canvas->input().trailIndex].x, 123);
  canvas->pointerReleasedAt(130, 100);
  EXPECT_TRUE(canvas->input().pointerReleased);
  EXPECT_FALSE(canvas->input().pointerDown);
  EXPECT_FALSE(canvas->input().pointerDragging);
}

TEST_F(CanvasTest, PointerTestsIncludeTheEdgesAndNeedAPointer) {
  canvas->input().pointerX = 30;
  canvas->input().pointerY = 40;
  EXPECT_FALSE(canvas->isPointerIn(10, 20, 20, 20));  // neither down nor released
  canvas->pointerPressedAt(30, 40);
  // A rectangle at 10, 20 of 20 by 20 reaches 30, 40, and that far corner still counts; one pixel
  // less on either side loses it.
  EXPECT_TRUE(canvas->isPointerIn(10, 20, 20, 20));
  EXPECT_FALSE(canvas->isPointerIn(10, 20, 19, 20));
  EXPECT_FALSE(canvas->isPointerIn(10, 20, 20, 19));
  // A release keeps the position testable until clearPointer() ends it.
  canvas->pointerReleasedAt(30, 40);
  EXPECT_TRUE(canvas->isPointerIn(30, 40, 0, 0));
  canvas->clearPointer();
  EXPECT_FALSE(canvas->isPointerIn(30, 40, 0, 0));

  canvas->pointerHover(5, 5);
  EXPECT_TRUE(canvas->isHoverIn(0, 0, 5, 5));
  EXPECT_FALSE(canvas->isHoverIn(6, 0, 5, 5));

  canvas->input().pointerX = 47;
  // A column width of zero gives column 0 and must not reach the division.
  EXPECT_EQ(canvas->columnAtPointer(10, 0), 0);
  // (47 - 10) / 10 is 3.7, cut to 3; below, (47 - 60) / 10 is -1.3 and gives -1, where rounding
  // down would give -2.
  EXPECT_EQ(canvas->columnAtPointer(10, 10), 3);
  EXPECT_EQ(canvas->columnAtPointer(60, 10), -1);  // truncated toward zero
}

TEST_F(CanvasTest, KeysSetTheirSlotsAndTheScreenSeesEveryCode) {
  struct Case {
    int code;
    std::vector<KeySlot> slots;
  };
  const Case cases[] = {
      {'7', {KeySlot::kDigit7}},
      {'0', {KeySlot::kDigit0}},
      {'*', {KeySlot::kStar}},
      {'#', {KeySlot::kHash}},
      {'q', {KeySlot::kQ}},
      {-5, {KeySlot::kFire, KeySlot::kEnter}},
      {10, {KeySlot::kFire, KeySlot::kEnter}},
      {-21, {KeySlot::kLeftSoft}},
      {-7, {KeySlot::kRightSoft}},
      {-8, {KeySlot::kClear}},
      {-26, {KeySlot::kTab}},
      {-38, {KeySlot::kUp}},
      {-2, {KeySlot::kDown}},
      {-3, {KeySlot::kLeft}},
      {-4, {KeySlot::kRight}},
      // Digits 1..6 and 8 reach only the world screens; there is none here.
      {'5', {}},
      {'1', {}},
      {-23, {}},
      {-25, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Slots stay set from one press to the next, so both arrays are emptied before each code.
    canvas->clearKeyDownStates();
    canvas->clearKeyPressedStates();
    screen.typed.clear();
    canvas->keyPressedIn(c.code);
    game::KeyStates want;
    for (KeySlot s : c.slots) want[s] = true;
    // Comparing whole arrays also catches a slot set beyond the listed ones.
    EXPECT_EQ(canvas->input().keyPressed, want);
    EXPECT_EQ(canvas->input().keyDown, want);
    EXPECT_EQ(screen.typed, std::vector<int>{c.code});
  }
}

TEST_F(CanvasTest, GameDigitsFollowTheWorldScreenAndTheKeySwitch) {
  canvas->world.gameScreen = &screen;
  canvas->keyPressedIn('5');
  EXPECT_TRUE(canvas->input().keyPressed[KeySlot::kDigit5]);
  canvas->keyReleasedIn('5');
  EXPECT_FALSE(canvas->input().keyDown[KeySlot::kDigit5]);
  EXPECT_TRUE(canvas->input().keyReleased[KeySlot::kDigit5]);
  canvas->input().gameKeysEnabled = false;
  canvas->keyPressedIn('6');
  EXPECT_FALSE(canvas->input().keyPressed[KeySlot::kDigit6]);
}

TEST_F(CanvasTest, AMovementKeyClearsEveryKeyWhileThePlayerIsLocked) {
  canvas->world.gameScreen = &screen;
  game::Char::state().moveLocked = true;
  canvas->keyPressedIn('7');
  // Up is refused, and the 7 pressed just before is wiped along with it.
  canvas->keyPressedIn(-1);
  EXPECT_FALSE(canvas->input().keyPressed[KeySlot::kUp]);
  EXPECT_FALSE(canvas->input().keyPressed[KeySlot::kDigit7]);
  game::Char::state().moveLocked = false;
  canvas->keyPressedIn(-1);
  EXPECT_TRUE(canvas->input().keyPressed[KeySlot::kUp]);
}

TEST_F(CanvasTest, ReleasingReturnLeavesAFirePress) {
  canvas->keyPressedIn(-5);
  // Emptying only the presses proves that the fire press below comes from the release; the held
  // keys stay.
  canvas->input().keyPressed.fill(false);
  canvas->keyReleasedIn(-5);
  EXPECT_TRUE(canvas->input().keyPressed[KeySlot::kFire]);
  EXPECT_TRUE(canvas->input().keyDown[KeySlot::kFire]);
  EXPECT_FALSE(canvas->input().keyDown[KeySlot::kEnter]);
  EXPECT_TRUE(canvas->input().keyReleased[KeySlot::kEnter]);
  // Other releases never clear a press.
  canvas->keyPressedIn(-1);
  canvas->keyReleasedIn(-1);
  EXPECT_TRUE(canvas->input().keyPressed[KeySlot::kUp]);
  EXPECT_FALSE(canvas->input().keyDown[KeySlot::kUp]);
}

// A menu that chooses its entry on the Enter press clears the key states: the release must not
// fire at the world once the menu has gone. The next press and release fire again.
TEST_F(CanvasTest, AnEnterPressTakenByAMenuLeavesNoFirePressAtItsRelease) {
  canvas->keyPressedIn(10);
  canvas->clearKeyPressedStates();
  // Clearing the held keys is what silences the release: further down only the presses are
  // cleared, and the release sets fire again.
  canvas->clearKeyDownStates();
  canvas->keyReleasedIn(10);
  EXPECT_FALSE(canvas->input().keyPressed[KeySlot::kFire]);
  EXPECT_TRUE(canvas->input().keyReleased[KeySlot::kEnter]);
  canvas->keyPressedIn(10);
  canvas->clearKeyPressedStates();
  canvas->keyReleasedIn(10);
  EXPECT_TRUE(canvas->input().keyPressed[KeySlot::kFire]);
}

TEST_F(CanvasTest, AnOpenDialogTakesTheKeysInsteadOfTheScreen) {
  canvas->showMessage("x");
  canvas->keyPressedIn('7');
  EXPECT_FALSE(canvas->input().keyPressed[KeySlot::kDigit7]);
  EXPECT_EQ(canvas->input().lastCharKey, 0);
  EXPECT_TRUE(screen.typed.empty());
  // The dialog marks its own keys: fire is its OK.
  canvas->keyPressedIn(-5);
  EXPECT_TRUE(canvas->input().keyPressed[KeySlot::kEnter]);
  // The dialog's OK runs in the update, not in the key event, so the dialog goes only here.
  canvas->update();
  EXPECT_EQ(canvas->currentDialog, nullptr);
}

TEST_F(CanvasTest, PrintableKeysAreRememberedUntilAReleaseAfterAFrame) {
  canvas->keyPressedIn('a');
  EXPECT_EQ(canvas->input().lastCharKey, 'a');
  canvas->update();
  // Up is not printable, so it does not replace the remembered key.
  canvas->keyPressedIn(-1);
  EXPECT_EQ(canvas->input().lastCharKey, 'a');
  // Held through a frame, any release ends it.
  canvas->keyReleasedIn(-1);
  EXPECT_EQ(canvas->input().lastCharKey, 0);

  // A press and its release before the next frame: that frame still reads the key.
  canvas->keyPressedIn('b');
  canvas->keyReleasedIn('b');
  EXPECT_EQ(canvas->input().lastCharKey, 'b');
  // The release came too early to drop the key, so this update does.
  canvas->update();
  EXPECT_EQ(canvas->input().lastCharKey, 0);
}

}  // namespace
