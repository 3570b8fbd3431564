#include "world/char_move.h"

#include <optional>

#include "core/int32.h"
#include "protocol/requests.h"
#include "tab/tab.h"

namespace game {

CharMove& CharMove::instance() { return Tab::current().get<CharMove>(); }

void CharMove::sendMove(bool holdQueuedMessages, int8_t tileSize, const TileAt& tileAt) {
  const int32_t x = charX;
  const int32_t y = charY;
  const int32_t lastY = lastSentY;
  if (targetsCleared || (x == lastSentX && y == lastY) || holdQueuedMessages || arrivalShown ||
      y <= 0 || moveSuppressed) {
    return;
  }
  lastSentX = x;
  lastSentY = y;
  lastSentFacing = charFacing;
  lastSentState = charState;
  const bool onTile = tileAt && tileAt(int32::div(x, tileSize), int32::div(y, tileSize)) != 0;
  if (!onTile && flyCostsKi) {
    if (!mpCostWaived) charMp += (charExtraByte == 1 ? 2 : 1) * (baseKi / -100);
    if (charMp < 0) charMp = 0;
    airMoveFlag = true;
    airMoveCounter = 0;
  }
  const std::optional<int32_t> newY = y != lastY ? std::optional(y) : std::nullopt;
  if (Requests::instance().sendMove(!onTile, x, newY)) ++moveCounter;
}

}  // namespace game
