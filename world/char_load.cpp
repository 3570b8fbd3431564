// The box and the position that the player's load and the server's corrections set.
#include <algorithm>

#include "world/char.h"
#include "world/effects/effect_anim.h"
#include "world/items/item.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

constexpr int kGroundArrivalEffect = 107;

}  // namespace

void Char::resetPosition(int nx, int ny) {
  World::instance().events().hideWaitNotice();
  currentMove.reset();
  moveQueue.clear();
  if (ny == y) {
    x = nx;
    state().targetsCleared = false;
    state().suppressTargeting = false;
    return;
  }
  destX = nx;
  destY = ny;
  status = kPulled;
  stateTick = 0;
  lastSentX = nx;
  lastSentY = ny;
}

void Char::playGroundArrivalEffect() {
  arrivalShown = false;
  EffectAnim::placeAt(kGroundArrivalEffect, x, y + 25, 1);
}

}  // namespace game
