// Hits on a character, its death when the server announced one, its revival, and its
// vanishing into and coming out of an effect.
#include <algorithm>
#include <memory>
#include <string>

#include "core/int32.h"
#include "core/text_table.h"
#include "world/char.h"
#include "world/effects/effect.h"
#include "world/effects/effect_anim.h"
#include "world/effects/effect_list.h"
#include "world/skill.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {

namespace {

constexpr int kHitEffect = 80;
constexpr int kShowHitEffect = 8;
constexpr int kReviveEffect = 109;
constexpr int kVanishEffect = 107;

}  // namespace

void Char::showHit() {
  World::instance().events().holdHpMpBars();
  hurtFrames = 6;
  EffectAnim::attach(kShowHitEffect, *this, 1);
  hpBarHold = true;
  hpBarHoldTick = 0;
}

void Char::takeDamage(int64_t hpLost, int64_t kiLost, bool critical, bool showAlways) {
  lastHitCritical = critical;
  lastHitShowAlways = showAlways;
  const int64_t hpBefore = hp;
  const int64_t kiBefore = currentKi;
  // Values from the server may be anything: the arithmetic saturates instead of overflowing.
  currentKi = int32::subSaturated64(currentKi, kiLost);
  hp = int32::subSaturated64(hp, hpLost);
  World::instance().events().holdHpMpBars();
  if (hp < 0) hp = 0;
  if (currentKi < 0) currentKi = 0;
  // A negative amount is a miss: it never lifts a value past its maximum.
  if (hpLost < 0) hp = std::min(hp, std::max(hpBefore, maxHp));
  if (kiLost < 0) currentKi = std::min(currentKi, std::max(kiBefore, maxKi));
  if (showAlways || pkType != 4) {
    const int textY = y - bodyHeight;
    if (hpLost <= 0) {
      World::instance().events().flyingText(
          TextTable::instance().missLabel, x, textY, 0, -2,
          isPlayer ? FlyingTextStyle::kPlayerMiss : FlyingTextStyle::kMiss);
    } else {
      World::instance().events().flyingText(
          "-" + std::to_string(hpLost), x, textY, 0, -2,
          critical ? FlyingTextStyle::kCritical : FlyingTextStyle::kLoss);
    }
  }
  if (hpLost > 0) hurtFrames = 6;
  EffectAnim::attach(kHitEffect, *this, 1);
  if (deathPending) {
    deathPending = false;
    state().inputLocked = false;
    startDying(groundX, groundY);
  }
}

void Char::revive() {
  currentKi = maxKi;
  hp = maxHp;
  stateTick = 0;
  destX = 0;
  destY = 0;
  status = kStand;
  EffectAnim::attach(kReviveEffect, *this, 2);
  World::instance().events().playerRevived();
}

void Char::setPendingDeath(int px, int py) {
  pendingDeathX = static_cast<int16_t>(px);
  pendingDeathY = static_cast<int16_t>(py);
}

void Char::vanish() {
  hiddenByEffect = true;
  EffectList::add(std::make_shared<Effect>(kVanishEffect, x, y + 25, 3, 15, 1));
}

void Char::appear() {
  hiddenByEffect = false;
  EffectList::add(std::make_shared<Effect>(kVanishEffect, x, y + 25, 3, 10, 1));
}

}  // namespace game
