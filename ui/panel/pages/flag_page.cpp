/*
 * Lists the flags held in the panel's itemList and requests the chosen one by its row index.
 * showItemList lays out the rows, select opens the menu, and perform sends the request. The menu
 * commands carry no parameter, so selectedRow must still be on the chosen flag when perform runs.
 */
#include "ui/panel/pages/flag_page.h"

#include <memory>
#include <string>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/text_font.h"
#include "protocol/requests.h"
#include "ui/canvas.h"
#include "ui/panel/item_rows.h"
#include "ui/panel/page_kit.h"
#include "ui/ui_command.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"

namespace game {
namespace {

// The actions of the flag menu.
constexpr int kRaise = 10030;
constexpr int kCloseMenu = 10031;

}  // namespace

std::optional<PanelTitle> FlagPage::title(const Panel&) const {
  return PanelTitle{"Đổi cờ", true};
}

Panel::HeaderChoice FlagPage::header(const Panel&) const {
  Panel::HeaderChoice h;
  h.avatar = Char::player().headAvatar();
  h.lines = Panel::HeaderLines::kMySummary;
  return h;
}

void FlagPage::paint(Panel& p, DrawContext& g) const {
  itemrow::enterList(p, g, 0);
  const int x0 = p.listX();
  for (int j = 0; j < p.rowCount; ++j) {
    // Tops are a row height apart and fills one pixel shorter, which leaves a line between rows:
    // at height 24, row 3 starts 72 below the list's top and is filled for 23.
    const int y = p.listY() + j * p.rowHeight;
    if (!p.rowTopShown(y)) continue;
    const bool selected = j == p.selectedRow;
    const int h = p.rowHeight - 1;
    g.setColor(selected ? Panel::kRowSelected : Panel::kRowNormal);
    g.fillRect(x0 + 26, y, p.listW() - 26, h);
    g.setColor(selected ? Panel::kCellSelected : Panel::kCellNormal);
    g.fillRect(x0, y, 24, h);
    const std::shared_ptr<Item> item = p.itemList.get(j);
    // An empty slot keeps its background, so the rows after it stay in place.
    if (!item || !item->itemTemplate) continue;
    TextFont::font(12).drawString(g, item->itemTemplate->name, x0 + 31, y + 1, 0);
    if (!item->options || item->options->empty()) continue;
    const ItemOption& first = item->options->front();
    // An unlisted option leaves the second line blank, but the icon is still drawn.
    const bool unlisted = itemrow::unlistedOption(itemrow::optionIdOf(first));
    TextFont::font(16).drawString(g, unlisted ? std::string() : first.text(), x0 + 31, y + 11, 0);
    ImageStore::drawImageById(g, item->itemTemplate->iconId, x0 + 12, y + 11, 0,
                              DrawContext::HCENTER | DrawContext::VCENTER);
  }
  p.paintScrollArrows(g);
}

void FlagPage::select(Panel& p) const {
  // Also stops the -1 that showItemList leaves when there are no flags.
  if (p.selectedRow < 0 || p.selectedRow >= p.itemList.count()) return;
  p.selectedEntry = p.selectedRow;
  p.selectedItem.reset();
  p.showRowMenu({std::make_shared<UiCommand>("Đổi cờ", &p, kRaise),
                 std::make_shared<UiCommand>("Đóng", &p, kCloseMenu)});
}

void FlagPage::stepBack(Panel& p) const {
  p.showMain();
  // Equal target and offset show the main panel at once instead of sliding it in.
  p.slideTarget = p.slideOffset = 0;
}

bool FlagPage::perform(Panel& p, int action, const ActionParam&) const {
  switch (action) {
    case kRaise:
      // The 1 asks for the flag at this row; the functions page sends 0 to have the flags listed.
      Requests::instance().requestFlagImage(1, p.selectedRow);
      Panel::main().closeNow();
      return true;
    case kCloseMenu:
      // Only the menu closes, as every other "Đóng" does: cutting the tab's connection from a
      // button that reads "close" would throw the player out of the game unasked.
      if (Canvas* c = Canvas::instanceOrNull(); c && c->menu) c->menu->hide();
      return true;
    default:
      return false;
  }
}

void Panel::showItemList() {
  type = TYPE_ITEM_LIST;
  setType(0);
  rowHeight = 24;
  selectedRow = clearedSelection();
  // Without flags the selection drops to no row.
  setRows(itemList.count(), rowHeight, ScrollRule::kClamp);
  // Needs the rowCount just set by setRows: with 0 rows, a selection of 0 exceeds -1 and becomes
  // -1.
  if (selectedRow > rowCount - 1) selectedRow = rowCount - 1;
  slideTarget = slideOffset = 0;
}

}  // namespace game
