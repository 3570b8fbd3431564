#pragma once

namespace game {

// What the player can focus and attack: characters, monsters, items on the ground. The focus
// picker takes the size as a hit box around the feet.
class Targetable {
 public:
  virtual ~Targetable() = default;
  virtual int getX() const = 0;
  virtual int getY() const = 0;
  virtual int getWidth() const = 0;
  virtual int getHeight() const = 0;
  // The object has become the player's attack target.
  virtual void onTargeted() = 0;
  // Skipped when the player picks a target.
  virtual bool isDead() const = 0;
};

}  // namespace game
