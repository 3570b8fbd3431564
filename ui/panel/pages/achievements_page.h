#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The achievements with their rewards; a finished one not yet received is claimed from its
// row (on touch devices from the row's button alone).
class AchievementsPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void select(Panel& p) const override;
};

}  // namespace game
