/*
 * Turns loose arguments into skill effects and hands them to the shared effect list, one form tied
 * to a casting character and an optional target point, the other to a map position.
 */
#include <optional>

#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/effects/skill_effect.h"
#include "world/effects/skill_effect_list.h"

namespace game {

void GameScreen::startSkillEffect(int effectId, int flag, int level, const Char& character,
                                  const std::shared_ptr<Targetable>& target, int layer, int delay,
                                  int param, int extra) {
  // The target is reduced to its position at this moment; without a target the point stays empty.
  std::optional<EffectParticle> point;
  if (target) {
    point.emplace();
    point->x = target->getX();
    point->y = target->getY();
  }
  SkillEffectList::add(std::make_shared<SkillEffect>(
      effectId, flag, level, character.displayClone(), std::move(point), layer,
      static_cast<int16_t>(delay), static_cast<int16_t>(param), static_cast<int8_t>(extra)));
}

void GameScreen::startSkillEffectAt(int effectId, int extra, int level, int x, int y, int layer,
                                    int flag, int delay,
                                    const std::vector<std::weak_ptr<Targetable>>& targets,
                                    int extra2) {
  // The list goes in by address and still belongs to the caller; an empty one goes in as null.
  SkillEffectList::add(std::make_shared<SkillEffect>(
      effectId, extra, level, x, y, layer, flag, static_cast<int16_t>(delay),
      targets.empty() ? nullptr : &targets, static_cast<int8_t>(extra2)));
}

}  // namespace game
