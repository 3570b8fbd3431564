#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "world/effects/frame_image.h"

namespace game {

class DrawContext;

// One moving piece of a skill effect (a spark, a bolt flying to a point, a piece that rises
// and falls), or a plain hit-target entry (a target kind and id) that the message handlers
// hand to the skill effects. The skill effects set most fields directly and drive it.
class EffectParticle {
 public:
  // Directions are 24-way: 12 points along +x and the index falls as the angle grows.
  static constexpr std::array<int8_t, 24> directionBySector = {
      12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13};
  static constexpr std::array<int8_t, 24> rowByDirection = {0, 0, 2, 1, 1, 2, 0, 0, 2, 1, 1, 2,
                                                            0, 0, 2, 1, 1, 2, 0, 0, 2, 1, 1, 2};
  static constexpr std::array<int8_t, 24> transformByDirection = {
      2, 2, 3, 3, 3, 4, 5, 5, 5, 5, 5, 1, 0, 0, 0, 0, 0, 7, 6, 6, 6, 6, 6, 2};
  // Values of targetKind.
  static constexpr int8_t kTargetMonster = 0;
  static constexpr int8_t kTargetCharacter = 1;

  // x += stepX, y += stepY, one tick more.
  void move();
  // The direction of an angle in whole degrees.
  static int directionOf(int angle);
  // Aims at (targetX, targetY) at about `steps` pixels a step.
  void aim(int steps);
  // Direction and a step of about `steps` pixels along (dx, dy) that never overshoots.
  void computeStep(int dx, int dy);
  // One step towards (tx, ty), landing exactly on it.
  void moveToward(int tx, int ty);
  // One frame of the sheet at (x, y): by direction row, or cycling when `cycle` is set.
  void paintFrame(DrawContext& g, const FrameImage* sheet, int anchor, bool cycle) const;
  // The frame paintFrame draws of an n-frame sheet.
  int frameFor(int frameCount, bool cycle) const;

  int8_t targetKind = 0;
  int32_t targetId = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t stepX = 0;
  int32_t stepY = 0;
  int32_t steps = 0;
  int32_t targetX = 0;
  int32_t targetY = 0;
  int32_t ticks = 0;
  int32_t delay = 0;
  // 0..23; some effects keep a frame number here.
  int32_t direction = 0;
  int32_t transform = 0;
  // 2 and 0 when the target lies left of the particle, else 0 and 2.
  int32_t facingA = 0;
  int32_t facingB = 0;
  bool started = false;
  bool arrived = false;
  bool finished = false;
  std::optional<FrameImage> sheet;
  std::optional<FrameImage> sheet2;
};

}  // namespace game
