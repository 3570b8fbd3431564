#pragma once

#include <cstdint>
#include <memory>

#include "world/effects/small_animation.h"

namespace game {

class Char;
class Monster;

// One target of a character's skill, through which the character plays the skill's hit
// animation (an effect template of the game screen's table) on a monster or on a character
// (neither for a hit that is shown nowhere).
struct EffectHit {
  // The small image of the frame shown now; -1 past the animation's frames.
  int currentImageId() const { return animation.imageIdAt(frameIndex); }

  int32_t frameIndex = 0;
  std::weak_ptr<Monster> monster;
  std::weak_ptr<Char> character;
  SmallAnimation animation;
  bool applied = false;
};

}  // namespace game
