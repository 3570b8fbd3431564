#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The region's map: its picture moved by the keys or dragged, the own and the task's places
// marked; a choice goes back to the main panel.
class MapPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void input(Panel& p) const override;
  void select(Panel& p) const override;
  void stepBack(Panel& p) const override;
};

}  // namespace game
