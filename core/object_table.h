#pragma once

#include <cstdint>
#include <unordered_map>

namespace game {

// A hash table in which a key occurs once: put() replaces the value of a present key, get() of
// an absent key yields the empty value (null for pointers).
template <class K, class V, class Hash = std::hash<K>>
class ObjectTable {
 public:
  void put(const K& key, V value) { map_.insert_or_assign(key, std::move(value)); }
  V get(const K& key) const {
    auto it = map_.find(key);
    return it == map_.end() ? V{} : it->second;
  }
  // The stored value itself, or null.
  V* find(const K& key) {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
  }
  bool containsKey(const K& key) const { return map_.count(key) != 0; }
  void remove(const K& key) { map_.erase(key); }
  void clear() { map_.clear(); }
  int32_t count() const { return static_cast<int32_t>(map_.size()); }

  // The key and value pairs, in the table's own order.
  const std::unordered_map<K, V, Hash>& entries() const { return map_; }
  auto begin() const { return map_.begin(); }
  auto end() const { return map_.end(); }

 private:
  std::unordered_map<K, V, Hash> map_;
};

}  // namespace game
