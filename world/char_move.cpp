/*
 * Reports the character's position to the server when it has changed and no hold applies, and
 * charges KI for moving over an empty tile once skillsUnlocked is set.
 */
#include <optional>

#include "core/int32.h"
#include "protocol/requests.h"
#include "world/char.h"
#include "world/map/tile_map.h"
#include "world/world.h"

namespace game {

bool Char::sendCharMove() {
  const State& s = state();
  const int32_t lastY = lastSentY;
  if (s.moveLocked || s.targetsCleared || s.messagesHeld || (x == lastSentX && y == lastY) ||
      arrivalShown || inTransit || y <= 0 || moveReportsHeld) {
    return false;
  }
  lastSentX = x;
  lastSentY = y;
  lastSentDirection = direction;
  lastSentStatus = status;
  const bool onTile =
      TileMap::cellAt(int32::div(x, TileMap::kTileSize), int32::div(y, TileMap::kTileSize)) != 0;
  if (!onTile && skillsUnlocked) {
    // Dividing by -100 makes the amount negative, so the add is a charge: baseKi 2000 costs 20, or
    // 40 when transform is 1.
    if (!hasMount)
      currentKi = int32::addSaturated64(currentKi, (transform == 1 ? 2 : 1) * (baseKi / -100));
    if (currentKi < 0) currentKi = 0;
    World::instance().fight.airMoveFlag = true;
    World::instance().fight.airMoveCounter = 0;
  }
  // An unchanged Y is left out of the message; lastY was copied before lastSentY was overwritten.
  const std::optional<int32_t> newY = y != lastY ? std::optional(y) : std::nullopt;
  if (!Requests::instance().sendMove(!onTile, x, newY)) return false;
  ++World::instance().fight.moveCounter;
  return true;
}

}  // namespace game
