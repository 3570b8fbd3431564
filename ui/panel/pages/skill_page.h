#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The main panel's skills tab: the five base stats to raise with potential, the intrinsic
// row, then the class's skills to learn or raise.
class SkillPage final : public PanelPage {
 public:
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void shown(Panel& p) const override;
  void select(Panel& p) const override;
  bool perform(Panel& p, int action, const ActionParam& param) const override;

  // The rows: the stats, the intrinsic row and one a class skill.
  static void layout(Panel& p);
};

}  // namespace game
