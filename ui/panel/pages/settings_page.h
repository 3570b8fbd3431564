#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The configuration rows of the functions tab: each row toggles or asks on its own.
class SettingsPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void select(Panel& p) const override;
  void stepBack(Panel& p) const override;
  bool perform(Panel& p, int action, const ActionParam& param) const override;
};

}  // namespace game
