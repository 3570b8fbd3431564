/*
 * Shows the box as a paged list on tab 0 and the bag on tab 1, and turns a chosen row into
 * requests that move, use or drop items. Tab 0 is laid out and painted here, while tab 1 goes
 * through BagPage's statics. selectItem sets selectedItem and opens the row's menu; perform
 * answers it by mapping selectedRow again, both as a bag slot and as a box slot. The bag beside
 * the box shares selectItem but keeps BagPage's other behaviour.
 */
#include "ui/panel/pages/box_page.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "protocol/requests.h"
#include "ui/panel/item_rows.h"
#include "ui/panel/page_kit.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/world.h"

namespace game {
namespace {

using pagekit::at;
using pagekit::command;
using pagekit::CommandList;

constexpr int kBoxAvatar = 526;
// A box list that fits still scrolls this little.
constexpr int kShortListScroll = 9;

// The actions of the box's menus.
constexpr int kTakeOut = 1000;
constexpr int kPutIn = 1001;
constexpr int kPutInWorn = 1002;
// The same numbers as in bag_page.cpp, where BagPage::perform answers them; perform here has no
// case for kWear or kUse and returns false.
constexpr int kWear = 2000;
constexpr int kUse = 2001;
constexpr int kUseFromBox = 2010;
constexpr int kDropFromBox = 2011;

int sizeOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, INT32_MAX)); }
// The rows are laid out for at most a million slots.
int rowSlotsOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, 1u << 20)); }

// Compares addresses, so it is false while there is no second panel.
bool onSecondPanel(const Panel& p) { return Panel::second() == &p; }

// The label is the page index itself, so the first button reads 0. The caller passes the top of
// row 0, which equals listY(), and this keeps the label's offset in step with the rectangle's.
void paintPageButtons(Panel& p, DrawContext& g, int y) {
  for (int page = 0; page < p.itemPageCount; ++page) {
    const int lift = itemrow::pageButtonRaised(p, page) ? 1 : 0;
    g.setColor(page == p.itemPage ? Panel::kRowSelected : itemrow::kPageButton);
    g.fillRect(p.listX() + page * p.pageButtonWidth, y + 9 - lift, p.pageButtonWidth - 1, 14);
    TextFont::font(14).drawString(g, std::to_string(page),
                                  p.listX() + p.pageButtonWidth / 2 + page * p.pageButtonWidth,
                                  p.listY() + 11 - lift, 2);
  }
}

// The box tab's row: the page buttons, or an item to take out (and, from the clan's box, use).
void addBoxRowCommands(Panel& p, CommandList& cmds) {
  PlayerLists& own = World::instance().playerLists();
  // Row 0 turns the page and leaves selectedItem null, so selectItem opens no menu for it.
  if (p.selectedRow == 0) {
    p.setPage(static_cast<int>(own.box.size()), 0);
    return;
  }
  // The requests carry the slot as a signed byte.
  const int s = static_cast<int8_t>(p.selectedRow - 1 + Panel::kItemsPerPage * p.itemPage);
  if (auto item = at(own.box, s)) {
    p.selectedItem = item;
    cmds.push_back(command("Lấy ra", &p, kTakeOut, item));
    if (p.clanBox) cmds.push_back(command("Sử dụng", &p, kUseFromBox, item));
  }
}

// The bag's row: the page buttons, or an item to put into the box (or use).
void addBagRowCommands(Panel& p, CommandList& cmds) {
  if (p.selectedRow == 0) {
    p.setPage(Panel::bagSlotCount(), 1);
    return;
  }
  const std::optional<Panel::RowSlot> slot = p.slotOfRow(p.selectedRow, false);
  if (!slot) return;
  const bool worn = slot->place == 0;
  const std::shared_ptr<Item> item = worn ? at(Char::player().bodyItems, slot->index)
                                          : at(World::instance().playerLists().bag, slot->index);
  if (!item) return;
  p.selectedItem = item;
  // A worn item can only be stored; use is offered for carried items.
  if (worn) {
    cmds.push_back(command("Cất vào rương", &p, kPutInWorn, item));
  } else {
    cmds.push_back(command("Cất vào\nrương", &p, kPutIn, item));
    cmds.push_back(command("Sử dụng", &p, item->isComparable() ? kWear : kUse, item));
  }
}

}  // namespace

std::optional<PanelTitle> BoxPage::title(const Panel&) const {
  if (Panel::second() != nullptr) return PanelTitle{"Rương đồ", true};
  return std::nullopt;
}

Panel::HeaderChoice BoxPage::header(const Panel& p) const {
  Panel::HeaderChoice h;
  if (p.currentTab == 0) {
    h.avatar = kBoxAvatar;
    h.lines = Panel::HeaderLines::kBoxInfo;
  } else if (p.currentTab == 1) {
    h.avatar = Char::player().headAvatar();
    h.lines = Panel::HeaderLines::kMyStats;
  }
  return h;
}

void BoxPage::paint(Panel& p, DrawContext& g) const {
  if (p.currentTab == 0)
    paintItems(p, g);
  else if (p.currentTab == 1)
    BagPage::paintList(p, g);
}

void BoxPage::paintItems(Panel& p, DrawContext& g) {
  const PlayerLists& own = World::instance().playerLists();
  // The list is entered before any row is painted, because here the page buttons are row 0 of the
  // list itself, unlike the bag's, which are painted ahead of it.
  itemrow::enterList(p, g, 0);
  const int slots = sizeOf(own.box.size());
  itemrow::keepPages(p, slots);
  for (int j = 0; j < p.rowCount; ++j) {
    const int y = p.listY() + j * p.rowHeight;
    if (!p.rowTopShown(y)) continue;
    if (j == 0) {
      paintPageButtons(p, g, y);
      continue;
    }
    // Row 0 takes no slot. With twenty items a page, row 1 of page 1 is slot 20.
    const int slot = j - 1 + p.itemPage * Panel::kItemsPerPage;
    if (slot < 0 || slot >= slots) continue;
    itemrow::RowLook look{p.listX(), y, p.listW(), p.rowHeight - 1, j == p.selectedRow};
    look.optionLine = itemrow::OptionLine::kAllFirstAlways;
    look.upgradeAsText = true;
    itemrow::paintListRow(p, g, own.box[static_cast<std::size_t>(slot)].get(), look);
  }
  p.paintScrollArrows(g);
}

void BoxPage::shown(Panel& p) const {
  if (p.currentTab == 0) layoutItems(p);
  if (p.currentTab == 1) BagPage::layoutList(p, true);
}

void BoxPage::layoutItems(Panel& p) {
  const int slots = rowSlotsOf(World::instance().playerLists().box.size());
  p.setItemPages(slots);
  p.rowCount = Panel::rowsOnPage(slots, p.itemPage);
  p.rowHeight = 24;
  // With 24-pixel rows and a list 200 high, 12 rows give 288 - 200 = 88. Five rows give -80, which
  // the next line replaces with kShortListScroll.
  p.scrollLimit = p.rowCount * p.rowHeight - p.listH();
  if (p.scrollLimit <= 0) p.scrollLimit = kShortListScroll;
  // Runs after scrollLimit is set, so that the clamping has the new limit to work with.
  p.restoreScroll(Panel::ScrollRule::kClamp);
  p.selectedRow = Panel::clearedSelection();
}

void BoxPage::input(Panel& p) const { BagPage::inputList(p); }

void BoxPage::select(Panel& p) const { selectItem(p); }

void BoxPage::selectItem(Panel& p) {
  if (p.selectedRow >= 0) {
    p.selectedItem = nullptr;
    CommandList cmds;
    // The second panel counts as the bag even though openBagBeside sets its currentTab to 0;
    // testing the tab alone would take its rows for the box's.
    const bool boxTab = p.currentTab == 0 && !onSecondPanel(p);
    if (boxTab)
      addBoxRowCommands(p, cmds);
    else
      addBagRowCommands(p, cmds);
    if (p.selectedItem) {
      p.previewLook(p.selectedItem);
      if (p.clanBox) cmds.push_back(command("Bỏ ra", &p, kDropFromBox, p.selectedItem));
      p.showRowMenu(std::move(cmds));
    } else if (p.selectedRow > 0) {
      // An empty slot drops the details shown for an earlier item. Row 0 leaves them alone, as it
      // only turns the page.
      p.infoBox = nullptr;
    }
  }
  p.scrollLimit = p.rowCount * p.rowHeight - p.listH();
}

bool BoxPage::perform(Panel& p, int action, const ActionParam& param) const {
  Requests& rq = Requests::instance();
  const Char& player = Char::player();
  const auto item = pagekit::paramAs<Item>(param);
  // The row's item, for the uses whose request names only the row.
  const auto rowItem = item ? item : p.selectedItem;
  // The row is read both ways, and the action decides which reading counts: kPutIn takes the bag
  // slot, kTakeOut the box slot.
  const auto bagSlot = p.slotOfRow(p.selectedRow, false);
  const auto boxSlot = p.slotOfRow(p.selectedRow, true);
  using Move = Panel::ItemMove;
  switch (action) {
    case kTakeOut:
      if (boxSlot) rq.moveItem(Panel::moveCode(Move::kBoxToBag), boxSlot->index);
      return true;
    case kPutIn:
      // Only a carried item may leave by this move; a worn one has kPutInWorn, which tests for
      // place 0.
      if (bagSlot && bagSlot->place == 1)
        rq.moveItem(Panel::moveCode(Move::kBagToBox), bagSlot->index);
      return true;
    case kPutInWorn:
      if (bagSlot && bagSlot->place == 0)
        rq.moveItem(Panel::moveCode(Move::kBodyToBox), bagSlot->index);
      return true;
    case kUseFromBox:
      if (!boxSlot) return true;
      // Place 2 stands for the box; the bag page passes the slot's own place, 0 or 1, in the same
      // argument.
      rq.useItem(0, 2, boxSlot->index, -1, player.status);
      if (rowItem && pagekit::usedHides(*rowItem)) Panel::main().hide();
      return true;
    case kDropFromBox:
      if (boxSlot) rq.useItem(1, 2, boxSlot->index, -1, player.status);
      return true;
    default:
      return false;
  }
}

void BagBesideBoxPage::select(Panel& p) const { BoxPage::selectItem(p); }

bool BagBesideBoxPage::holds(const Panel& p) {
  // Both halves are needed: a second panel may also stand beside a main panel that shows something
  // other than the box.
  return onSecondPanel(p) && Panel::main().type == Panel::TYPE_BOX;
}

}  // namespace game
