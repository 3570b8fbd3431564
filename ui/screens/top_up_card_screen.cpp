/*
 * Shows a box with two text fields over the world screen, which goes on updating and painting
 * beneath it. The constructor works out the whole layout from the screen size and the wrapped
 * description, and the later methods reuse those numbers. Closing and sending both end in
 * backToWorld, which shows the world again and gives up the tab's instance. An empty field instead
 * brings a message and keeps the screen with what was typed.
 */
#include "ui/screens/top_up_card_screen.h"

#include <algorithm>

#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "core/text_font.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/canvas.h"

namespace game {

namespace {

Screen* worldScreen() { return Canvas::instance().world.gameScreen; }

}  // namespace

TopUpCardScreen::State& TopUpCardScreen::state() { return Tab::current().get<State>(); }

TopUpCardScreen& TopUpCardScreen::instance() {
  State& s = state();
  if (!s.screen) s.screen = std::make_unique<TopUpCardScreen>();
  return *s.screen;
}

void TopUpCardScreen::releaseInstance() { Screen::release(state().screen); }

TopUpCardScreen::TopUpCardScreen() {
  const Viewport& view = Canvas::instance().viewport();
  const int w = view.screenWidth;
  const int h = view.screenHeight;
  boxWidth = std::min(w - 20, 320);
  descriptionLines = TextFont::font(6).splitToArray(kDescription, boxWidth - 20);
  const int lines = static_cast<int>(descriptionLines.size());
  boxX = (w - boxWidth) / 2;
  // The box's bottom stays at h - 40 whatever the line count; more lines move its top up. With h =
  // 240 and one line, boxY is 90, boxHeight 110, the serial field stands at 125 and the code field
  // at 160.
  boxY = h - 20 * lines - 130;
  boxHeight = 20 * lines + 90;

  const int fieldHeight = Screen::state().inputLineHeight + 2;
  serialField.x = codeField.x = boxX + 10;
  serialField.width = codeField.width = boxWidth - 20;
  serialField.height = codeField.height = fieldHeight;
  serialField.y = boxY + 20 * lines + 15;
  codeField.y = serialField.y + 35;
  serialField.hint = "Số seri";
  codeField.hint = "Mã thẻ";
  serialField.setInputType(TextField::TEXT);
  codeField.setInputType(TextField::TEXT);
  // With keys, typing must work at once, so the serial field starts focused and the right command
  // deletes from it. On touch neither field is focused here.
  if (!view.isTouch) {
    serialField.setFocusQuiet(true);
    right = serialField.deleteCommand;
  }

  left = std::make_shared<UiCommand>("Đóng", this, kClose);
  centre = std::make_shared<UiCommand>("Nạp thẻ", this, kTopUp);
  if (view.isTouch) {
    left->x = w / 2 - 85;
    centre->x = w / 2 + 18;
    left->y = centre->y = boxY + boxHeight + 5;
  }
}

void TopUpCardScreen::switchTo() {
  focusIndex = 0;
  Screen::switchTo();
}

void TopUpCardScreen::keyTyped(int code) {
  // The fields' own focus flags decide, not focusIndex; a key typed while neither has focus is
  // dropped.
  if (serialField.focused)
    serialField.keyPressed(code);
  else if (codeField.focused)
    codeField.keyPressed(code);
}

void TopUpCardScreen::update() {
  // The comparison with this keeps the call from recursing without end should the world's screen
  // be this one.
  if (Screen* world = worldScreen(); world && world != this) world->update();
  serialField.update();
  codeField.update();
}

// Sets both flags on each call, so at most one field holds focus; an index other than 0 or 1
// clears both. Without touch the right command has to follow, or it would delete from the field
// just left.
void TopUpCardScreen::focusOn(int index) {
  const bool touch = Canvas::instance().viewport().isTouch;
  serialField.setFocusQuiet(index == 0);
  codeField.setFocusQuiet(index == 1);
  if (touch) return;
  if (index == 0) right = serialField.deleteCommand;
  if (index == 1) right = codeField.deleteCommand;
}

void TopUpCardScreen::updateKeys() {
  Canvas& canvas = Canvas::instance();
  const KeyStates& pressed = canvas.input().keyPressed;
  const bool up = pressed[kKeypadKeys.up] || pressed[kArrowKeys.up];
  // Up wins when both directions are pressed.
  const bool down = !up && (pressed[kKeypadKeys.down] || pressed[kArrowKeys.down]);
  if (up) {
    focusIndex -= 1;
    // Up from the serial field goes from 0 to -1 and wraps to the code field.
    if (focusIndex < 0) focusIndex = 1;
  } else if (down && focusIndex >= 0) {
    focusIndex = 1;
  }
  if (up || down) {
    // The press is used up here, before Screen::updateKeys looks at the keys.
    canvas.clearKeyPressedStates();
    focusOn(focusIndex);
  }
  if (canvas.input().pointerReleased) {
    if (canvas.isPointerIn(serialField.x, serialField.y, serialField.width, serialField.height))
      focusIndex = 0;
    else if (canvas.isPointerIn(codeField.x, codeField.y, codeField.width, codeField.height))
      focusIndex = 1;
  }
  Screen::updateKeys();
  canvas.clearKeyPressedStates();
}

void TopUpCardScreen::paint(DrawContext& g) {
  Canvas& canvas = Canvas::instance();
  // The world goes first so that the box and fields cover it.
  if (Screen* world = worldScreen(); world && world != this) world->paint(g);
  if (canvas.uiPaint) canvas.uiPaint->paintRoundFrame(boxX, boxY, boxWidth, boxHeight, g);
  const TextFont& font = TextFont::font(6);
  // The 15 pixel margin and 20 pixel step must match the constructor's: one line starts at boxY +
  // 15 and the serial field follows at boxY + 35.
  for (std::size_t i = 0; i < descriptionLines.size(); ++i)
    font.drawString(g, descriptionLines[i], canvas.viewport().screenWidth / 2,
                    boxY + 15 + 20 * static_cast<int>(i), TextFont::CENTER);
  serialField.paint(g);
  codeField.paint(g);
  Screen::paint(g);
}

void TopUpCardScreen::backToWorld() {
  if (Screen* world = worldScreen(); world && world != this) world->switchTo();
  // Must stay last: the instance given up is this very object, so no member may be used
  // afterwards.
  releaseInstance();
}

void TopUpCardScreen::perform(int action, const ActionParam& /*param*/) {
  if (action == kClose) {
    backToWorld();
    return;
  }
  if (action != kTopUp) return;
  if (serialField.text().empty()) {
    Canvas::instance().showMessage(kNoSerialText);
    return;
  }
  if (codeField.text().empty()) {
    Canvas::instance().showMessage(kNoCodeText);
    return;
  }
  // The texts are read before backToWorld gives up the fields that hold them.
  Requests::instance().topUpCard(serialField.text(), codeField.text());
  backToWorld();
}

}  // namespace game
