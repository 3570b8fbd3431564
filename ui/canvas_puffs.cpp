/*
 * Runs four animation slots kept in the tab's state, two for dust and two for splashes. The add
 * calls claim a free slot, the step call moves each claimed slot on by one picture until it frees
 * itself, and the paint call draws what is claimed. Painting uses the picture arrays that the two
 * load calls fill, so those belong before it.
 */
#include "ui/canvas_puffs.h"

#include <string>

#include "core/draw_context.h"
#include "tab/tab.h"
#include "ui/canvas.h"

namespace game {

namespace {

// A tab without a canvas counts as low graphics, so nothing starts or steps there.
bool lowGraphics() {
  const Canvas* c = Canvas::instanceOrNull();
  return !c || c->settings().lowGraphics;
}

// A running slot is left alone; a claimed one starts at frame 0.
bool claim(CanvasPuffs::Slot& slot, int x, int y) {
  if (slot.frame != -1) return false;
  slot = {x, y, 0};
  return true;
}

}  // namespace

CanvasPuffs::State& CanvasPuffs::state() { return Tab::current().get<State>(); }

void CanvasPuffs::loadPuffImages() {
  State& s = state();
  for (int i = 0; i < kDustSets; ++i)
    for (int j = 0; j < kDustFrames; ++j)
      if (!s.dustImages[i][j])
        s.dustImages[i][j] =
            Canvas::loadImageX4("/e/d" + std::to_string(i) + std::to_string(j) + ".png");
}

void CanvasPuffs::loadSplashImages() {
  State& s = state();
  for (int i = 0; i < kSplashFrames; ++i)
    if (!s.splashImages[i])
      s.splashImages[i] = Canvas::loadImageX4("/e/w" + std::to_string(i) + ".png");
}

bool CanvasPuffs::addDust(int kind, int x, int y) {
  if (lowGraphics()) return false;
  return claim(state().dust[kind == 1 ? 0 : 1], x, y);
}

bool CanvasPuffs::addSplash(int x, int y) {
  if (lowGraphics()) return false;
  State& s = state();
  return claim(s.splash[0], x, y) || claim(s.splash[1], x, y);
}

void CanvasPuffs::stepPuffs() {
  if (lowGraphics()) return;
  State& s = state();
  for (int i = 0; i < 2; ++i) {
    Slot& d = s.dust[i];
    if (d.frame == -1) continue;
    // Dust shows frames 0 to 4; the step after 4 frees the slot.
    d.frame = d.frame < kDustFrames - 1 ? d.frame + 1 : -1;
    // The two dust slots drift apart, slot 0 to the left and slot 1 to the right.
    d.x += i == 0 ? -1 : 1;
    d.y -= 1;
  }
  // A splash plays its pictures once and frees its slot.
  for (Slot& w : s.splash)
    if (w.frame != -1) w.frame = w.frame < kSplashFrames - 1 ? w.frame + 1 : -1;
}

void CanvasPuffs::paintPuffs(DrawContext& g) {
  const State& s = state();
  for (int i = 0; i < 2; ++i) {
    const Slot& d = s.dust[i];
    if (d.frame >= 0)
      g.drawImage(s.dustImages[i][d.frame], d.x, d.y, DrawContext::BOTTOM | DrawContext::HCENTER);
    const Slot& w = s.splash[i];
    if (w.frame >= 0)
      g.drawImage(s.splashImages[w.frame], w.x, w.y, DrawContext::BOTTOM | DrawContext::HCENTER);
  }
}

}  // namespace game
