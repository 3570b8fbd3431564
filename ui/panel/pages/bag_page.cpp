/*
 * Shows the worn and the carried items as one paged list and turns a chosen row into a menu whose
 * answers become server requests. Row 0 is the page buttons; later rows go through slotOfRow to a
 * place (0 the body, 1 the bag) and an index. layoutList sets pages and rows, selectItem stores
 * the row's item in selectedItem and builds the menu, and perform answers the action picked there.
 * Most actions map selectedRow again at that moment, so the selection must still stand on the row
 * the menu was opened for.
 */
#include "ui/panel/pages/bag_page.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/draw_context.h"
#include "core/text_font.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/panel/item_rows.h"
#include "ui/panel/page_kit.h"
#include "ui/ui_command.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/world.h"

namespace game {
namespace {

using pagekit::at;
using pagekit::command;
using pagekit::CommandList;

// The carried items of the bag list stand apart from the worn ones.
constexpr int32_t kBagRowNormal = 0xEFECE7;
constexpr int32_t kBagCellNormal = 0xB49F84;
constexpr int32_t kPageMark = 0xCE5E0C;

// The actions of the item menus.
constexpr int kWear = 2000;
constexpr int kUse = 2001;
constexpr int kTakeOff = 2002;
constexpr int kDrop = 2003;
constexpr int kUseConfirmed = 2004;
constexpr int kWearOnDisciple = 2005;
constexpr int kWearOnCompanion = 2007;
constexpr int kSell = 3002;
constexpr int kSellConfirmed = 3003;
constexpr int kOfferToCombine = 6000;
constexpr int kOfferToTrade = 7000;

// Capped at INT32_MAX so that the cast to int cannot turn a huge size negative.
int sizeOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, INT32_MAX)); }

// The worn slots come first, then the bag: the row after the page buttons is slot 0.
struct BagSlot {
  // Stays null when the row maps to no slot; selectItem tests it before building a menu.
  std::shared_ptr<Item> item;
  bool worn = false;
};

BagSlot bagSlot(const Panel& panel, int row) {
  const std::optional<Panel::RowSlot> slot = panel.slotOfRow(row, false);
  if (!slot) return {};
  const Char& player = Char::player();
  if (slot->place == 0) return {at(player.bodyItems, slot->index), true};
  return {at(World::instance().playerLists().bag, slot->index), false};
}

// The buttons stand side by side from the list's left edge, each a pixel narrower than its step so
// that a gap shows. With pageButtonWidth 20, button 2 starts 40 pixels in and is 19 wide. Their y
// values are fixed numbers, not derived from listY().
void paintPageButtons(Panel& p, DrawContext& g) {
  for (int d = 0; d < p.itemPageCount; ++d) {
    const int lift = itemrow::pageButtonRaised(p, d) ? 1 : 0;
    const int x = p.listX() + d * p.pageButtonWidth;
    const bool current = d == p.itemPage;
    g.setColor(current ? Panel::kRowSelected : itemrow::kPageButton);
    g.fillRect(x, 79 - lift, p.pageButtonWidth - 1, 21);
    if (current) {
      // The mark covers the button's last three pixel rows: the button spans y 79 to 99 and the
      // mark 97 to 99, both moved by the same lift.
      g.setColor(kPageMark);
      g.fillRect(x, 97 - lift, p.pageButtonWidth - 1, 3);
    }
    TextFont::font(14).drawString(g, std::to_string(d + 1), x + p.pageButtonWidth / 2, 81 - lift,
                                  2);
  }
}

// The menu of a bag row's item: its use, or its part in the combine list or the trade.
void addUseCommands(Panel& p, CommandList& cmds, const BagSlot& slot, int mainType) {
  const Char& player = Char::player();
  // Tested before the combine and trade cases, so a worn item offers nothing but its removal
  // whatever the main panel shows.
  if (slot.worn) {
    cmds.push_back(command("Lấy ra", &p, kTakeOff, slot.item));
  } else if (mainType == Panel::TYPE_COMBINE) {
    // BagPage::perform has no case for this action or for kOfferToTrade and returns false for
    // both.
    cmds.push_back(command("Sử dụng\nđể\nkết hợp", &p, kOfferToCombine, slot.item));
  } else if (mainType == Panel::TYPE_TRADE) {
    cmds.push_back(command("Sử dụng\nđể\ngiao dịch", &p, kOfferToTrade, slot.item));
  } else {
    // Comparable items go out through moveItem and the others through useItem; the two action
    // codes part those paths in perform.
    cmds.push_back(command("Sử dụng", &p, slot.item->isComparable() ? kWear : kUse, slot.item));
    if (player.hasDisciple)
      cmds.push_back(command("Sử dụng\ncho\nđệ tử", &p, kWearOnDisciple, slot.item));
    if (player.hasSecondDisciple)
      cmds.push_back(command("Sử dụng\ncho\nNg.iuu", &p, kWearOnCompanion, slot.item));
  }
}

// Dropping, the Auto Item list, or the sale where the bag is the shop's.
void addKeepCommands(Panel& p, CommandList& cmds) {
  // selectedItem must be set by now: selectItem returns earlier when it is null.
  const Item& item = *p.selectedItem;
  if (p.position == 0) {
    cmds.push_back(command("Bỏ ra", &p, kDrop, p.selectedItem));
    if (item.type() == 29 || item.type() == 33 || item.templateId() == 380 || item.quantity > 1) {
      const std::vector<ItemAuto>& listedItems = AutomationHooks::get().autoItems();
      // An item already listed gets the removal caption and action, an unlisted one the adding
      // pair. The command's listener is the automation's, not the panel.
      const bool listed =
          std::any_of(listedItems.begin(), listedItems.end(),
                      [&p](const ItemAuto& entry) { return p.isSelectedItemEntry(entry); });
      cmds.push_back(command(
          listed ? AutomationHooks::removeAutoItemCaption : AutomationHooks::addAutoItemCaption,
          &AutomationHooks::get().menuListener(),
          listed ? AutomationHooks::kRemoveAutoItem : AutomationHooks::kAddAutoItem,
          p.selectedItem));
    }
  } else if (p.position == 1) {
    cmds.push_back(command("Bán", &p, kSell, p.selectedItem));
  }
}

// The moves between the bag, the body and the pets, told by the bag row's slot.
bool performMove(Panel& p, int action) {
  using Move = Panel::ItemMove;
  Requests& rq = Requests::instance();
  const auto bagSlot = p.slotOfRow(p.selectedRow, false);
  switch (action) {
    case kWear:
      // The place test keeps a wear request from going out for a slot on the body. The action
      // still counts as handled, so performUse is not tried after it.
      if (bagSlot && bagSlot->place == 1) rq.moveItem(Panel::moveCode(Move::kWear), bagSlot->index);
      return true;
    case kTakeOff:
      if (bagSlot && bagSlot->place == 0)
        rq.moveItem(Panel::moveCode(Move::kTakeOff), bagSlot->index);
      return true;
    case kWearOnDisciple:
      if (bagSlot && bagSlot->place == 1)
        rq.moveItem(Panel::moveCode(Move::kWearOnDisciple), bagSlot->index);
      return true;
    case kWearOnCompanion:
      if (bagSlot && bagSlot->place == 1)
        rq.moveItem(Panel::moveCode(Move::kWearOnCompanion), bagSlot->index);
      return true;
    default:
      return false;
  }
}

// Using, dropping, selling, and the server's use and sale confirmations.
bool performUse(Panel& p, int action, const ActionParam& param) {
  Requests& rq = Requests::instance();
  const Char& player = Char::player();
  const auto item = pagekit::paramAs<Item>(param);
  // The row's item, for the uses whose request names only the row.
  const auto rowItem = item ? item : p.selectedItem;
  const auto bagSlot = p.slotOfRow(p.selectedRow, false);
  switch (action) {
    case kUse:
      if (!bagSlot) return true;
      DebugLog::logInfo("use item");
      rq.useItem(0, bagSlot->place, bagSlot->index, -1, player.status);
      // Hides the main panel, even when the item was used from the second one.
      if (rowItem && pagekit::usedHides(*rowItem)) Panel::main().hide();
      return true;
    case kDrop:
      if (!bagSlot) return true;
      DebugLog::logInfo("remove item");
      rq.useItem(1, bagSlot->place, bagSlot->index, -1, player.status);
      return true;
    case kUseConfirmed: {
      // The confirmation carries its own indices, so this answer does not depend on the row
      // selected now. A payload of another type makes the any_cast null and nothing is sent.
      const auto* rec = std::any_cast<Panel::ItemConfirmation>(&param);
      if (!rec) return true;
      pagekit::endDialog();
      rq.useItem(rec->kind == 0 ? 3 : 2, rec->place, rec->index, -1, player.status);
      return true;
    }
    case kSell:
      if (!bagSlot) return true;
      pagekit::endDialog();
      rq.sellItem(false, bagSlot->place, bagSlot->index);
      return true;
    case kSellConfirmed: {
      const auto* rec = std::any_cast<Panel::ItemConfirmation>(&param);
      if (!rec) return true;
      pagekit::endDialog();
      rq.sellItem(true, rec->kind, rec->index);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

std::optional<PanelTitle> BagPage::title(const Panel& p) const {
  // As a tab of another panel type the page names no title of its own.
  if (p.type == Panel::TYPE_BAG) return PanelTitle{"Trang bị", false};
  return std::nullopt;
}

Panel::HeaderChoice BagPage::header(const Panel& p) const {
  Panel::HeaderChoice h;
  h.avatar = Char::player().headAvatar();
  const bool summary = p.type != Panel::TYPE_MAIN || p.showOwnSummary;
  h.lines = summary ? Panel::HeaderLines::kMySummary : Panel::HeaderLines::kMyStats;
  return h;
}

void BagPage::paint(Panel& p, DrawContext& g) const { paintList(p, g); }

// Worn and carried items share one running index. With 10 worn items and twenty rows a page, row
// 11 of page 0 is index 10 and so bag slot 0, while row 1 of page 1 is index 20 and so bag slot
// 10.
void BagPage::paintList(Panel& p, DrawContext& g) {
  const Char& player = Char::player();
  const std::vector<std::shared_ptr<Item>>& bag = World::instance().playerLists().bag;
  const int worn = sizeOf(player.bodyItems.size());
  const int total = sizeOf(player.bodyItems.size() + bag.size());
  itemrow::keepPages(p, total);
  paintPageButtons(p, g);

  itemrow::enterList(p, g, 21);
  // Starts at 1 because row 0 is the page button row, painted above, before the list is entered.
  for (int j = 1; j < p.rowCount; ++j) {
    const int y = p.listY() + j * p.rowHeight;
    if (!p.rowTopShown(y)) continue;
    const int index = p.itemPage * Panel::kItemsPerPage + j - 1;
    itemrow::RowLook look{p.listX(), y, p.listW(), p.rowHeight - 1, j == p.selectedRow};
    look.autoItemColours = true;
    look.combineMark = true;
    look.optionLine = itemrow::OptionLine::kFirstTwo;
    const Item* item = nullptr;
    if (p.itemPage == 0 && index < worn) {
      item = player.bodyItems[static_cast<std::size_t>(index)].get();
    } else {
      const int k = index - worn;
      // rowCount can reach past the end of the bag; such rows are left unpainted.
      if (k < 0 || k >= sizeOf(bag.size())) continue;
      item = bag[static_cast<std::size_t>(k)].get();
      look.rowColour = kBagRowNormal;
      look.cellColour = kBagCellNormal;
    }
    itemrow::paintListRow(p, g, item, look);
  }
  p.paintScrollArrows(g);
}

// Only the main panel's tab comes up on a tab change; the bag type has one tab.
void BagPage::shown(Panel& p) const {
  if (p.type == Panel::TYPE_MAIN) layoutList(p, true);
}

void BagPage::input(Panel& p) const { inputList(p); }

void BagPage::inputList(Panel& p) {
  p.updateList();
  // Comes after updateList, so a selection made there in this same frame already counts.
  if (p.selectedRow == 0) p.turnBagPage();
}

void BagPage::layoutList(Panel& p, bool clearSelection) {
  const int slots = Panel::bagSlotCount();
  // The pages are set before the rows are counted, because the count is taken for the current
  // itemPage.
  p.setItemPages(slots);
  p.setRows(Panel::rowsOnPage(slots, p.itemPage), 24, Panel::ScrollRule::kReset);
  if (clearSelection) p.selectedRow = Panel::clearedSelection();
}

void BagPage::select(Panel& p) const {
  // On the other panel types an exception goes on to the caller; the catch below covers the main
  // type alone.
  if (p.type != Panel::TYPE_MAIN) {
    selectItem(p);
    return;
  }
  // The main panel's tabs answer a failed choice with a log line, never a crash.
  try {
    selectItem(p);
  } catch (const std::exception& e) {
    Util::log(std::string("Throw ex ") + e.what());
  } catch (...) {
    Util::log("Throw ex unknown");
  }
}

void BagPage::selectItem(Panel& p) {
  Char& player = Char::player();
  if (player.status == Char::kDead) {
    Canvas::instance().showMessage("Không thể thực hiện khi đang kiệt sức");
    return;
  }
  if (p.selectedRow == -1) return;
  if (p.selectedRow == 0) {
    p.setPage(Panel::bagSlotCount(), 0);
    return;
  }
  // Cleared before the lookup, so that an empty row cannot leave the previous item for perform to
  // fall back on.
  p.selectedItem = nullptr;
  CommandList cmds;
  const BagSlot slot = bagSlot(p, p.selectedRow);
  // Read from the main panel rather than p, since p may be the bag standing beside the combine
  // list.
  const int mainType = Panel::main().type;
  if (slot.item) {
    p.selectedItem = slot.item;
    addUseCommands(p, cmds, slot, mainType);
  }
  if (!p.selectedItem) {
    p.infoBox = nullptr;
    return;
  }
  p.previewLook(p.selectedItem);
  // While combining or trading, neither a drop nor a sale is offered.
  if (mainType != Panel::TYPE_COMBINE && mainType != Panel::TYPE_TRADE) addKeepCommands(p, cmds);
  p.showRowMenu(std::move(cmds));
}

bool BagPage::perform(Panel& p, int action, const ActionParam& param) const {
  // performMove returns false for a code it does not know, and only then is performUse tried.
  // False from both tells the caller that the action is not the bag's.
  return performMove(p, action) || performUse(p, action, param);
}

// The legacy painter table of the pages that show the bag on a tab still names a member.

void Panel::showBag() {
  type = TYPE_BAG;
  setType(1);
  BagPage::layoutList(*this, true);
  currentTab = 0;
}

void Panel::openBagBeside() {
  // The canvas holds the second panel, so without a canvas nothing is opened.
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  auto bag = std::make_shared<Panel>();
  c->secondPanel = bag;
  bag->captionsByType[TYPE_BAG] = CaptionSet{{""}};
  bag->type = TYPE_BAG;
  bag->setType(1);
  BagPage::layoutList(*bag, true);
  bag->currentTab = 0;
  bag->show();
}

}  // namespace game
