#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The trade with another player: the bag to offer from, the own offer (items, money, lock and
// acceptance rows) and the partner's offer; on two panels where the screen holds them, the
// partner's on the second.
class TradePage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void shown(Panel& p) const override;
  void input(Panel& p) const override;
  void select(Panel& p) const override;
  void closed(Panel& p) const override;
  bool perform(Panel& p, int action, const ActionParam& param) const override;
  bool textEntered(Panel& p, const std::string& title, const std::string& text) const override;

  // The rows of the own offer (true) or the partner's: the items, then money, lock, acceptance.
  static void layoutOffer(Panel& p, bool own);
  static void paintOffer(Panel& p, DrawContext& g, bool own);
};

}  // namespace game
