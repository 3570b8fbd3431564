#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// What all NPCs of one kind share, from the map data: the name over the NPC, the parts drawn
// in its three part slots and its menu (each entry a few lines of text).
struct NpcTemplate {
  int32_t id = 0;
  std::string name;
  int32_t partSlot0 = 0;
  int32_t partSlot1 = 0;
  int32_t partSlot2 = 0;
  std::vector<std::vector<std::string>> menu;
};

}  // namespace game
