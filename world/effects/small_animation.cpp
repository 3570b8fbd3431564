/*
 * Reads the table of small-image animations from a stored record, replacing the previous contents.
 */
#include "world/effects/small_animation.h"

#include "net/data_reader.h"

namespace game {

void SmallAnimation::readTable(net::DataReader& r, std::vector<SmallAnimation>& table) {
  const int n = r.readShort();
  // The smallest entry takes 3 bytes: a two-byte id and a frame count of 0.
  const int fit = r.fitCount(n, 3);
  table.assign(static_cast<std::size_t>(fit), {});
  for (SmallAnimation& a : table) {
    a.id = r.readShort();
    // A frame takes 4 bytes: a two-byte image id and two one-byte offsets.
    const int frames = r.checkCount(r.readByte(), 4);
    a.frames.resize(static_cast<std::size_t>(frames));
    for (SmallAnimationFrame& f : a.frames) {
      f.imageId = r.readShort();
      f.dx = r.readByte();
      f.dy = r.readByte();
    }
  }
  // Checked after the loop, so entries already read stay in the table if this throws.
  net::DataReader::failAfterFit(fit, n);
}

}  // namespace game
