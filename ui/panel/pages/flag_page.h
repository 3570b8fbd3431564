#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The flags the player may raise: one row each, its name and first option; the chosen one is
// asked for and the panel closes. Opened from the main panel, it steps back to it.
class FlagPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void select(Panel& p) const override;
  void stepBack(Panel& p) const override;
  bool perform(Panel& p, int action, const ActionParam& param) const override;
};

}  // namespace game
