#pragma once

namespace game {

class Char;

// Animations of the world screen's effect table (numbers from 1) started by the characters.
struct EffectAnim {
  // At a fixed point, in the world's main list: the point-animation list is the panel's
  // combine scene's and is drawn nowhere else.
  static void placeAt(int effectId, int x, int y, int loops);
  static void placeAt(int effectId, int x, int y, int loops, int transform);
  // Following the character (the main effect list's animated effect).
  static void attach(int effectId, const Char& character, int loops);
};

}  // namespace game
