#pragma once

#include <memory>
#include <vector>

#include "world/monsters/stand_point_boss.h"

namespace game {

class EffectData;

// The boss of template 72: drawn from effect data 109, it charges, fires a volley of darts or
// dives on the server's order; it never walks.
class ShooterBoss : public StandPointBoss {
 public:
  static constexpr int kEffectId = 109;
  static constexpr int kChargeAttack = 0;
  static constexpr int kVolleyAttack = 1;
  static constexpr int kDiveAttack = 2;
  static constexpr int kVolleyDart = 24;

  // Class-wide, per tab: the animation every boss of the kind draws.
  struct State {
    std::shared_ptr<EffectData> kindData;
  };
  static State& state();

  // x and y are the record's 16-bit values; the last argument is not used.
  ShooterBoss(int32_t id, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp,
              int32_t unused);

  int getY() const override { return y - 50; }
  int getWidth() const override { return 50; }
  int getHeight() const override { return 40; }

  // The server's attack 0 (charge), 1 (volley) or 2 (dive), always from the first frame.
  void attack(const std::vector<std::shared_ptr<Char>>& attackTargets,
              const std::vector<int32_t>& damages, int kind);

  const std::vector<int> chargeFrames{0, 0, 0, 7, 7, 7, 8, 8, 8, 9, 9, 9};
  const std::vector<int> volleyFrames{0, 0, 0, 10, 10, 10, 11, 11, 11, 12, 12, 12};
  const std::vector<int> diveFrames{4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6, 6, 3, 3, 3, 2, 2, 2, 1, 1, 1};

 private:
  const EffectData* kindData() const override;
  void attackStep() override;
  void restStep() override;
};

}  // namespace game
