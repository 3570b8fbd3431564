#pragma once

#include <memory>
#include <vector>

#include "world/monsters/stand_point_boss.h"

namespace game {

class EffectData;

// The boss of template 71: drawn from effect data 108, it charges or stomps on the server's
// order and walks to a stand point the server gives.
class WalkerBoss : public StandPointBoss {
 public:
  static constexpr int kEffectId = 108;
  static constexpr int kChargeAttack = 3;
  static constexpr int kStompAttack = 4;

  // Class-wide, per tab: the animation every boss of the kind draws.
  struct State {
    std::shared_ptr<EffectData> kindData;
  };
  static State& state();

  // x and y are the record's 16-bit values; the last argument is not used.
  WalkerBoss(int32_t id, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp,
             int32_t unused);

  int getY() const override { return y - 40; }
  int getWidth() const override { return 40; }
  int getHeight() const override { return 40; }

  // The server's attack 3 (charge) or 4 (stomp); the frame index carries on.
  void attack(const std::vector<std::shared_ptr<Char>>& attackTargets,
              const std::vector<int32_t>& damages, int kind);
  // A new stand point to walk to.
  void walkTo(int16_t standPointX);

  const std::vector<int> bossWalkFrames{0, 0, 0, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  const std::vector<int> chargeFrames{0, 0, 0, 4, 4, 4, 5, 5, 5, 6, 6, 6};
  const std::vector<int> stompFrames{0, 0, 0, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10, 10, 11, 11};

 private:
  const EffectData* kindData() const override;
  void attackStep() override;
  void walkStep() override;
};

}  // namespace game
