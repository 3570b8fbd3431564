/*
 * Sorts characters and NPCs by row and then x, and finds by binary search whether someone stands
 * over a character's name. The spots hold copied coordinates, so gather must run again after
 * anyone moves for covers to see it.
 */
#include "world/name_crowd.h"

#include <algorithm>

#include "world/char.h"
#include "world/character_list.h"
#include "world/npc.h"

namespace game {
namespace {

constexpr int64_t kSameRowReach = 34;
constexpr int64_t kRowAboveReach = 23;
constexpr int64_t kRowsAbove = 31;
constexpr int64_t kNpcReach = 23;

struct ByPlace {
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  }
};

template <class Spots, class List>
void sortedSpots(Spots& out, const List& list) {
  out.clear();
  for (const auto& c : list)
    if (c) out.push_back({c->y, c->x, c.get()});
  std::sort(out.begin(), out.end(), ByPlace{});
}

}  // namespace

void NameCrowd::gather(const CharacterList& characters,
                       const std::vector<std::shared_ptr<Npc>>& npcs) {
  sortedSpots(characters_, characters);
  sortedSpots(npcs_, npcs);
}

bool NameCrowd::covers(const Char& c) const {
  struct Place {
    int64_t y;
    int64_t x;
  };
  const int64_t x = c.x;
  const int64_t y = c.y;
  // One search per row that holds someone within reach, from the highest row down to c's own.
  int64_t row = y - kRowsAbove;
  while (row <= y) {
    const int64_t reach = row == y ? kSameRowReach : kRowAboveReach;
    auto it = std::lower_bound(characters_.begin(), characters_.end(), Place{row, x - reach},
                               ByPlace{});
    if (it == characters_.end() || it->y > y) break;
    if (it->y != row) {
      // The search landed on a later row, because this one is empty or its people all stand left
      // of the reach. Jumping there skips the rows between, and the search is repeated with that
      // row's own reach.
      row = it->y;
      continue;
    }
    // c is normally among the spots of its own row, so it is told apart by address; another
    // character at the very same place still covers it.
    for (; it != characters_.end() && it->y == row && it->x <= x + reach; ++it)
      if (it->who != &c) return true;
    ++row;
  }
  const auto n = std::lower_bound(npcs_.begin(), npcs_.end(), Place{y, x - kNpcReach}, ByPlace{});
  return n != npcs_.end() && n->y == y && n->x <= x + kNpcReach;
}

}  // namespace game
