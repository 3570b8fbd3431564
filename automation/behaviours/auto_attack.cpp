// The automatic attack, tried every frame (it keeps its own gap between attacks).
#include "automation/behaviours/auto_attack.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "automation/auto_trainer.h"
#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "core/platform_services.h"
#include "tab/tab.h"
#include "world/char.h"
#include "world/monsters/monster.h"
#include "world/skill.h"

namespace game::autoattack {
namespace {

constexpr int kChargeSkillA = 10;
constexpr int kChargeSkillB = 11;

class AutoAttack final : public AutomationBehaviour {
 public:
  bool due(int64_t) const override { return state().autoAttack; }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::AutoAttack;
  }
  void step(int64_t) override { autoattack::step(); }

  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Training) return;
    rows.push_back({40, hubmenu::entry(std::string("Tự đánh ") + hubmenu::onOff(state().autoAttack),
                                       ModController::kAutoAttack)});
  }
  bool perform(int action, const ActionParam&) override {
    if (action != ModController::kAutoAttack) return false;
    hubmenu::flip(state().autoAttack, "Tự đánh ");
    return true;
  }
};

}  // namespace

State& state() { return Tab::current().get<State>(); }

// The early returns leave lastAttackTime alone, so an attack held back by a helpless player or a
// skill that is not ready can follow in the first frame after the obstacle is gone. Only an
// attempt that gets as far as choosing a target starts a new gap.
void step() {
  State& s = state();
  Char& p = Char::player();
  if (playerCannotAct(p)) return;
  const std::shared_ptr<Skill> skill = p.currentSkill;
  const std::shared_ptr<SkillTemplate> templ = skill ? skill->templ() : nullptr;
  if (!templ || !templ->isKind1()) return;
  if (templ->templateId == kChargeSkillA || templ->templateId == kChargeSkillB) return;
  if (!AutoTrainer::isTrainingSkillReady(*skill)) return;
  const int64_t t = PlatformServices::nowMillis();
  // An attempt 500 ms after the last stamp returns here; one at 501 ms goes on.
  if (t - s.lastAttackTime < kAttackGapMillis) return;

  // The reach is twice rangeX and is compared with the horizontal distance alone: with rangeX 40 a
  // target 79 away is attacked and one 80 away is not. The 64-bit casts keep the doubling and the
  // subtractions below from overflowing 32 bits.
  const int64_t reach = 2 * int64_t{skill->rangeX};
  const std::shared_ptr<Monster> monster = p.targetMonster.lock();
  const std::shared_ptr<Char> character = p.targetChar.lock();
  // The monster goes first; the character gets its turn when there is no monster, or when it may
  // not be attacked or is out of reach.
  if (monster && Char::canAttackMonster(monster.get()) &&
      std::abs(int64_t{monster->x} - p.x) < reach) {
    ModController::attackMonster(*monster);
  } else if (character && Char::canTarget(character.get()) &&
             std::abs(int64_t{character->x} - p.x) < reach) {
    ModController::attackFocusedCharacter();
  } else {
    // Finding no target also costs a full gap, so the next search comes 501 ms later and not in
    // the next frame. The skill is not marked as used, since nothing was attacked.
    s.lastAttackTime = t;
    return;
  }
  ModController::markSkillUsed(*skill);
  s.lastAttackTime = t;
}

bool playerCannotAct(const Char& p) {
  return Char::state().mapLoading || p.stunned || p.paralysed || p.status == Char::kDying ||
         p.status == Char::kDead;
}

}  // namespace game::autoattack

namespace game::behaviours {

AutomationBehaviour& autoAttack() {
  static autoattack::AutoAttack behaviour;
  return behaviour;
}

}  // namespace game::behaviours
