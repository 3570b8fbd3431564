/*
 * Runs a form whose text and fields are given at run time, drawn over a world that keeps updating
 * beneath it. open hides the chat box, setup measures the text, makes the fields and shows the
 * form, and setField then fills in each field. Keys and taps move focus_ and the fields' own focus
 * together through focusField. The commands come back through perform: OK sends the texts if none
 * is empty and keeps the form object, while closing goes back to the world and releases the form.
 */
#include "ui/screens/server_input_form.h"

#include <algorithm>

#include "core/debug_log.h"
#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "core/text_font.h"
#include "net/data_reader.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/widgets/chat_box.h"

namespace game {

InputFormScreen::State& InputFormScreen::state() { return Tab::current().get<State>(); }

InputFormScreen& InputFormScreen::instance() {
  State& s = state();
  if (!s.form) s.form = std::make_unique<InputFormScreen>();
  return *s.form;
}

void InputFormScreen::release() { Screen::release(state().form); }

// The order of the steps matters: the width decides the line breaks, the line count decides the
// height, and the height decides the top and the rows. On 320 by 240 with two fields and one line
// of text, the form is 300 wide and 110 high at 10, 90, with fields at y 125 and 160.
void InputFormScreen::setup(int n, std::string_view text) {
  const Canvas& canvas = Canvas::instance();
  // A negative count is taken as zero, which gives a form with its text and the two commands but
  // no fields.
  n = std::max(0, n);
  width = std::min(canvas.viewport().screenWidth - 20, 320);
  textLines_ = TextFont::font(5).splitToArray(text, width - 20);
  const int lines = static_cast<int>(textLines_.size());
  x = (canvas.viewport().screenWidth - width) / 2;
  height = 35 * n + 20 * lines + 20;
  y = canvas.viewport().screenHeight - height - 20 * lines - 20;
  fields_.clear();
  for (int j = 0; j < n; ++j) {
    auto field = std::make_unique<TextField>(x + 10, y + 20 * lines + 15 + 35 * j, width - 20,
                                             Screen::state().inputLineHeight + 2);
    fields_.push_back(std::move(field));
  }
  // right may still be the delete command of a field that the clear above destroyed, so it is
  // dropped before a new one is set.
  right.reset();
  // Without touch the first field takes keys at once and the right soft key deletes in it. On a
  // touch screen no field is given the focus here.
  if (!fields_.empty() && !canvas.viewport().isTouch) {
    fields_[0]->setFocusQuiet(true);
    right = fields_[0]->deleteCommand;
  }
  left = std::make_shared<UiCommand>("Đóng", this, kClose);
  centre = std::make_shared<UiCommand>("OK", this, kOk);
  if (canvas.viewport().isTouch) {
    centre->x = canvas.viewport().screenWidth / 2 + 18;
    left->x = canvas.viewport().screenWidth / 2 - 85;
    centre->y = left->y = y + height + 5;
  }
  switchToMe();
}

// An index outside the fields is ignored. An unknown kind still sets the title but leaves the
// input type as the field was made.
void InputFormScreen::setField(int index, std::string_view title, int kind) {
  if (index < 0 || index >= static_cast<int>(fields_.size())) return;
  TextField& field = *fields_[index];
  field.hint = std::string(title);
  switch (kind) {
    case kNumbers:
      field.setInputType(TextField::NUMBER);
      break;
    case kAnyText:
      field.setInputType(TextField::TEXT);
      break;
    case kPassword:
      field.setInputType(TextField::PASSWORD);
      break;
    default:
      break;
  }
}

void InputFormScreen::open(const std::string& text, const std::vector<ServerFormField>& fields) {
  // The form takes the keys the chat box would have taken.
  ChatBox::instance().hide();
  DebugLog::logInfo("input form opened: " + text);
  // setup comes first because it makes the fields that the loop fills in.
  setup(static_cast<int>(fields.size()), text);
  for (std::size_t j = 0; j < fields.size(); ++j)
    setField(static_cast<int>(j), fields[j].title, fields[j].kind);
}

void InputFormScreen::switchToMe() {
  focus_ = 0;
  Screen::switchTo();
}

// The first focused field takes the code and ends the search, so one key does not reach two
// fields.
void InputFormScreen::keyTyped(int code) {
  for (const auto& field : fields_) {
    if (!field->focused) continue;
    field->keyPressed(code);
    break;
  }
}

Screen* InputFormScreen::worldScreen() { return Canvas::instance().world.gameScreen; }

void InputFormScreen::update() {
  if (Screen* screen = worldScreen()) screen->update();
  for (const auto& field : fields_) field->update();
}

// Each field but the given one loses its focus. Without touch the right soft key moves along, or
// it would go on deleting in the field left behind.
void InputFormScreen::focusField(int index) {
  const bool touch = Canvas::instance().viewport().isTouch;
  for (int j = 0; j < static_cast<int>(fields_.size()); ++j) {
    if (j == index) {
      fields_[j]->setFocusQuiet(true);
      if (!touch) right = fields_[j]->deleteCommand;
    } else {
      fields_[j]->setFocusQuiet(false);
    }
  }
}

void InputFormScreen::updateKeys() {
  Canvas& canvas = Canvas::instance();
  const int count = static_cast<int>(fields_.size());
  const KeyStates& pressed = canvas.input().keyPressed;
  const bool up = pressed[kKeypadKeys.up] || pressed[kArrowKeys.up];
  const bool down = !up && (pressed[kKeypadKeys.down] || pressed[kArrowKeys.down]);
  if ((up || down) && count > 0) {
    // Adding count before the remainder lets up wrap: from field 0 of 3 it gives (0 + 3 - 1) % 3 =
    // 2, and down from 2 gives 0.
    focus_ = up ? (focus_ + count - 1) % count : (focus_ + 1) % count;
    canvas.clearKeyPressedStates();
    focusField(focus_);
  }
  if (canvas.input().pointerReleased) {
    for (int j = 0; j < count; ++j) {
      const TextField& f = *fields_[j];
      if (canvas.isPointerIn(f.x, f.y, f.width, f.height)) {
        focus_ = j;
        focusField(j);
        break;
      }
    }
  }
  // This call may run the close command, which releases the form, so the lines after it use the
  // canvas and no member of the form.
  Screen::updateKeys();
  canvas.clearKeyPressedStates();
  canvas.input().pointerReleased = false;
}

void InputFormScreen::paint(DrawContext& g) {
  Canvas& canvas = Canvas::instance();
  // The test against this keeps the form from painting itself without end if it is ever the world
  // screen.
  if (Screen* screen = worldScreen(); screen && screen != this) screen->paint(g);
  if (canvas.uiPaint) canvas.uiPaint->paintRoundFrame(x, y, width, height, g);
  const TextFont& font = TextFont::font(6);
  for (std::size_t i = 0; i < textLines_.size(); ++i)
    font.drawString(g, textLines_[i], canvas.viewport().screenWidth / 2,
                    y + 15 + 20 * static_cast<int>(i), TextFont::CENTER);
  for (const auto& field : fields_) field->paint(g);
  Screen::paint(g);
}

void InputFormScreen::backToWorld() {
  if (Screen* screen = worldScreen()) screen->switchTo();
}

void InputFormScreen::perform(int action, const ActionParam& /*param*/) {
  if (action == kClose) {
    // The move to the world is made before the form is given up, and no member is used after the
    // release.
    backToWorld();
    release();
    return;
  }
  if (action != kOk) return;
  std::vector<std::string> texts;
  // One empty field stops the whole send with a message. The texts are collected in field order,
  // with neither title nor index beside them.
  for (const auto& field : fields_) {
    if (field->text().empty()) {
      Canvas::instance().showMessage(kIncompleteText);
      return;
    }
    texts.push_back(field->text());
  }
  Requests::instance().sendInputTexts(texts);
  backToWorld();
}

}  // namespace game
