#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The main panel's first tab: the current task's name, steps and details (or the class hint
// before one is given), scrolled by keys or the pointer, and the button to the region map.
class TaskPage final : public PanelPage {
 public:
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void shown(Panel& p) const override;
  void input(Panel& p) const override;
  void select(Panel& p) const override;
};

}  // namespace game
