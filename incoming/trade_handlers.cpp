// The two-sided panel pages and the player's records they show: the trade, the combine page
// with its result animation, the intrinsic ability, one worn item's extra values and the second
// disciple.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text_font.h"
#include "core/util.h"
#include "incoming/automation_link.h"
#include "incoming/disciple_handlers.h"
#include "incoming/dispatch_failure.h"
#include "incoming/handler_families.h"
#include "incoming/item_handlers.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "protocol/requests.h"
#include "world/char.h"
#include "world/game_ui.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/npc.h"
#include "world/skill.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

// One offered item of the partner: template, quantity and options, no texts.
std::shared_ptr<Item> readOfferedItem(net::DataReader& r) {
  const int16_t templateId = r.readShort();
  auto item = std::make_shared<Item>();
  item->itemTemplate = ItemTemplates::get(templateId);
  if (!item->itemTemplate) throw net::ReadError("no item template " + std::to_string(templateId));
  item->quantity = r.readInt();
  const int options = r.checkCount(r.readUnsignedByte(), 3);
  if (options > 0) {
    item->options.emplace();
    item->options->reserve(static_cast<std::size_t>(options));
    for (int k = 0; k < options; ++k) {
      const int id = r.readUnsignedByte();
      const int param = r.readUnsignedShort();
      item->options->emplace_back(id, param);
      item->updateCompareValue(Char::player().bodyItems);
    }
  }
  return item;
}

void partnerOffer(World& world, net::DataReader& r) {
  // The offer is locked even when what follows breaks.
  world.gameUi().lockPartnerOffer();
  world.trade.clearPartnerItems();
  const int32_t money = r.readInt();
  // A count below 1 offers no items.
  const int count = std::max<int>(r.readByte(), 0);
  r.checkCount(count, 7);
  for (int i = 0; i < count; ++i) world.trade.addPartnerItem(readOfferedItem(r));
  world.gameUi().showPartnerOffer(money);
}

void trade(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int step = r.readUnsignedByte();
  switch (step) {
    case 0:
      world.gameUi().askTrade(r.readInt());
      break;
    case 1: {
      const int32_t charId = r.readInt();
      const std::shared_ptr<Char> partner = world.character(charId);
      if (!partner) return;
      world.gameUi().openTrade(partner);
      Requests::instance().requestCharacterInfo(charId);
      break;
    }
    case 2:
      world.gameUi().withdrawTradeItem(r.readByte());
      break;
    case 6:
      partnerOffer(world, r);
      break;
    case 7:
      world.events().hideWaitNotice();
      world.gameUi().closeTrade();
      break;
    default:
      break;
  }
}

// The animation a result asks for. It starts only once the message's anchor is in place: the
// set-up places the icons and lets the combining NPC speak there.
struct CombineStart {
  int8_t result = 0;
  int kind = 0;
  GameUi::CombineIcons icons;
};

std::optional<CombineStart> combineStep(World& world, net::DataReader& r, int step) {
  GameUi& ui = world.gameUi();
  switch (step) {
    case 0: {
      const std::string info = r.readUTF();
      const std::string description = r.readUTF();
      const int width = ui.panelWidth();
      world.trade.setCombineInfo(TextFont::font(2).splitToArray(info, width));
      ui.openCombinePage(TextFont::font(10).splitToArray(description, width));
      return std::nullopt;
    }
    case 1: {
      const int count = std::max<int>(r.readByte(), 0);
      r.checkCount(count, 1);
      std::vector<int> bagIndexes(static_cast<std::size_t>(count));
      for (int& index : bagIndexes) index = r.readByte();
      ui.chooseCombineItems(bagIndexes);
      return std::nullopt;
    }
    case 2:
      return CombineStart{0, 0, {}};
    case 3:
      return CombineStart{1, 0, {}};
    case 4:
    case 5:
    case 7: {
      const int16_t resultIcon = r.readShort();
      const int kind = step == 4 ? 1 : step == 5 ? 2 : 4;
      return CombineStart{0, kind, {.main = std::nullopt, .result = resultIcon}};
    }
    case 6: {
      const int16_t mainIcon = r.readShort();
      const int16_t resultIcon = r.readShort();
      return CombineStart{0, 3, {.main = mainIcon, .result = resultIcon}};
    }
    case 8:
      return CombineStart{1, 4, {.main = std::nullopt, .result = int16_t{-1}}};
    default:
      return std::nullopt;
  }
}

// The anchor may be missing: the animation then keeps the one it has.
void readCombineAnchor(World& world, net::DataReader& r) {
  int16_t npcTemplate = 0;
  int16_t x = 0;
  int16_t y = 0;
  try {
    npcTemplate = r.readShort();
    x = r.readShort();
    y = r.readShort();
  } catch (const net::ReadError&) {
    return;
  }
  if (const std::shared_ptr<Npc> npc = world.npcByTemplate(npcTemplate)) {
    world.gameUi().anchorCombineEffect(npc->x, npc->y, npcTemplate);
  } else {
    world.gameUi().anchorCombineEffect(x, y, std::nullopt);
  }
}

void combine(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int step = r.readUnsignedByte();
  const std::optional<CombineStart> start = combineStep(world, r, step);
  readCombineAnchor(world, r);
  if (!start) return;
  GameUi& ui = world.gameUi();
  // The result is the answer the combine row waits for; behind the waiting screen its
  // animation would play unseen.
  ui.endWaiting();
  ui.startCombineEffect(start->result, start->kind, start->icons);
}

// A tab name of one or two lines; a name of more lines shows as an empty tab.
std::vector<std::string> tabName(const std::string& name) {
  const std::vector<std::string> parts = Util::split(name, "\n");
  if (parts.size() == 2) return parts;
  if (parts.size() == 1) return {parts[0], ""};
  return {"", ""};
}

void intrinsic(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int8_t step = r.readByte();
  if (step == 0) {
    world.intrinsicId = r.readShort();
    world.intrinsicText = r.readUTF();
    AutomationLink::get().intrinsicReported(world.intrinsicText);
    return;
  }
  if (step != 1) return;
  // A tab is at least a name and its count.
  const auto tabs = static_cast<std::size_t>(r.checkCount(r.readByte(), 3));
  // What the player's record read before a failure stays; the page takes the tabs once all
  // came.
  std::vector<std::vector<std::string>>& texts = Char::player().statChoices;
  std::vector<std::vector<int16_t>> ids(tabs);
  std::vector<std::vector<std::string>> names(tabs, std::vector<std::string>{"", ""});
  texts.assign(tabs, {});
  for (std::size_t tab = 0; tab < tabs; ++tab) {
    names[tab] = tabName(r.readUTF());
    const auto rows = static_cast<std::size_t>(r.checkCount(r.readByte(), 4));
    texts[tab].assign(rows, std::string());
    ids[tab].assign(rows, int16_t{0});
    for (std::size_t k = 0; k < rows; ++k) {
      ids[tab][k] = r.readShort();
      texts[tab][k] = r.readUTF();
    }
  }
  world.gameUi().openStatChoice(std::move(names), std::move(ids));
}

void itemOptions(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  try {
    const int slot = r.readUnsignedByte();
    const std::vector<std::shared_ptr<Item>>& worn = Char::player().bodyItems;
    if (static_cast<std::size_t>(slot) >= worn.size() || !worn[static_cast<std::size_t>(slot)])
      return;
    Item& item = *worn[static_cast<std::size_t>(slot)];
    item.optionValue = r.readInt();
    item.optionKind = r.readByte();
    item.extraOptions.clear();
    // The options run to the end of the message.
    while (r.remaining() > 0) {
      const int id = r.readUnsignedByte();
      const int param = r.readUnsignedShort();
      item.extraOptions.emplace_back(id, param);
    }
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
    // A short record keeps what it brought; the message ends here either way.
  }
}

void secondDisciple(World& world, net::Message& message) {
  const int8_t action = message.reader().readByte();
  Char& player = Char::player();
  if (action == 0) player.hasSecondDisciple = false;
  if (action == 1) player.hasSecondDisciple = true;
  if (action != 2) return;
  world.events().hideWaitNotice();
  // Its record is the base stats, then the description both disciples share.
  incoming::readDiscipleBaseStats(message, Char::secondDisciple());
  incoming::readDiscipleDescription(message, Char::secondDisciple());
  if (!AutomationLink::get().takeSecondDiscipleRequest()) return;
  world.gameUi().openSecondDisciplePage();
}

}  // namespace

std::span<const HandlerEntry> tradeHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::TRADE, Stage::First, &trade, "TRADE"},
      {Command::COMBINE, Stage::First, &combine, "COMBINE"},
      {Command::INTRINSIC, Stage::First, &intrinsic, "INTRINSIC"},
      {Command::ITEM_EXTRA, Stage::First, &itemOptions, "ITEM_EXTRA"},
      {Command::SECOND_DISCIPLE, Stage::First, &secondDisciple, "SECOND_DISCIPLE"},
  };
  return kEntries;
}

}  // namespace game
