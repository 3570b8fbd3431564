#include "ui/screens/pregame_background.h"

#include "tab/tab.h"
#include "core/draw_context.h"
#include "ui/canvas.h"

namespace game {

PregameBackground& PregameBackground::current() { return Tab::current().get<PregameBackground>(); }

void PregameBackground::paintOn(DrawContext& g) {
  if (const auto& paint = current().paint) {
    paint(g);
    return;
  }
  const Canvas& c = Canvas::instance();
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  g.setColor(current().skyColour);
  g.fillRect(0, 0, c.screenWidth, c.screenHeight);
}

void PregameBackground::setUpNow() {
  if (const auto& setUp = current().setUp) setUp();
}

void PregameBackground::slideNow() {
  if (const auto& slide = current().slide) slide();
}

}  // namespace game
