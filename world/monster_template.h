#pragma once

#include <cstdint>
#include <string>

#include "world/effects/effect_data.h"

namespace game {

// What all monsters of one kind share: the map data's fields, and the animation that the
// server sends for the kind when it is first met.
struct MonsterTemplate {
  int8_t id = 0;
  // 4 marks a kind that the world screen and the automation treat apart.
  int8_t monsterType = 0;
  std::string name;
  int32_t hp = 0;
  int8_t rangeMove = 0;
  int8_t speed = 0;
  int8_t dartType = 0;
  EffectData effectData;
  // 1 and 2: the kind's frame rows follow in the monster frame table.
  int32_t frameKind = 0;
};

}  // namespace game
