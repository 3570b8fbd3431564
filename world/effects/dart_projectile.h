#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/random_source.h"
#include "world/effects/dart_template.h"
#include "world/effects/short_effect.h"

namespace game {

class Char;
class DrawContext;
class Monster;
class Targetable;
struct SkillAnimation;

// A homing shot drawn from a dart template: it turns towards its target by at most 15 degrees
// a step, speeds up, leaves a fading tail with sparkles, and hits on arrival.
//
// Two kinds of flight share it. A character's ranged skill keeps one in the character's dart
// slot (`Char::pendingSkill`), which updates and paints it: it flies at the owner's focused
// monster, else its focused character, and its hit is the owner's skill hit. A launched shot
// (a monster firing at a character, a character at a point) lives in the main effect list and
// hits its target character itself, with the values it was launched with.
class DartProjectile : public ShortEffect {
 public:
  struct TailParticle {
    int32_t age = 0;
    int32_t x = 0;
    int32_t y = 0;
  };

  // Class-wide, per tab: the sparkles' own random source.
  struct State {
    RandomSource random;
  };
  static State& state();

  // A launched shot gives up after this many steps (kStepLimitMap0 on map 0).
  static constexpr int kStepLimit = 60;
  static constexpr int kStepLimitMap0 = 600;
  // hitMana values of a launched shot: only the arrival animation, or no hit at all.
  static constexpr int kHitManaMarkOnly = -100;
  static constexpr int kHitManaNoHit = -1;
  // Animation numbers of the effect table a launched shot plays on its target.
  static constexpr int kMarkAnimation = 80;
  static constexpr int kArrivalAnimation = 81;
  // The shot's template with its own launch sound.
  static constexpr int kLoudTemplate = 13;

  // The dart of a character's skill, at (x, y) towards the owner's focus. A template index
  // outside the game screen's table makes a dart that draws nothing and hits at its first
  // update. The caller puts it in the owner's dart slot.
  DartProjectile(const std::shared_ptr<Char>& owner, int templateIndex,
                 std::shared_ptr<const SkillAnimation> skillPaint, int x, int y);

  // Launched shots, appended to the main effect list; nothing for a template index outside the
  // table. The flag is not used.
  static void launchAtCharacter(int x, int y, int flag, int hitPoints, int hitMana,
                                const std::shared_ptr<Char>& character, int templateIndex);
  static void launchAtPoint(int x, int y, int flag, int hitPoints, int hitMana, int targetX,
                            int targetY, int templateIndex);
  static void launchAtMonster(int x, int y, int flag, int hitPoints, int hitMana,
                              const Monster& monster, int templateIndex);

  // One frame: up to the template's steps.
  void update() override;
  void paint(DrawContext& g) override;

  std::weak_ptr<Char> owner;
  // The entry of the game screen's dart table: a skill frame's projectile number less 100.
  int32_t templateIndex = 0;
  // Empty for an index outside the table.
  DartTemplate dartTemplate;
  bool hasTemplate = false;
  // The skill animation the dart was sent with; the owner's skill hits read it.
  std::shared_ptr<const SkillAnimation> skillPaint;
  int32_t x = 0;
  int32_t y = 0;
  int32_t heading = 0;
  int32_t speed = 0;
  int32_t vx = 0;
  int32_t vy = 0;
  int32_t aimX = 0;
  int32_t aimY = 0;
  std::vector<TailParticle> tail;

  // A launched shot's target: a character, else a fixed point.
  bool launched = false;
  std::weak_ptr<Char> targetCharacter;
  int32_t targetX = 0;
  int32_t targetY = 0;
  int32_t hitPoints = 0;
  int32_t hitMana = 0;
  int32_t stepCount = 0;

 private:
  DartProjectile(int templateIndex, int x, int y);
  static void launch(std::shared_ptr<DartProjectile> shot, int targetX, int targetY,
                     int templateIndex);
  void setHeading(int degrees);
  // One step of steering, speeding up and moving towards the aim offset.
  void steer();
  void ageTail();
  void updateOwned();
  void updateLaunched();
  void hitOwned(Char& owner);
  void finishLaunched();
};

}  // namespace game
