#pragma once

#include <cstdint>
#include <vector>

#include "world/monsters/stand_point_monster.h"

namespace game {

class EffectData;

// What the bosses of templates 71 and 72 share beyond the stand point: one idle sequence, one
// status step that differs only in their attacks, their walk and their dying smoke, and the
// drawing from their kind's data.
class StandPointBoss : public StandPointMonster {
 public:
  // The smoke of dying rises at random points of [x - halfWidth, x + halfWidth) x
  // [y + top, y + bottom).
  struct SmokeBox {
    int halfWidth;
    int top;
    int bottom;
  };

  void update() override;
  void paint(DrawContext& g) override;

  const std::vector<int> idleFrames{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};

 protected:
  // The frame index on which a charge, a stomp or a volley lands.
  static constexpr int kHitIndex = 8;

  StandPointBoss(int32_t id, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp,
                 bool withHomeX, SmokeBox smoke);

  // The kind's class-wide animation, or null before it is loaded.
  virtual const EffectData* kindData() const = 0;
  virtual void attackStep() = 0;
  // Walking and resting; by default each only ends the injured look.
  virtual void walkStep();
  virtual void restStep() {}

 private:
  SmokeBox smoke_;
};

}  // namespace game
