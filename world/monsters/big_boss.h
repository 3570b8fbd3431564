#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/monsters/monster.h"

namespace game {

class Char;
class EffectData;

// The big flying boss of template 70: drawn from a sprite sheet of its own (effect data 100 or
// 101), it plays the server's attacks (a charged shot, a swoop, a ground slam, a charge that
// lasts until the next order) and a jump off the top of the map that lands with a shake and
// two rows of ground cracks. In its second form it idles, swoops and slams on other frames and
// is aimed at lower.
class BigBoss : public Monster {
 public:
  static constexpr int kFirstFormSet = 100;
  static constexpr int kOtherSet = 101;
  static constexpr int kShotAttack = 0;
  static constexpr int kSwoopAttack = 1;
  static constexpr int kSlamAttack = 2;
  static constexpr int kJumpAttack = 3;
  static constexpr int kInstantAttack = 4;
  static constexpr int kChargeAttack = 7;
  static constexpr int kShotDart = 24;
  // The jump turns back at this height.
  static constexpr int kJumpTop = -500;
  static constexpr int kCrackSteps = 50;

  // Class-wide, per tab: the sheet every boss draws, replaced by each load.
  struct State {
    std::shared_ptr<EffectData> effectFrames;
  };
  static State& state();

  // x and y are the record's 16-bit values; variant 0 loads set 101, 1 set 100, 2 set 100 in
  // the second form, any other none.
  BigBoss(int32_t id, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp,
          int32_t variant);

  int getY() const override { return secondForm ? y - 20 : y - 60; }
  int getWidth() const override { return 60; }
  int getHeight() const override { return 40; }
  // From walking: standing, with no countdown.
  void stopMoving() override;
  void update() override;
  void paint(DrawContext& g) override;

  // Set 100 or 101 becomes the sheet of every boss of the tab; asks the server for the
  // template when it cannot be read.
  void loadEffectSet(int n);
  // Kinds 0 to 2 and 7 attack, 3 jumps, 4 hits every target at once.
  void startAttack(const std::vector<std::shared_ptr<Char>>& attackTargets,
                   const std::vector<int32_t>& damages, int kind);
  void startJump();

  int32_t landingX = 0;
  bool secondForm = false;
  bool rising = false;
  bool dropping = false;
  int32_t jumpSpeed = 0;
  bool cracking = false;
  int32_t crackStep = 0;
  std::vector<std::weak_ptr<Char>> targets;
  std::vector<int32_t> damages;
  int8_t attackKind = 0;

  const std::vector<int> idleFrames{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
  const std::vector<int> idleFramesSecond{37, 37, 37, 38, 38, 38, 39, 39, 40,
                                          40, 40, 39, 39, 39, 38, 38, 38};
  const std::vector<int> fireFrames{0, 0, 34, 34, 35, 35, 36, 36, 2, 2, 1, 1};
  const std::vector<int> swoopFrames{0,  0,  0,  4,  4,  6,  6,  9,  9,  10, 10, 13,
                                     13, 15, 15, 17, 17, 19, 19, 21, 21, 23, 23};
  const std::vector<int> swoopFramesSecond{37, 37, 5,  5,  7,  7,  11, 11, 14, 14,
                                           16, 16, 18, 18, 20, 20, 22, 22, 24, 24};
  const std::vector<int> slamFrames{0,  0,  1,  1,  4,  4,  6,  6,  8, 8, 25, 25,
                                    26, 26, 28, 28, 30, 30, 32, 32, 2, 2, 1,  1};
  const std::vector<int> slamFramesSecond{37, 37, 37, 38, 38, 5,  5,  7,  7,  11, 11,
                                          27, 27, 29, 29, 31, 31, 33, 33, 38, 38};
  const std::vector<int> riseFrames{8, 8, 9, 9, 10, 10, 12, 12};
  const std::vector<int> dropFrames = slamFrames;

 private:
  void nextFrame(const std::vector<int>& table);
  void glide();
  void attackStep();
  void jumpStep();
  void paintCracks();
  std::shared_ptr<Char> firstTarget() const;
  void faceFirstTarget();
};

}  // namespace game
