#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "world/effects/effect_data.h"

namespace game {

// What all monsters of one kind share: the game data's fields, and the animation that comes
// from the packaged resources or from the server when the kind is first met.
struct MonsterTemplate {
  // The data type of a kind with its own frame sequences in the world's frame table.
  static constexpr int kOwnSequencesType = 2;

  int8_t id = 0;
  // 0 standing, 1 to 3 walking, 4 and 5 flying (5 lands and rests).
  int8_t moveType = 0;
  std::string name;
  // Given back when a dead monster is reset.
  int32_t baseHp = 0;
  // Walking stays within the home x plus or minus this.
  int8_t range = 0;
  int8_t speed = 0;
  // The dart table's entry of the far attack.
  int8_t dartKind = 0;
  // The animation; none until loaded or asked for, and dropped again by the template cache.
  std::shared_ptr<EffectData> data;

  bool hasOwnSequences() const { return data && data->dataType == kOwnSequencesType; }
};

}  // namespace game
