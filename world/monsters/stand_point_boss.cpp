/*
 * Runs a boss's tick by status and leaves the attack, rest and walk steps to virtual methods, so
 * that a kind supplies only what differs. The shadow takes the boss's x before the step moves it,
 * while a gone boss is left untouched. Painting goes to the shared drawing with the data kindData
 * returns.
 */
#include "world/monsters/stand_point_boss.h"

namespace game {

StandPointBoss::StandPointBoss(int32_t monsterId, int16_t px, int16_t py, int32_t templ,
                               int64_t hitPoints, int64_t maxHitPoints, bool withHomeX,
                               SmokeBox smoke)
    : StandPointMonster(monsterId, px, py, templ, hitPoints, maxHitPoints, withHomeX),
      smoke_(smoke) {}

void StandPointBoss::update() {
  if (status == kGone) return;
  shadowX = x;
  switch (status) {
    case kDying:
      dyingStep(idleFrames, x - smoke_.halfWidth, x + smoke_.halfWidth, y + smoke_.top,
                y + smoke_.bottom);
      break;
    case kStanding:
      idleStep(idleFrames);
      break;
    case kAttacking:
      attackStep();
      break;
    case kResting:
      restStep();
      break;
    case kWalking:
      walkStep();
      break;
    case kFalling:
      updateFalling();
      break;
    default:
      break;
  }
}

void StandPointBoss::walkStep() { injuredTicks = 0; }

void StandPointBoss::paint(DrawContext& g) { paintBossKind(g, kindData()); }

}  // namespace game
