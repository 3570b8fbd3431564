#include "app/canvas_app.h"

#include "core/gui_scale.h"
#include "ui/app_object.h"
#include "ui/canvas.h"

namespace game {

std::unique_ptr<TabApp> CanvasApp::make() {
  // The size the tab's start recorded; a window resized later is followed by the display.
  AppObject::Config config;
  config.pixelWidth = static_cast<int>(GuiScale::screenWidth());
  config.pixelHeight = static_cast<int>(GuiScale::screenHeight());
  AppObject::create(std::move(config));
  return std::make_unique<CanvasApp>();
}

namespace {
Canvas* canvas() { return Canvas::instanceOrNull(); }
}  // namespace

void CanvasApp::update() {
  if (Canvas* c = canvas(); c && !stopped_) c->update();
}

void CanvasApp::paint(DrawContext& g) {
  if (Canvas* c = canvas(); c && !stopped_) c->paint(g);
}

void CanvasApp::pointerPressed(int x, int y) {
  if (Canvas* c = canvas()) c->pointerPressedAt(x, y);
}

void CanvasApp::pointerDragged(int x, int y) {
  if (Canvas* c = canvas()) c->pointerDragged(x, y);
}

void CanvasApp::pointerReleased(int x, int y) {
  if (Canvas* c = canvas()) c->pointerReleasedAt(x, y);
}

void CanvasApp::pointerMoved(int x, int y) {
  if (Canvas* c = canvas()) c->pointerHover(x, y);
}

void CanvasApp::keyPressed(int key) {
  if (Canvas* c = canvas()) c->keyPressedIn(key);
}

void CanvasApp::keyReleased(int key) {
  if (Canvas* c = canvas()) c->keyReleasedIn(key);
}

void CanvasApp::scroll(int amount) {
  if (Canvas* c = canvas()) c->mouseWheel(amount);
}

bool CanvasApp::quitOnPause() const {
  const Canvas* c = canvas();
  return c && c->isBusy();
}

void CanvasApp::resumed() {
  if (Canvas* c = canvas()) c->onResume();
}

}  // namespace game
