/*
 * Checks which command answers when a soft key is pressed or its area in the bottom bar is tapped,
 * and how an open chat box, talk box or dialog changes that. The tests set key flags or send
 * pointer events to the canvas, let the screen handle them or ask isCommandTouched, and read the
 * fired ids from the recording listener. Some also paint into a recording renderer to see whether
 * the bar is drawn.
 */
#include <gtest/gtest.h>

#include "core/draw_context.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/widgets/message_dialog.h"
#include "world/char.h"

namespace {

using game::Screen;
using game::UiCommand;
using uitest::RecordingListener;

class ScreenTest : public uitest::CanvasTest {
 protected:
  // The ids 1 to 3 follow the key numbers 0 to 2, so a tap on key n should record n + 1.
  void SetUp() override {
    CanvasTest::SetUp();
    screen.left = std::make_shared<UiCommand>("Trái", &listener, 1);
    screen.centre = std::make_shared<UiCommand>("Giữa", &listener, 2);
    screen.right = std::make_shared<UiCommand>("Phải", &listener, 3);
  }
  // A tap in a soft-key area: 0 left, 1 centre, 2 right.
  void tapSoftKey(int key, int dragBy = 0) {
    // Taps lie 10 pixels in from the edges. With dragBy 0 no drag event is sent at all, which
    // makes it a plain tap.
    const int w = canvas->viewport().screenWidth;
    const int x = key == 0 ? 10 : key == 1 ? w / 2 : w - 10;
    const int y = canvas->viewport().screenHeight - 10;
    canvas->pointerPressedAt(x, y);
    if (dragBy) canvas->pointerDragged(x + dragBy, y);
    canvas->pointerReleasedAt(x + dragBy, y);
  }
  RecordingListener listener;
};

TEST_F(ScreenTest, SwitchingClearsTheKeysAndLeavesTheOldScreenEvenWhenItIsTheSame) {
  canvas->input().keyPressed[game::KeySlot::kLeftSoft] =
      canvas->input().keyDown[game::KeySlot::kLeftSoft] =
          canvas->input().keyReleased[game::KeySlot::kLeftSoft] = true;
  canvas->input().pointerReleased = true;
  screen.switchTo();
  EXPECT_EQ(screen.leaves, 1);
  EXPECT_FALSE(canvas->input().keyPressed[game::KeySlot::kLeftSoft] ||
               canvas->input().keyDown[game::KeySlot::kLeftSoft] ||
               canvas->input().keyReleased[game::KeySlot::kLeftSoft]);
  EXPECT_FALSE(canvas->input().pointerReleased);
  uitest::CountingScreen other;
  other.switchTo();
  EXPECT_EQ(screen.leaves, 2);
  EXPECT_EQ(canvas->currentScreen, &other);
  // The canvas still points to the local screen, so the fixture's screen is put back before that
  // one goes.
  canvas->currentScreen = &screen;
}

TEST_F(ScreenTest, SoftKeysAnswerTheirKeysAndTapsInTheirAreas) {
  canvas->input().keyPressed[game::KeySlot::kEnter] =
      canvas->input().keyPressed[game::KeySlot::kLeftSoft] =
          canvas->input().keyPressed[game::KeySlot::kRightSoft] = true;
  screen.updateKeys();
  // With the three keys pressed in one update the centre answers first, then left, then right, and
  // each flag is used up.
  EXPECT_EQ(listener.actions, (std::vector<int>{2, 1, 3}));
  EXPECT_FALSE(canvas->input().keyPressed[game::KeySlot::kEnter] ||
               canvas->input().keyPressed[game::KeySlot::kLeftSoft] ||
               canvas->input().keyPressed[game::KeySlot::kRightSoft]);

  for (int key : {0, 1, 2}) {
    listener.actions.clear();
    tapSoftKey(key);
    screen.updateKeys();
    EXPECT_EQ(listener.actions, std::vector<int>{key + 1}) << key;
  }
}

TEST_F(ScreenTest, ADraggedPointerLightsTheKeyButFiresNothing) {
  // The pointer goes from x 10 to x 20, still on the left key, so it is the drag and not the place
  // that holds the command back.
  tapSoftKey(0, 10);
  canvas->input().pointerDown = true;  // still resting on the key
  screen.updateKeys();
  EXPECT_TRUE(listener.actions.empty());
  EXPECT_EQ(Screen::pressedSoftKey(), 0);
}

TEST_F(ScreenTest, APlacedCommandAnswersOnlyItsOwnRectangle) {
  // Once this command has its own position, its bar area no longer answers. The press that does
  // fire it is 68 right of and 26 below its origin.
  screen.left->x = 200;
  screen.left->y = 100;
  tapSoftKey(0);
  screen.updateKeys();
  EXPECT_TRUE(listener.actions.empty());
  canvas->pointerPressedAt(268, 126);  // the far corner is inside
  canvas->pointerReleasedAt(268, 126);
  screen.updateKeys();
  EXPECT_EQ(listener.actions, std::vector<int>{1});
}

// The bar paints a right key at x 0 in the bar, whatever its y: it answers there, as drawn.
TEST_F(ScreenTest, ARightKeyAtTheLeftEdgeAnswersInTheBarWhereItIsDrawn) {
  screen.switchTo();
  // A tap at (10, 60) would hit a rectangle starting at (0, 50), so the silence there shows that
  // this position is not taken as a placed one.
  screen.right->x = 0;
  screen.right->y = 50;
  canvas->pointerPressedAt(10, 60);
  canvas->pointerReleasedAt(10, 60);
  screen.updateKeys();
  EXPECT_TRUE(listener.actions.empty());
  tapSoftKey(2);
  screen.updateKeys();
  EXPECT_EQ(listener.actions, std::vector<int>{3});
}

TEST_F(ScreenTest, TheChatBoxTakesTheSideKeysButNotFire) {
  auto& shared = Screen::state();
  shared.chatBoxOpen = true;
  shared.chatBoxLeft = std::make_shared<UiCommand>("Gửi", &listener, 11);
  shared.chatBoxRight = std::make_shared<UiCommand>("Đóng", &listener, 13);
  canvas->input().keyPressed[game::KeySlot::kEnter] =
      canvas->input().keyPressed[game::KeySlot::kLeftSoft] =
          canvas->input().keyPressed[game::KeySlot::kRightSoft] = true;
  screen.updateKeys();
  // The chat box replaces the left and right commands, 1 and 3, by its own 11 and 13, while the
  // centre keeps its 2 and its first turn.
  EXPECT_EQ(listener.actions, (std::vector<int>{2, 11, 13}));

  // No bar under the open chat box.
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  screen.paint(g);
  EXPECT_TRUE(rec.texts().empty());
  shared.chatBoxOpen = false;
  screen.paint(g);
  // The paint with the box open added no text, so these three come from the second paint alone.
  EXPECT_EQ(rec.texts().size(), 3u);
}

TEST_F(ScreenTest, UnderAnOpenTalkBoxTheCentreAreaAnswersOtherCommandsToo) {
  const auto boxCommand = std::make_shared<UiCommand>("Tiếp", &listener, 4);
  tapSoftKey(1);
  EXPECT_FALSE(Screen::isCommandTouched(boxCommand.get()));
  EXPECT_TRUE(Screen::isCommandTouched(screen.centre.get()));

  const auto box = std::make_shared<game::TalkBox>();
  game::Char::state().activeTalkBox = box;
  tapSoftKey(1);
  EXPECT_TRUE(Screen::isCommandTouched(boxCommand.get()));
  tapSoftKey(0);
  EXPECT_FALSE(Screen::isCommandTouched(boxCommand.get()));  // only the centre area
  game::Char::state().activeTalkBox.reset();
}

TEST_F(ScreenTest, AnOpenDialogsCommandsOwnTheSoftKeyAreas) {
  canvas->showMessage("?");
  tapSoftKey(1);
  EXPECT_FALSE(Screen::isCommandTouched(screen.centre.get()));
  // On a touch canvas the dialog places its commands above the bar.
  const auto ok = canvas->messageDialog->centerCommand;
  // The dialog shuts out the screen's centre command, yet the same tap does not reach the dialog's
  // own either, because that one has been placed elsewhere.
  EXPECT_FALSE(Screen::isCommandTouched(ok.get()));
  canvas->pointerPressedAt(ok->x + 5, ok->y + 5);
  canvas->pointerReleasedAt(ok->x + 5, ok->y + 5);
  EXPECT_TRUE(Screen::isCommandTouched(ok.get()));
  // No bar is painted under a dialog.
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  screen.paint(g);
  EXPECT_TRUE(rec.texts().empty());
}

}  // namespace
