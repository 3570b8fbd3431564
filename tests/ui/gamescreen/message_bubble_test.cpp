/*
 * Checks the notice bubble on the game screen from queueing a text through its timed showing to
 * its removal, together with the chat line that opens the message panel. Texts enter through
 * showMessage or GameScreen::addWorldChat and wait in a queue; update calls then move the bubble,
 * blink its icon and count down a press. The bubbles belong to the shared GameScreen state, so
 * tests set fields on the same objects that the screen events and painting use. Where timing
 * depends on the canvas frame count, tick runs before update.
 */
#include "ui/gamescreen/message_bubble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/draw_context.h"
#include "tests/fixtures/text_contrast.h"
#include "tests/ui/recording_automation_hooks.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/game_screen_events.h"
#include "ui/panel/panel.h"
#include "world/char.h"

namespace worldtest {
namespace {

using game::Char;
using game::MessageBubble;

class MessageBubbleTest : public WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    // The position is set after clearPlayer, so it lands on the player the tests then use.
    Char::clearPlayer();
    Char::player().x = 150;
    Char::player().y = 120;
  }
  MessageBubble& bubble() { return game::GameScreen::state().noticeBubble; }
  // Copies the waiting texts, oldest first. The entry in bubble.current is not part of the list,
  // so the queue tests read it before any update.
  std::vector<std::string> queued() {
    std::vector<std::string> texts;
    for (const auto& e : bubble().bubble.queue) texts.push_back(e->text);
    return texts;
  }
};

TEST_F(MessageBubbleTest, ATextRepeatedInARowShowsOnceAndTheTwelfthDropsTheFiveOldest) {
  bubble().showMessage("Không đủ KI để sử dụng", 0);
  bubble().showMessage("Không đủ KI để sử dụng", 0);
  EXPECT_EQ(queued().size(), 1u);
  bubble().showMessage("Đã nhặt Ngọc Trăng", 0);
  // The same text is accepted again because another one now stands between; a repeat is compared
  // with the newest entry, not the whole queue.
  bubble().showMessage("Không đủ KI để sử dụng", 0);
  EXPECT_EQ(queued().size(), 3u);

  // Eight distinct texts bring the three entries to eleven, the most the queue holds before it is
  // cut.
  for (int i = 3; i < 11; ++i) bubble().showMessage("tin " + std::to_string(i), 0);
  ASSERT_EQ(queued().size(), 11u);
  bubble().showMessage("tin cuối", 0);
  const auto texts = queued();
  ASSERT_EQ(texts.size(), 7u);
  // The twelfth text drops the two KI notices, the pickup notice between them, "tin 3" and "tin
  // 4", leaving 12 - 5 = 7 entries.
  EXPECT_EQ(texts.front(), "tin 5");
  EXPECT_EQ(texts.back(), "tin cuối");
}

// A new map's placing moves a notice still showing to the player's new screen point; a
// finished one stays where it left.
TEST_F(MessageBubbleTest, ANoticeStillShowingMovesToThePlayerPlacedInANewMap) {
  game::GameScreenEvents events;
  bubble().showMessage("Đã nhặt Ngọc Trăng", 0);
  events.playerPlacedAt(300, 90);
  EXPECT_EQ(bubble().x, 300);
  EXPECT_EQ(bubble().y, 90);
  bubble().finished = true;
  events.playerPlacedAt(20, 40);
  EXPECT_EQ(bubble().x, 300);
  EXPECT_EQ(bubble().y, 90);
}

TEST_F(MessageBubbleTest, TheHubSeesEveryNoticeAndTheBubbleShowsWhatItAnswers) {
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  bubble().showMessage("Đã nhặt Ngọc Trăng", 0);
  // Set after the first notice, so one text passes unchanged and the next is replaced. The hook
  // still records the text as it was passed in, while the queue holds the answer.
  hub.replacesNotice = true;
  hub.replacedNotice = MessageBubble::kWheelOffText;
  bubble().showMessage("HÀNH TRANG ĐÃ ĐẦY rồi", 0);
  EXPECT_EQ(hub.callsStartingWith("noticeShown"),
            (std::vector<std::string>{"noticeShown Đã nhặt Ngọc Trăng",
                                      "noticeShown HÀNH TRANG ĐÃ ĐẦY rồi"}));
  EXPECT_EQ(queued(),
            (std::vector<std::string>{"Đã nhặt Ngọc Trăng", MessageBubble::kWheelOffText}));
}

// The box of another character's chat line takes a press from 40 pixels left of it to 160
// right, edges included; the panel opens on its message page ten updates later. A notice
// without a speaker takes no press.
TEST_F(MessageBubbleTest, APressOnAChatLineOpensTheMessagePageTenUpdatesLater) {
  MessageBubble& second = game::GameScreen::state().secondNoticeBubble;
  second.showMessage("Đã nhặt Ngọc Trăng", 0);
  EXPECT_FALSE(second.answerable());
  EXPECT_FALSE(second.pressAt(second.x, second.y));
  // Emptying both the queue and the current entry keeps the speakerless notice from standing
  // before the chat line.
  second.clear();
  second.bubble.current.reset();

  auto speaker = std::make_shared<Char>();
  speaker->charId = 41;
  speaker->name = "Vân Khê";
  game::GameScreen::addWorldChat("Ai đi săn không?", speaker, false);
  ASSERT_TRUE(second.answerable());
  second.x = -150;  // the box is found at the distance, on either side
  second.y = 60;
  const int bx = 150 + second.bubble.boxX;
  const int by = 60 + second.bubble.boxY;
  const int bh = second.bubble.boxHeight;
  const struct {
    int x;
    int y;
    bool hit;
  } points[] = {
      {bx - 40, by, true},   {bx + 160, by + bh, true}, {bx - 41, by, false},
      {bx + 161, by, false}, {bx, by - 1, false},       {bx, by + bh + 1, false},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(p.x * 1000 + p.y);
    // Reset for each point, so a countdown started by an earlier hit cannot show up in a miss.
    second.panelCountdown = 0;
    EXPECT_EQ(second.pressAt(p.x, p.y), p.hit);
    EXPECT_EQ(second.panelCountdown, p.hit ? MessageBubble::kPressFrames : 0);
  }

  game::Panel& panel = game::Panel::main();
  ASSERT_TRUE(second.pressAt(bx, by));
  // Runs one update fewer than kPressFrames, so the panel must still be closed; the next update
  // opens it.
  for (int frame = 1; frame < MessageBubble::kPressFrames; ++frame) second.update();
  EXPECT_FALSE(panel.isShowing());
  second.update();
  EXPECT_TRUE(panel.isShowing());
  EXPECT_EQ(panel.type, game::Panel::TYPE_MESSAGE);
}

TEST_F(MessageBubbleTest, ASeventyFrameNoticeFliesUpAtSeventyAndIsClearedAtNinety) {
  bubble().showMessage("Xin chào", 0);  // shorter than 70 characters: 70 frames
  int flewUpAt = -1;
  int clearedAt = -1;
  // The cap of 120 ends the loop even if the notice never clears, leaving clearedAt at -1 for the
  // check to report.
  for (int frame = 1; frame <= 120 && clearedAt < 0; ++frame) {
    tick();
    bubble().update();
    if (flewUpAt < 0 && bubble().targetY == MessageBubble::kOutY) flewUpAt = frame;
    if (!bubble().bubble.current) clearedAt = frame;
  }
  EXPECT_EQ(flewUpAt, 70);
  EXPECT_EQ(clearedAt, 90);
  EXPECT_TRUE(bubble().finished);
}

TEST_F(MessageBubbleTest, NearTheLeftEdgeTheBubbleIsPushedRightByHalfItsWidth) {
  Char::player().x = game::Camera::instance().cameraX + 10;
  Char::player().direction = 1;
  bubble().showMessage("Cẩn thận", 0);
  while (canvas->frameCount % 3 != 0) tick();
  // The loop above stops at a frame count divisible by three, so this single update falls on such
  // a frame whatever the count was before.
  bubble().update();
  EXPECT_EQ(bubble().targetX, 10 - 20 + bubble().bubble.bubbleWidth / 2);
}

TEST_F(MessageBubbleTest, TheIconBlinksEveryFiveFramesWhileTheBubbleGlides) {
  bubble().showMessage("Nhiệm vụ mới", 0);
  std::vector<int> frames;
  for (int i = 0; i < 11; ++i) {
    // No tick runs here, so the blink follows the number of updates: it flips on the fifth and
    // again on the tenth.
    bubble().update();
    frames.push_back(bubble().blinkFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0}));
}

TEST_F(MessageBubbleTest, ANoticeIsPaintedBesideThePlayerOnTheGameScreen) {
  canvas->currentScreen = &game::GameScreen::instance();
  bubble().showMessage("Tốc độ game: 2", 0);
  // Twenty frames let the bubble glide in and stay well short of the seventieth, when it would fly
  // up.
  for (int frame = 0; frame < 20; ++frame) {
    tick();
    bubble().update();
  }
  const auto readings = fixtures::readTexts(
      640, 360,
      [&](engine::Renderer& r) {
        game::DrawContext g(r);
        canvas->paint(g);
      },
      "bubble/notice.png");
  bool found = false;
  for (const auto& reading : readings)
    found = found || reading.text.find("Tốc độ") != std::string::npos;
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace worldtest
