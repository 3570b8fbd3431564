#pragma once

#include <cstdint>

#include "world/char.h"

namespace game {

// A non-player character of the map, or a speaker without a place. So far the construction's
// plain values and the pointer reset that the task code calls; the template, update and
// drawing land with the non-player characters' own work.
class Npc : public Char {
 public:
  Npc(int listIndex, int status, int x, int y, int templateId, int avatarId);

  // Every non-player character of the map chooses its task pointer again.
  static void clearPointers();

  int32_t templateId = 0;
};

}  // namespace game
