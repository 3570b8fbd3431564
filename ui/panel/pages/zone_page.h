#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The zones of the map: their crowd, players and leaders; the chosen one is asked for once
// the panel has slid out.
class ZonePage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void shown(Panel& p) const override;
  void select(Panel& p) const override;
  void stepBack(Panel& p) const override;
  void chosenOnClose(Panel& p) const override;
};

}  // namespace game
