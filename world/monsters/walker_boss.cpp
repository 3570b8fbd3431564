#include "world/monsters/walker_boss.h"

#include <cstdlib>

#include "core/util.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/effects/animated_effect.h"
#include "world/effects/effect_data.h"
#include "world/monsters/kind_data.h"

namespace game {
namespace {

constexpr int kHitAnimation = 102;
constexpr int kSmokeAnimation = 167;
constexpr int kHitIndex = 8;

}  // namespace

WalkerBoss::State& WalkerBoss::state() { return Tab::current().get<State>(); }

WalkerBoss::WalkerBoss(int32_t monsterId, int16_t px, int16_t py, int32_t templ, int64_t hitPoints,
                       int64_t maxHitPoints, int32_t /*unused*/) {
  templateId = templ;
  id = monsterId;
  hp = hitPoints;
  maxHp = maxHitPoints;
  x = standX = homeX = px + 20;
  y = standY = homeY = py;
  hpBarWidth = hpBarFill = 100;
  updateHpPercent();
  state().kindData = loadKindEffectData(kEffectId, templateId);
  width = state().kindData->width;
  height = state().kindData->height;
  status = kStanding;
}

void WalkerBoss::attack(const std::vector<std::shared_ptr<Char>>& attackTargets,
                        const std::vector<int32_t>& damages, int kind) {
  storeAttack(attackTargets, damages, kind);
}

void WalkerBoss::walkTo(int16_t standPointX) {
  standX = standPointX;
  status = kWalking;
}

void WalkerBoss::update() {
  if (status == kGone) return;
  shadowX = x;
  switch (status) {
    case kDying:
      nextKindFrame(idleFrames);
      if (canvasView::frameCounter() % 5 == 0) {
        const int sx = Util::randomRange(x - 20, x + 20);
        AnimatedEffect::playAt(kSmokeAnimation, sx, Util::randomRange(y - 20, y), 1);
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
    case kWalking:
      injuredTicks = 0;
      nextKindFrame(bossWalkFrames);
      x += x < standX ? 2 : -2;
      y = standY;
      dir = x < standX ? 1 : -1;
      if (std::abs(x - standX) <= 1) {
        status = kStanding;
        x = standX;
      }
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

void WalkerBoss::attackStep() {
  if (attackKind == kChargeAttack) {
    attackSequenceStep(chargeFrames);
    approachFirstTarget(true);
    if (kindFrameIndex == kHitIndex && !targets.empty()) hitAllTargets(kHitAnimation);
  } else if (attackKind == kStompAttack) {
    attackSequenceStep(stompFrames);
    if (kindFrameIndex == kHitIndex) hitAllTargets(kHitAnimation);
  }
}

void WalkerBoss::paint(DrawContext& g) { paintBossKind(g, state().kindData.get()); }

}  // namespace game
