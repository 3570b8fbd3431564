#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/image/image.h"

namespace net {
class DataReader;
}

namespace game {

class DrawContext;

// One rectangle of an effect's sprite sheet, in logical pixels.
struct ImageRegion {
  int id = 0;
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

// One frame: parts that each place a region at an offset from the effect's point.
struct EffectFrame {
  std::vector<std::int16_t> dx;
  std::vector<std::int16_t> dy;
  std::vector<std::int8_t> regionIds;
};

// The animation of one effect id (or of a monster template): a sprite sheet cut into regions,
// frames made of regions, and the sequences of frame numbers played over time. Read from a
// packaged file or from the server; a block cut short or malformed stops the reading and keeps
// what was read, and no count read from it can size anything beyond the bytes it has.
class EffectData {
 public:
  static constexpr int kStateSlots = 16;
  using Sequence = std::vector<std::int16_t>;

  // The packaged effect data at the path, read with read() or readLogged(). False when it
  // cannot be opened or does not read whole.
  bool load(const std::string& path);
  bool loadLogged(const std::string& path);
  // The data format: regions, frames, the sequence; for ids above 200 also the sequences by
  // the owner's action state. False when the reading stopped early.
  bool read(net::DataReader& r);
  // As read, with diagnostics in the debug log, and without state sequences.
  bool readLogged(net::DataReader& r);
  bool readFromBytes(std::span<const std::int8_t> bytes);
  // The server's variant: region corners are unsigned bytes for flag 1 and shorts otherwise;
  // no state sequences.
  bool readCompact(net::DataReader& r, int flag);
  bool readCompactFromBytes(std::span<const std::int8_t> bytes, int flag);

  // Draws frame n at (x, y) in one of the drawing variants (dir -1, 0, 1, 2); layers 1 to 3 are
  // lifted by the canvas's ground offset. Throws net::ReadError for a frame number outside the
  // frames; a part whose region is missing is skipped.
  void paintFrame(DrawContext& g, int n, int x, int y, int dir, int layer) const;

  const ImageRegion* regionById(int id) const;
  // The sequence for an action state (slot 0 past the slots); {0} for an empty slot.
  Sequence sequenceForState(int state) const;

  ImagePtr image;
  std::vector<ImageRegion> regions;
  std::vector<EffectFrame> frames;
  Sequence sequence;
  // Filled only for ids above 200; several slots may share one sequence.
  std::array<std::shared_ptr<const Sequence>, kStateSlots> stateSequences{};
  int id = 0;
  int dataType = 0;
  // The bounding box of frame 0.
  int width = 0;
  int height = 0;

 private:
  enum class Corners { UnsignedBytes, Shorts };
  void readBody(net::DataReader& r, Corners corners, bool withStates);
  bool readGuarded(net::DataReader& r, Corners corners, bool withStates);
  void cutStateSequences();
};

}  // namespace game
