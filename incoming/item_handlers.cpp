// The player's item lists: what is worn, the bag and the storage box, and the one item record
// they share with the full load of the player.
#include "incoming/item_handlers.h"

#include <string>

#include "core/debug_log.h"
#include "core/int32.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "world/char.h"
#include "world/game_ui.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/world.h"

namespace game::incoming {
namespace {

constexpr int kSpecialItemTemplate = 457;
constexpr int kBagTotalType = 6;

// A slot of action 2: it must hold an item.
Item& slotOf(std::vector<std::shared_ptr<Item>>& list, int slot) {
  // The sign is tested before the cast, which would turn -1 into a huge index. An emptied slot is
  // refused like one out of range, so callers get a reference to a real item.
  if (slot < 0 || static_cast<std::size_t>(slot) >= list.size() ||
      !list[static_cast<std::size_t>(slot)])
    throw net::ReadError("no item in slot " + std::to_string(slot));
  return *list[static_cast<std::size_t>(slot)];
}

// The worn items' body and leg parts.
void wearParts(Char& c) {
  for (const auto& item : c.bodyItems) {
    // Slots may be empty. If two worn items share a type, the later slot decides the part.
    if (!item || !item->itemTemplate) continue;
    if (item->type() == 0) c.body = item->itemTemplate->part;
    if (item->type() == 1) c.leg = item->itemTemplate->part;
  }
}

}  // namespace

// The item is filled while only this function holds it, so a read that fails midway hands the
// caller no half-read item.
std::shared_ptr<Item> readItemRecord(net::DataReader& r, OptionCount countKind) {
  const int16_t templateId = r.readShort();
  if (templateId == -1) return nullptr;
  auto item = std::make_shared<Item>();
  item->itemTemplate = ItemTemplates::get(templateId);
  if (!item->itemTemplate) throw net::ReadError("no item template " + std::to_string(templateId));
  item->quantity = r.readInt();
  item->infoText = r.readUTF();
  item->contentText = r.readUTF();
  // An option takes three bytes, an id byte and a two-byte value, so 4 options need 12 bytes left.
  // The byte 0xFF is 255 options when read unsigned, but -1 when signed.
  const int options = countKind == OptionCount::Signed ? r.checkCount(r.readByte(), 3)
                                                       : r.checkCount(r.readUnsignedByte(), 3);
  if (options > 0) {
    item->options.emplace();
    item->options->reserve(static_cast<std::size_t>(options));
    for (int k = 0; k < options; ++k) {
      const int id = r.readUnsignedByte();
      const int param = r.readUnsignedShort();
      item->options->emplace_back(id, param);
    }
  }
  return item;
}

void readShopItemTail(net::DataReader& r, Item& item, bool withSeller) {
  if (r.readByte() == 1) {
    // The parts go into locals first because C++ does not fix the order in which call arguments
    // are evaluated, and the reads must follow the order of the bytes.
    const int16_t head = r.readShort();
    const int16_t body = r.readShort();
    const int16_t leg = r.readShort();
    const int16_t bag = r.readShort();
    item.setPreview(head, body, leg, bag);
  }
  if (withSeller) item.sellerName = r.readUTF();
}

void readItemSlots(net::DataReader& r, int count, OptionCount countKind,
                   std::vector<std::shared_ptr<Item>>& list) {
  // An empty slot is two bytes: a list longer than the bytes left can hold is refused whole.
  r.checkCount(count, 2);
  // The old items are dropped before the first record is read. If the third of five records fails,
  // the list keeps the first two results and three empty slots.
  list.assign(static_cast<std::size_t>(count), nullptr);
  for (auto& slot : list) slot = readItemRecord(r, countKind);
}

void readWornItems(net::DataReader& r, Char& c) {
  c.head = r.readShort();
  // The defaults come first because wearParts() sets only parts that a worn item covers; otherwise
  // a removed type-0 item would leave its look on the body.
  c.setRaceDefaultParts();
  const int count = r.readUnsignedByte();
  DebugLog::logInfo("body items: " + std::to_string(count));
  // The parts are set on failure too, since the defaults are already in place. If the count itself
  // is refused, bodyItems still holds the old items and their parts are put back.
  try {
    readItemSlots(r, count, OptionCount::Unsigned, c.bodyItems);
  } catch (...) {
    wearParts(c);
    throw;
  }
  wearParts(c);
}

void bodyItems(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  if (r.readByte() != 0) return;
  readWornItems(r, Char::player());
}

void bagItems(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int8_t action = r.readByte();
  DebugLog::logInfo("bag items, action " + std::to_string(action));
  Char& player = Char::player();
  int32_t& typeSixTotal = world.bagTypeSixTotal;
  if (action == 0) {
    const int count = r.readUnsignedByte();
    typeSixTotal = 0;
    DebugLog::logInfo("bag holds " + std::to_string(count) + " slots");
    r.checkCount(count, 2);
    world.playerLists().bag.assign(static_cast<std::size_t>(count), nullptr);
    for (int i = 0; i < count; ++i) {
      std::shared_ptr<Item> item = readItemRecord(r, OptionCount::Unsigned);
      world.playerLists().bag[static_cast<std::size_t>(i)] = item;
      if (!item) continue;
      item->index = i;
      if (item->templateId() == kSpecialItemTemplate) player.specialItemCount = item->quantity;
      // Compares with the items worn at this moment, so the result depends on bodyItems being
      // loaded before the bag.
      if (item->options && !item->options->empty()) item->updateCompareValue(player.bodyItems);
      if (item->type() == kBagTotalType)
        typeSixTotal = int32::addSaturated32(typeSixTotal, item->quantity);
    }
  } else if (action == 2) {
    const int8_t slot = r.readByte();
    const int32_t quantity = r.readInt();
    Item& item = slotOf(world.playerLists().bag, slot);
    const int32_t old = item.quantity;
    item.quantity = quantity;
    // A drop swaps the old quantity for the new one in the total: with a total of 30, going from
    // 10 to 4 gives 24. A rise leaves the total as it was.
    if (quantity < old && item.type() == kBagTotalType)
      typeSixTotal = int32::addSaturated32(int32::subSaturated32(typeSixTotal, old), quantity);
    // Emptying the slot comes last because item refers to the object the slot holds, and its type
    // is still needed above.
    if (quantity == 0) world.playerLists().bag[static_cast<std::size_t>(slot)].reset();
  }
}

void boxItems(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int8_t action = r.readByte();
  DebugLog::logInfo("box items, action " + std::to_string(action));
  PlayerLists& own = world.playerLists();
  if (action == 0) {
    const int count = r.readUnsignedByte();
    world.boxUsedSlots = 0;
    r.checkCount(count, 2);
    own.box.assign(static_cast<std::size_t>(count), nullptr);
    for (auto& slot : own.box) {
      slot = readItemRecord(r, OptionCount::Unsigned);
      // Counted as each record arrives, so a list cut short counts just the items placed.
      if (slot) ++world.boxUsedSlots;
    }
  } else if (action == 1) {
    // The clan byte is optional: a message that ends after the action opens the box with clan
    // false.
    const bool clan = r.available() > 0 && r.readByte() == 1;
    world.gameUi().openBox(clan);
  } else if (action == 2) {
    const int8_t slot = r.readByte();
    const int32_t quantity = r.readInt();
    slotOf(own.box, slot).quantity = quantity;
    if (quantity == 0) own.box[static_cast<std::size_t>(slot)].reset();
  }
}

}  // namespace game::incoming
