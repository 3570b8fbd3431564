#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// The main panel's clan tab (the fourth of five): the clans found, a clan's members or the own
// clan's messages under a row of buttons and a title row, with the in-row buttons of the
// messages that ask for an answer; the questions of a search, a chat, a new clan and its
// slogan, and the chooser of a new clan's icon.
class ClanPage final : public PanelPage {
 public:
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void shown(Panel& p) const override;
  void input(Panel& p) const override;
  void select(Panel& p) const override;
  bool perform(Panel& p, int action, const ActionParam& param) const override;
  bool textEntered(Panel& p, const std::string& title, const std::string& text) const override;

  // The tab opens: the own clan's messages, or a search for clans outside one.
  static void refresh(Panel& p);
  // The rows, title and buttons of the view shown (clans, members or messages).
  static void refreshRows(Panel& p);
  // The in-row buttons of the clan tab: opened by a key move, stepped by the left and right
  // keys, picked by the pointer.
  static void updateRowChoices(Panel& p);
  static void moveRowChoice(Panel& p);
  static void pickRowChoice(Panel& p);
};

}  // namespace game
