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

// An item is used again every second while its effect icon is missing: the icon is the only
// sign that the server started the effect.
void ModController::autoItemStep() {
  State& s = state();
  if (!s.autoItemsReady) {
    if (!s.autoItemsWaitStart) s.autoItemsWaitStart = now();
    if (now() - *s.autoItemsWaitStart < kAutoItemDelayMillis) return;
    s.autoItemsReady = true;
  }
  if (s.autoItems.empty()) return;
  Char& p = Char::player();
  // A copy: a request may not change the bag, but a slot may hold the last reference.
  const std::vector<std::shared_ptr<Item>> bag = World::instance().playerLists().bag;
  for (const std::shared_ptr<Item>& item : bag) {
    if (!item || !item->itemTemplate) continue;
    const ItemTemplate& t = *item->itemTemplate;
    for (const ItemAuto& entry : s.autoItems) {
      if (entry.iconID != t.iconId || entry.id != t.id) continue;
      if (TimedEffect::hasTimedEffect(entry.iconID)) continue;
      const int32_t index = bagIndexOfTemplate(t.id);
      if (index >= 0) Requests::instance().useItem(0, 1, index, -1, p.status);
      break;
    }
  }
}

void ModController::attackMonster(const Monster& monster) {
  const std::vector<std::optional<AttackMonster>> monsters{
      AttackMonster{monster.id, monster.isPet}};
  Requests::instance().sendAttack(monsters, {}, 1, Char::player().direction);
}

void ModController::attackFocusedCharacter() {
  const Char& p = Char::player();
  const std::shared_ptr<Char> character = p.targetChar.lock();
  if (!character) return;
  const std::vector<std::optional<int32_t>> characters{character->charId};
  Requests::instance().sendAttack({}, characters, 2, p.direction);
}

void ModController::markSkillUsed(Skill& skill) {
  skill.used = true;
  skill.lastUse = now();
}

std::string ModController::characterTag(const Char& character) {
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
