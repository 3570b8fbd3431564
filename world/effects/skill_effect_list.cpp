/*
 * Keeps the running skill effects of the current tab in four lists, one per layer, and ticks,
 * paints and ends them. An effect enters through add, which picks the list from the effect's own
 * layer, and leaves once its ended flag is set during a tick or when its list is ended. The list
 * may change while it is walked, so the loops check the size again and hold their own pointer to
 * the effect in hand.
 */
#include "world/effects/skill_effect_list.h"

#include "tab/tab.h"
#include "world/effects/skill_effect.h"

namespace game {

SkillEffectList::State& SkillEffectList::state() { return Tab::current().get<State>(); }

SkillEffectList& SkillEffectList::of(int layer) {
  // Folds every other number into the last list, so -1 and 7 both give 3 and the index stays
  // inside the array.
  const int k = layer >= 0 && layer <= 2 ? layer : 3;
  return state().layers[static_cast<std::size_t>(k)];
}

void SkillEffectList::update() {
  for (std::size_t i = effects.size(); i-- > 0;) {
    // An update may have emptied or shortened the list; an index now past the end is passed over
    // until the walk is back inside it.
    if (i >= effects.size()) continue;
    // The copy keeps the effect alive if its own update drops it from the list, and stays valid if
    // an addition reallocates the vector.
    const std::shared_ptr<SkillEffect> effect = effects[i];
    if (!effect) continue;
    effect->update();
    if (!effect->ended) continue;
    // Effects added during the update went to the end, so the index still holds this one
    // unless the list was emptied meanwhile.
    if (i < effects.size() && effects[i] == effect) {
      effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      // The effect has moved or is already gone, so it is sought by pointer; finding none changes
      // nothing.
      std::erase(effects, effect);
    }
  }
}

void SkillEffectList::paint(DrawContext& g) {
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const std::shared_ptr<SkillEffect> effect = effects[i];
    if (effect && !effect->ended) effect->paint(g);
  }
}

void SkillEffectList::endAll() {
  while (!effects.empty()) {
    // The flag is set before the entry goes, so that anyone else holding the effect sees that it
    // has ended.
    if (effects.back()) effects.back()->ended = true;
    effects.pop_back();
  }
}

void SkillEffectList::addToLayer0(std::shared_ptr<SkillEffect> effect) {
  of(0).effects.push_back(std::move(effect));
}
void SkillEffectList::addToLayer1(std::shared_ptr<SkillEffect> effect) {
  of(1).effects.push_back(std::move(effect));
}
void SkillEffectList::addToLayer2(std::shared_ptr<SkillEffect> effect) {
  of(2).effects.push_back(std::move(effect));
}
void SkillEffectList::addToLayer3(std::shared_ptr<SkillEffect> effect) {
  of(3).effects.push_back(std::move(effect));
}

void SkillEffectList::add(std::shared_ptr<SkillEffect> effect) {
  // Checked first because the switch reads the layer through the pointer; the addToLayer methods
  // themselves do not test for null.
  if (!effect) return;
  switch (effect->layer) {
    case 0:
      addToLayer0(std::move(effect));
      break;
    case 1:
      addToLayer1(std::move(effect));
      break;
    case 2:
      addToLayer2(std::move(effect));
      break;
    default:
      addToLayer3(std::move(effect));
      break;
  }
}

void SkillEffectList::updateAll() {
  for (const int k : {0, 2, 1, 3}) of(k).update();
}

void SkillEffectList::endAllLayers() {
  for (const int k : {0, 3, 1, 2}) of(k).endAll();
}

}  // namespace game
