/*
 * Runs a boss as a state machine: startAttack and startJump store an order, update advances it one
 * step per tick by status, and paint draws the result from the tab's shared sheet. The shot, swoop
 * and slam act at one fixed place in their frame table, so hits stay in step with the animation.
 * When they or a jump end, the boss stands again and glides back to xTo and yTo. Ground cracks
 * advance in paint instead.
 */
#include "world/monsters/big_boss.h"

#include "core/draw_context.h"
#include "core/util.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"
#include "world/effects/dart_projectile.h"
#include "world/effects/effect.h"
#include "world/effects/effect_data.h"
#include "world/effects/effect_list.h"
#include "world/monsters/kind_data.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

constexpr int kChargeAnimation = 70;
// A position in the frame table, not a frame number, like the two below. A table must stay longer
// than its position or the hit never comes; the shortest swoop table has 20 entries, the shortest
// slam table 21.
constexpr int kShotIndex = 8;
constexpr int kSwoopHitIndex = 18;
constexpr int kSlamHitIndex = 13;
constexpr int kShakeFrames = 10;
constexpr int kMuzzleReach = 45;

}  // namespace

BigBoss::State& BigBoss::state() { return Tab::current().get<State>(); }

BigBoss::BigBoss(int32_t monsterId, int16_t px, int16_t py, int32_t templ, int64_t hitPoints,
                 int64_t maxHitPoints, int32_t variant) {
  id = monsterId;
  templateId = templ;
  hp = hitPoints;
  maxHp = maxHitPoints;
  x = xTo = px + 20;
  y = yTo = py;
  updateHpPercent();
  switch (variant) {
    case 0:
      loadEffectSet(kOtherSet);
      break;
    case 1:
      loadEffectSet(kFirstFormSet);
      break;
    case 2:
      loadEffectSet(kFirstFormSet);
      secondForm = true;
      break;
    default:
      break;
  }
  // Needed for set 101 and for no set, since loadEffectSet makes only set 100 stand.
  status = kStanding;
}

void BigBoss::loadEffectSet(int n) {
  state().effectFrames = loadKindEffectData(n, templateId);
  width = state().effectFrames->width;
  height = state().effectFrames->height;
  if (n == kFirstFormSet) status = kStanding;
}

void BigBoss::stopMoving() {
  if (status != kWalking) return;
  status = kStanding;
  aux1 = aux2 = aux3 = 0;
}

void BigBoss::startAttack(const std::vector<std::shared_ptr<Char>>& attackTargets,
                          const std::vector<int32_t>& attackDamages, int kind) {
  targets.assign(attackTargets.begin(), attackTargets.end());
  damages = attackDamages;
  // Keeps damages[j] valid for each target: with three targets and two damages the third target
  // takes 0, and surplus damages are dropped.
  damages.resize(targets.size(), 0);
  attackKind = static_cast<int8_t>(kind);
  frameIndex = 0;
  if (kind <= kSlamAttack || kind == kChargeAttack) {
    status = kAttacking;
  } else if (kind == kJumpAttack) {
    rising = true;
    status = kResting;
  } else if (kind == kInstantAttack) {
    for (std::size_t j = 0; j < targets.size(); ++j) {
      if (const auto c = targets[j].lock()) c->takeDamage(damages[j], 0, false, false);
    }
  }
}

void BigBoss::startJump() {
  status = kResting;
  rising = true;
}

std::shared_ptr<Char> BigBoss::firstTarget() const {
  return targets.empty() ? nullptr : targets.front().lock();
}

void BigBoss::faceFirstTarget() {
  if (const auto first = firstTarget()) dir = x < first->x ? 1 : -1;
}

// Advances before reading, so after a reset to 0 the first entry shown is number 1. An index left
// over from a longer table wraps to 0, which lets a status change switch tables without a reset.
void BigBoss::nextFrame(const std::vector<int>& table) {
  if (table.empty()) return;
  ++frameIndex;
  if (frameIndex < 0 || static_cast<std::size_t>(frameIndex) > table.size() - 1) frameIndex = 0;
  frame = table[static_cast<std::size_t>(frameIndex)];
}

// The division truncates, so an axis rests once it is within 3 of its target: from 100 towards 120
// it goes 105, 108, 111 and ends at 117.
void BigBoss::glide() {
  if (x == xTo && y == yTo) return;
  x += (xTo - x) / 4;
  y += (yTo - y) / 4;
}

void BigBoss::update() {
  if (status == kGone) return;
  // Taken before the move, so the shadow trails the boss by one tick.
  shadowX = x;
  const std::vector<int>& idle = secondForm ? idleFramesSecond : idleFrames;
  switch (status) {
    case kDying:
      nextFrame(idle);
      if (canvasView::frameCounter() % 5 == 0) {
        const int base = secondForm ? y : y - 40;
        const int sx = Util::randomRange(x - 30, x + 30);
        AnimatedEffect::playAt(kSmokeAnimation, sx, Util::randomRange(base, base + 20), 1);
      }
      glide();
      break;
    case kStanding:
      nextFrame(idle);
      glide();
      break;
    case kAttacking:
      attackStep();
      break;
    case kResting:
      injuredTicks = 0;
      jumpStep();
      break;
    case kWalking:
      injuredTicks = 0;
      break;
    case kFalling:
      injuredTicks = 0;
      // aux1 is the falling speed here: a drop of 10 takes four ticks, 1 + 2 + 3 + 4.
      ++aux1;
      y += aux1;
      if (y >= yTo) {
        y = yTo;
        status = kWalking;
        aux1 = 0;
      }
      break;
    default:
      break;
  }
}

void BigBoss::attackStep() {
  // Must run before nextFrame, so that the last entry is shown for a tick before the boss stands
  // and the index wraps to 0.
  const auto endTest = [this](const std::vector<int>& table) {
    if (static_cast<std::size_t>(frameIndex) == table.size() - 1) status = kStanding;
  };
  switch (attackKind) {
    case kChargeAttack:
      // Holds the index at 9, as nextFrame adds one to 8 again each tick. The end of the table is
      // never reached, so only a new order ends the charge.
      if (frameIndex > 8) frameIndex = 8;
      nextFrame(fireFrames);
      if ((canvasView::frameCounter() & 3) == 0) {
        AnimatedEffect::playAt(kChargeAnimation, dir == 1 ? x + 15 : x - 15, y - 40, 1);
      }
      break;
    case kShotAttack:
      endTest(fireFrames);
      faceFirstTarget();
      nextFrame(fireFrames);
      if (frameIndex == kShotIndex) {
        const int px = dir == 1 ? x + kMuzzleReach : x - kMuzzleReach;
        for (std::size_t j = 0; j < targets.size(); ++j) {
          DartProjectile::launchAtCharacter(px, y - 30, 1, damages[j], 0, targets[j].lock(),
                                            kShotDart);
        }
      }
      break;
    case kSwoopAttack: {
      const std::vector<int>& table = secondForm ? swoopFramesSecond : swoopFrames;
      endTest(table);
      faceFirstTarget();
      nextFrame(table);
      if (const auto first = firstTarget()) {
        // Only x and y follow the target; xTo and yTo stay, and the glide after the attack leads
        // back to them.
        x += (first->x - x) / 4;
        y += (first->y - y) / 4;
      }
      if (frameIndex == kSwoopHitIndex) {
        for (std::size_t j = 0; j < targets.size(); ++j) {
          const auto c = targets[j].lock();
          if (!c) continue;
          c->takeDamage(damages[j], 0, false, false);
          AnimatedEffect::playAt(kHitAnimation, c->x, c->y, 1);
        }
      }
      break;
    }
    case kSlamAttack: {
      const std::vector<int>& table = secondForm ? slamFramesSecond : slamFrames;
      endTest(table);
      faceFirstTarget();
      nextFrame(table);
      if (frameIndex == kSlamHitIndex) {
        World::instance().events().shake(kShakeFrames);
        cracking = true;
        for (std::size_t j = 0; j < targets.size(); ++j) {
          if (const auto c = targets[j].lock()) c->takeDamage(damages[j], 0, false, false);
        }
      }
      break;
    }
    default:
      break;
  }
}

// Rises by 1, 2, 3 and so on per tick, then falls by 2, 4, 6. From y 300 at speed 0, the 40th tick
// reaches -520, and the first drop step follows in that same tick; the 29th drop step passes 300
// and lands. landingX must be set before the drop begins, as x jumps there at the top.
void BigBoss::jumpStep() {
  if (rising) {
    ++jumpSpeed;
    y -= jumpSpeed;
    nextFrame(riseFrames);
    if (y <= kJumpTop) {
      rising = false;
      dropping = true;
      jumpSpeed = 0;
    }
  }
  if (dropping) {
    jumpSpeed += 2;
    x = landingX;
    y += jumpSpeed;
    nextFrame(dropFrames);
    if (y > yTo) {
      y = yTo;
      dropping = false;
      jumpSpeed = 0;
      status = kStanding;
      World::instance().events().shake(kShakeFrames);
      cracking = true;
    }
  }
}

void BigBoss::paint(DrawContext& g) {
  const EffectData* data = state().effectFrames.get();
  if (!data || hidden) return;
  if (isHeldInEffect) {
    paintFigure(g, data, frame, heldX, heldY, 0);
    return;
  }
  if (status != kGone) {
    g.drawImage(bigShadowImage(), shadowX, yTo, DrawContext::HCENTER | DrawContext::VCENTER);
    resetWorldClip(g);
  }
  const int offset = canvasView::groundOffset();
  g.translate(0, offset);
  paintFigure(g, data, frame, x, y, 9);
  g.translate(0, -offset);
  paintWideHpBar(g, nullptr);
  if (cracking) paintCracks();
}

// Adds one crack on each side per paint, 50 further out each time: x + 50 and x - 50 first, 2500
// away at the last step. Positions follow the current x, and the rows pause while paint returns
// early.
void BigBoss::paintCracks() {
  const int k = crackStep++;
  const int kind = attackKind == kSlamAttack ? 19 : 22;
  EffectList::add(std::make_shared<Effect>(kind, x + 50 * k + 50, y + 25, 2, 1, -1));
  EffectList::add(std::make_shared<Effect>(kind, x - 50 * (k + 1), y + 25, 2, 1, -1));
  if (crackStep >= kCrackSteps) {
    crackStep = 0;
    cracking = false;
  }
}

}  // namespace game
