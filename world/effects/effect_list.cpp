/*
 * Holds the tab's free-standing effects in one list and runs their updates and painting. Updating
 * goes through the list's pass, because effects may leave or join during it; painting is a plain
 * loop filtered by layer, so a paint must not change the list.
 */
#include "world/effects/effect_list.h"

#include "tab/tab.h"
#include "world/effects/effect.h"

namespace game {

EffectList::State& EffectList::state() { return Tab::current().get<State>(); }

void EffectList::add(std::shared_ptr<Effect> effect) {
  if (!effect) return;
  UpdateList<Effect>& effects = state().effects;
  effects.add(std::move(effect));
  effects.dropOldestBeyond(kMaxEffects);
}

void EffectList::playOnceAt(int effectId, int x, int y) {
  add(std::make_shared<Effect>(effectId, x, y, 2, 1, -1));
}

std::shared_ptr<Effect> EffectList::find(int id) {
  for (const auto& e : state().effects) {
    if (e && e->id == id) return e;
  }
  return nullptr;
}

// Takes out the first effect with the id; later ones with the same id stay.
void EffectList::removeById(int id) {
  if (const std::shared_ptr<Effect> e = find(id)) remove(e.get());
}

void EffectList::remove(const Effect* effect) { state().effects.remove(effect); }

void EffectList::clear() { state().effects.clear(); }

void EffectList::updateAll() {
  state().effects.pass([](Effect& e) { e.update(); });
}

void EffectList::paintLayer(DrawContext& g, int layer) {
  for (const auto& e : state().effects) {
    if (e && e->layer == layer) e->paint(g);
  }
}

void EffectList::paintBackgroundLayer(DrawContext& g, int baseX, int baseY, int k) {
  for (const auto& e : state().effects) {
    if (e && e->layer == -k) e->paintAt(g, baseX, baseY);
  }
}

}  // namespace game
