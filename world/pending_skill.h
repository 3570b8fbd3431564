#pragma once

#include <memory>

namespace game {

struct SkillAnimation;

// A skill object (a beam or a ball) in flight from a character towards its focus, carrying the
// skill animation it was launched with. So far only what the skill hits read of it; its flight
// and drawing land with the skill effects' work.
class PendingSkill {
 public:
  // Its per-frame flight.
  void update() {}

  std::shared_ptr<const SkillAnimation> skillAnimation;
};

}  // namespace game
