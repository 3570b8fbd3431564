#pragma once

#include <memory>
#include <vector>

namespace game {

class DrawContext;
class Effect;

// The free-standing effects of the world, in the order they were added: updated once per
// world update and painted by layer. Class-wide state only, one set per tab.
class EffectList {
 public:
  struct State {
    std::vector<std::shared_ptr<Effect>> effects;
  };
  static State& state();

  static void add(std::shared_ptr<Effect> effect);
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
