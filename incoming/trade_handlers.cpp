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
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/map/camera.h"
#include "world/npc.h"
#include "world/skill.h"
#include "world/world.h"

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
  Panel& panel = Panel::main();
  Panel* second = Panel::second();
  panel.peerLocked = true;
  if (second) second->peerLocked = true;
  world.trade.clearPartnerItems();
  const int32_t money = r.readInt();
  // A count below 1 offers no items.
  const int count = std::max<int>(r.readByte(), 0);
  r.checkCount(count, 7);
  for (int i = 0; i < count; ++i) world.trade.addPartnerItem(readOfferedItem(r));
  if (second) {
    second->layoutTradeList(false);
    second->peerMoney = money;
  } else {
    panel.peerMoney = money;
    if (panel.currentTab == 2) panel.layoutTradeList(false);
  }
}

void trade(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int step = r.readUnsignedByte();
  switch (step) {
    case 0:
      GameScreen::askTrade(r.readInt());
      break;
    case 1: {
      const int32_t charId = r.readInt();
      const std::shared_ptr<Char> partner = world.character(charId);
      if (!partner) return;
      Panel& panel = Panel::main();
      panel.showTrade(partner);
      panel.show();
      Requests::instance().requestCharacterInfo(charId);
      break;
    }
    case 2: {
      const int bagIndex = r.readByte();
      Panel& panel = Panel::main();
      for (int i = 0; i < panel.tradeOffer.count(); ++i) {
        const std::shared_ptr<Item> item = panel.tradeOffer.get(i);
        if (item && item->index == bagIndex) {
          panel.tradeOffer.removeAt(i);
          break;
        }
      }
      break;
    }
    case 6:
      partnerOffer(world, r);
      break;
    case 7: {
      GameScreen::hideWaitNotice();
      Panel& panel = Panel::main();
      if (panel.isShowing()) panel.hide();
      break;
    }
    default:
      break;
  }
}

// The result animation of a combine step; the animation reads the chosen items' icons.
void startResult(Panel& panel, int8_t result, int kind) {
  panel.combineResult = result;
  panel.startCombineEffect(kind);
}

void combineStep(Panel& panel, net::DataReader& r, int step) {
  switch (step) {
    case 0: {
      const std::string info = r.readUTF();
      const std::string description = r.readUTF();
      panel.showCombine();
      const int width = Panel::state().panelWidth;
      World::instance().trade.setCombineInfo(TextFont::font(2).splitToArray(info, width));
      panel.combineHints = TextFont::font(10).splitToArray(description, width);
      panel.combineResult = -1;
      panel.show();
      break;
    }
    case 1: {
      panel.clearCombineList();
      const int count = std::max<int>(r.readByte(), 0);
      r.checkCount(count, 1);
      const std::vector<std::shared_ptr<Item>>& bag = World::instance().playerLists().bag;
      for (int i = 0; i < count; ++i) {
        const int bagIndex = r.readByte();
        // Every bag item of that index is chosen: a shared index chooses them all.
        for (const std::shared_ptr<Item>& item : bag) {
          if (!item || item->index != bagIndex) continue;
          item->inCombine = true;
          panel.combineList.add(item);
        }
      }
      if (panel.isShowing()) panel.refreshCombine();
      break;
    }
    case 2:
      startResult(panel, 0, 0);
      break;
    case 3:
      startResult(panel, 1, 0);
      break;
    case 4:
    case 5:
    case 7:
      panel.combine.resultIcon = r.readShort();
      startResult(panel, 0, step == 4 ? 1 : step == 5 ? 2 : 4);
      break;
    case 6: {
      const int16_t mainIcon = r.readShort();
      const int16_t resultIcon = r.readShort();
      startResult(panel, 0, 3);
      panel.combine.mainIcon = mainIcon;
      panel.combine.resultIcon = resultIcon;
      break;
    }
    case 8:
      panel.combine.resultIcon = -1;
      startResult(panel, 1, 4);
      break;
    default:
      break;
  }
}

void combine(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int step = r.readUnsignedByte();
  Panel& panel = Panel::main();
  combineStep(panel, r, step);
  // The anchor may be missing: the animation then keeps the one it has.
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
  const Camera& camera = Camera::instance();
  panel.combineCentreX = x - camera.cameraX;
  panel.combineCentreY = y - camera.cameraY;
  if (const std::shared_ptr<Npc> npc = world.npcByTemplate(npcTemplate)) {
    panel.combineNpcId = npcTemplate;
    panel.combineCentreX = npc->x - camera.cameraX;
    panel.combineCentreY = npc->y - camera.cameraY;
  }
}

// A tab name of one or two lines; a name of more lines shows as an empty tab.
Panel::Caption tabName(const std::string& name) {
  const std::vector<std::string> parts = Util::split(name, "\n");
  if (parts.size() == 2) return parts;
  if (parts.size() == 1) return {parts[0], ""};
  return {"", ""};
}

void intrinsic(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  const int8_t step = r.readByte();
  if (step == 0) {
    Panel::State& s = Panel::state();
    s.intrinsicId = r.readShort();
    s.intrinsicText = r.readUTF();
    AutomationLink::get().intrinsicReported(s.intrinsicText);
    return;
  }
  if (step != 1) return;
  // A tab is at least a name and its count.
  const auto tabs = static_cast<std::size_t>(r.checkCount(r.readByte(), 3));
  // What was read before a failure stays.
  std::vector<std::vector<std::string>>& texts = Char::player().statChoices;
  Panel& panel = Panel::main();
  std::vector<std::vector<int16_t>>& ids = panel.iconListIcons;
  texts.assign(tabs, {});
  ids.assign(tabs, {});
  auto& names = panel.captionsByType[Panel::TYPE_INFO_TEXT];
  names.emplace(tabs, Panel::Caption{"", ""});
  for (std::size_t tab = 0; tab < tabs; ++tab) {
    (*names)[tab] = tabName(r.readUTF());
    const auto rows = static_cast<std::size_t>(r.checkCount(r.readByte(), 4));
    texts[tab].assign(rows, std::string());
    ids[tab].assign(rows, int16_t{0});
    for (std::size_t k = 0; k < rows; ++k) {
      ids[tab][k] = r.readShort();
      texts[tab][k] = r.readUTF();
    }
  }
  panel.openStatChoice();
  panel.show();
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

void secondDisciple(World&, net::Message& message) {
  const int8_t action = message.reader().readByte();
  Char& player = Char::player();
  if (action == 0) player.hasSecondDisciple = false;
  if (action == 1) player.hasSecondDisciple = true;
  if (action != 2) return;
  GameScreen::hideWaitNotice();
  // Its record is the base stats, then the description both disciples share.
  incoming::readDiscipleBaseStats(message, Char::secondDisciple());
  incoming::readDiscipleDescription(message, Char::secondDisciple());
  if (!AutomationLink::get().takeSecondDiscipleRequest()) return;
  if (Panel::twoPanelsFit()) Panel::openBagBeside();
  Panel& panel = Panel::main();
  panel.showPet2();
  panel.show();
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
