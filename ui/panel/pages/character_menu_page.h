#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// What can be done with a target character: its command list, one row a command; the chosen
// command runs once the panel has slid out.
class CharacterMenuPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void select(Panel& p) const override;

  // One row a command.
  static void layoutRows(Panel& p);
  // The chosen row's command, with the target's menu value it names.
  static void runChosen(Panel& p);
};

}  // namespace game
