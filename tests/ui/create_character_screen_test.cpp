#include "ui/screens/create_character_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/device_info.h"
#include "protocol/commands.h"
#include "tests/ui/pregame_fixture.h"
#include "ui/screens/login_screen.h"

namespace {

using game::CreateCharScreen;
using ::testing::HasSubstr;

class CreateCharScreenTest : public uitest::PregameTest {
 protected:
  void SetUp() override {
    PregameTest::SetUp();
    game::DeviceInfo::state().isPC = true;  // arrows on slots 21 to 24
  }
  CreateCharScreen& screen() { return CreateCharScreen::instance(); }
  void press(game::KeySlot slot) {
    canvas->input().keyPressed[slot] = true;
    screen().updateKeys();
  }
};

TEST_F(CreateCharScreenTest, NamesOfFiveToFifteenCharactersAreSent) {
  struct Case {
    const char* name;
    const char* message;  // empty: sent
  } cases[] = {
      {"", "Bạn chưa nhập tên nhân vật"},
      {"abcd", "Tên nhân vật quá ngắn"},
      {"abcde", ""},
      {"ăâđêôơưáàảãạéèẻ", ""},  // 15 characters, far more bytes
      {"abcdefghijklmnop", "Tên nhân vật không được quá 15 kí tự"},
  };
  for (const Case& c : cases) {
    canvas->closeDialog();
    screen().nameField.setText(c.name);
    screen().race = 2;
    screen().hair = 1;
    screen().perform(CreateCharScreen::CREATE, {});
    const auto out = sent.take();
    if (*c.message) {
      EXPECT_THAT(shownText(), HasSubstr(c.message)) << c.name;
      EXPECT_TRUE(out.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(out.size(), 1u) << c.name;
    EXPECT_EQ(out[0].command, uitest::code(game::Request::GAME_DATA));
    uitest::Payload p;
    p.b(uitest::code(game::GameDataRequest::NEW_CHARACTER)).t(c.name).b(2).b(27);
    EXPECT_EQ(out[0].payload, p.bytes) << c.name;
  }
}

TEST_F(CreateCharScreenTest, RowsAndChoicesWrapAround) {
  CreateCharScreen::state().row = 0;
  press(game::KeySlot::kUp);
  EXPECT_EQ(CreateCharScreen::state().row, 2);
  press(game::KeySlot::kDown);
  EXPECT_EQ(CreateCharScreen::state().row, 0);
  press(game::KeySlot::kDown);
  ASSERT_EQ(CreateCharScreen::state().row, 1);
  EXPECT_EQ(screen().raceFontStyle, 2);
  screen().race = 0;
  press(game::KeySlot::kLeft);
  EXPECT_EQ(screen().race, 2);
  press(game::KeySlot::kRight);
  EXPECT_EQ(screen().race, 0);
}

TEST_F(CreateCharScreenTest, TouchingAnArrowStepsTheRaceOrTheHeadAndSelectsItsRow) {
  CreateCharScreen& s = screen();
  const struct {
    int x;
    int y;
    int row;
    int race;
    int hair;
  } cases[] = {
      {s.panelX + 20, s.panelY + 30, 1, 2, 0},    // race, left: wraps
      {s.panelX + 140, s.panelY + 30, 1, 1, 0},   // race, right
      {s.panelX + 20, s.figureY + 30, 2, 0, 2},   // head, left: wraps
      {s.panelX + 140, s.figureY + 30, 2, 0, 1},  // head, right
      {s.panelX + 80, s.figureY + 60, 2, 0, 0},   // the figure: the row only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    CreateCharScreen::state().row = 0;
    s.race = 0;
    s.hair = 0;
    canvas->input().pointerReleased = true;
    canvas->input().pointerX = c.x;
    canvas->input().pointerY = c.y;
    s.updateKeys();
    EXPECT_EQ(CreateCharScreen::state().row, c.row);
    EXPECT_EQ(s.race, c.race);
    EXPECT_EQ(s.hair, c.hair);
  }
}

TEST_F(CreateCharScreenTest,
       TheFigureBreathesInPoseOneForTicksFiveToFourteenAndTwentyToTwentyNine) {
  screen().breathTick = 30;
  for (int tick = 0; tick < 62; ++tick) {
    screen().update();
    const int t = tick % 31;
    EXPECT_EQ(screen().breathTick, t);
    EXPECT_EQ(screen().breathPose, (t % 15 > 4) ? 1 : 0) << t;
  }
}

TEST_F(CreateCharScreenTest, CloseAsksAGuestFirstAndOtherwiseReturnsToTheServerList) {
  // The login screen marks a guest.
  auto loginScreen = std::make_shared<game::LoginScreen>();
  canvas->loginScreen = loginScreen;
  bool& guest = loginScreen->guestMode;
  guest = true;
  screen().perform(CreateCharScreen::CLOSE, {});
  EXPECT_THAT(shownText(), HasSubstr("Bạn sẽ mất tài khoản"));
  screen().perform(CreateCharScreen::CANCEL_CLOSE, {});
  EXPECT_EQ(canvas->currentDialog, nullptr);
  guest = false;
  screen().perform(CreateCharScreen::CLOSE, {});
  ASSERT_NE(servers, nullptr);
  EXPECT_EQ(canvas->currentScreen, servers);
}

}  // namespace
