#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The account rows: the protection code, the friends, enemies and messages, the top-up and
// the automation's own page.
class AccountPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void select(Panel& p) const override;
  void stepBack(Panel& p) const override;
  bool textEntered(Panel& p, const std::string& title, const std::string& text) const override;
};

}  // namespace game
