#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The main panel's functions tab (the fourth of four tabs, the fifth beside the clan's): the
// game menu's rows, each acting at once or opening a page of its own type.
class FunctionsPage final : public PanelPage {
 public:
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void shown(Panel& p) const override;
  void select(Panel& p) const override;

  // The rows of the game menu as the player's state gives them.
  static void layout(Panel& p);
  // Acts on the selected row.
  static void choose(Panel& p);
};

}  // namespace game
