#include "world/canvas_view.h"

#include "ui/canvas.h"

namespace game::canvasView {

int frameCounter() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->frameCount : 0;
}

bool lowGraphics() {
  const Canvas* c = Canvas::instanceOrNull();
  return c && c->settings().lowGraphics;
}

int backgroundType() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->backgroundType : -1;
}

int groundOffset() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->groundOffset : 0;
}

int screenWidth() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->viewport().screenWidth : 0;
}

int screenHeight() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->viewport().screenHeight : 0;
}

int64_t frameTime() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->frameTime : 0;
}

}  // namespace game::canvasView
