/*
 * Shows wrapped text in a frame near the bottom of the screen, with up to three commands and an
 * optional timed close. setContent wraps the text, fixes the heights and places the commands; show
 * or showWait then makes the box the canvas's current dialog, and paint and update work from the
 * stored values. The layout is not redone when painting, so a change of screen size takes effect
 * with the next setContent.
 */
#include "ui/widgets/message_dialog.h"

#include <algorithm>

#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "ui/canvas.h"

namespace game {

namespace {

// Gives the space left free on each side of the frame: 10 up to a width of 176, 35 up to 320, 80
// beyond.
int marginFor(int screenWidth) {
  if (screenWidth <= 176) return 10;
  if (screenWidth > 320) return 80;
  return 35;
}

}  // namespace

MessageDialog::MessageDialog() {
  keysWalkCommands = true;
  if (Canvas* c = Canvas::instanceOrNull()) margin = marginFor(c->viewport().screenWidth);
}

void MessageDialog::setText(std::string_view text) {
  const Canvas& c = Canvas::instance();
  margin = marginFor(c.viewport().screenWidth);
  const TextFont& font = TextFont::font(kMeasureFont);
  // The text gets the frame's inner width less 20: on a 240 wide screen that is 240 - 70 - 20 =
  // 150. Lines are measured in kMeasureFont though drawn in kTextFont, and paint takes its line
  // step from the same measuring font.
  lines = font.splitToArray(text, c.viewport().screenWidth - 2 * margin - 20);
  const int count = static_cast<int>(lines.size());
  boxHeight = count > 4 ? font.getHeight() * count + 20 : 80;
}

void MessageDialog::setContent(std::string_view text, UiCommandPtr left, UiCommandPtr centre,
                               UiCommandPtr right) {
  const Canvas& c = Canvas::instance();
  setText(text);
  leftCommand = std::move(left);
  centerCommand = std::move(centre);
  rightCommand = std::move(right);
  // Stays 0 without a touch screen or without commands, which paint reads as no row inside the
  // frame.
  rowHeight = 0;
  if (c.viewport().isTouch) {
    int tallest = 0;
    for (const UiCommandPtr& command : {leftCommand, centerCommand, rightCommand})
      if (command) tallest = std::max(tallest, command->height);
    if (tallest > 0) rowHeight = tallest + 2 * kRowPadding;
    // Bottom-aligned in the row, so that the frame's edge never runs through a button.
    const int bottom = c.viewport().screenHeight - kBottomGap - kRowPadding;
    const auto place = [bottom](const UiCommandPtr& command, int x) {
      if (!command) return;
      command->x = x;
      command->y = bottom - command->height;
    };
    place(leftCommand, c.viewport().screenWidth / 2 - 73);
    place(centerCommand, c.viewport().screenWidth / 2 - 35);
    place(rightCommand, c.viewport().screenWidth / 2 + 5);
  }
  // Every new content starts without spinner or deadline, so a caller that wants them has to set
  // them afterwards.
  showIndicator = false;
  closeAt = -1;
}

void MessageDialog::show() {
  Canvas::instance().currentDialog = this;
  closeAt = -1;
}

void MessageDialog::showWait() {
  Canvas& c = Canvas::instance();
  setContent("Xin chờ", nullptr, nullptr, nullptr);
  c.currentDialog = this;
  // Set last, because setContent has just put closeAt back to -1.
  closeAt = PlatformServices::nowMillis() + kWaitCloseMs;
}

void MessageDialog::update() {
  SoftKeyDialog::update();
  if (closeAt != -1 && closeAt < PlatformServices::nowMillis()) {
    Canvas& c = Canvas::instance();
    // Another dialog may have replaced this one in the meantime; it must not be closed by this
    // deadline.
    if (c.currentDialog == this) c.closeDialog();
    closeAt = -1;
  }
}

void MessageDialog::paint(DrawContext& g) {
  Canvas& c = Canvas::instance();
  const int w = c.viewport().screenWidth;
  const int h = c.viewport().screenHeight;
  g.setClip(0, 0, w, h);
  // The waiting screen covers everything while the login waits for the server.
  if (c.login.waitingForServer) return;
  const TextFont& measure = TextFont::font(kMeasureFont);
  const int lineHeight = measure.getHeight();
  const int textHeight = lineHeight * static_cast<int>(lines.size());
  // With a command row the frame keeps its height while the text, the spinner and the row
  // fit in it, and grows only as far as they need.
  const int textPart =
      rowHeight == 0
          ? boxHeight
          : std::max(boxHeight - rowHeight, textHeight + 20 + (showIndicator ? kSpinnerRoom : 0));
  // Example: a row of 34, a boxHeight of 80 and one 14 high line give max(46, 34) = 46, so the
  // frame stays 80 high. With the spinner it is max(46, 50) = 50 and the frame grows to 84.
  int y = h - kBottomGap - textPart - rowHeight;
  if (c.uiPaint) c.uiPaint->paintRoundFrame(margin, y, w - 2 * margin, textPart + rowHeight, g);
  y += (textPart - textHeight) / 2;
  if (showIndicator) {
    c.paintSpinner(w / 2, y - 6, g);
    y += 6;
  } else {
    y -= 2;
  }
  const TextFont& font = TextFont::font(kTextFont);
  for (const std::string& line : lines) {
    font.drawString(g, line, w / 2, y, TextFont::CENTER);
    y += lineHeight;
  }
  // Comes after the frame, so that what the base class draws is not covered by it.
  SoftKeyDialog::paint(g);
}

}  // namespace game
