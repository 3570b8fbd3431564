/*
 * Opens the input dialog on a canvas, types into its field and checks which command each key or
 * press reaches. The canvas holds the installed dialog and shows it as its current one until it is
 * closed. The command given to open becomes the right one and reports to a recording listener,
 * while the centre command depends on whether a cancel listener is set. The last test covers
 * desktop key indices and the stepping of a streak line.
 */
#include "ui/widgets/input_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/device_info.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/small_records.h"

namespace {

using game::InputDialog;
using game::TextField;

class InputDialogTest : public uitest::CanvasTest {};

TEST_F(InputDialogTest, TheDialogFitsTheScreenWidth) {
  struct Case {
    int screenWidth, margin, fieldWidth;
  };
  // The field is the screen width less both margins and 10 more on each side: 176 - 20 - 20 = 136,
  // and 320 - 80 - 20 = 220.
  for (const Case& c : {Case{176, 10, 136}, Case{320, 40, 220}}) {
    // The width has to be set before the dialog is built, since the constructor lays out the
    // margin and the field from it.
    canvas->viewport().screenWidth = c.screenWidth;
    const InputDialog d;
    EXPECT_EQ(d.margin, c.margin);
    EXPECT_EQ(c.screenWidth - 2 * d.margin, c.screenWidth == 176 ? 156 : 240);
    EXPECT_EQ(d.textField.width, c.fieldWidth);
    EXPECT_EQ(d.textField.x, c.margin + 10);
    EXPECT_TRUE(d.textField.focused);
    EXPECT_EQ(d.centerCommand, d.textField.deleteCommand);
  }
}

TEST_F(InputDialogTest, TheCanvasOpensItAndReadsTheTypedText) {
  game::DeviceInfo::state().isPC = true;
  InputDialog& dialog = InputDialog::install(*canvas);
  ASSERT_EQ(canvas->inputDialog, &dialog);
  // Leftover text, so that the empty field after open proves that opening clears it.
  dialog.textField.setText("cũ");
  uitest::RecordingListener listener;
  canvas->inputDialog->open("Nhập mật khẩu bảo vệ",
                            std::make_shared<game::UiCommand>("Đồng ý", &listener, 42),
                            TextField::NUMBER);
  EXPECT_EQ(canvas->currentDialog, &dialog);
  EXPECT_TRUE(dialog.textField.text().empty());
  EXPECT_EQ(dialog.textField.inputType(), TextField::NUMBER);
  EXPECT_EQ(dialog.leftCommand->caption, "Đóng");
  EXPECT_EQ(dialog.leftCommand->actionId, game::Canvas::kDismiss);
  EXPECT_EQ(dialog.rightCommand->actionId, 42);
  ASSERT_FALSE(dialog.titleLines.empty());

  for (char c : std::string("123456")) dialog.keyPressed(c);
  EXPECT_EQ(canvas->inputDialog->textField.text(), "123456");

  // Closing gives the field back its default maximum.
  dialog.textField.maxLength = 6;
  canvas->closeDialog();
  EXPECT_EQ(dialog.textField.maxLength, 500);
  EXPECT_EQ(canvas->currentDialog, nullptr);
}

// On a desktop the field and the command that sends it are walked by Tab and the arrows, the
// command drawn as focused on it; Enter sends from either, where the fire would clear the field.
// A box whose owner hears its cancel sends on Enter the same way.
TEST_F(InputDialogTest, ADesktopWalksTheFieldAndItsCommandAndEnterSends) {
  game::DeviceInfo::state().isPC = true;
  for (const bool owned : {false, true}) {
    SCOPED_TRACE(owned ? "with a cancel listener" : "without");
    InputDialog& dialog = InputDialog::install(*canvas);
    dialog.setCancelListener(owned ? std::function<void()>([] {}) : nullptr);
    // A new listener for each pass, so the counts of sent actions below start from zero.
    uitest::RecordingListener listener;
    dialog.open("Số lượng", std::make_shared<game::UiCommand>("Đồng ý", &listener, 42),
                TextField::NUMBER);
    // The canvas update runs between press and release, so the key is handled while it is still
    // held.
    const auto key = [&](int code) {
      canvas->keyPressedIn(code);
      canvas->update();
      canvas->keyReleasedIn(code);
    };
    const auto focusIs = [&](bool field) {
      EXPECT_EQ(dialog.textField.focused, field);
      EXPECT_EQ(dialog.rightCommand->isMarked, !field);
    };
    focusIs(true);
    for (const char c : std::string("25")) key(c);
    // The dialog opens with the focus on the field, and there are only two stops, so each of these
    // keys lands on the other one: command, field, command, field.
    for (const auto& [code, field] :
         {std::pair{-26, false}, {-26, true}, {-1, false}, {-2, true}}) {
      SCOPED_TRACE(code);
      key(code);
      focusIs(field);
    }
    // Puts the focus on the command first, so that the frame is painted with it marked and the
    // first Enter comes from there.
    key(-26);
    fixtures::HeadlessFrame frame(640, 360);
    paintCanvas(frame);
    if (!owned) {
      EXPECT_TRUE(frame.savePng("input_dialog_keys_on_send.png"));
    }
    focusIs(false);
    key(10);
    EXPECT_EQ(dialog.textField.text(), "25") << "Enter cleared the field";
    ASSERT_EQ(listener.actions.size(), 1u) << "Enter did not send";
    EXPECT_EQ(listener.actions.front(), 42);
    // Sending leaves the dialog open with its text, so the same dialog can go back to the field
    // and send a second time.
    key(-26);
    focusIs(true);
    key(10);
    EXPECT_EQ(dialog.textField.text(), "25") << "Enter on the field cleared it";
    EXPECT_EQ(listener.actions.size(), 2u) << "Enter on the field did not send";
    canvas->closeDialog();
  }
}

// The owner that asked hears only of a dialog left empty by "Xóa": a "Xóa" with text to delete
// deletes, a sent text is no cancel.
TEST_F(InputDialogTest, XoaOnAnEmptyFieldHidesTheDialogAndTellsItsOwner) {
  InputDialog& dialog = InputDialog::install(*canvas);
  int cancels = 0;
  // With an owner set, the centre command is the dialog's own and no longer the field's delete
  // command, because it must also act on an empty field.
  dialog.setCancelListener([&] { ++cancels; });
  uitest::RecordingListener listener;
  dialog.open("Tên", std::make_shared<game::UiCommand>("OK", &listener, 42), TextField::TEXT);
  ASSERT_NE(dialog.centerCommand, dialog.textField.deleteCommand);
  EXPECT_EQ(dialog.centerCommand->caption, "Xóa");
  dialog.textField.setText("ab");
  // Sending comes first: the listener gets 42, and the cancel count must still be 0 afterwards.
  dialog.rightCommand->performAction();
  dialog.centerCommand->performAction();
  EXPECT_EQ(dialog.textField.text(), "a");
  // This press removes the last letter. "ab" takes two presses to empty with the dialog still up,
  // and only the third, on the empty field, hides it and counts one cancel.
  dialog.centerCommand->performAction();
  EXPECT_EQ(canvas->currentDialog, &dialog);
  EXPECT_EQ(cancels, 0);
  dialog.centerCommand->performAction();
  EXPECT_EQ(canvas->currentDialog, nullptr);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(listener.actions, std::vector<int>{42});

  // Without an owner the field's own "Xóa" stays, and an empty field keeps the dialog up.
  dialog.setCancelListener(nullptr);
  EXPECT_EQ(dialog.centerCommand, dialog.textField.deleteCommand);
  // The field is still empty from the presses above, so the next press has nothing to delete.
  dialog.show();
  dialog.centerCommand->performAction();
  EXPECT_EQ(canvas->currentDialog, &dialog);
  EXPECT_EQ(cancels, 1);
}

TEST_F(InputDialogTest, DesktopKeyIndicesMoveOnlyTwelveToFifteen) {
  game::DeviceInfo::state().isPC = true;
  game::KeyIndex::adjustForDesktop();
  // Indices 12 to 15 become 15 to 18 and the others stay, so 12 and 15 both give 15 or more while
  // 16 still gives 16.
  for (int i = 0; i < game::KeyIndex::kCount; ++i)
    EXPECT_EQ(game::KeyIndex::k(i), i >= 12 && i <= 15 ? i + 3 : i) << i;
  EXPECT_EQ(game::KeyIndex::k(21), -1);

  game::StreakLine line;
  // Two steps add 500 twice to the first x, 0 to 1000, and take 250 twice from the second y, 3000
  // to 2500.
  line.set(0, 1000, 2000, 3000, 500, -250, true);
  line.step();
  line.step();
  EXPECT_EQ(line.x1, 1000);
  EXPECT_EQ(line.y2, 2500);
  EXPECT_EQ(line.age, 2);
}

}  // namespace
