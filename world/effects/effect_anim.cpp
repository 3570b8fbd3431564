/*
 * Forwards animation requests to the matching starters of AnimatedEffect and keeps no state of its
 * own.
 */
#include "world/effects/effect_anim.h"

#include "world/char.h"
#include "world/effects/animated_effect.h"

namespace game {

void EffectAnim::placeAt(int effectId, int x, int y, int loops) {
  AnimatedEffect::playAt(effectId, x, y, loops);
}

void EffectAnim::placeAt(int effectId, int x, int y, int loops, int transform) {
  AnimatedEffect::playAtTransformed(effectId, x, y, loops, transform);
}

// Locking a const character yields a pointer to const, hence the cast; when the lock gives
// nothing, no animation starts.
void EffectAnim::attach(int effectId, const Char& character, int loops) {
  // Only a character the world's lists hold can be followed.
  if (auto owner = std::const_pointer_cast<Char>(character.weak_from_this().lock())) {
    AnimatedEffect::playOnCharacter(effectId, owner, loops);
  }
}

}  // namespace game
