#include "world/effects/effect_list.h"

#include <algorithm>

#include "tab/tab.h"
#include "world/effects/effect.h"

namespace game {

EffectList::State& EffectList::state() { return Tab::current().get<State>(); }

void EffectList::add(std::shared_ptr<Effect> effect) {
  if (effect) state().effects.push_back(std::move(effect));
}

std::shared_ptr<Effect> EffectList::find(int id) {
  for (const auto& e : state().effects) {
    if (e->id == id) return e;
  }
  return nullptr;
}

void EffectList::removeById(int id) {
  auto& effects = state().effects;
  auto it =
      std::find_if(effects.begin(), effects.end(), [id](const auto& e) { return e->id == id; });
  if (it != effects.end()) effects.erase(it);
}

void EffectList::remove(const Effect* effect) {
  auto& effects = state().effects;
  auto it = std::find_if(effects.begin(), effects.end(),
                         [effect](const auto& e) { return e.get() == effect; });
  if (it != effects.end()) effects.erase(it);
}

void EffectList::clear() { state().effects.clear(); }

void EffectList::updateAll() {
  // A snapshot keeps every effect alive and in its turn while updates change the list; one
  // removed before its turn is not updated.
  const std::vector<std::shared_ptr<Effect>> snapshot = state().effects;
  for (const auto& effect : snapshot) {
    const auto& now = state().effects;
    if (std::find(now.begin(), now.end(), effect) != now.end()) effect->update();
  }
}

void EffectList::paintLayer(DrawContext& g, int layer) {
  for (const auto& e : state().effects) {
    if (e->layer == layer) e->paint(g);
  }
}

void EffectList::paintBackgroundLayer(DrawContext& g, int baseX, int baseY, int k) {
  for (const auto& e : state().effects) {
    if (e->layer == -k) e->paintAt(g, baseX, baseY);
  }
}

}  // namespace game
