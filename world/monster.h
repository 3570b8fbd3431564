#pragma once

#include <cstdint>

#include "world/targetable.h"

namespace game {

// A monster of the current map. So far only what the characters' skill hits read of it; the
// monster itself, with its position, states and drawing, lands with its own work.
class Monster : public Targetable {
 public:
  // The server's monster number, or the owning character's id for a character's monster.
  int32_t id = 0;
  // The monster belongs to a character (a companion monster).
  bool isPet = false;
};

}  // namespace game
