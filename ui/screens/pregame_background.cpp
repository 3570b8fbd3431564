/*
 * Clears the whole screen to the sky colour of the current tab's background, undoing the context's
 * translation first so the fill starts at the corner; both placement hooks are empty.
 */
#include "ui/screens/pregame_background.h"

#include "core/draw_context.h"
#include "tab/tab.h"
#include "ui/canvas.h"

namespace game {

PregameBackground& PregameBackground::instance() { return Tab::current().get<PregameBackground>(); }

void PregameBackground::paintOn(DrawContext& g) {
  const Canvas& c = Canvas::instance();
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  g.setColor(instance().skyColour);
  g.fillRect(0, 0, c.viewport().screenWidth, c.viewport().screenHeight);
}

void PregameBackground::setUpNow() {}

void PregameBackground::slideNow() {}

}  // namespace game
