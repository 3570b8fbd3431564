#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace game {

class Char;

// The other characters of the map in the order they arrived (the order they update and draw
// in), with an index by id. A character's id is set before it joins the list and kept while it
// is listed. Empty places may be listed; they have no id.
class CharacterList {
 public:
  using Items = std::vector<std::shared_ptr<Char>>;
  // A zone holds at most 127 players; past four times that the oldest arrival makes room.
  static constexpr std::size_t kMaxCharacters = 512;

  CharacterList() = default;
  CharacterList(std::initializer_list<std::shared_ptr<Char>> list) { *this = list; }
  CharacterList& operator=(std::initializer_list<std::shared_ptr<Char>> list);

  // The first listed character with the id, or none.
  std::shared_ptr<Char> find(int32_t id) const;
  // The character is listed under its id.
  bool contains(const Char* c) const;

  // Beyond kMaxCharacters the oldest character leaves.
  void push_back(std::shared_ptr<Char> c);
  // Takes the first entry of the character out.
  void remove(const Char* c);
  template <class Pred>
  void removeIf(Pred pred) {
    std::erase_if(items_, [&pred](const std::shared_ptr<Char>& c) { return c && pred(*c); });
    reindex();
  }
  void clear();

  const Items& items() const { return items_; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const std::shared_ptr<Char>& operator[](std::size_t i) const { return items_[i]; }
  const std::shared_ptr<Char>& front() const { return items_.front(); }
  const std::shared_ptr<Char>& back() const { return items_.back(); }
  Items::const_iterator begin() const { return items_.begin(); }
  Items::const_iterator end() const { return items_.end(); }

 private:
  void reindex();

  Items items_;
  std::unordered_map<int32_t, std::shared_ptr<Char>> byId_;
};

}  // namespace game
