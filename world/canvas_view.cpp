/*
 * Answers each question from the current tab's WorldView, looked up anew on every call, with a
 * fixed fallback when none is linked. Nothing is cached, so an answer holds for the tab that is
 * current at the call. Callers need no check for a missing view, except that bannerTable can
 * return null.
 */
#include "world/canvas_view.h"

#include "tab/tab.h"
#include "tab/tab_link.h"
#include "tab/tab_root.h"
#include "world/world_view.h"

namespace game::canvasView {
namespace {

// Without a view every read is the canvas's starting value.
const WorldView* reader() {
  return TabLink<WorldView>::isSet() ? &TabLink<WorldView>::get() : nullptr;
}

}  // namespace

bool present() {
  const WorldView* v = reader();
  return v && v->present();
}

int frameCounter() {
  const WorldView* v = reader();
  return v ? v->frameCounter() : 0;
}

bool lowGraphics() {
  const WorldView* v = reader();
  return v && v->lowGraphics();
}

bool firstTabLowGraphics() {
  if (!Tab::current().isSecond()) return lowGraphics();
  TabRoot* first = TabRoot::of(1);
  if (!first) return false;
  // Makes tab 1 current while the scope lives, so the lowGraphics call below reads that tab's view
  // instead of the caller's.
  TabScope scope(first->tab());
  return lowGraphics();
}

// The fallback is -1 rather than 0, which keeps a missing view distinct from background type 0.
int backgroundType() {
  const WorldView* v = reader();
  return v ? v->backgroundType() : -1;
}

int groundOffset() {
  const WorldView* v = reader();
  return v ? v->groundOffset() : 0;
}

int screenWidth() {
  const WorldView* v = reader();
  return v ? v->screenWidth() : 0;
}

int screenHeight() {
  const WorldView* v = reader();
  return v ? v->screenHeight() : 0;
}

// A width of 240 is the first to count as wide; without a view the width is 0, so the answer is
// false.
bool wideScreen() { return screenWidth() > 239; }

bool touchScreen() {
  const WorldView* v = reader();
  return v && v->touchScreen();
}

int64_t frameTime() {
  const WorldView* v = reader();
  return v ? v->frameTime() : 0;
}

bool buffTick() {
  const WorldView* v = reader();
  return v && v->buffTick();
}

bool regenTick() {
  const WorldView* v = reader();
  return v && v->regenTick();
}

bool panelShown() {
  const WorldView* v = reader();
  return v && v->panelShown();
}

bool panelHasCommands() {
  const WorldView* v = reader();
  return v && v->panelHasCommands();
}

bool menuShown() {
  const WorldView* v = reader();
  return v && v->menuShown();
}

bool gameScreenShown() {
  const WorldView* v = reader();
  return v && v->gameScreenShown();
}

const std::map<std::string, std::string>* bannerTable() {
  const WorldView* v = reader();
  return v ? v->bannerTable() : nullptr;
}

}  // namespace game::canvasView
