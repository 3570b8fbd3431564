/*
 * Runs a repeating firework show that is driven by its own paint calls and the clock.
 * Fireworks::paint counts the launch steps, and past the last one it replaces the old burst with a
 * new one; the launch is then over, so the same call starts the next. A burst paints its sparks,
 * and each spark moves itself on after it is drawn.
 */
#include "world/map/fireworks.h"

#include <cmath>

#include "core/draw_context.h"
#include "core/platform_services.h"
#include "core/util.h"
#include "tab/tab.h"
#include "world/canvas_view.h"

namespace game {

namespace {

// The mask clears the top bit, so the value fits an int and the remainders taken from it are never
// negative.
int nonNegative(std::mt19937& r) { return static_cast<int>(r() & 0x7FFFFFFF); }

}  // namespace

FireworkParticle::FireworkParticle(int x, int y, int speed_, int angle_, int32_t colour_)
    : screenW(canvasView::screenWidth()),
      screenH(canvasView::screenHeight()),
      speed(speed_),
      startX(x),
      startY(y),
      angle(angle_),
      colour(colour_),
      lastStepTime(PlatformServices::nowMillis()),
      trailX{x, x},
      trailY{y, y} {}

void FireworkParticle::step() {
  const int64_t now = PlatformServices::nowMillis();
  // A late call makes one step and restarts the wait from now, so time lost between paints is not
  // caught up.
  if (now - lastStepTime < stepMillis) return;
  ++steps;
  lastStepTime = now;
  trailX[1] = trailX[0];
  trailY[1] = trailY[0];
  trailX[0] = posX;
  trailY[0] = posY;
  // A throw from the burst point: the speed along the angle, less half the gravity times the
  // steps squared in height; whole pixels per step (sine and cosine are 1024 for 1).
  const int64_t travel = static_cast<int64_t>(speed) * steps;
  // Worked out from the start point each time, so rounding does not pile up along the path.
  posX = startX + static_cast<int>(travel * Util::cosDeg(angle) / 1024);
  // Speed 10 at 90 degrees on step 3 climbs 30 and loses 9 / 2, rounded to 5, which puts the spark
  // 25 above its start.
  posY = startY + static_cast<int>(travel * Util::sinDeg(angle) / 1024) -
         static_cast<int>(std::lround(gravity * static_cast<float>(steps * steps) / 2.0f));
}

void FireworkParticle::paint(DrawContext& g) {
  g.setColor(colour);
  g.fillRect(screenW - posX, screenH - posY, 1, 2);
  for (std::size_t i = 0; i < trailX.size(); ++i) {
    g.fillRect(screenW - trailX[i], screenH - trailY[i], 1, 2);
  }
  if (moving) step();
}

FireworkBurst::FireworkBurst(int x_, int y_, int angleStep_, int count_)
    : x(x_), y(y_), angleStep(angleStep_), count(count_) {
  std::mt19937& random = Fireworks::state().random;
  // A negative count must not reach the conversion, where it would become a huge size; the loop
  // below then adds no spark.
  particles.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) {
    const int speed = nonNegative(random) % 8 + 3;
    const int32_t colour = colours[static_cast<std::size_t>(nonNegative(random) % 8)];
    // With 72 sparks 5 degrees apart the last stands at 355, which closes the circle without
    // doubling the first.
    particles.emplace_back(x, y, speed, i * angleStep, colour);
  }
}

void FireworkBurst::paint(DrawContext& g) {
  for (std::size_t j = 0; j < particles.size(); ++j) {
    if (particles[j].posY >= -200) {
      particles[j].paint(g);
      continue;
    }
    // Drawn a last time; the spark that moves into this place waits for the next paint.
    FireworkParticle gone = particles[j];
    // The spark was copied first because erasing moves the later ones down over its place.
    particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(j));
    gone.paint(g);
  }
}

Fireworks::State& Fireworks::state() { return Tab::current().get<State>(); }

// The kind is checked but not kept: all three start the same launch. A call during a launch
// changes nothing.
void Fireworks::launch(int kind) {
  if (kind != -5 && kind != -6 && kind != -7) return;
  State& s = state();
  if (s.launched) return;
  s.launched = true;
  s.launchSteps = 0;
}

void Fireworks::paint(DrawContext& g) {
  State& s = state();
  const int64_t now = PlatformServices::nowMillis();
  if (s.launched && now - s.lastStepTime >= s.stepMillis) {
    ++s.launchSteps;
    s.lastStepTime = now;
  }
  if (s.launched && s.launchSteps > kLaunchSteps) {
    s.launched = false;
    s.bursts.clear();
    const int w = canvasView::screenWidth();
    const int h = canvasView::screenHeight();
    // Heights are mirrored, so a y between h - 100 and h puts the burst in the top 100 pixels of
    // the screen.
    s.bursts.emplace_back(Util::randomRange(50, w - 50), Util::randomRange(h - 100, h), 5, kSparks);
  }
  g.setColor(0xFF0000);
  for (FireworkBurst& b : s.bursts) b.paint(g);
  if (!s.launched) launch(-(nonNegative(s.random) % 3) - 5);
}

}  // namespace game
