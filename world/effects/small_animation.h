#pragma once

#include <cstdint>
#include <vector>

namespace net {
class DataReader;
}

namespace game {

// One frame of a small-image animation: a small image at an offset from the animation's point.
struct SmallAnimationFrame {
  int dx = 0;
  int dy = 0;
  int imageId = 0;
};

// An animation made of small images, as the game's effect table holds them (entry k is the
// animation numbered k + 1).
struct SmallAnimation {
  int id = 0;
  std::vector<SmallAnimationFrame> frames;

  // The frame at an index, or none outside the frames.
  const SmallAnimationFrame* frameAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= frames.size()) return nullptr;
    return &frames[static_cast<std::size_t>(index)];
  }
  // The small image of a frame; -1 outside the frames.
  int imageIdAt(int index) const {
    const SmallAnimationFrame* f = frameAt(index);
    return f ? f->imageId : -1;
  }

  // The stored record name of the effect table.
  static constexpr const char* kRecordName = "QZ_effect";

  // The table as stored: a short count, then per animation a short id, a byte frame count and
  // per frame a short small-image id, a byte dx and a byte dy. A count the bytes left cannot
  // hold fails with net::ReadError before anything is allocated.
  static void readTable(net::DataReader& r, std::vector<SmallAnimation>& table);
};

}  // namespace game
