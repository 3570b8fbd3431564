/*
 * Drives the server's input form through its singleton and checks its layout, key focus and
 * replies. Each test sets the form up with some fields, acts on it through perform or updateKeys,
 * then looks at the canvas's current screen and at what a capturing connection recorded. The
 * fixture puts that connection and the world screen in place first, since OK sends through the
 * former and both OK and Close end on the latter.
 */
#include "ui/screens/server_input_form.h"

#include <gtest/gtest.h>

#include "net/data_reader.h"
#include "net/data_writer.h"
#include "protocol/commands.h"
#include "protocol/requests.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/widgets/message_dialog.h"

namespace {

using game::InputFormScreen;

class InputFormTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    makeApp(false);
    // Both connection slots get the same capture, so a request shows up in main whichever slot it
    // is sent through.
    game::Requests::instance().useConnections({&main, &main});
    canvas->world.gameScreen = &screen;
  }
  InputFormScreen& form(int n, const std::string& text = "Nhập") {
    InputFormScreen& f = InputFormScreen::instance();
    f.setup(n, text);
    return f;
  }
  fixtures::CapturingConnection main;
};

TEST_F(InputFormTest, TheBoxGrowsWithFieldsAndLinesAndSitsAboveTheBottom) {
  InputFormScreen& f = form(2, "một\nhai\nba");
  ASSERT_EQ(f.textLines().size(), 3u);
  // Two fields and three text lines give 70 + 60 + 20 = 150.
  EXPECT_EQ(f.height, 35 * 2 + 60 + 20);
  EXPECT_EQ(f.y + f.height, canvas->viewport().screenHeight - 80);
  EXPECT_EQ(f.width, std::min(canvas->viewport().screenWidth - 20, 320));
  ASSERT_EQ(f.fields().size(), 2u);
  // The second field lies one 35-pixel row below the first, which starts 75 under the box's top.
  EXPECT_EQ(f.fields()[1]->y, f.y + 60 + 15 + 35);
  EXPECT_EQ(canvas->currentScreen, &f);

  // The width is worked out during setup, so the form is set up again: 300 - 20 = 280, below the
  // cap of 320.
  canvas->viewport().screenWidth = 300;
  EXPECT_EQ(form(1).width, 280);
}

TEST_F(InputFormTest, OkNeedsEveryFieldThenSendsThemAll) {
  InputFormScreen& f = form(3);
  f.setField(0, "Số", InputFormScreen::kNumbers);
  f.setField(2, "Mật khẩu", InputFormScreen::kPassword);
  EXPECT_EQ(f.fields()[0]->inputType(), game::TextField::NUMBER);
  EXPECT_EQ(f.fields()[2]->inputType(), game::TextField::PASSWORD);
  // Index 7 is past the three fields and must change nothing; the reply below still counts 3.
  f.setField(7, "ignored", 0);
  f.fields()[0]->setText("12");
  f.fields()[2]->setText("abc");
  f.perform(InputFormScreen::kOk, {});
  EXPECT_TRUE(main.take().empty());
  ASSERT_EQ(canvas->currentDialog, canvas->messageDialog.get());
  EXPECT_EQ(canvas->currentScreen, &f);

  // Field 1 was never configured with setField, yet it too had to be filled before OK would send.
  f.fields()[1]->setText("chữ");
  f.perform(InputFormScreen::kOk, {});
  const auto sent = main.take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, static_cast<int>(game::Request::INPUT_DIALOG));
  // The payload is a count byte, then each text in field order, the password as typed.
  net::DataReader r(sent[0].payload);
  EXPECT_EQ(r.readByte(), 3);
  EXPECT_EQ(r.readUTF(), "12");
  EXPECT_EQ(r.readUTF(), "chữ");
  EXPECT_EQ(r.readUTF(), "abc");
  EXPECT_EQ(canvas->currentScreen, &screen);
}

TEST_F(InputFormTest, TheRequestNamesTheFieldsAndTheirKinds) {
  InputFormScreen& f = InputFormScreen::instance();
  f.open("Nhập mã", {{"Mã số", 0}, {"Mật khẩu", 2}});
  ASSERT_EQ(f.fields().size(), 2u);
  EXPECT_EQ(f.fields()[0]->hint, "Mã số");
  EXPECT_EQ(f.fields()[0]->inputType(), game::TextField::NUMBER);
  EXPECT_EQ(f.fields()[1]->inputType(), game::TextField::PASSWORD);
  EXPECT_EQ(canvas->currentScreen, &f);

  // Opening again replaces the earlier fields, even with none.
  f.open("x", {});
  EXPECT_TRUE(f.fields().empty());
}

// With no field to be empty, OK passes its check and the payload is just the count byte 0.
TEST_F(InputFormTest, AFormWithoutFieldsSendsAnEmptyReplyAtOnce) {
  form(0).perform(InputFormScreen::kOk, {});
  const auto sent = main.take();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].payload, (net::Bytes{0}));
}

TEST_F(InputFormTest, UpAndDownWrapAroundTheFields) {
  InputFormScreen& f = form(3);
  // Focus starts at 0, so 2 (up) wraps to the last field, and 8 (down) wraps back.
  canvas->input().keyPressed[game::KeySlot::kDigit2] = true;
  f.updateKeys();
  EXPECT_EQ(f.focus(), 2);
  EXPECT_TRUE(f.fields()[2]->focused);
  EXPECT_FALSE(f.fields()[0]->focused);
  canvas->input().keyPressed[game::KeySlot::kDigit8] = true;
  f.updateKeys();
  EXPECT_EQ(f.focus(), 0);
}

TEST_F(InputFormTest, CloseReturnsToTheWorldAndForgetsTheForm) {
  InputFormScreen* first = &form(1);
  first->perform(InputFormScreen::kClose, {});
  EXPECT_EQ(canvas->currentScreen, &screen);
  EXPECT_TRUE(main.take().empty());
  // Read through state(), because instance() would itself create a form.
  EXPECT_EQ(InputFormScreen::state().form, nullptr);
  InputFormScreen::instance();  // a new form for the next request
  EXPECT_NE(InputFormScreen::state().form, nullptr);
}

}  // namespace
