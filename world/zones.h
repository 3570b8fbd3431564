#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace net {
class DataReader;
}

namespace game {

// The zone list of the map, one entry per zone in each list; the names stay empty for a zone
// the server sent without its top players.
class Zones {
 public:
  // The zone message: a count (below 0 is none), then per zone its number, crowd, players,
  // capacity and whether its two top players follow. A cut message throws the read error and
  // keeps what was read of it, the rest of the lists zero.
  void read(net::DataReader& r);

  int count() const { return static_cast<int>(ids_.size()); }
  const std::vector<int32_t>& ids() const { return ids_; }
  const std::vector<int32_t>& crowd() const { return crowd_; }
  const std::vector<int32_t>& players() const { return players_; }
  const std::vector<int32_t>& capacity() const { return capacity_; }
  const std::vector<std::string>& topName1() const { return topName1_; }
  const std::vector<int32_t>& topRank1() const { return topRank1_; }
  const std::vector<std::string>& topName2() const { return topName2_; }
  const std::vector<int32_t>& topRank2() const { return topRank2_; }

 private:
  std::vector<int32_t> ids_;
  std::vector<int32_t> crowd_;
  std::vector<int32_t> players_;
  std::vector<int32_t> capacity_;
  std::vector<std::string> topName1_;
  std::vector<int32_t> topRank1_;
  std::vector<std::string> topName2_;
  std::vector<int32_t> topRank2_;
};

}  // namespace game
