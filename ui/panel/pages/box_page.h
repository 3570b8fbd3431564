#pragma once

#include "ui/panel/pages/bag_page.h"
#include "ui/panel/panel_page.h"

namespace game {

// The keeping box: its items under a row of page buttons, and the bag as its second tab on a
// narrow screen (on a wide one the bag stands beside it, BagBesideBoxPage).
class BoxPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void shown(Panel& p) const override;
  void input(Panel& p) const override;
  void select(Panel& p) const override;
  bool perform(Panel& p, int action, const ActionParam& param) const override;

  static void paintItems(Panel& p, DrawContext& g);
  // The rows of the box's current page.
  static void layoutItems(Panel& p);
  // The chosen row's menu: take out of the box, or put into it from the bag.
  static void selectItem(Panel& p);
};

// The bag on the second panel beside the box: its rows go into the box.
class BagBesideBoxPage final : public BagPage {
 public:
  void select(Panel& p) const override;
  // Whether the panel is that bag.
  static bool holds(const Panel& p);
};

}  // namespace game
