/*
 * Moves a particle and picks its frame. aim derives direction and step from the target, move or
 * moveToward then applies the step, and paintFrame turns ticks and direction into a frame and a
 * transform.
 */
#include "world/effects/effect_particle.h"

#include <cstdlib>

#include "core/util.h"

namespace game {

void EffectParticle::move() {
  x += stepX;
  y += stepY;
  ++ticks;
}

int EffectParticle::directionOf(int angle) {
  // The early return covers the sector that wraps around 0, so the index below runs from 1 to 23:
  // angle 16 gives 1, 90 gives 6 and 345 gives 23.
  if (angle < 16 || angle > 345) return 12;
  return directionBySector[static_cast<std::size_t>((angle - 15) / 15 + 1)];
}

void EffectParticle::aim(int s) {
  steps = s;
  const bool left = targetX < x;
  facingA = left ? 2 : 0;
  facingB = left ? 0 : 2;
  computeStep(targetX - x, targetY - y);
}

namespace {

// One axis of a step: the offset over the parts, at least one pixel while any offset is left,
// never beyond the offset.
int32_t stepOf(int32_t d, int32_t parts) {
  int32_t s = d / parts;
  if (s == 0 && d != 0) s = d < 0 ? -1 : 1;
  return std::abs(d) < std::abs(s) ? d : s;
}

}  // namespace

void EffectParticle::computeStep(int dx, int dy) {
  direction = directionOf(Util::angleOf(dx, dy));
  // For an offset of (30, 40) and steps 10 the length 50 makes 5 parts and a step of (6, 8). With
  // steps at 0 or less one part covers the whole offset.
  int32_t parts = steps > 0 ? Util::hypot(dx, dy) / steps : 0;
  if (parts < 1) parts = 1;
  stepX = stepOf(dx, parts);
  stepY = stepOf(dy, parts);
}

void EffectParticle::moveToward(int tx, int ty) {
  if (tx - x >= 2) direction = directionOf(Util::angleOf(tx - x, ty - y));
  if (std::abs(stepX) < 1 || std::abs(x - tx) < std::abs(stepX)) {
    x = tx;
    stepX = 0;
  } else {
    x += stepX;
  }
  // Each axis lands by itself: once less than a step remains, it takes the target value and its
  // step becomes 0.
  if (std::abs(stepY) > 0 && std::abs(y - ty) >= std::abs(stepY)) {
    y += stepY;
  } else {
    y = ty;
    stepY = 0;
  }
}

int EffectParticle::frameFor(int n, bool cycle) const {
  if (n <= 0) return 0;
  // The picture changes every third tick: when cycling through 4 frames, tick 7 is in group 2 and
  // shows frame 2.
  const int group = ticks / 3;
  const int plain = group % n;
  if (cycle || n < 3) return plain;
  const int row =
      direction >= 0 && direction < 24 ? rowByDirection[static_cast<std::size_t>(direction)] : 0;
  return n / 3 * row + (n > 3 && group % 2 != 0 ? 3 : 0);
}

void EffectParticle::paintFrame(DrawContext& g, const FrameImage* s, int anchor, bool cycle) const {
  if (!s || s->frameCount <= 0) return;
  const int t = direction >= 0 && direction < 24
                    ? transformByDirection[static_cast<std::size_t>(direction)]
                    : 0;
  s->paintFrame(frameFor(s->frameCount, cycle), x, y, t, anchor, g);
}

}  // namespace game
