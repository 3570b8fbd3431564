// The shops: the contents of a shop the server opens, with its tabs and priced items.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/debug_log.h"
#include "incoming/automation_link.h"
#include "incoming/handler_families.h"
#include "incoming/item_handlers.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "world/char.h"
#include "world/game_ui.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/shop_pages.h"
#include "world/world.h"

namespace game {
namespace {

// The consignment shop: its pages come from the server and its own-items tab is the fifth.
constexpr int kConsignment = ShopPages::kConsignmentKind;

// A caption of one or two lines; a caption of more lines is left blank.
std::vector<std::string> captionOf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (lines.size() == 1) return {lines[0], ""};
  if (lines.size() == 2) return lines;
  return {"", ""};
}

// One shop item after its template id: the fields of the shop's kind, the options, the
// highlight, the look numbers and, in the consignment shop while the automation asks for it,
// the seller. The item is whole or the read fails.
std::shared_ptr<Item> readShopItem(net::DataReader& r, int kind, int16_t templateId, int tab,
                                   bool withSeller) {
  auto item = std::make_shared<Item>();
  item->itemTemplate = ItemTemplates::get(templateId);
  if (!item->itemTemplate) throw net::ReadError("no item template " + std::to_string(templateId));
  if (DebugLog::enabled())
    DebugLog::logInfo("name " + std::to_string(tab) + " = " + item->itemTemplate->name +
                      " id templat= " + std::to_string(templateId));
  switch (kind) {
    case 0:
      item->goldPrice = r.readInt();
      item->gemPrice = r.readInt();
      break;
    case 1:
      item->potentialCost = r.readLong();
      break;
    case kConsignment:
      item->itemId = r.readShort();
      item->goldPrice = r.readInt();
      item->gemPrice = r.readInt();
      item->saleState = r.readByte();
      item->quantity = r.readInt();
      item->highlight = r.readByte();
      break;
    case 3:
      item->specialCurrencyIcon = r.readShort();
      item->specialPrice = r.readInt();
      item->buyWithSpecial = true;
      break;
    case 4:
      item->extraText = r.readUTF();
      break;
    case 8:
      item->goldPrice = r.readInt();
      item->gemPrice = r.readInt();
      item->quantity = r.readInt();
      break;
    default:
      break;
  }
  const int options = r.checkCount(r.readUnsignedByte(), 3);
  if (options > 0) {
    const std::vector<std::shared_ptr<Item>>& worn = Char::player().bodyItems;
    item->options.emplace();
    item->options->reserve(static_cast<std::size_t>(options));
    for (int k = 0; k < options; ++k) {
      const int id = r.readUnsignedByte();
      const int param = r.readUnsignedShort();
      item->options->emplace_back(id, param);
      item->updateCompareValue(worn);
    }
  }
  item->blinkMarker = r.readByte() != 0;
  incoming::readShopItemTail(r, *item, withSeller);
  return item;
}

// -44: a shop's tabs and items, shown on the main panel (a wide screen shows the bag, or the
// consignment shop's own items, beside it).
void shop(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int kind = r.readByte();
  // A tab is at least its caption's length and its item count.
  const int tabCount = r.checkCount(r.readUnsignedByte(), 3);
  const bool withSeller = kind == kConsignment && AutomationLink::get().shopItemsCarryOwner();
  PlayerLists& own = world.playerLists();

  own.shop.assign(static_cast<std::size_t>(tabCount), {});
  // The captions go to the screen once the whole shop has arrived, so that a broken message
  // leaves the open page's tabs as they are.
  std::vector<std::vector<std::string>> captions(static_cast<std::size_t>(tabCount));
  if (kind == kConsignment) world.shopPages.reset(tabCount);

  for (int t = 0; t < tabCount; ++t) {
    const std::size_t tab = static_cast<std::size_t>(t);
    captions[tab] = captionOf(r.readUTF());
    if (kind == kConsignment) world.shopPages.setCount(t, r.readUnsignedByte());
    const int itemCount = r.checkCount(r.readUnsignedByte(), 2);
    auto& slots = own.shop[tab];
    slots.assign(static_cast<std::size_t>(itemCount), nullptr);
    for (auto& slot : slots) {
      const int16_t templateId = r.readShort();
      if (templateId == -1) continue;
      slot = readShopItem(r, kind, templateId, t, withSeller);
    }
  }
  world.gameUi().openShop(kind, std::move(captions));
}

}  // namespace

std::span<const HandlerEntry> shopHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::SHOP, Stage::First, &shop, "SHOP"},
  };
  return kEntries;
}

}  // namespace game
