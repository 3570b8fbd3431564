#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/font.h"
#include "engine/renderer.h"

namespace engine {

// Texts laid out in their fonts' glyph atlases, by (font, size, line alignment, text), least
// recently used dropped first once either bound is passed. A layout holds no texture of its
// own (the glyphs are in the font's shared pages), so dropping one never frees a texture in
// the frame; colour is the draw's. One cache per drawing thread (it holds no lock).
class TextCache {
 public:
  struct Limits {
    std::size_t maxEntries = 4096;
    std::size_t maxBytes = std::size_t{48} << 20;
  };

  TextCache();
  explicit TextCache(Limits limits);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The text's layout, made on a miss. Null for a text with nothing to draw (kept as such).
  std::shared_ptr<const TextLayout> get(const Font& font, std::string_view utf8,
                                        LineAlign lines = LineAlign::Left);

  TextCacheStats stats() const;
  void clear();

 private:
  // A kept key's text views its entry's own copy, so that a lookup (every label drawn, every
  // frame) needs no copy of the text.
  struct Key {
    std::uint64_t fontId;
    int size;
    LineAlign lines;
    std::string_view text;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Entry {
    std::string text;
    Key key;
    std::shared_ptr<const TextLayout> layout;
    std::size_t bytes;
  };
  void evictToFit();

  Limits limits_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
  std::size_t bytes_ = 0;
  std::uint64_t hits_ = 0;
  std::uint64_t misses_ = 0;
};

}  // namespace engine
