#pragma once

#include "world/monsters/monster.h"

namespace game {

// The big boss monster. So far only what a skill's launch reads of it: the second form, in
// which skill objects are aimed higher. The boss itself lands with its own work.
class BigBoss : public Monster {
 public:
  bool secondForm = false;
};

}  // namespace game
