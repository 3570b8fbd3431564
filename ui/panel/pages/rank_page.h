#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// A ranking under the server's title: a row offers a challenge, or, for a list opened as a
// choice, answers with the row itself. A close withdraws the challenge.
class RankPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void select(Panel& p) const override;
  void closed(Panel& p) const override;
  bool perform(Panel& p, int action, const ActionParam& param) const override;
};

}  // namespace game
