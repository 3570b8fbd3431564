/*
 * Asks for one line of text in a dialog that the tab owns and the canvas points to. open fills in
 * title, input type and commands, then show makes it the canvas's current dialog. Each update
 * passes through the field, then the desktop key handling, then the soft-key base class, so a key
 * that one step clears or rewrites reaches the next in its changed state.
 */
#include "ui/widgets/input_dialog.h"

#include <functional>
#include <memory>
#include <utility>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "core/text_font.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/screen.h"

namespace game {

namespace {

constexpr int kTitleFont = 19;
constexpr int kClearOrLeave = 1;

struct DialogState {
  std::unique_ptr<InputDialog> dialog;
};

}  // namespace

InputDialog& InputDialog::install(Canvas& canvas) {
  DialogState& s = Tab::current().get<DialogState>();
  // A second install destroys the earlier dialog, so pointers to it must not be kept; the canvas
  // gets the new one below.
  s.dialog = std::make_unique<InputDialog>();
  canvas.inputDialog = s.dialog.get();
  return *s.dialog;
}

InputDialog* InputDialog::instanceOrNull() {
  Tab* tab = Tab::currentOrNull();
  if (!tab) return nullptr;
  const DialogState* s = tab->find<DialogState>();
  return s ? s->dialog.get() : nullptr;
}

InputDialog::InputDialog() {
  const Canvas& canvas = Canvas::instance();
  const int W = canvas.viewport().screenWidth;
  const int H = canvas.viewport().screenHeight;
  const int bar = Screen::softKeyHeight();
  // A 176 wide screen gets margin 10 and a field 136 wide; at 320 it is 40 and 220.
  margin = W <= 176 ? 10 : 40;
  textField.focused = true;
  textField.x = margin + 10;
  textField.y = H - bar - 43;
  textField.width = W - 2 * margin - 20;
  textField.height = bar + 2;
  centerCommand = textField.deleteCommand;
}

// The cancel listener and centre command are left alone, so a listener set for an earlier question
// stays until setCancelListener replaces it.
void InputDialog::open(const std::string& title, UiCommandPtr command, int inputType) {
  Canvas& canvas = Canvas::instance();
  textField.clearText();
  textField.setInputType(inputType);
  titleLines =
      TextFont::font(kTitleFont).splitLines(title, canvas.viewport().screenWidth - 2 * margin);
  leftCommand = std::make_shared<UiCommand>("Đóng", &canvas, Canvas::kDismiss);
  rightCommand = std::move(command);
  show();
}

void InputDialog::show() {
  focus_ = 0;
  keyWalk().show(focus_, rightCommand.get());
  Canvas::instance().currentDialog = this;
}

// The field, then on a desktop the command that sends it: Enter sends, as it does from a
// form's last field, where the soft keys' fire would clear the field instead.
FormKeys InputDialog::keyWalk() { return FormKeys(fields_, DeviceInfo::state().isPC); }

void InputDialog::paint(DrawContext& g) {
  const Canvas& canvas = Canvas::instance();
  if (canvas.uiPaint)
    canvas.uiPaint->paintTextFrame(g, margin,
                                   canvas.viewport().screenHeight - Screen::softKeyHeight() - 77,
                                   canvas.viewport().screenWidth - 2 * margin, 69, titleLines);
  textField.paint(g);
  SoftKeyDialog::paint(g);
}

void InputDialog::keyPressed(int keyCode) {
  textField.keyPressed(keyCode);
  SoftKeyDialog::keyPressed(keyCode);
}

void InputDialog::setCancelListener(std::function<void()> listener) {
  onCancel_ = std::move(listener);
  if (!onCancel_) {
    centerCommand = textField.deleteCommand;
    return;
  }
  if (!clearOrLeave_) clearOrLeave_ = std::make_shared<UiCommand>("Xóa", this, kClearOrLeave);
  centerCommand = clearOrLeave_;
}

void InputDialog::perform(int action, const ActionParam&) {
  if (action != kClearOrLeave) return;
  // With "ab" typed, two presses delete and the third leaves.
  if (!textField.text().empty()) {
    textField.backspace();
    return;
  }
  Canvas& canvas = Canvas::instance();
  // Closing comes before telling the owner, so a dialog the owner opens in reply is not closed
  // here.
  if (canvas.currentDialog == this) canvas.closeDialog();
  // A copy: the owner may hand the dialog a new listener while it hears this one.
  if (const std::function<void()> told = onCancel_) told();
}

void InputDialog::update() {
  textField.update();
  // This has to run before the base update, which then finds Enter already turned into the right
  // soft key.
  takeDesktopKeys();
  SoftKeyDialog::update();
}

// Enter sends only where the fire key would delete: a box whose centre is a command of its own
// keeps Enter for it.
bool InputDialog::centreDeletes() const {
  // The null check keeps an empty centre from matching a clearOrLeave_ that was never made.
  return centerCommand == textField.deleteCommand ||
         (clearOrLeave_ && centerCommand == clearOrLeave_);
}

void InputDialog::takeDesktopKeys() {
  if (!DeviceInfo::state().isPC) return;
  KeyStates& pressed = Canvas::instance().input().keyPressed;
  const FormKeys walk = keyWalk();
  if (walk.walk(focus_, pressed, kArrowKeys)) {
    walk.show(focus_, rightCommand.get());
    // Clearing every key keeps the arrow that moved the focus from acting again in the base
    // update.
    pressed.fill(false);
  } else if (pressed[KeySlot::kEnter] && rightCommand && centreDeletes()) {
    pressed[KeySlot::kEnter] = false;
    pressed[KeySlot::kRightSoft] = true;
  }
}

}  // namespace game
