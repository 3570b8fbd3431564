#pragma once

#include <cstdint>
#include <memory>

#include "core/image/image.h"
#include "world/monster_template.h"
#include "world/targetable.h"

namespace game {

class Char;

// A monster of the current map. So far the template, the class-wide pictures that the items,
// the cards and the focus marks use, and what the player's focus and the skill hits read of
// it; its state machine and drawing land with the monsters' own work.
class Monster : public Targetable {
 public:
  enum Status { kWalking = 5, kStanding = 2 };
  static constexpr const char* kArrowSheetPath = "/mainImage/myTexture2dmobHP.png";

  struct State {
    // The hit-point bar sheet; other classes cut their 9 x 6 marks from it.
    ImagePtr arrowSheet;
    bool arrowSheetLoaded = false;
  };
  static State& state();
  // Loaded on first use; null when the picture is missing.
  static const ImagePtr& arrowSheet();

  // The template of the monster in the game data, or none for an id the table does not hold.
  std::shared_ptr<MonsterTemplate> monsterTemplate() const;
  // Asks the server for the template's data.
  void requestData() const;

  // Targetable: the position and frame size; dead while its status is 0 or 1.
  int getX() const override { return x; }
  int getY() const override { return y; }
  int getWidth() const override { return width; }
  int getHeight() const override { return height; }
  // Approached as the player's target: a walking monster stops and stands for 50 ticks.
  void onTargeted() override;
  bool isDead() const override { return status == 0 || status == 1; }

  // The server's monster number, or the owning character's id for a character's monster.
  int32_t id = 0;
  int32_t templateId = 0;
  // The monster belongs to a character (a companion monster).
  bool isPet = false;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t status = 0;
  int32_t aux1 = 0;
  int32_t aux2 = 0;
  int32_t aux3 = 0;
  int32_t standTicks = 0;
  // What the characters' update writes: the last attacker with the damage shown, and the point
  // an owner's monster follows.
  std::weak_ptr<Char> attacker;
  int64_t shownDamage = 0;
  int32_t xTo = 0;
  int32_t yTo = 0;
  int32_t dir = 1;

  // Shows a hit on the monster; lands with the monster's own work.
  static void hurt(Monster&) {}
  // The kinds with their own hit height (the big boss among them); false for null.
  static bool isSpecialKind(const Monster*) { return false; }
  // The skill with which the monster holds a character, 0 none.
  int32_t holdSkillId = 0;
};

}  // namespace game
