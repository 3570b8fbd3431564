#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The consignment shop's own items, on the second panel beside the shop: the shop's rows,
// menus and price questions (ShopPage answers those) under a title of its own.
class SideShopPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void input(Panel& p) const override;
  void select(Panel& p) const override;

  // The own sales' rows.
  static void layoutRows(Panel& p);
};

}  // namespace game
