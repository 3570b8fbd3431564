#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The enemy list: an enemy's row offers the revenge and the removal. It is opened from the
// account page and goes back to it.
class EnemiesPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void select(Panel& p) const override;
  void stepBack(Panel& p) const override;
  bool perform(Panel& p, int action, const ActionParam& param) const override;
};

}  // namespace game
