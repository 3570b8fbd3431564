#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/font.h"
#include "engine/geometry.h"
#include "engine/renderer.h"

namespace engine {

class Texture;

// A label's passes put together into one picture, as drawing them one after the other over
// anything leaves them. `origin` is where the picture's top-left lies from the top-left of
// the label as drawText places it.
struct LabelPicture {
  std::shared_ptr<const Texture> picture;
  PointF origin;
};

// The pictures of labels drawn in several passes, made on first use from the text's layout
// and kept while they are drawn: a bounded number, the least recently drawn dropped first.
// Offsets of passes are rounded to whole pixels. Not thread-safe (the renderer's thread).
class LabelPictures {
 public:
  struct Limits {
    std::size_t maxEntries = 512;
    std::size_t maxBytes = std::size_t{16} << 20;
  };
  LabelPictures() = default;
  explicit LabelPictures(Limits limits) : limits_(limits) {}

  // Null when nothing shows or the picture would be larger than kMaxSide on a side.
  std::shared_ptr<const LabelPicture> get(const Font& font, std::string_view utf8,
                                          const TextLayout& layout, LineAlign lines,
                                          std::span<const TextPass> passes);
  std::size_t size() const { return order_.size(); }
  std::size_t bytes() const { return bytes_; }
  void clear();

  static constexpr int kMaxSide = 2048;

  // The passes laid over a clear picture, each glyph's coverage tinted by the pass's colour.
  static std::shared_ptr<const LabelPicture> compose(const TextLayout& layout,
                                                     std::span<const TextPass> passes);

 private:
  using Entry = std::pair<std::string, std::shared_ptr<const LabelPicture>>;
  Limits limits_;
  // Most recently drawn first; the map's keys view the entries' own strings.
  std::list<Entry> order_;
  std::unordered_map<std::string_view, std::list<Entry>::iterator> byKey_;
  std::size_t bytes_ = 0;
};

}  // namespace engine
