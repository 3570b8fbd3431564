// The server's orders to the big monsters of the map.
#include "world/monsters/big_boss.h"
#include "world/monsters/stand_point_monster.h"
#include "world/world.h"

namespace game {
namespace {

// Written to x and y alike when a boss is taken out of sight.
constexpr int kHiddenPosition = -1000;

}  // namespace

void World::orderBigBoss(BigBoss& boss, const BigBossOrder& order) {
  switch (order.kind) {
    case BigBoss::kShotAttack:
    case BigBoss::kSwoopAttack:
    case BigBoss::kSlamAttack:
    case BigBoss::kInstantAttack:
      boss.startAttack(order.targets, order.damages, order.kind);
      break;
    case BigBoss::kJumpAttack:
    case 8:
      // Kinds 3 and 8 share the destination, stored before the jump starts; kind 8 then only sets
      // the standing status and leaves the current x and y alone.
      boss.xTo = boss.landingX = order.x;
      boss.yTo = order.y;
      if (order.kind == BigBoss::kJumpAttack) {
        boss.startJump();
      } else {
        boss.status = Monster::kStanding;
      }
      break;
    case 5:
      boss.secondForm = true;
      boss.status = Monster::kStanding;
      break;
    case 6:
      boss.loadEffectSet(BigBoss::kFirstFormSet);
      // Unlike the jump, this moves the boss itself at once and leaves its destination as it was.
      boss.x = order.x;
      boss.y = order.y;
      break;
    case BigBoss::kChargeAttack:
      // Targets and damages that came with the order are not passed on.
      boss.startAttack({}, {}, BigBoss::kChargeAttack);
      break;
    case 9:
      // The destination goes along with the position, so no distance remains between them.
      boss.x = boss.y = boss.xTo = boss.yTo = boss.landingX = kHiddenPosition;
      break;
    default:
      break;
  }
}

void World::bossLeavesSight(StandPointMonster& boss) {
  boss.x = boss.y = boss.homeX = boss.homeY = boss.standX = boss.standY = kHiddenPosition;
}

}  // namespace game
