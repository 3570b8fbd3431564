// The second dispatcher's item commands: the consignment shop's pages, one item's new data,
// a plain item list, timed items and the skill shortcuts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "incoming/automation_link.h"
#include "incoming/handler_families.h"
#include "incoming/item_handlers.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "tab/tab.h"
#include "world/char.h"
#include "world/game_ui.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/timed_effect.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

constexpr int kSkillShortcutCount = 10;

void logLine(const std::string& text) {
  if (DebugLog::enabled()) DebugLog::logInfo(text);
}

std::shared_ptr<const ItemTemplate> templateOf(int16_t id) {
  std::shared_ptr<const ItemTemplate> t = ItemTemplates::get(id);
  if (!t) throw net::ReadError("no item template " + std::to_string(id));
  return t;
}

// An option list: a signed count, then per option its id and value. A count of -1 is no list;
// after each option, recompute (when given) runs on the list so far.
template <class AfterEach>
std::optional<std::vector<ItemOption>> readOptions(net::DataReader& r, int8_t count,
                                                   AfterEach afterEach) {
  if (count == -1) return std::nullopt;
  const int n = r.checkCount(count, 3);
  std::vector<ItemOption> options;
  options.reserve(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    const int id = r.readUnsignedByte();
    const int param = r.readUnsignedShort();
    options.emplace_back(id, param);
    afterEach(options, id);
  }
  return options;
}

// The shop tab a page names, as the open consignment shop holds it.
std::size_t shopTabOf(int8_t tab, const PlayerLists& own, const ShopPages& pages) {
  if (tab < 0 || static_cast<std::size_t>(tab) >= own.shop.size() || !pages.hasTab(tab))
    throw net::ReadError("no consignment tab " + std::to_string(tab));
  return static_cast<std::size_t>(tab);
}

// -100: one page of a consignment tab. A slot is put in place only once it is whole, and the
// panels are refreshed only after the last one. The second tab logs each item's template and
// keeps the same whole-slot rule: a half-read item in a shop slot would be offered for sale.
void consignment(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  world.events().hideWaitNotice();
  Char& player = Char::player();
  const int8_t tabByte = r.readByte();
  logLine("t Indxe= " + std::to_string(tabByte));
  const std::size_t tab = shopTabOf(tabByte, world.playerLists(), world.shopPages);
  const int pageCount = r.readByte();
  const int pageIndex = r.readByte();
  world.shopPages.setPage(tabByte, pageCount, pageIndex);
  logLine("max page= " + std::to_string(pageCount) + " curr page= " + std::to_string(pageIndex));
  const int count = r.checkCount(r.readUnsignedByte(), 2);
  auto& slots = world.playerLists().shop[tab];
  slots.assign(static_cast<std::size_t>(count), nullptr);
  const bool withSeller = AutomationLink::get().shopItemsCarryOwner();
  const std::vector<std::shared_ptr<Item>>& worn = player.bodyItems;
  bool withItem = false;
  for (auto& slot : slots) {
    const int16_t templateId = r.readShort();
    if (templateId == -1) continue;
    if (Tab::current().isSecond()) logLine("template id= " + std::to_string(templateId));
    auto item = std::make_shared<Item>();
    item->itemTemplate = templateOf(templateId);
    item->itemId = r.readShort();
    item->goldPrice = r.readInt();
    item->gemPrice = r.readInt();
    item->saleState = r.readByte();
    item->quantity = r.readInt();
    item->highlight = r.readByte();
    withItem = true;
    const int8_t optionCount = r.readByte();
    item->options = readOptions(r, optionCount, [&](std::vector<ItemOption>& so_far, int) {
      // The comparison reads the item's options, so it sees the list as it grows.
      item->options = so_far;
      item->updateCompareValue(worn);
    });
    incoming::readShopItemTail(r, *item, withSeller);
    slot = std::move(item);
  }
  world.gameUi().showConsignmentPage(withItem);
}

// 100: a worn or bag item's new template, quantity, texts and, unless the count is 0, options.
// The whole record is read before the item changes.
void itemUpdate(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int8_t place = r.readByte();
  const int8_t index = r.readByte();
  Char& player = Char::player();
  std::vector<std::shared_ptr<Item>>* list = place == 0   ? &player.bodyItems
                                             : place == 1 ? &world.playerLists().bag
                                                          : nullptr;
  std::shared_ptr<Item> item;
  if (list) {
    if (index < 0 || static_cast<std::size_t>(index) >= list->size())
      throw net::ReadError("no item slot " + std::to_string(index));
    item = (*list)[static_cast<std::size_t>(index)];
  }
  const int16_t templateId = r.readShort();
  if (templateId == -1) return;
  if (!item) throw net::ReadError("item update of an empty slot");
  std::shared_ptr<const ItemTemplate> itemTemplate = templateOf(templateId);
  const int32_t quantity = r.readInt();
  std::string infoText = r.readUTF();
  std::string contentText = r.readUTF();
  const int8_t optionCount = r.readByte();
  std::optional<std::vector<ItemOption>> options;
  if (optionCount != 0) {
    options = readOptions(r, optionCount, [](std::vector<ItemOption>&, int id) {
      logLine("id o= " + std::to_string(id));
    });
    if (!options) options.emplace();
  }
  item->itemTemplate = std::move(itemTemplate);
  item->quantity = quantity;
  item->infoText = std::move(infoText);
  item->contentText = std::move(contentText);
  if (optionCount != 0) item->options = std::move(options);
}

// -103 0: the panel's plain item list, empty entries included.
void itemListPanel(World& world, net::DataReader& r) {
  std::vector<std::shared_ptr<Item>> items;
  const int8_t count = r.readByte();
  // A negative count lists nothing; an empty entry is its two bytes.
  if (count > 0) r.checkCount(count, 2);
  for (int k = 0; k < count; ++k) {
    auto item = std::make_shared<Item>();
    const int16_t templateId = r.readShort();
    if (templateId != -1) {
      item->itemTemplate = templateOf(templateId);
      item->options = readOptions(r, r.readByte(), [](std::vector<ItemOption>&, int) {});
    }
    items.push_back(std::move(item));
  }
  world.gameUi().showItemList(std::move(items));
}

// -103 1: a character's fighting flag.
void characterFlag(World& world, net::DataReader& r) {
  const int32_t charId = r.readInt();
  const int8_t flag = r.readByte();
  logLine("---------------actionFlag1:  " + std::to_string(charId) + " : " + std::to_string(flag));
  if (const std::shared_ptr<Char> c = world.characterOrPlayer(charId)) c->teamFlag = flag;
  world.applyFlag(charId, flag);
}

// -103 2: a flag's picture, given to every character that shows the flag.
void flagImage(World& world, net::DataReader& r) {
  const int8_t flag = r.readByte();
  const int16_t imageId = r.readShort();
  world.flagImageArrived(flag, imageId);
}

void charFlag(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  switch (r.readByte()) {
    case 0:
      itemListPanel(world, r);
      break;
    case 1:
      characterFlag(world, r);
      break;
    case 2:
      flagImage(world, r);
      break;
    default:
      break;
  }
}

// -106: a timed item starts, or starts again: its buff icon.
void itemTimer(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  const int16_t id = r.readShort();
  const int16_t seconds = r.readShort();
  TimedEffect::startBuff(id, seconds);
}

// -113: the skills of the number keys and of the on-screen bar, and the current skill.
void skillShortcuts(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  std::vector<int8_t> values;
  values.reserve(kSkillShortcutCount);
  for (int k = 0; k < kSkillShortcutCount; ++k) {
    values.push_back(r.readByte());
    logLine("vlue i= " + std::to_string(values.back()));
  }
  world.gameUi().setKeySkills(values);
  world.gameUi().setScreenSkills(values);
  world.gameUi().setCurrentSkill(values);
}

}  // namespace

std::span<const HandlerEntry> itemCommandHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::CONSIGNMENT, Stage::Controller2, &consignment, "CONSIGNMENT"},
      {Command::ITEM_UPDATE, Stage::Controller2, &itemUpdate, "ITEM_UPDATE"},
      {Command::CHAR_FLAG, Stage::Controller2, &charFlag, "CHAR_FLAG"},
      {Command::ITEM_TIMER, Stage::Controller2, &itemTimer, "ITEM_TIMER"},
      {Command::SKILL_SHORTCUTS, Stage::Controller2, &skillShortcuts, "SKILL_SHORTCUTS"},
  };
  return kEntries;
}

}  // namespace game
