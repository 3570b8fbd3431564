// The player's full load: the map's lists empty, then his record, skills, money and items.
#include <algorithm>
#include <string>

#include "core/format.h"
#include "core/int32.h"
#include "protocol/requests.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/map/tile_map.h"
#include "world/player_load.h"
#include "world/skill.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

using Step = PlayerLoad::Step;

constexpr int kBodyType = 0;
constexpr int kLegType = 1;
constexpr const char* kLearnedText = "Bạn học được ";
constexpr int kBagTotalType = 6;

// What the screens show of the load beside the player's record: the bag's type-6 total, the
// box's filled slots, the class's own NPC parts; each as far as the load was read.
void keepForScreens(World& world, const PlayerLoad& load) {
  // A load that ended before the bag keeps the old total; one cut off inside the bag leaves 0
  // rather than a partial sum.
  if (load.begun(Step::Bag)) {
    world.bagTypeSixTotal = 0;
    if (load.readWhole(Step::Bag) && load.bag) {
      for (const auto& item : *load.bag) {
        if (item && item->type() == kBagTotalType)
          world.bagTypeSixTotal = int32::addSaturated32(world.bagTypeSixTotal, item->quantity);
      }
    }
  }
  if (load.begun(Step::Box)) {
    world.boxUsedSlots = 0;
    if (load.readWhole(Step::Box) && load.box) {
      for (const auto& item : *load.box)
        if (item) ++world.boxUsedSlots;
    }
  }
  if (!load.readWhole(Step::PartMap)) return;
  // Every class is blanked first, so parts of a former race do not remain; only the loaded race's
  // entry is filled below.
  for (auto& parts : world.classNpcParts) parts = {0, 0, 0};
  if (!load.readWhole(Step::OwnParts)) return;
  if (load.race >= 0 && static_cast<std::size_t>(load.race) < world.classNpcParts.size())
    world.classNpcParts[static_cast<std::size_t>(load.race)] = load.ownParts;
}

}  // namespace

// Applies a load that may have been cut short. Each readWhole check stops at the first incomplete
// step, and what belongs to later steps keeps its old value. The map's lists are emptied in any
// case, even if the identity never arrived.
void World::loadPlayer(const PlayerLoad& load) {
  characters.clear();
  mapItems.clear();
  Char::state().timedIcons.clear();
  TileMap::loadWaterImages();
  keepForScreens(*this, load);
  if (!load.readWhole(Step::Identity)) return;

  Char& player = Char::player();
  player.charId = load.charId;
  player.progressStage = load.progressStage;
  player.race = load.race;
  player.head = load.head;
  player.name = load.name;
  player.hostilityPoints = load.hostilityPoints;
  player.pkType = load.pkType;
  player.power = load.power;
  // Needs the power set on the line above, from which the level follows.
  player.updateLevel(GameData::state().levelThresholds);
  player.hpRegen = load.hpRegen;
  player.kiRegen = load.kiRegen;
  if (!load.readWhole(Step::Class)) return;
  player.charClass = load.charClass;

  player.skills.clear();
  player.usableSkills.clear();
  player.shownHp = player.hp;
  // Runs before the check, so the skills of a list cut short are still learnt, only not sorted.
  for (const std::shared_ptr<Skill>& level : load.skills) learnSkill(level);
  if (!load.readWhole(Step::Skills)) return;
  std::stable_sort(player.usableSkills.begin(), player.usableSkills.end(),
                   [](const auto& a, const auto& b) { return a->templateId() < b->templateId(); });
  if (!load.readWhole(Step::Money)) return;

  player.gold = load.gold;
  player.rubies = load.rubies;
  player.gems = load.gems;
  player.refreshMoneyTexts();
  if (!load.readWhole(Step::Worn)) return;

  // Defaults go first so that worn items override them; without a body or leg item the race's own
  // part stays.
  player.setRaceDefaultParts();
  if (load.worn) {
    player.bodyItems = *load.worn;
    for (const auto& slot : player.bodyItems) {
      if (!slot || !slot->itemTemplate) continue;
      if (slot->type() == kBodyType) player.body = slot->itemTemplate->part;
      if (slot->type() == kLegType) player.leg = slot->itemTemplate->part;
    }
  }

  // Taken over even if incomplete, but indexes and compare values are set only for a whole bag.
  if (load.bag) playerLists_.bag = *load.bag;
  if (!load.readWhole(Step::Bag)) return;
  for (std::size_t i = 0; i < playerLists_.bag.size(); ++i) {
    const auto& item = playerLists_.bag[i];
    if (!item) continue;
    item->index = static_cast<int32_t>(i);
    // Compares against the worn items, which is why those are loaded before the bag and the box.
    item->updateCompareValue(player.bodyItems);
  }

  if (load.box) playerLists_.box = *load.box;
  if (!load.readWhole(Step::Box)) return;
  for (const auto& item : playerLists_.box)
    if (item) item->updateCompareValue(player.bodyItems);

  player.status = Char::kFall;
  if (load.partMap) {
    Char::State& chars = Char::state();
    // Two parallel lists: entry i of one belongs to entry i of the other, so both are cleared and
    // filled together.
    chars.partMapFrom.clear();
    chars.partMapTo.clear();
    for (const auto& [from, to] : *load.partMap) {
      chars.partMapFrom.push_back(from);
      chars.partMapTo.push_back(to);
    }
  }
  if (!load.readWhole(Step::Marks)) return;

  player.markFlag = load.markFlag;
  player.blueTick = load.mode == 1;
  Requests::instance().sendClassInfo(player.race);
  Requests::instance().sendClientText(Format::adverts().clientText);
  // Without attachments the player keeps the ids he had.
  if (load.attachments) {
    player.auraId = load.attachments->aura;
    player.setEffectId = load.attachments->setEffect;
    player.hatId = load.attachments->hat;
  }
  if (load.redTick) player.redTick = *load.redTick;
}

// level must not be null. The skill is learnt first; ids 0, 14 and 28 are then learnt without a
// message.
void World::skillTaught(const std::shared_ptr<Skill>& level) {
  learnSkill(level);
  const int16_t id = level->skillId;
  if (id == 0 || id == 14 || id == 28) return;
  const auto templ = level->templ();
  events().infoLine(std::string(kLearnedText) + " " + (templ ? templ->name : ""));
}

// Moves held gold into the purse: 300 lowers lockedMoneyTransfer by 300 and raises gold by 300.
void World::heldGoldArrives(int32_t amount) {
  Char& player = Char::player();
  // Server numbers wrap and saturate as the exchange's do, never overflow.
  player.lockedMoneyTransfer = int32::sub(player.lockedMoneyTransfer, amount);
  player.gold = int32::addSaturated64(player.gold, amount);
  player.goldText = Format::formatMoneyShort(player.gold);
}

void World::learnSkill(const std::shared_ptr<Skill>& level) {
  Char& player = Char::player();
  // The first skill learnt becomes the current one. Later, a skill of the same template replaces
  // it, so that the new level is in use at once.
  if (!player.currentSkill || player.currentSkill->templateId() == level->templateId())
    player.currentSkill = level;
  player.skills.push_back(level);
  const auto templ = level->templ();
  // Skills without a template or of a kind outside 1 to 4 stay in skills but never become usable.
  if (!templ || templ->kind < 1 || templ->kind > 4) return;
  // A maxLevel of 0 passes at any level; otherwise maxLevel and level must both be above 0.
  if (templ->maxLevel != 0 && (templ->maxLevel <= 0 || level->level <= 0)) return;
  if (templ->templateId == player.selectedSkillTemplate)
    Requests::instance().selectSkill(templ->templateId, player.name);
  // Appended without sorting: loadPlayer sorts after its loop, while a skill from skillTaught
  // stays last.
  player.usableSkills.push_back(level);
}

}  // namespace game
