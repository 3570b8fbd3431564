#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/char.h"

namespace game {

class Effect;
class EffectData;

// The boss character whose attacks the server scripts. Between attacks it is an ordinary
// character; during one it plays frames of its own two effect sets, sends a projectile or
// dashes from target to target, and applies the damage the server sent for each. It can also
// catch a character and carry it.
class Grumo : public Char {
 public:
  // The clan id that makes a joining character this boss.
  static constexpr int kClanId = -100;
  static constexpr int kSetA = 102;
  static constexpr int kSetB = 103;
  static constexpr int kOrdinary = -1;

  // Class-wide, per tab: the two effect sets every boss of the tab draws.
  struct State {
    std::shared_ptr<EffectData> effectSetA;
    std::shared_ptr<EffectData> effectSetB;
  };
  static State& state();

  // Reloads both effect sets.
  Grumo();

  void update() override;
  void paint(DrawContext& g) override;

  // Mode 0 to 3 at the point with its targets (none where the map holds no such character);
  // the frame index carries over. Any other mode is an ordinary character again.
  void startAttack(int mode, int16_t tx, int16_t ty,
                   const std::vector<std::shared_ptr<Char>>& attackTargets,
                   const std::vector<int32_t>& attackDamages);
  // The catch effect flies to the character and brings it back to the boss.
  void startCatch(const std::shared_ptr<Char>& caught);

  static const std::array<std::vector<int>, 4>& modeFrames();

  int8_t mode = kOrdinary;
  int32_t frameIndex = 0;
  int32_t currentFrame = 0;
  int32_t savedDirection = 1;
  int32_t targetX = 0;
  int32_t targetY = 0;
  std::vector<std::weak_ptr<Char>> targets;
  std::vector<int32_t> damages;
  int32_t targetIndex = 0;
  bool projectileActive = false;
  int32_t projectileOffset = 0;
  std::shared_ptr<Effect> catchEffect;
  std::weak_ptr<Char> carried;

 private:
  void frameStep();
  void catchStep();
  void projectileStep();
  void dashStep();
  void hitAll();
  static void addEffect(int id, int ex, int ey, bool mirrored);
};

}  // namespace game
