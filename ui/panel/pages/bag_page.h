#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The player's bag: the worn items, then the carried ones, twenty a page under a row of page
// buttons. It is the main panel's second tab and a type of its own (also beside the box or
// the combine list); the shop, the trade, the combine list and the pet show it on a tab too
// and draw and drive it through the statics.
class BagPage : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void shown(Panel& p) const override;
  void input(Panel& p) const override;
  void select(Panel& p) const override;
  bool perform(Panel& p, int action, const ActionParam& param) const override;

  static void paintList(Panel& p, DrawContext& g);
  // The keys and the pointer over the list; the page row turns the page.
  static void inputList(Panel& p);
  // The rows of the current page; the selection is cleared on request.
  static void layoutList(Panel& p, bool clearSelection);
  // The chosen row's item menu: its use, or its part in the combine list or the trade.
  static void selectItem(Panel& p);
};

}  // namespace game
