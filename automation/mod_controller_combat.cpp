/*
 * Small helpers for fighting: finding a bag item and its star count, sending attacks, stamping a
 * skill as used and tagging a character. Each attack builds a target list with a single entry and
 * hands it to Requests with the player's direction; range and cooldown are not looked at here.
 */
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/auto_trainer.h"
#include "automation/behaviours/auto_attack.h"
#include "automation/behaviours/focus_boss.h"
#include "automation/mod_controller.h"
#include "core/int32.h"
#include "core/platform_services.h"
#include "protocol/requests.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/timed_effect.h"
#include "world/world.h"

namespace game {
namespace {

constexpr int kStarsOption = 107;

int64_t now() { return PlatformServices::nowMillis(); }

}  // namespace

// Matches the item's own index field, not its position in the vector. The returned pointer is
// borrowed from the bag, so don't keep it once the bag may have changed.
const Item* ModController::bagItemAt(int32_t index) {
  for (const std::shared_ptr<Item>& item : World::instance().playerLists().bag)
    if (item && item->index == index) return item.get();
  return nullptr;
}

int32_t ModController::itemStars(const Item& item) {
  if (!item.options) return 0;
  for (const ItemOption& option : *item.options) {
    if (option.optionTemplate && option.optionTemplate->id == kStarsOption)
      return int32::saturate32(option.param);
  }
  return 0;
}

void ModController::attackMonster(const Monster& monster) {
  const std::vector<std::optional<AttackMonster>> monsters{
      AttackMonster{monster.id, monster.isPet}};
  Requests::instance().sendAttack(monsters, {}, 1, Char::player().direction);
}

void ModController::attackFocusedCharacter() {
  const Char& p = Char::player();
  const std::shared_ptr<Char> character = p.targetChar.lock();
  // The focus is held weakly: a character that is gone locks to null and nothing is sent.
  if (!character) return;
  const std::vector<std::optional<int32_t>> characters{character->charId};
  Requests::instance().sendAttack({}, characters, 2, p.direction);
}

void ModController::markSkillUsed(Skill& skill) {
  skill.used = true;
  skill.lastUse = now();
}

std::string ModController::characterTag(const Char& character) {
  // Tested before the race, so a boss of race 0 is tagged "BOSS", not "TĐ".
  if (character.pkType == focusboss::kBossKind) return "BOSS";
  switch (character.race) {
    case 0:
      return "TĐ";
    case 1:
      return "VL";
    case 2:
      return "KR";
    default:
      return "";
  }
}

}  // namespace game
