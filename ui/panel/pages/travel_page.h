#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The destinations of the map list: the chosen one goes to the automation's walker once the
// panel has slid out.
class TravelPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void select(Panel& p) const override;
  void stepBack(Panel& p) const override;
  void chosenOnClose(Panel& p) const override;

  // One row per destination.
  static void layoutRows(Panel& p);
};

}  // namespace game
