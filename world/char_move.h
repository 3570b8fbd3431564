#pragma once

#include <cstdint>
#include <functional>

namespace game {

// The player's character as the server hears of its moves: the character's fields that a move
// reads and writes, and the world screen's counters of sent moves and of air moves. One per
// tab; the character logic keeps the position current and calls sendMove after every change
// that may have moved the character.
class CharMove {
 public:
  static CharMove& instance();

  // The player's character.
  int32_t charX = 0;
  int32_t charY = 0;
  int32_t charFacing = 1;
  int32_t charState = 0;
  bool arrivalShown = false;
  bool moveSuppressed = false;  // a skill carries the character
  bool flyCostsKi = false;      // once the player's task index is above 2
  bool mpCostWaived = false;
  int8_t charExtraByte = 0;  // 1 doubles what an air move costs
  int64_t baseKi = 0;
  int64_t charMp = 0;
  // Where the last move sent put the character; written only by sendMove.
  int32_t lastSentX = 0;
  int32_t lastSentY = 0;
  int32_t lastSentFacing = 0;
  int32_t lastSentState = 0;
  // Set by the server's map clear until the character arrives in the new map.
  bool targetsCleared = false;

  // The world screen's: moves sent since the last move-time report, and the mark of an air move
  // that cost MP.
  int32_t moveCounter = 0;
  bool airMoveFlag = false;
  int32_t airMoveCounter = 0;

  // The tile of a map cell, 0 for an empty one.
  using TileAt = std::function<int(int column, int row)>;

  // Sends the position when it differs from the last one sent and nothing holds moves back:
  // the map clear, the dispatcher holding its messages, an arrival, a skill carrying the
  // character, or a character not yet placed. Over an empty tile the move is an air move, which
  // may cost MP.
  void sendMove(bool holdQueuedMessages, int8_t tileSize, const TileAt& tileAt);
};

}  // namespace game
