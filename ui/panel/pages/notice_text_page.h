#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// One notice's text in wrapped lines; a close goes back to the notice list.
class NoticeTextPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void stepBack(Panel& p) const override;
};

}  // namespace game
