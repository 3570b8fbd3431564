/*
 * Plays the three attacks of a boss that is built on StandPointBoss. attack() stores the targets
 * with their damages and rewinds the frame index; attackStep() then advances the sequence of the
 * stored kind and delivers the hit when the index reaches that kind's hit frame. The charge and
 * the dive approach the first target and strike all of them directly, while the volley sends a
 * dart to each. The picture data sits in per-tab state shared by the bosses of this kind.
 */
#include "world/monsters/shooter_boss.h"

#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"
#include "world/effects/dart_projectile.h"
#include "world/effects/effect_data.h"

namespace game {
namespace {

constexpr int kDiveHitIndex = 12;
constexpr int kMuzzleReach = 45;

}  // namespace

ShooterBoss::State& ShooterBoss::state() { return Tab::current().get<State>(); }

// Unlike the walker, the home x stays 0: a revival puts the boss at the map's left edge.
ShooterBoss::ShooterBoss(int32_t monsterId, int16_t px, int16_t py, int32_t templ,
                         int64_t hitPoints, int64_t maxHitPoints, int32_t /*unused*/)
    : StandPointBoss(monsterId, px, py, templ, hitPoints, maxHitPoints, false, {25, -30, -10}) {
  loadKindData(state().kindData, kEffectId);
}

void ShooterBoss::attack(const std::vector<std::shared_ptr<Char>>& attackTargets,
                         const std::vector<int32_t>& damages, int kind) {
  storeAttack(attackTargets, damages, kind);
  // Rewound so that the new attack starts at its first frame and reaches its hit frame.
  kindFrameIndex = 0;
}

const EffectData* ShooterBoss::kindData() const { return state().kindData.get(); }

void ShooterBoss::restStep() { injuredTicks = 0; }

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
        // Darts leave 45 pixels ahead on the facing side: from x 200, at 245 facing right or 155
        // facing left.
        const int fromX = dir == 1 ? x + kMuzzleReach : x - kMuzzleReach;
        for (std::size_t j = 0; j < targets.size(); ++j) {
          // targetDamages runs parallel to targets, so index j must mean the same character in
          // both.
          DartProjectile::launchAtCharacter(fromX, y - 25, 1, targetDamages[j], 0,
                                            targets[j].lock(), kVolleyDart);
        }
      }
      break;
    case kDiveAttack:
      attackSequenceStep(diveFrames);
      approachFirstTarget(false);
      // The standing height follows the dive, taken after the approach has moved the boss.
      standY = y;
      if (kindFrameIndex == kDiveHitIndex && !targets.empty()) hitAllTargets(kHitAnimation);
      break;
    default:
      break;
  }
}

}  // namespace game
