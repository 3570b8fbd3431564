#pragma once

#include "ui/panel/panel_page.h"

namespace game {

// A shop of an NPC: its tabs of goods (bought with gold, gems or a special currency, taken
// free or learnt with potential), the bag to sell from on its last tab, and for the
// consignment shop the own sales with their price questions.
class ShopPage final : public PanelPage {
 public:
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void shown(Panel& p) const override;
  void input(Panel& p) const override;
  void select(Panel& p) const override;
  void closed(Panel& p) const override;
  bool perform(Panel& p, int action, const ActionParam& param) const override;
  bool textEntered(Panel& p, const std::string& title, const std::string& text) const override;

  // The rows of the open tab: the goods, or the bag's page on the last tab.
  static void layoutRows(Panel& p);
  // The goods of the open tab, or the own sales (also the side shop's list).
  static void paintGoods(Panel& p, DrawContext& g);
  // The menu of the chosen row: buying, the own sales' actions or selling from the bag.
  static void chooseRow(Panel& p);
  // The keys and the pointer: the bag's on the bag tab of a plain shop, the list's otherwise.
  static void updateRows(Panel& p);
  // The consignment price prompt that a quantity prompt left pending.
  static void openPricePrompt(Panel& p, bool gold);
  // The gem price in the text box, to be confirmed for one piece or the chosen quantity.
  static void confirmGemPrice(Panel& p, bool chosenQuantity);
};

}  // namespace game
