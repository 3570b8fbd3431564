// The pick-ups and the player's drop: which item leaves the ground for whom, and what the
// player's purse gains.
#include <algorithm>
#include <string>

#include "core/debug_log.h"
#include "core/format.h"
#include "core/int32.h"
#include "core/text_table.h"
#include "core/utf8.h"
#include "world/char.h"
#include "world/companion.h"
#include "world/effects/animated_effect.h"
#include "world/game_sound.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/items/map_item.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

// The item types that are money: gold, gems and rubies.
constexpr int kGoldType = 9;
constexpr int kGemType = 10;
constexpr int kRubyType = 34;
// A pet of this picture sparkles with its owner at a pick-up.
constexpr int kSparklingPet = 4683;
constexpr int kSparkleAnimation = 55;
// A picked-up item flies to this height over its taker's feet.
constexpr int kFlyToLift = 10;

bool isMoney(int type) { return type == kGoldType || type == kGemType || type == kRubyType; }

int moneyStyle(int type) {
  return type == kGoldType  ? FlyingTextStyle::kGold
         : type == kGemType ? FlyingTextStyle::kGain
                            : FlyingTextStyle::kLoss;
}

void addToPurse(Char& player, int type, int32_t amount) {
  if (type == kGoldType) {
    player.gold = int32::addSaturated64(player.gold, amount);
    player.goldText = Format::formatMoneyShort(player.gold);
    return;
  }
  int32_t& purse = type == kGemType ? player.gems : player.rubies;
  purse = int32::addSaturated32(purse, amount);
  (type == kGemType ? player.gemText : player.rubyText) = Format::formatMoneyShort(purse);
}

// The first item of the id in the list's order.
auto firstOfId(auto& items, int16_t id) {
  return std::find_if(items.begin(), items.end(),
                      [id](const auto& item) { return item && item->mapItemId == id; });
}

}  // namespace

std::shared_ptr<MapItem> World::groundItem(int16_t id) const {
  const auto it = firstOfId(mapItems, id);
  return it == mapItems.end() ? nullptr : *it;
}

void World::removeGroundItem(int16_t id) {
  if (const auto it = firstOfId(mapItems, id); it != mapItems.end()) mapItems.erase(it);
}

void World::playerPicksUp(const PickUp& pick) {
  Char& player = Char::player();
  player.targetItem.reset();
  const std::shared_ptr<MapItem> item = groundItem(pick.itemId);
  if (!item) return;
  item->flyTo(player.x, player.y - kFlyToLift);
  if (!pick.text) return;
  const int type = item->templateType();
  int amount = pick.amount.value_or(0);
  // Money's amount is the purse's change; without it the purse stays as it is.
  if (isMoney(type) && pick.moneyChange) {
    amount = *pick.moneyChange;
    addToPurse(player, type, amount);
  }
  if (!pick.text->empty()) {
    if (utf8::length(*pick.text) == 1) {
      DebugLog::logError("a pick-up text of one character is not shown: " + *pick.text);
    } else {
      events().infoLine(*pick.text);
    }
    return;
  }
  if (isMoney(type)) {
    // A negative amount carries its own sign.
    const std::string shown = (amount >= 0 ? "+" : "") + std::to_string(amount);
    events().flyingText(shown, player.x, player.y - player.bodyHeight, 0, -1, moneyStyle(type));
  } else {
    std::string line = TextTable::instance().youReceived + " ";
    if (amount >= 1) line += std::to_string(amount) + " ";
    if (item->itemTemplate) line += item->itemTemplate->name;
    events().infoLine(line);
  }
  GameSound::instance().playGetItem();
  if (amount >= 1 && player.companion && player.companion->imageId == kSparklingPet) {
    AnimatedEffect::playAt(kSparkleAnimation, player.companion->x, player.companion->y, 1);
    AnimatedEffect::playAt(kSparkleAnimation, player.x, player.y, 1);
  }
}

void World::characterPicksUp(int32_t charId, int16_t itemId) {
  const std::shared_ptr<Char> c = character(charId);
  const std::shared_ptr<MapItem> item = groundItem(itemId);
  if (!item || !c) return;
  item->flyTo(c->x, c->y - kFlyToLift);
  if (item->x < c->x) {
    c->direction = -1;
  } else if (item->x > c->x) {
    c->direction = 1;
  }
}

bool World::playerDrops(int slot, int16_t itemId, int16_t x, int16_t y) {
  Char& player = Char::player();
  auto& bag = playerLists_.bag;
  if (slot < 0 || static_cast<std::size_t>(slot) >= bag.size() ||
      !bag[static_cast<std::size_t>(slot)])
    return false;
  auto& held = bag[static_cast<std::size_t>(slot)];
  MapItem::addToMap(
      MapItem::dropped(itemId, static_cast<int16_t>(held->templateId()), player.x, player.y, x, y));
  held = nullptr;
  return true;
}

}  // namespace game
