#include "world/effects/effect_anim.h"

#include "world/effects/short_effect.h"

namespace game {

void EffectAnim::placeAt(int effectId, int x, int y, int loops) {
  PointAnimation::start(effectId, x, y, loops);
}

}  // namespace game
