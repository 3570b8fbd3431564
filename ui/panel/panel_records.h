#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace game {

class Char;

// A row of the friend or the enemy list: the character (its id and name), the power text the
// server gave, and whether it is online.
struct FriendEntry {
  std::shared_ptr<Char> character;
  std::string text;
  bool online = false;
};

// A row of the ranking list.
struct RankEntry {
  int32_t playerId = 0;
  std::string name;
  int32_t rank = 0;
  std::string firstText;
  std::string secondText;
  // Head, body and leg part ids.
  std::array<int, 3> parts{-1, -1, -1};
  // A small image drawn for the row, or -1 for the head of parts[0].
  int32_t icon = -1;
};

}  // namespace game
