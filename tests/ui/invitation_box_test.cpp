// The yes/no question over the game screen and its answers.
#include "ui/widgets/invitation_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_table.h"
#include "protocol/commands.h"
#include "protocol/requests.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/fake_clock.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/widgets/text_field.h"
#include "world/notice.h"

namespace {

using game::GameScreen;
using game::InvitationBox;
using Bytes = std::vector<std::uint8_t>;

class InvitationBoxTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    // Both connection slots point at the one capturing object, so an answer is recorded whichever
    // slot it goes out on.
    game::Requests::instance().useConnections({&main, &main});
  }
  // Requests is shared by the whole process while `main` belongs to this fixture, so the pointers
  // are dropped before the object goes.
  void TearDown() override { game::Requests::instance().useConnections({}); }

  // A reference to the shared slot, not a copy: it follows whatever box is open now and turns null
  // when the box closes.
  const std::shared_ptr<InvitationBox>& box() { return GameScreen::state().invitationBox; }
  // Takes what was captured since the last call, so each check sees only new answers. Requests
  // with other commands are taken too, and dropped.
  std::vector<Bytes> answers() {
    std::vector<Bytes> out;
    for (auto& s : main.take())
      if (s.command == static_cast<int>(game::Request::CLAN_INVITE))
        out.emplace_back(s.payload.begin(), s.payload.end());
    return out;
  }
  std::vector<std::string> paintedTexts() {
    fixtures::RecordingRenderer rec{{640, 360}};
    game::DrawContext g(rec);
    canvas->paint(g);
    return rec.texts();
  }

  fixtures::FakeClock clock;
  fixtures::CapturingConnection main;
};

TEST_F(InvitationBoxTest, TheServersQuestionShowsWithItsTwoAnswers) {
  GameScreen::askYesNo("Nhận lời mời vào bang?", 0x01020304, -2);
  ASSERT_TRUE(box());
  // The count is asserted first because the next line indexes the list.
  ASSERT_EQ(canvas->topLayers.size(), 1u);
  EXPECT_EQ(canvas->topLayers[0], box());
  const auto& yes = *box()->acceptCommand;
  const auto& no = *box()->declineCommand;
  EXPECT_EQ(yes.actionId, GameScreen::kQuestionYes);
  EXPECT_TRUE(yes.caption.empty());  // the box draws "Có" on the button itself
  EXPECT_EQ(no.actionId, GameScreen::kQuestionNo);
  EXPECT_EQ(no.caption, "Không");
  EXPECT_EQ(box()->lines, std::vector<std::string>{"Nhận lời mời vào bang?"});

  // Yes: the open dialog closes, the answer carries both ids, the box goes.
  canvas->showMessage("Đang xử lý");
  // Without this check the null dialog expected after the answer would prove nothing.
  ASSERT_TRUE(canvas->currentDialog);
  box()->acceptCommand->performAction();
  EXPECT_EQ(canvas->currentDialog, nullptr);
  EXPECT_FALSE(box());
  EXPECT_TRUE(canvas->topLayers.empty());
  // One byte for the answer, then both ids as four bytes each, highest first: 0x01020304 gives 1,
  // 2, 3, 4 and -2 gives FF FF FF FE. The four different bytes would expose a wrong order.
  EXPECT_EQ(answers(), (std::vector<Bytes>{{1, 1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0xFE}}));

  // No: the byte 2 and the ids unchanged, in the order they came.
  GameScreen::askYesNo("Lần nữa?", 7, 9);
  box()->declineCommand->performAction();
  EXPECT_FALSE(box());
  EXPECT_EQ(answers(), (std::vector<Bytes>{{2, 0, 0, 0, 7, 0, 0, 0, 9}}));

  // A new question replaces the open one.
  GameScreen::askYesNo("Một", 1, 1);
  GameScreen::askYesNo("Hai", 2, 2);
  ASSERT_EQ(canvas->topLayers.size(), 1u);
  EXPECT_EQ(box()->lines.front(), "Hai");
}

// The expected values fit one second for every three characters with a floor of 15: 45 and 44
// characters both give 15, 60 give 20.
TEST_F(InvitationBoxTest, ItsTimeFollowsTheLengthOfTheTextInCharacters) {
  const struct {
    std::string text;
    int seconds;
  } cases[] = {
      {std::string(44, 'a'), 15},
      {std::string(45, 'a'), 15},
      {std::string(60, 'a'), 20},
      // 44 letters of two bytes each are still a short text.
      {[] {
         // The string is 88 bytes long, so a count of bytes at that rate would give 29 seconds
         // instead of 15.
         std::string t;
         for (int i = 0; i < 44; ++i) t += "ă";
         return t;
       }(),
       15},
  };
  for (const auto& c : cases) {
    InvitationBox b;
    b.setInvitation(c.text, nullptr, nullptr);
    EXPECT_EQ(b.secondsLeft, c.seconds) << c.text.size();
  }
}

// At widths 480 and 640 the box starts 198 pixels from the right edge; at 320 it starts 148 from
// it and 40 pixels lower. The button's y is one less than the box's in each case.
TEST_F(InvitationBoxTest, ItSitsAtTheTopRightByTheScreensWidth) {
  const struct {
    int screenWidth, x, y, buttonY;
  } cases[] = {{480, 282, 5, 4}, {320, 172, 45, 44}, {640, 442, 5, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screenWidth);
    canvas->viewport().screenWidth = c.screenWidth;
    GameScreen::askYesNo("Hỏi", 1, 2);
    box()->updateNotice();
    EXPECT_EQ(box()->x, c.x);
    EXPECT_EQ(box()->y, c.y);
    EXPECT_EQ(box()->acceptCommand->x, c.x + 122);  // just right of the box
    EXPECT_EQ(box()->acceptCommand->y, c.buttonY);
  }
}

TEST_F(InvitationBoxTest, ItCountsSecondsOfTheClockAndClosesUnanswered) {
  GameScreen::askYesNo("Hỏi", 1, 2);
  // A copied pointer keeps the box alive for the checks after the game screen has let go of it.
  const auto shown = box();
  // 999 ms must change nothing; the single millisecond after it completes the first second.
  clock.advanceMillis(999);
  shown->updateNotice();
  EXPECT_EQ(shown->secondsLeft, 15);
  clock.advanceMillis(1);
  shown->updateNotice();
  EXPECT_EQ(shown->secondsLeft, 14);
  clock.advanceMillis(2500);  // a late frame still counts one second
  shown->updateNotice();
  EXPECT_EQ(shown->secondsLeft, 13);
  // Twelve whole seconds take the count from 13 to 1, the last value at which the box is still
  // open.
  for (int i = 0; i < 12; ++i) {
    clock.advanceMillis(1000);
    shown->updateNotice();
  }
  EXPECT_EQ(shown->secondsLeft, 1);
  EXPECT_EQ(box(), shown);
  clock.advanceMillis(1000);
  shown->updateNotice();
  EXPECT_FALSE(box());
  EXPECT_TRUE(canvas->topLayers.empty());
  // Running out of time sends nothing, not even the answer for No.
  EXPECT_TRUE(answers().empty());
}

TEST_F(InvitationBoxTest, TheHintOrTheYesButtonByTheInput) {
  GameScreen::askYesNo("Hỏi", 1, 2);
  box()->updateNotice();
  canvas->viewport().isTouch = false;
  auto texts = paintedTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Hỏi"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Nhấn Y để đồng ý (15)"), 1);
  // Without a full keyboard the hint names # in place of Y. The flag stays off below, so the #
  // form is the one that must be missing on touch.
  game::TextField::state().fullKeyboard = false;
  texts = paintedTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Nhấn # để đồng ý (15)"), 1);
  canvas->viewport().isTouch = true;
  texts = paintedTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Có"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Nhấn # để đồng ý (15)"), 0);
}

// The box over a dark world, saved for a look.
TEST_F(InvitationBoxTest, TheBoxPaintsOverTheWorld) {
  canvas->viewport().isTouch = false;
  GameScreen::askYesNo("Bang Gió Lặng mời bạn gia nhập, đồng ý không?", 1, 2);
  box()->updateNotice();
  fixtures::HeadlessFrame frame(640, 360);
  frame.render([&](engine::Renderer& r) {
    game::DrawContext g(r);
    // A dark backdrop leaves the box as the source of the white pixels counted below.
    g.setColor(0x203040);
    g.fillRect(0, 0, 640, 360);
    canvas->paint(g);
  });
  EXPECT_TRUE(frame.savePng("invitation_box.png"));
  // White fills the box at the top right, clear of the screen's edge.
  const engine::Rgba white{255, 255, 255, 255};
  // The sampled area is 2000 pixels inside the box; asking for over 600 white ones leaves room for
  // the text drawn there.
  EXPECT_GT(frame.countColor({box()->x + 8, box()->y + 4, 100, 20}, white, 8), 600);
  EXPECT_EQ(frame.countColor({0, 0, box()->x - 2, 360}, white, 8), 0);
}

}  // namespace
