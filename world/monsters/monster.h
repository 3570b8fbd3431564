#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace net {
class DataReader;
}

#include "core/image/image.h"
#include "world/monster_template.h"
#include "world/targetable.h"

namespace game {

class Char;

// One record of the map's monster list as the map information carries it (the monsters' own
// work fills in what a monster makes of it).
struct MonsterRecord {
  bool serverFlag1 = false;
  bool rooted = false;
  bool serverFlag3 = false;
  bool frozen = false;
  bool held = false;
  int32_t templateId = 0;
  int32_t serverTagA = 0;
  int64_t hp = 0;
  int32_t serverTagB = 0;
  int64_t maxHp = 0;
  int16_t x = 0;
  int16_t y = 0;
  int8_t status = 0;
  int8_t eliteLevel = 0;
  bool isBig = false;
};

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
    // Template ids whose pictures this map has asked for; emptied at each map entry.
    std::vector<std::string> seenTemplateIds;
  };
  static State& state();
  // The record's five flags, template, tag, HP, tag, maximum HP (64-bit when longHp is set,
  // else 32-bit), x, y, status, elite level and the big flag.
  static MonsterRecord readRecord(net::DataReader& r, bool longHp);
  // The monster of the map list's entry `index`.
  static std::shared_ptr<Monster> fromMapRecord(int32_t index, const MonsterRecord& r);
  // Back to standing after a fall; lands with the monsters' own work.
  void resetMonster() {}
  int64_t hp = 0;
  int64_t maxHp = 0;
  bool isBig = false;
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
