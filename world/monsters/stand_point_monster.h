#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/monsters/monster.h"

namespace game {

class Char;
class EffectData;

// What the bosses of templates 71 and 72 and the large monster share: they stand at a point of
// their own, play their own frame sequences and act only on the server's commands, each attack
// with a list of (character, damage) pairs. A target the map does not hold is kept as none and
// skipped.
class StandPointMonster : public Monster {
 public:
  // The record's monster at x + 20 on its line, which is its stand point (and its home x when
  // withHomeX), with the double-width bar.
  StandPointMonster(int32_t id, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp,
                    bool withHomeX);

  // From walking: standing, with no countdown.
  void stopMoving() override;

  int32_t standX = 0;
  int32_t standY = 0;
  // The index of the frame shown in the kind's current sequence, and that frame.
  int32_t kindFrameIndex = 0;
  int32_t kindFrame = 0;
  std::vector<std::weak_ptr<Char>> targets;
  std::vector<int32_t> targetDamages;
  int32_t attackKind = 0;

 protected:
  // The kind's own data, loaded again into its class-wide slot; the boss takes its size and
  // stands.
  void loadKindData(std::shared_ptr<EffectData>& slot, int effectId);
  // Stores the attack; the status goes to attacking.
  void storeAttack(const std::vector<std::shared_ptr<Char>>& attackTargets,
                   const std::vector<int32_t>& damages, int kind);
  // The bosses' idle and dying steps: the idle frames and the ease to the stand point; dying,
  // a smoke puff every 5 ticks at a random point of [left, right) x [top, bottom).
  void idleStep(const std::vector<int>& idle);
  void dyingStep(const std::vector<int>& idle, int left, int right, int top, int bottom);
  // The index moves on before the frame is read, wrapping past the end.
  void nextKindFrame(const std::vector<int>& sequence);
  // A quarter of the way to the stand point on each axis, truncated.
  void easeToStand();
  // Every target present takes its damage and shows the animation.
  void hitAllTargets(int animation);
  // The first target, when the attack has one.
  std::shared_ptr<Char> firstTarget() const;
  // Ends the attack on the sequence's last frame and faces the first target.
  void attackSequenceStep(const std::vector<int>& sequence);
  // The bosses' drawing: held in an effect, else the big shadow under the stand line, the
  // body, and the wide bar in every status.
  void paintBossKind(DrawContext& g, const EffectData* data);
  // A quarter of the way to the first target (and its height when withY); standX follows.
  void approachFirstTarget(bool withY);
};

}  // namespace game
