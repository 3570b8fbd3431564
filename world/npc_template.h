#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// What all non-player characters of one kind share, from the map data: the name over the
// character, its three body parts (ids of the part table) and its local menu, each entry a few
// lines of text whose first one is the caption.
struct NpcTemplate {
  // Its place in the table; the template-50 burst turns it into 4 for the rest of the map data.
  int32_t templateId = 0;
  std::string name;
  int32_t headPart = 0;
  int32_t bodyPart = 0;
  int32_t legPart = 0;
  std::vector<std::vector<std::string>> menuEntries;
};

}  // namespace game
