#pragma once

namespace game {

class Char;

// Animations of the world screen's effect table (numbers from 1) started by the characters.
struct EffectAnim {
  // At a fixed point.
  static void placeAt(int effectId, int x, int y, int loops);
  // Following the character; the following animation lands with the world screen's effect
  // layers, so nothing is shown yet.
  static void attach(int, const Char&, int) {}
};

}  // namespace game
