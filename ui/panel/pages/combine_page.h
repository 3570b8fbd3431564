#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The combine: the items placed to be combined with the "Nâng cấp" row under them, and the
// bag to place them from on the second tab (a second panel beside it where two fit).
class CombinePage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void shown(Panel& p) const override;
  void input(Panel& p) const override;
  void select(Panel& p) const override;
  bool perform(Panel& p, int action, const ActionParam& param) const override;
  bool textEntered(Panel& p, const std::string& title, const std::string& text) const override;

  // The placed items' rows and the combine row after them.
  static void layoutRows(Panel& p);
};

}  // namespace game
