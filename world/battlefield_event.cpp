/*
 * Stores what each event message brings; every setter overwrites the mode too, so the latest
 * message decides how the bar shows, while only construction and setTime restart the phase clock.
 */
#include "world/battlefield_event.h"

#include <algorithm>
#include <utility>

#include "world/canvas_view.h"

namespace game {

BattlefieldEvent::BattlefieldEvent(int32_t mode, int16_t mapId, std::string leftName,
                                   std::string rightName, int32_t maxScore, int16_t durationSeconds)
    : mode(mode),
      maxScore(std::max(maxScore, 1)),
      leftName(std::move(leftName)),
      rightName(std::move(rightName)),
      mapId(mapId),
      durationSeconds(durationSeconds),
      startedAt(canvasView::frameTime()) {}

void BattlefieldEvent::setScores(int32_t m, int32_t left, int32_t right) {
  mode = m;
  leftScore = left;
  rightScore = right;
}

void BattlefieldEvent::setCells(int32_t m, int32_t left, int32_t right) {
  mode = m;
  leftFilled = left;
  rightFilled = right;
}

void BattlefieldEvent::setTime(int32_t m, int16_t seconds) {
  mode = m;
  durationSeconds = seconds;
  // The canvas clock moves only every fifth update, so this start can lie a few frames back.
  startedAt = canvasView::frameTime();
}

}  // namespace game
