// Items between the ground and the characters: an item a character drops, one the server puts
// down, the player's pick-up with what it brings, another character's pick-up and the player's
// own drop. A picked-up item flies to its taker and leaves the list when it arrives.
#include <cstdint>
#include <memory>
#include <string>

#include "core/debug_log.h"
#include "core/int32.h"
#include "core/text_table.h"
#include "core/utf8.h"
#include "core/util.h"
#include "incoming/char_lookup.h"
#include "incoming/handler_families.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/companion.h"
#include "world/effects/animated_effect.h"
#include "world/game_sounds.h"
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

std::shared_ptr<MapItem> findGroundItem(int16_t id) {
  for (const auto& item : World::instance().mapItems)
    if (item && item->mapItemId == id) return item;
  return nullptr;
}

// The amount the pick-up brings, added to the purse of its type. The tail is optional: what is
// missing leaves the purse as it is.
int readPickUpAmount(net::DataReader& r, int type, Char& player) {
  int amount = 0;
  try {
    amount = r.readShort();
    if (type != kGoldType && type != kGemType && type != kRubyType) return amount;
    amount = r.readShort();
    if (type == kGoldType) {
      player.gold = int32::addSaturated64(player.gold, amount);
      player.goldText = Util::formatThousands(player.gold);
    } else {
      int32_t& purse = type == kGemType ? player.gems : player.rubies;
      purse = int32::addSaturated32(purse, amount);
      (type == kGemType ? player.gemText : player.rubyText) = Util::formatThousands(purse);
    }
  } catch (const net::ReadError&) {
  }
  return amount;
}

// The rising money text: gold, gems and rubies each in their own style.
int moneyStyle(int type) { return type == kGoldType ? 1 : type == kGemType ? 2 : 0; }

void dropItemOther(net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> c = World::instance().character(r.readInt());
  if (!c) return;
  const int16_t itemId = r.readShort();
  const int16_t templateId = r.readShort();
  const int16_t x = r.readShort();
  const int16_t y = r.readShort();
  MapItem::addToMap(MapItem::dropped(itemId, templateId, c->x, c->y, x, y));
}

void groundItemAdd(net::Message& message) {
  net::DataReader& r = message.reader();
  const int16_t itemId = r.readShort();
  const int16_t templateId = r.readShort();
  const int16_t x = r.readShort();
  const int16_t y = r.readShort();
  const int32_t ownerId = r.readInt();
  const int16_t extra = ownerId == -2 ? r.readShort() : int16_t{0};
  MapItem::addToMap(MapItem::lying(ownerId, itemId, templateId, x, y, extra));
}

void pickItem(net::Message& message) {
  net::DataReader& r = message.reader();
  Char& player = Char::player();
  player.targetItem.reset();
  const std::shared_ptr<MapItem> item = findGroundItem(r.readShort());
  if (!item) return;
  item->flyTo(player.x, player.y - 10);
  const std::string text = r.readUTF();
  const int type = item->templateType();
  const int amount = readPickUpAmount(r, type, player);
  if (!text.empty()) {
    if (utf8::length(text) == 1) {
      DebugLog::logError("a pick-up text of one character is not shown: " + text);
    } else {
      World::instance().events().infoLine(text);
    }
    return;
  }
  if (type == kGoldType || type == kGemType || type == kRubyType) {
    // A negative amount carries its own sign.
    const std::string shown = (amount >= 0 ? "+" : "") + std::to_string(amount);
    World::instance().events().flyingText(shown, player.x, player.y - player.bodyHeight, 0, -1,
                                          moneyStyle(type));
  } else {
    std::string line = TextTable::instance().youReceived + " ";
    if (amount >= 1) line += std::to_string(amount) + " ";
    if (item->itemTemplate) line += item->itemTemplate->name;
    World::instance().events().infoLine(line);
  }
  GameSounds::instance().playGetItem();
  if (amount >= 1 && player.companion && player.companion->imageId == kSparklingPet) {
    AnimatedEffect::playAt(kSparkleAnimation, player.companion->x, player.companion->y, 1);
    AnimatedEffect::playAt(kSparkleAnimation, player.x, player.y, 1);
  }
}

void pickItemOther(net::Message& message) {
  net::DataReader& r = message.reader();
  const int16_t itemId = r.readShort();
  const std::shared_ptr<Char> c = World::instance().character(r.readInt());
  const std::shared_ptr<MapItem> item = findGroundItem(itemId);
  if (!item || !c) return;
  item->flyTo(c->x, c->y - 10);
  if (item->x < c->x) {
    c->direction = -1;
  } else if (item->x > c->x) {
    c->direction = 1;
  }
}

void dropItem(net::Message& message) {
  net::DataReader& r = message.reader();
  const int slot = r.readByte();
  const int16_t itemId = r.readShort();
  Char& player = Char::player();
  auto& bag = player.bagItems;
  if (slot < 0 || static_cast<std::size_t>(slot) >= bag.size() ||
      !bag[static_cast<std::size_t>(slot)])
    throw net::ReadError("no bag item in slot " + std::to_string(slot));
  const int templateId = bag[static_cast<std::size_t>(slot)]->templateId();
  const int16_t x = r.readShort();
  const int16_t y = r.readShort();
  MapItem::addToMap(
      MapItem::dropped(itemId, static_cast<int16_t>(templateId), player.x, player.y, x, y));
  bag[static_cast<std::size_t>(slot)] = nullptr;
}

}  // namespace

std::span<const HandlerEntry> groundItemHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::DROP_ITEM_OTHER, Stage::First, &dropItemOther, "DROP_ITEM_OTHER"},
      {Command::GROUND_ITEM_ADD, Stage::First, &groundItemAdd, "GROUND_ITEM_ADD"},
      {Command::PICK_ITEM, Stage::First, &pickItem, "PICK_ITEM"},
      {Command::PICK_ITEM_OTHER, Stage::First, &pickItemOther, "PICK_ITEM_OTHER"},
      {Command::DROP_ITEM, Stage::First, &dropItem, "DROP_ITEM"},
  };
  return kEntries;
}

}  // namespace game
