/*
 * Lists the player's own consignment sales on a second panel, while painting, input and row menus
 * are left to ShopPage. openSideShop hands a new panel to the canvas, has showSideShop set its
 * type and rows, then shows it.
 */
#include "ui/panel/pages/side_shop_page.h"

#include <memory>

#include "ui/canvas.h"
#include "ui/panel/page_kit.h"
#include "ui/panel/pages/shop_page.h"
#include "world/char.h"
#include "world/world.h"

namespace game {

std::optional<PanelTitle> SideShopPage::title(const Panel&) const {
  return PanelTitle{"Kí gửi", false};
}

Panel::HeaderChoice SideShopPage::header(const Panel&) const {
  Panel::HeaderChoice h;
  h.avatar = Char::player().headAvatar();
  h.lines = Panel::HeaderLines::kMySummary;
  return h;
}

void SideShopPage::paint(Panel& p, DrawContext& g) const { ShopPage::paintGoods(p, g); }

void SideShopPage::input(Panel& p) const { ShopPage::updateRows(p); }

void SideShopPage::select(Panel& p) const { ShopPage::chooseRow(p); }

void SideShopPage::layoutRows(Panel& p) {
  // The sales are entry 4 of the player's shop lists, one row of 24 pixels for each.
  p.setRows(pagekit::sizeAt(World::instance().playerLists().shop, 4), 24,
            Panel::ScrollRule::kClamp);
  p.selectedRow = Panel::clearedSelection();
}

void Panel::openSideShop() {
  Canvas* c = Canvas::instanceOrNull();
  // The canvas holds the second panel, so without one none is made.
  if (!c) return;
  auto side = std::make_shared<Panel>();
  c->secondPanel = side;
  side->showSideShop();
  side->show();
}

void Panel::showSideShop() {
  type = TYPE_SIDE_SHOP;
  setType(1);
  SideShopPage::layoutRows(*this);
  shopType = 2;
  currentTab = 0;
}

}  // namespace game
