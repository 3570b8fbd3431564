#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace game {

// A zone of the map as the zone list gives it; the names stay empty for a zone the server
// sent without its top players.
struct Zone {
  int32_t id = 0;
  int32_t crowd = 0;
  int32_t players = 0;
  int32_t capacity = 0;
  std::string topName1;
  int32_t topRank1 = 0;
  std::string topName2;
  int32_t topRank2 = 0;
};

// The zone list of the map, one record per zone.
class Zones {
 public:
  void replace(std::vector<Zone> zones) { zones_ = std::move(zones); }

  int count() const { return static_cast<int>(zones_.size()); }
  const std::vector<Zone>& list() const { return zones_; }

 private:
  std::vector<Zone> zones_;
};

}  // namespace game
