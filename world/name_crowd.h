#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class Char;
class CharacterList;
class Npc;

// Where the map's characters and NPCs stand, sorted once so that each character asks whether
// its name would be covered without walking the whole map. A name is covered by another
// character on its row closer than 35 pixels, by one standing 1 to 31 pixels higher within 23
// pixels, or by an NPC on its row within 23 pixels.
class NameCrowd {
 public:
  void gather(const CharacterList& characters, const std::vector<std::shared_ptr<Npc>>& npcs);
  // Whether another of the gathered stands over the name of c at its current place.
  bool covers(const Char& c) const;

 private:
  struct Spot {
    int64_t y;
    int64_t x;
    const Char* who;
  };
  // By row, then x.
  std::vector<Spot> characters_;
  std::vector<Spot> npcs_;
};

}  // namespace game
