#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The server's icon list, one tab per list: a row's text becomes the automation's wanted
// stat, whose value is asked next.
class InfoTextPage final : public PanelPage {
 public:
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void shown(Panel& p) const override;
  void input(Panel& p) const override;
  void select(Panel& p) const override;
  bool perform(Panel& p, int action, const ActionParam& param) const override;
  bool textEntered(Panel& p, const std::string& title, const std::string& text) const override;

  // The current tab's rows.
  static void layoutRows(Panel& p);
};

}  // namespace game
