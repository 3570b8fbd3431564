/*
 * Stateless helpers for the forms before play: they store the graphics choice, size and trim
 * input, and draw labels placed relative to the fields or the text passed in.
 */
#include "ui/screens/pregame_form.h"

#include "core/draw_context.h"
#include "core/record_store.h"
#include "core/text_font.h"
#include "core/util.h"
#include "ui/background.h"
#include "ui/canvas.h"
#include "ui/screen.h"
#include "ui/widgets/text_field.h"

namespace game {

void PregameForm::chooseGraphics(bool low) {
  // The record is written before the message appears, so the stored choice does not depend on how
  // the player answers it.
  RecordStore::saveByte(kLowGraphicsRecord, low ? 1 : 0);
  Canvas::instance().showMessageAction(kRestartForDataText, Canvas::kQuitGame, {});
}

int PregameForm::fieldHeight() {
  const int line = Screen::state().inputLineHeight;
  return (line > 0 ? line : Screen::softKeyHeight()) + 2;
}

std::string PregameForm::trimmed(std::string_view s) { return std::string(Util::trim(s)); }

void PregameForm::drawPlatedLabel(DrawContext& g, const TextFont& font, std::string_view text,
                                  int x, int y, int align, const TextFont& outline) {
  g.setColor(Background::kPlainSky);
  // leftEdge turns the alignment into a left border, so the plate follows the text however it is
  // aligned. It reaches 3 pixels past both sides and 1 above and below: a text 40 wide gets a
  // plate 46 wide.
  g.fillRoundRect(font.leftEdge(text, x, align) - 3, y - 1, font.getWidth(text) + 6,
                  font.getHeight() + 2, 6, 6);
  font.drawStringOutlined(g, text, x, y, align, outline);
}

void PregameForm::paintNarrowLabels(DrawContext& g, const TextField& account,
                                    const TextField& password, std::string_view serverLabel) {
  const Canvas& c = Canvas::instance();
  if (c.viewport().screenWidth > 175) return;
  const TextFont& font = TextFont::font(0);
  font.drawString(g, "TK:", account.x - 35, account.y + 7, TextFont::LEFT);
  font.drawString(g, "MK:", password.x - 35, password.y + 7, TextFont::LEFT);
  font.drawString(g, std::string(serverLabel) + c.login.serverName, c.viewport().screenWidth / 2,
                  password.y + 32, TextFont::CENTER);
}

}  // namespace game
