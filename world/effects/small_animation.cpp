#include "world/effects/small_animation.h"

#include "net/data_reader.h"

namespace game {

std::vector<SmallAnimation> SmallAnimation::readTable(net::DataReader& r) {
  const int n = r.checkCount(r.readShort(), 3);
  std::vector<SmallAnimation> table(static_cast<std::size_t>(n));
  for (SmallAnimation& a : table) {
    a.id = r.readShort();
    const int frames = r.checkCount(r.readByte(), 4);
    a.frames.resize(static_cast<std::size_t>(frames));
    for (SmallAnimationFrame& f : a.frames) {
      f.imageId = r.readShort();
      f.dx = r.readByte();
      f.dy = r.readByte();
    }
  }
  return table;
}

}  // namespace game
