// Items between the ground and the characters: an item a character drops, one the server puts
// down, the player's pick-up with what it brings, another character's pick-up and the player's
// own drop. A picked-up item flies to its taker and leaves the list when it arrives.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "incoming/handler_families.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "world/char.h"
#include "world/items/map_item.h"
#include "world/world.h"

namespace game {
namespace {

std::optional<int16_t> optionalShort(net::DataReader& r) {
  if (r.remaining() < 2) return std::nullopt;
  return r.readShort();
}

void dropItemOther(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> c = world.character(r.readInt());
  if (!c) return;
  const int16_t itemId = r.readShort();
  const int16_t templateId = r.readShort();
  const int16_t x = r.readShort();
  const int16_t y = r.readShort();
  MapItem::addToMap(MapItem::dropped(itemId, templateId, c->x, c->y, x, y));
}

void groundItemAdd(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  const int16_t itemId = r.readShort();
  const int16_t templateId = r.readShort();
  const int16_t x = r.readShort();
  const int16_t y = r.readShort();
  const int32_t ownerId = r.readInt();
  const int16_t extra = ownerId == -2 ? r.readShort() : int16_t{0};
  MapItem::addToMap(MapItem::lying(ownerId, itemId, templateId, x, y, extra));
}

void pickItem(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  World::PickUp pick;
  pick.itemId = r.readShort();
  // Only an item on the ground carries the rest; a text that breaks off still lets it fly.
  std::optional<net::ReadError> brokeOff;
  if (world.groundItem(pick.itemId)) {
    try {
      pick.text = r.readUTF();
      pick.amount = optionalShort(r);
      pick.moneyChange = optionalShort(r);
    } catch (const net::ReadError& e) {
      brokeOff = e;
    }
  }
  world.playerPicksUp(pick);
  if (brokeOff) throw *brokeOff;
}

void pickItemOther(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int16_t itemId = r.readShort();
  world.characterPicksUp(r.readInt(), itemId);
}

void dropItem(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int slot = r.readByte();
  const int16_t itemId = r.readShort();
  const int16_t x = r.readShort();
  const int16_t y = r.readShort();
  if (!world.playerDrops(slot, itemId, x, y))
    throw net::ReadError("no bag item in slot " + std::to_string(slot));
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
