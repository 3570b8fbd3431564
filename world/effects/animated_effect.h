#pragma once

#include <cstdint>
#include <memory>

#include "world/effects/short_effect.h"
#include "world/effects/small_animation.h"

namespace game {

class Char;
class DrawContext;
class Monster;

// One animation of the game screen's effect table played a number of times at a world point or
// riding on a character or a monster: the flash of a hit, the glow of a used item, an effect
// the server orders. It lives in the main effect list (the point animations keep their own) and
// leaves it when its plays are over or the character it rides on has left the map.
class AnimatedEffect : public ShortEffect {
 public:
  // At zoom 1 at most this many effects of the world draw in one world paint.
  static constexpr int kPaintsPerFrame = 7;
  // How often, in canvas frames, an effect looks for the character it rides on.
  static constexpr int kRiderCheckFrames = 11;

  // n is the animation number, entry n - 1 of the effect table; a number the table does not
  // have plays nothing.
  static void playAt(int n, int x, int y, int loops);
  static void playAtTransformed(int n, int x, int y, int loops, int transform);
  static void playOnMonster(int n, const std::shared_ptr<Monster>& monster, int loops);
  static void playOnCharacter(int n, const std::shared_ptr<Char>& character, int loops);
  static void playOnCharacterTransformed(int n, const std::shared_ptr<Char>& character, int loops,
                                         int transform);

  void update() override;
  void paint(DrawContext& g) override;

  // Counts a world paint of an effect; false once the frame's budget is spent at zoom 1.
  static bool takePaintBudget();
  // Whether a world point is in the camera's view, or up to 30 pixels below it.
  static bool inView(int x, int y);

  SmallAnimation animation;
  int32_t frame = 0;
  int32_t x = 0;
  int32_t y = 0;
  std::weak_ptr<Char> character;
  bool ridesCharacter = false;
  std::weak_ptr<Monster> monster;
  // Plays left, counting the current one.
  int16_t loops = 0;
  int32_t transform = 0;

 protected:
  // The effect's list, which it leaves when it is done.
  virtual ShortEffectList& list();
  // Plays n in the effect's list; null for a number the table does not have.
  template <class E>
  static std::shared_ptr<E> make(int n, int loops);
};

// An animation of the effect table at a fixed point, in the point-animation list.
class PointAnimation : public AnimatedEffect {
 public:
  static void start(int animationNumber, int x, int y, int loops);

  // Drawn wherever it is; the world's clip cuts what lies outside the view.
  void paint(DrawContext& g) override;

 protected:
  ShortEffectList& list() override;
};

}  // namespace game
