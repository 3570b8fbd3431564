#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The account's automation page: a title and a header over no list of its own, and no keys.
class AutoPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void input(Panel& p) const override;
};

}  // namespace game
