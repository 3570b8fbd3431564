#pragma once

#include <array>
#include <memory>
#include <vector>

namespace game {

class DrawContext;
class SkillEffect;

// The running skill effects by drawing layer, so that the world screen draws each layer at its
// own depth: 0 over the interface, 2 then 1 after the characters, 3 behind them. Four lists per
// tab, made on first use and never replaced; changing maps does not empty them.
class SkillEffectList {
 public:
  static constexpr int kLayerCount = 4;

  // One tick of every effect, from the last to the first, dropping those that end. A follow-up
  // that an effect adds to this list lands behind the walk and waits for the next tick.
  void update();
  // The live effects, first to last: later ones are drawn over earlier ones.
  void paint(DrawContext& g);
  // Ends and drops every effect.
  void endAll();

  std::vector<std::shared_ptr<SkillEffect>> effects;

  struct State;
  static State& state();
  // The list of a layer; any value but 0, 1 and 2 is layer 3.
  static SkillEffectList& of(int layer);

  static void addToLayer0(std::shared_ptr<SkillEffect> effect);
  static void addToLayer1(std::shared_ptr<SkillEffect> effect);
  static void addToLayer2(std::shared_ptr<SkillEffect> effect);
  static void addToLayer3(std::shared_ptr<SkillEffect> effect);
  // Files the effect under its own layer.
  static void add(std::shared_ptr<SkillEffect> effect);
  // Layers 0, 2, 1 and 3, in this order.
  static void updateAll();
  // Layers 0, 3, 1 and 2, in this order.
  static void endAllLayers();
};

struct SkillEffectList::State {
  std::array<SkillEffectList, kLayerCount> layers;
};

}  // namespace game
