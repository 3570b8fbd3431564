#pragma once

#include <string>

#include "ui/panel/panel_page.h"

namespace game {

class Char;

// The player's information: race, HP, KI, damage and the bonuses, one text line a row, moved
// three lines a key.
class StatsPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void stepBack(Panel& p) const override;

  // The text of the page, its lines split by '\n'.
  static std::string playerInfoText(const Char& player);
};

}  // namespace game
