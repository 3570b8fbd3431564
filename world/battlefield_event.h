#pragma once

#include <cstdint>
#include <string>

namespace game {

// The two-side battlefield event whose score bar the game screen paints: the sides' names,
// scores and life cells, and the time of the current phase. The game screen holds the running
// one; there is none outside an event.
class BattlefieldEvent {
 public:
  // The maximum score is at least 1.
  BattlefieldEvent(int32_t mode, int16_t mapId, std::string leftName, std::string rightName,
                   int32_t maxScore, int16_t durationSeconds);

  void setScores(int32_t mode, int32_t left, int32_t right);
  void setCells(int32_t mode, int32_t left, int32_t right);
  // A new phase starts now.
  void setTime(int32_t mode, int16_t durationSeconds);

  bool isOnMap(int mapId) const { return mapId == this->mapId; }
  // The bar shows on the event's map in mode 0; the event ends by being dropped.
  bool showsBarOn(int mapId) const { return isOnMap(mapId) && mode == 0; }

  // Passed with every event message: 0 shows the life cells, any other value both scores as
  // numbers.
  int32_t mode = 0;
  int32_t maxScore = 1;
  int32_t leftScore = 0;
  int32_t rightScore = 0;
  // 4 selects the first colour set of the bar.
  int32_t leftColour = 4;
  int32_t rightColour = 6;
  // Life cells per side (the start message's last byte) and the filled ones.
  int32_t lifeCells = 1;
  int32_t leftFilled = 0;
  int32_t rightFilled = 0;
  std::string leftName;
  std::string rightName;
  int16_t mapId = 0;
  int16_t durationSeconds = 0;
  // Canvas clock (ms) at which the phase started.
  int64_t startedAt = 0;
};

}  // namespace game
