#include "world/canvas_view.h"

#include "ui/canvas.h"
#include "ui/canvas_puffs.h"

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

bool wideScreen() { return screenWidth() > 239; }

bool touchScreen() {
  const Canvas* c = Canvas::instanceOrNull();
  return c && c->viewport().isTouch;
}

int64_t frameTime() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->frameTime : 0;
}

bool buffTick() {
  const Canvas* c = Canvas::instanceOrNull();
  return c && c->buffTick;
}

bool regenTick() {
  const Canvas* c = Canvas::instanceOrNull();
  return c && c->regenTick;
}

bool panelShown() {
  const Canvas* c = Canvas::instanceOrNull();
  return c && c->panel && c->panel->isShowing();
}

bool panelHasCommands() { return false; }

void clearKeysHeld() {
  if (Canvas* c = Canvas::instanceOrNull()) c->clearKeyDownStates();
}

void clearKeysPressed() {
  if (Canvas* c = Canvas::instanceOrNull()) c->clearKeyPressedStates();
}

void clearPointer() {
  if (Canvas* c = Canvas::instanceOrNull()) c->clearPointer();
}

std::map<std::string, std::string>* bannerTable() {
  Canvas* c = Canvas::instanceOrNull();
  return c ? &c->characterEffectTable : nullptr;
}

void dropBanner(const std::string& charKey) {
  if (Canvas* c = Canvas::instanceOrNull()) c->dropCharacterBanner(charKey);
}

void startDust(int dir, int x, int y) { CanvasPuffs::addDust(dir, x, y); }

}  // namespace game::canvasView
