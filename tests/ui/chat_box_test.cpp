/*
 * Drives a ChatBox through its soft keys, its key handlers and its paint, and checks what reaches
 * the listener and what shows on the screen. Typed characters enter by keyPress; sending and
 * deleting go through performAction, or through a key pressed in the canvas followed by update().
 * The box also publishes its open state and its left command in Screen::state(), so the tests
 * check those shared fields along with the box itself.
 */
#include "ui/widgets/chat_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "tests/fixtures/fake_clock.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/screen.h"
#include "ui/widgets/soft_key_dialog.h"

namespace {

using game::ChatBox;

// Joins text and target with a bar so that one string comparison checks both; an empty target
// leaves the bar at the end, as in "h|".
class Recorder : public game::ChatListener {
 public:
  void onChatSubmit(const std::string& text, const std::string& target) override {
    sent.push_back(text + "|" + target);
  }
  void onChatCancel() override { ++cancels; }
  std::vector<std::string> sent;
  int cancels = 0;
};

class ChatBoxTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    game::DeviceInfo::state().isPC = true;
    box = std::make_unique<ChatBox>();
    box->textField.y = canvas->viewport().screenHeight - box->textField.height - 35;
    box->layout();
  }
  // Feeds one byte at a time, so it suits plain ASCII; an accented letter would arrive as several
  // separate keys.
  void type(const std::string& s) {
    for (char c : s) box->keyPress(c);
  }
  fixtures::FakeClock clock{10'000};
  Recorder recorder;
  std::unique_ptr<ChatBox> box;
};

TEST_F(ChatBoxTest, OkSendsAtMostOncePerSecondAndEmptiesTheField) {
  box->open(&recorder, ChatBox::kPrivateTarget);
  ASSERT_TRUE(box->isShown);
  EXPECT_TRUE(game::Screen::state().chatBoxOpen);
  EXPECT_EQ(game::Screen::state().chatBoxLeft, box->okCommand);
  type("xin chao");
  EXPECT_EQ(box->deleteCommand->caption, "Xóa");
  box->okCommand->performAction();
  EXPECT_EQ(recorder.sent, std::vector<std::string>{"xin chao|Chat player"});
  EXPECT_TRUE(box->textField.text().empty());
  EXPECT_EQ(box->deleteCommand->caption, "Đóng");

  // Each pass turns a time counted from the first send into a step: 10,999 - 10,000 = 999, then
  // 11,000 - 10,999 = 1. The second try comes 1 ms after the refused one and is sent, so a refusal
  // does not restart the wait.
  for (const auto& [later, sends] : {std::pair{999, 1u}, std::pair{1000, 2u}}) {
    clock.advanceMillis(10'000 + later - clock.millis());
    type("a");
    box->okCommand->performAction();
    EXPECT_EQ(recorder.sent.size(), sends) << later;
    // A refused text may still be in the field, so it is cleared before the next pass.
    box->textField.clearText();
  }
  EXPECT_TRUE(box->isShown);  // the listener closes it
}

TEST_F(ChatBoxTest, DeleteTakesOneCharacterAtATimeThenClosesAndResetsAValuePrompt) {
  box->open(&recorder, "");
  box->prompt = "% MP";
  box->textField.setInputType(game::TextField::NUMBER);
  type("abc");
  // Three presses only empty the field; the fourth finds it empty and is the one that closes the
  // box and reports a cancel.
  for (int i = 0; i < 3; ++i) box->deleteCommand->performAction();
  EXPECT_TRUE(box->textField.text().empty());
  EXPECT_TRUE(box->isShown);
  EXPECT_EQ(recorder.cancels, 0);
  box->deleteCommand->performAction();
  EXPECT_FALSE(box->isShown);
  EXPECT_EQ(recorder.cancels, 1);
  EXPECT_EQ(box->prompt, "Chat");
  EXPECT_EQ(box->textField.inputType(), game::TextField::TEXT);
  EXPECT_FALSE(game::Screen::state().chatBoxOpen);
}

TEST_F(ChatBoxTest, OpeningNeedsNoDialogAndAKeyThatTypes) {
  box->openWithKey(-1, &recorder, "");
  EXPECT_FALSE(box->isShown);
  box->openWithKey('h', &recorder, "");
  EXPECT_TRUE(box->isShown);
  EXPECT_EQ(box->textField.text(), "h");
  box->hide();

  game::SoftKeyDialog dialog;
  canvas->currentDialog = &dialog;
  box->textField.setText("cũ");
  box->open(&recorder, "");
  EXPECT_FALSE(box->isShown);
  // A refused opening still clears the text left from before.
  EXPECT_TRUE(box->textField.text().empty());
  // The dialog is a local, so the canvas must drop its address before the test body ends.
  canvas->currentDialog = nullptr;
}

TEST_F(ChatBoxTest, OnTheDesktopEnterSendsAndBackspaceDeletesOnce) {
  box->open(&recorder, "");
  canvas->keyPressedIn(-5);
  box->update();
  EXPECT_TRUE(recorder.sent.empty());  // nothing to send

  type("hi");
  // One backspace arrives by two routes, the canvas key and the direct keyPress, yet "hi" must
  // lose a single letter.
  canvas->keyPressedIn(-8);
  box->keyPress(-8);
  box->update();
  EXPECT_EQ(box->textField.text(), "h");
  // The clock has not moved since the empty try, so that try did not start the one-second wait.
  canvas->keyPressedIn(-5);
  box->update();
  EXPECT_EQ(recorder.sent, std::vector<std::string>{"h|"});

  type(std::string(100, 'x'));
  EXPECT_EQ(box->textField.length(), ChatBox::kMaxLength);
}

// On the desktop the box shows whom it talks to, its field and its two soft keys.
TEST_F(ChatBoxTest, OnTheDesktopThePaintShowsThePromptTheFieldAndBothSoftKeys) {
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  box->open(&recorder, "Bob");
  box->paint(g);
  const std::vector<std::string> texts = rec.texts();
  // The target follows the prompt, and the delete key reads "Đóng" because the field is empty.
  for (const char* want : {"Chat Bob", "OK", "Đóng", "chat"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;

  rec.clear();
  box->hide();
  box->paint(g);
  EXPECT_TRUE(rec.texts().empty());
}

}  // namespace
