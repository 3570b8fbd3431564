#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The friend list: a friend's row offers a chat, the removal and a teleport. It is opened from
// the account page and goes back to it.
class FriendsPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void select(Panel& p) const override;
  void stepBack(Panel& p) const override;
  // The friend list's changes: a removal here, a friendship asked from a message's row.
  bool perform(Panel& p, int action, const ActionParam& param) const override;

  // One row a friend, the selection kept.
  static void layoutRows(Panel& p);
};

}  // namespace game
