/*
 * Plays the attacks a boss is told to make and leaves the rest to the base character. startAttack
 * stores the mode, point, targets and damages, and two paths carry on from there. paint advances
 * the frames through frameStep, which launches the projectile and turns mode 0 into 2 and mode 1
 * into 3, while update moves the projectile in mode 0 and the boss itself in mode 3. Once the last
 * hit is dealt the mode returns to kOrdinary. catchStep runs in every mode, beside the attack.
 */
#include "world/monsters/grumo.h"

#include <cstdlib>

#include "core/debug_log.h"
#include "core/draw_context.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/effects/effect.h"
#include "world/effects/effect_data.h"
#include "world/effects/effect_list.h"
#include "world/monsters/kind_data.h"

namespace game {
namespace {

constexpr int kProjectileStartIndex = 11;
constexpr int kProjectileStep = 30;
constexpr int kSparkEffect = 19;
constexpr int kProjectileEffect = 103;
constexpr int kCatchEffect = 105;
constexpr int kCatchReturnIndex = 29;
constexpr int kDashReach = 20;
constexpr int kDashRise = 15;

// Holds each frame for two steps: pairsOf(0, 2) gives 0, 0, 1, 1, 2, 2.
std::vector<int> pairsOf(int first, int last) {
  std::vector<int> v;
  for (int f = first; f <= last; ++f) v.insert(v.end(), {f, f});
  return v;
}

}  // namespace

Grumo::State& Grumo::state() { return Tab::current().get<State>(); }

const std::array<std::vector<int>, 4>& Grumo::modeFrames() {
  static const std::array<std::vector<int>, 4> kFrames = [] {
    std::vector<int> wind = pairsOf(0, 4);
    // Ten entries and these twenty make 30, so mode 0 ends at index 29, and kProjectileStartIndex
    // falls within the long hold on frame 5.
    wind.insert(wind.end(), 20, 5);
    return std::array<std::vector<int>, 4>{
        wind,
        {0, 0, 6, 6, 7, 7, 8, 8, 9, 9, 9, 9, 9, 10, 10},
        pairsOf(0, 12),
        pairsOf(13, 16),
    };
  }();
  return kFrames;
}

// The sets belong to the tab, so each new boss replaces them for the others too.
Grumo::Grumo() {
  State& s = state();
  s.effectSetA = loadKindEffectData(kSetA, -1);
  s.effectSetB = loadKindEffectData(kSetB, -1);
  DebugLog::logInfo("read xong data");
}

void Grumo::addEffect(int effectId, int ex, int ey, bool mirrored) {
  auto e = std::make_shared<Effect>(effectId, ex, ey, 2, 1, -1);
  if (mirrored) e->dir = 1;
  EffectList::add(std::move(e));
}

void Grumo::startAttack(int attackMode, int16_t tx, int16_t ty,
                        const std::vector<std::shared_ptr<Char>>& attackTargets,
                        const std::vector<int32_t>& attackDamages) {
  targetX = tx;
  targetY = ty;
  // 255 and any mode without frames of its own make an ordinary character again.
  mode = attackMode >= 0 && attackMode <= 3 ? static_cast<int8_t>(attackMode) : kOrdinary;
  savedDirection = direction;
  direction = x < tx ? 1 : -1;
  targets.assign(attackTargets.begin(), attackTargets.end());
  damages = attackDamages;
  // hitAll and dashStep use one index for both lists, so their lengths must match: three targets
  // with damages {50, 20} get 50, 20 and 0, and surplus damages are dropped.
  damages.resize(targets.size(), 0);
  targetIndex = 0;
}

void Grumo::startCatch(const std::shared_ptr<Char>& caught) {
  catchEffect = std::make_shared<Effect>(kCatchEffect, x, y + 20, 2, 1, -1);
  EffectList::add(catchEffect);
  carried = caught;
}

void Grumo::hitAll() {
  for (std::size_t j = 0; j < targets.size(); ++j) {
    if (const auto c = targets[j].lock()) c->takeDamage(damages[j], 0, false, false);
  }
}

void Grumo::frameStep() {
  if (mode < 0 || mode > 3) return;
  const std::vector<int>& frames = modeFrames()[static_cast<std::size_t>(mode)];
  const int last = static_cast<int>(frames.size()) - 1;
  if (mode == 0) {
    if (frameIndex == kProjectileStartIndex) {
      projectileActive = true;
      addEffect(kSparkEffect, x, y + 20, false);
    }
    if (frameIndex >= last) {
      mode = 2;
      return;
    }
  } else if (mode == 1 && frameIndex >= last) {
    mode = 3;
    y -= kDashRise;
    return;
  }
  // The index may come from a longer sequence: mode 0 leaves it at 29, and the first step in mode
  // 2 makes it 30, past the last index 25, so it restarts at 0.
  if (++frameIndex > last || frameIndex < 0) frameIndex = 0;
  currentFrame = frames[static_cast<std::size_t>(frameIndex)];
}

void Grumo::catchStep() {
  const std::shared_ptr<Char> c = carried.lock();
  if (!c || !catchEffect) return;
  Effect& e = *catchEffect;
  // From here on the effect heads for the boss and the character is pinned to it on every update.
  if (e.seqIndex > kCatchReturnIndex) {
    e.x += (x - e.x) / 4;
    e.y += (y - e.y) / 4;
    c->x = e.x;
    c->y = e.y;
    c->captured = true;
  } else {
    e.x += (c->x - e.x) / 3;
    e.y += (c->y - e.y) / 3;
    e.dir = c->x < e.x ? 1 : 0;
  }
}

void Grumo::projectileStep() {
  if (!projectileActive || canvasView::frameCounter() % 2 != 0) return;
  const bool towardsRight = x < targetX;
  projectileOffset += towardsRight ? kProjectileStep : -kProjectileStep;
  addEffect(kProjectileEffect, x + projectileOffset, y + 20, !towardsRight);
  // With x 100 and targetX 170 the projectile is at 130, 160 and then 190, where it hits: passing
  // the point counts as reaching it.
  const int at = x + projectileOffset;
  if ((towardsRight && at >= targetX) || (!towardsRight && at <= targetX)) {
    projectileActive = false;
    mode = kOrdinary;
    projectileOffset = 0;
    frameIndex = 0;
    direction = savedDirection;
    hitAll();
  }
}

void Grumo::dashStep() {
  // Targets that have left the map are passed over.
  while (static_cast<std::size_t>(targetIndex) < targets.size() &&
         targets[static_cast<std::size_t>(targetIndex)].expired()) {
    ++targetIndex;
  }
  if (static_cast<std::size_t>(targetIndex) >= targets.size()) {
    mode = kOrdinary;
    targetIndex = 0;
    return;
  }
  const std::size_t j = static_cast<std::size_t>(targetIndex);
  const std::shared_ptr<Char> c = targets[j].lock();
  targetX = c->x;
  targetY = c->y;
  // Covers a third of the gap per update: 90 pixels shrink to 60, 40, 27 and 18, which is within
  // kDashReach. Without that reach the boss would stall, as a gap under 3 divides to 0.
  x += (targetX - x) / 3;
  y += (targetY - y) / 3;
  if (canvasView::frameCounter() % 5 == 0) addEffect(kSparkEffect, x, y, false);
  if (std::abs(x - targetX) <= kDashReach && std::abs(y - targetY) <= kDashReach) {
    x = targetX;
    y = targetY;
    c->takeDamage(damages[j], 0, false, false);
    if (++targetIndex >= static_cast<int>(targets.size())) {
      mode = kOrdinary;
      targetIndex = 0;
    }
  }
}

void Grumo::update() {
  catchStep();
  switch (mode) {
    case kOrdinary:
      Char::update();
      break;
    case 0:
      projectileStep();
      break;
    case 3:
      dashStep();
      break;
    default:
      break;
  }
}

void Grumo::paint(DrawContext& g) {
  if (mode == kOrdinary) {
    Char::paint(g);
    return;
  }
  paintShadow(g);
  frameStep();
  const State& s = state();
  const EffectData* set = mode <= 1 ? s.effectSetA.get() : s.effectSetB.get();
  if (!set || currentFrame < 0 || static_cast<std::size_t>(currentFrame) >= set->frames.size()) {
    return;
  }
  const int offset = canvasView::groundOffset();
  g.translate(0, offset);
  set->paintFrame(g, currentFrame, x, y + bobOffset, direction == 1 ? 0 : 1, 2);
  g.translate(0, -offset);
}

}  // namespace game
