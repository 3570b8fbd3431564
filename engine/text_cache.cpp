/*
 * Keeps laid-out texts in a recency list with a hash index over it, so that a repeated text costs
 * a lookup instead of a new layout. A hit moves its entry to the front; a miss lays the text out,
 * puts it in front and drops entries from the back until both limits hold. List, index and byte
 * count describe the same entries and must change together.
 */
#include "engine/text_cache.h"

#include <functional>

#include "engine/font.h"

namespace engine {

std::size_t TextCache::KeyHash::operator()(const Key& key) const {
  std::size_t h = std::hash<std::string_view>{}(key.text);
  auto mix = [&h](std::uint64_t v) {
    h ^= std::hash<std::uint64_t>{}(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  };
  mix(key.fontId);
  mix(static_cast<std::uint64_t>(key.size));
  mix(static_cast<std::uint64_t>(key.lines));
  return h;
}

TextCache::TextCache() : TextCache(Limits{}) {}
TextCache::TextCache(Limits limits) : limits_(limits) {}
TextCache::~TextCache() = default;

std::shared_ptr<const TextLayout> TextCache::get(const Font& font, std::string_view utf8,
                                                 LineAlign lines) {
  if (utf8.empty()) return nullptr;
  const Key key{font.id(), font.pixelSize(), lines, utf8};
  if (auto found = index_.find(key); found != index_.end()) {
    ++hits_;
    // Splicing relinks the node without copying it, so the iterator kept in the index stays valid.
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->layout;
  }
  ++misses_;
  // A text with nothing to draw is kept too (without a layout), so it is not looked at again.
  auto layout = font.layout(utf8, lines);
  const std::size_t bytes = (layout ? layout->bytes() : 0) + utf8.size();
  // A layout larger than the whole budget is drawn but not kept.
  if (bytes > limits_.maxBytes || limits_.maxEntries == 0) return layout;
  // The key stored here still views the caller's bytes, so it must be repointed before the index
  // copies it.
  Entry& entry = entries_.emplace_front(Entry{std::string(utf8), key, layout, bytes});
  entry.key.text = entry.text;  // list nodes never move
  index_.emplace(entry.key, entries_.begin());
  bytes_ += bytes;
  evictToFit();
  return layout;
}

void TextCache::evictToFit() {
  while (!entries_.empty() && (entries_.size() > limits_.maxEntries || bytes_ > limits_.maxBytes)) {
    auto& last = entries_.back();
    bytes_ -= last.bytes;
    // The indexed key views this entry's text, so it goes before the entry does.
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
