#include "engine/text_cache.h"

#include <functional>

#include "engine/font.h"
#include "engine/texture.h"

namespace engine {
namespace {

std::uint32_t packColor(Rgba c) {
  return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) |
         c.a;
}

}  // namespace

std::size_t TextCache::KeyHash::operator()(const Key& key) const {
  std::size_t h = std::hash<std::string_view>{}(key.text);
  auto mix = [&h](std::uint64_t v) { h ^= std::hash<std::uint64_t>{}(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
  mix(key.fontId);
  mix(static_cast<std::uint64_t>(key.size));
  mix(key.color);
  mix(static_cast<std::uint64_t>(key.lines));
  return h;
}

TextCache::TextCache() : TextCache(Limits{}) {}
TextCache::TextCache(Limits limits) : limits_(limits) {}
TextCache::~TextCache() = default;

std::shared_ptr<Texture> TextCache::get(const Font& font, std::string_view utf8, Rgba color,
                                        LineAlign lines) {
  if (utf8.empty()) return nullptr;
  const Key key{font.id(), font.pixelSize(), packColor(color), lines, utf8};
  if (auto found = index_.find(key); found != index_.end()) {
    ++hits_;
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->texture;
  }
  ++misses_;
  // A text that renders to nothing is kept too (without a texture): rendering is what costs,
  // and a label too wide for a texture would otherwise be rendered again every frame.
  auto texture = font.render(utf8, color, lines);
  const std::size_t bytes =
      (texture ? static_cast<std::size_t>(texture->width()) * texture->height() * sizeof(Rgba)
               : 0) +
      utf8.size();
  // A label larger than the whole budget is drawn but not kept.
  if (bytes > limits_.maxBytes || limits_.maxEntries == 0) return texture;
  Entry& entry = entries_.emplace_front(Entry{std::string(utf8), key, texture, bytes});
  entry.key.text = entry.text;  // list nodes never move
  index_.emplace(entry.key, entries_.begin());
  bytes_ += bytes;
  evictToFit();
  return texture;
}

void TextCache::evictToFit() {
  while (!entries_.empty() &&
         (entries_.size() > limits_.maxEntries || bytes_ > limits_.maxBytes)) {
    auto& last = entries_.back();
    bytes_ -= last.bytes;
    index_.erase(last.key);
    entries_.pop_back();
  }
}

TextCacheStats TextCache::stats() const { return {hits_, misses_, entries_.size(), bytes_}; }

void TextCache::clear() {
  index_.clear();
  entries_.clear();
  bytes_ = 0;
}

}  // namespace engine
