#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/color.h"
#include "engine/font.h"
#include "engine/renderer.h"

namespace engine {

class Font;
class Texture;

// Rendered texts by (font, size, colour, text), least recently used dropped first once either
// bound is passed. Colour here is the opaque colour; callers fade a label through the tint.
// One cache per drawing thread (it holds no lock).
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

  // The label's texture, rendered on a miss. Null for an empty text or one that renders to
  // nothing (kept as such, so that it is not rendered again).
  std::shared_ptr<Texture> get(const Font& font, std::string_view utf8, Rgba color,
                               LineAlign lines = LineAlign::Left);

  TextCacheStats stats() const;
  void clear();

 private:
  // A kept key's text views its entry's own copy, so that a lookup (every label drawn, every
  // frame) needs no copy of the text.
  struct Key {
    std::uint64_t fontId;
    int size;
    std::uint32_t color;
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
    std::shared_ptr<Texture> texture;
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
