/*
 * Decodes the zone list from a network message into parallel arrays that share one index per zone.
 */
#include "world/zones.h"

#include <algorithm>

#include "net/data_reader.h"

namespace game {

void Zones::read(net::DataReader& r) {
  // A count of -1 becomes 0; cast straight to size_t it would be huge.
  const int n = std::max(0, static_cast<int>(r.readByte()));
  const auto count = static_cast<std::size_t>(n);
  ids_.assign(count, 0);
  crowd_.assign(count, 0);
  players_.assign(count, 0);
  capacity_.assign(count, 0);
  topName1_.assign(count, {});
  topRank1_.assign(count, 0);
  topName2_.assign(count, {});
  topRank2_.assign(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    ids_[i] = r.readByte();
    crowd_[i] = r.readByte();
    players_[i] = r.readByte();
    capacity_[i] = r.readByte();
    // Without the flag 1, the next byte already belongs to the next zone.
    if (r.readByte() == 1) {
      topName1_[i] = r.readUTF();
      topRank1_[i] = r.readInt();
      topName2_[i] = r.readUTF();
      topRank2_[i] = r.readInt();
    }
  }
}

}  // namespace game
