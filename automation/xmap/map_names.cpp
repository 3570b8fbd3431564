#include "automation/xmap/map_travel.h"

namespace game {

// No map names are known yet.
const std::vector<std::string>& MapTravel::mapNames() {
  static const std::vector<std::string> names;
  return names;
}

}  // namespace game
