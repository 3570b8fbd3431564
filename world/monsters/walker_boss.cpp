/*
 * Carries out a walk, a charge or a stomp: attack or walkTo sets the status, and the base class's
 * update then calls the matching step. Either attack deals its damage on the tick that brings the
 * frame index to kHitIndex.
 */
#include "world/monsters/walker_boss.h"

#include <cstdlib>

#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/effects/animated_effect.h"
#include "world/effects/effect_data.h"

namespace game {
WalkerBoss::State& WalkerBoss::state() { return Tab::current().get<State>(); }

WalkerBoss::WalkerBoss(int32_t monsterId, int16_t px, int16_t py, int32_t templ, int64_t hitPoints,
                       int64_t maxHitPoints, int32_t /*unused*/)
    : StandPointBoss(monsterId, px, py, templ, hitPoints, maxHitPoints, true, {20, -20, 0}) {
  loadKindData(state().kindData, kEffectId);
}

void WalkerBoss::attack(const std::vector<std::shared_ptr<Char>>& attackTargets,
                        const std::vector<int32_t>& damages, int kind) {
  storeAttack(attackTargets, damages, kind);
}

void WalkerBoss::walkTo(int16_t standPointX) {
  standX = standPointX;
  status = kWalking;
}

const EffectData* WalkerBoss::kindData() const { return state().kindData.get(); }

void WalkerBoss::walkStep() {
  StandPointBoss::walkStep();
  nextKindFrame(bossWalkFrames);
  x += x < standX ? 2 : -2;
  y = standY;
  dir = x < standX ? 1 : -1;
  // From 5 pixels away the steps of 2 leave 3 and then 1, which counts as arrival and snaps x to
  // the stand point. Without this tolerance an odd distance would make the boss step back and
  // forth across it forever.
  if (std::abs(x - standX) <= 1) {
    status = kStanding;
    x = standX;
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

}  // namespace game
