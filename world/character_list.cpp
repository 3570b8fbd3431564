/*
 * Keeps the vector, which holds arrival order, in step with the map that finds by id: a plain
 * append adds to the map, while replacing, trimming or removing rebuilds it through reindex.
 */
#include "world/character_list.h"

#include <algorithm>

#include "world/char.h"

namespace game {

CharacterList& CharacterList::operator=(std::initializer_list<std::shared_ptr<Char>> list) {
  items_.assign(list.begin(), list.end());
  reindex();
  return *this;
}

std::shared_ptr<Char> CharacterList::find(int32_t id) const {
  const auto it = byId_.find(id);
  return it != byId_.end() ? it->second : nullptr;
}

bool CharacterList::contains(const Char* c) const {
  // A different character that shares an earlier entry's id gives false, since the map holds the
  // earlier one.
  return c && find(c->charId).get() == c;
}

void CharacterList::push_back(std::shared_ptr<Char> c) {
  // Indexed before the move below empties c; an id already present keeps its earlier character.
  if (c) byId_.try_emplace(c->charId, c);
  items_.push_back(std::move(c));
  if (items_.size() <= kMaxCharacters) return;
  items_.erase(items_.begin(), items_.end() - static_cast<std::ptrdiff_t>(kMaxCharacters));
  reindex();
}

void CharacterList::remove(const Char* c) {
  const auto it =
      std::find_if(items_.begin(), items_.end(), [c](const auto& e) { return e.get() == c; });
  if (it == items_.end()) return;
  items_.erase(it);
  reindex();
}

void CharacterList::clear() {
  items_.clear();
  byId_.clear();
}

void CharacterList::reindex() {
  // A removal already costs a pass over the list; a second one keeps the first of each id.
  byId_.clear();
  for (const auto& c : items_)
    if (c) byId_.try_emplace(c->charId, c);
}

}  // namespace game
