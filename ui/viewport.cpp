/*
 * Turns a logical size into layout flags whose ranges overlap, so a width of 240 is both wide and
 * small, and resets the context by undoing its current translation.
 */
#include "ui/viewport.h"

#include "core/draw_context.h"

namespace game {

Viewport::Viewport(int logicalWidth, int logicalHeight)
    : screenWidth(logicalWidth),
      screenHeight(logicalHeight),
      halfWidth(logicalWidth / 2),
      halfHeight(logicalHeight / 2),
      isWide(logicalWidth > 239),
      isSmall(logicalWidth <= 319),
      panelWidth(logicalWidth <= 175 ? logicalWidth : 176) {}

void Viewport::resetClip(DrawContext& g) const {
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  g.setClip(0, 0, screenWidth, screenHeight);
}

}  // namespace game
