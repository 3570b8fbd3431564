#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The private messages, under the world chat's switch row: a message's row offers a chat, a
// friendship and a teleport to its speaker. It is opened from the account page and goes back
// to it.
class MessagesPage final : public PanelPage {
 public:
  std::optional<PanelTitle> title(const Panel& p) const override;
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void select(Panel& p) const override;
  void stepBack(Panel& p) const override;
  // The chat and the teleport, offered by the friends' rows too.
  bool perform(Panel& p, int action, const ActionParam& param) const override;
  // The chat's answer, to the chosen message's speaker or friend.
  bool textEntered(Panel& p, const std::string& title, const std::string& text) const override;

  // The switch row and one row a message; a new message shows at once.
  static void layoutRows(Panel& p);
};

}  // namespace game
