#pragma once

#include <cstddef>
#include <memory>

#include "world/effects/update_list.h"

namespace game {

class DrawContext;
class Effect;

// The free-standing effects of the world, in the order they were added: updated once per
// world update and painted by layer. Class-wide state only, one set per tab.
class EffectList {
 public:
  // Far more than a map shows at once: past it the oldest effect makes room.
  static constexpr std::size_t kMaxEffects = 400;

  struct State {
    UpdateList<Effect> effects;
  };
  static State& state();

  // Beyond kMaxEffects the oldest effect leaves.
  static void add(std::shared_ptr<Effect> effect);
  // A free effect played once at a map point.
  static void playOnceAt(int effectId, int x, int y);
  static std::shared_ptr<Effect> find(int id);
  static void removeById(int id);
  static void remove(const Effect* effect);
  static void clear();
  // Updates every effect once, in list order. Effects that an update removes or adds neither
  // make another effect miss its update nor get a second one.
  static void updateAll();
  // The effects of one layer: 1, 2 and 3 in the world, 4 over everything in screen pixels.
  static void paintLayer(DrawContext& g, int layer);
  // The effects bound to a background layer (layer -k), relative to its origin.
  static void paintBackgroundLayer(DrawContext& g, int baseX, int baseY, int k);
};

}  // namespace game
