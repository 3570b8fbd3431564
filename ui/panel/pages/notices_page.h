#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The notices by title, an unread one marked; a row opens its text. A close goes back to the
// main panel.
class NoticesPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void select(Panel& p) const override;
  void stepBack(Panel& p) const override;
};

}  // namespace game
