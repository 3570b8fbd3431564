#include "world/monsters/shooter_boss.h"

#include "core/util.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"
#include "world/effects/dart_projectile.h"
#include "world/effects/effect_data.h"
#include "world/monsters/kind_data.h"

namespace game {
namespace {

constexpr int kHitAnimation = 102;
constexpr int kSmokeAnimation = 167;
constexpr int kHitIndex = 8;
constexpr int kDiveHitIndex = 12;
constexpr int kMuzzleReach = 45;

}  // namespace

ShooterBoss::State& ShooterBoss::state() { return Tab::current().get<State>(); }

ShooterBoss::ShooterBoss(int32_t monsterId, int16_t px, int16_t py, int32_t templ,
                         int64_t hitPoints, int64_t maxHitPoints, int32_t /*unused*/) {
  templateId = templ;
  id = monsterId;
  hp = hitPoints;
  maxHp = maxHitPoints;
  // Unlike the walker, the home x stays 0: a revival puts the boss at the map's left edge.
  x = standX = px + 20;
  y = standY = homeY = py;
  hpBarWidth = hpBarFill = 100;
  updateHpPercent();
  state().kindData = loadKindEffectData(kEffectId, templateId);
  width = state().kindData->width;
  height = state().kindData->height;
  status = kStanding;
}

void ShooterBoss::attack(const std::vector<std::shared_ptr<Char>>& attackTargets,
                         const std::vector<int32_t>& damages, int kind) {
  storeAttack(attackTargets, damages, kind);
  kindFrameIndex = 0;
}

void ShooterBoss::update() {
  if (status == kGone) return;
  shadowX = x;
  switch (status) {
    case kDying:
      nextKindFrame(idleFrames);
      if (canvasView::frameCounter() % 5 == 0) {
        const int sx = Util::randomRange(x - 25, x + 25);
        AnimatedEffect::playAt(kSmokeAnimation, sx, Util::randomRange(y - 30, y - 10), 1);
      }
      easeToStand();
      break;
    case kStanding:
      nextKindFrame(idleFrames);
      easeToStand();
      break;
    case kAttacking:
      attackStep();
      break;
    case kResting:
    case kWalking:
      injuredTicks = 0;
      break;
    case kFalling:
      injuredTicks = 0;
      ++aux1;
      y += aux1;
      if (y >= homeY) {
        y = homeY;
        status = kWalking;
        aux1 = 0;
      }
      break;
    default:
      break;
  }
}

void ShooterBoss::attackStep() {
  switch (attackKind) {
    case kChargeAttack:
      attackSequenceStep(chargeFrames);
      approachFirstTarget(true);
      if (kindFrameIndex == kHitIndex && !targets.empty()) hitAllTargets(kHitAnimation);
      break;
    case kVolleyAttack:
      attackSequenceStep(volleyFrames);
      if (kindFrameIndex == kHitIndex) {
        const int fromX = dir == 1 ? x + kMuzzleReach : x - kMuzzleReach;
        for (std::size_t j = 0; j < targets.size(); ++j) {
          DartProjectile::launchAtCharacter(fromX, y - 25, 1, targetDamages[j], 0,
                                            targets[j].lock(), kVolleyDart);
        }
      }
      break;
    case kDiveAttack:
      attackSequenceStep(diveFrames);
      approachFirstTarget(false);
      standY = y;
      if (kindFrameIndex == kDiveHitIndex && !targets.empty()) hitAllTargets(kHitAnimation);
      break;
    default:
      break;
  }
}

void ShooterBoss::paint(DrawContext& g) { paintBossKind(g, state().kindData.get()); }

}  // namespace game
