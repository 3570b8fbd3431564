#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The automation's switches: each row turns one on or off and the rows are built again.
class AutoOptionsPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void select(Panel& p) const override;
  void stepBack(Panel& p) const override;
};

}  // namespace game
