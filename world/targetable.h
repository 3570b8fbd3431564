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

// A bare point of the map that a skill aims at.
class TargetPoint final : public Targetable {
 public:
  TargetPoint(int x, int y) : x_(x), y_(y) {}
  int getX() const override { return x_; }
  int getY() const override { return y_; }
  int getWidth() const override { return 0; }
  int getHeight() const override { return 0; }
  void onTargeted() override {}
  bool isDead() const override { return false; }

 private:
  int x_;
  int y_;
};

}  // namespace game
