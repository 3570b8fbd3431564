#pragma once

#include "ui/panel/panel_page.h"

namespace game {

class DrawContext;

// The disciple (TYPE_PET) and the companion (TYPE_PET2): the follower's equipment, its base
// stats and skills with their raises, its orders, and the player's bag on the fourth tab.
class PetPage final : public PanelPage {
 public:
  Panel::HeaderChoice header(const Panel& p) const override;
  void paint(Panel& p, DrawContext& g) const override;
  void shown(Panel& p) const override;
  void input(Panel& p) const override;
  void select(Panel& p) const override;
  void stepBack(Panel& p) const override;
  bool perform(Panel& p, int action, const ActionParam& param) const override;

  // The follower's worn items.
  static void paintEquipment(Panel& p, DrawContext& g);
  // The follower's base stats (rows 0-4) and its skill slots.
  static void paintInfo(Panel& p, DrawContext& g);
  // The orders: follow, protect, attack, go home, fuse (and fuse for good).
  static void paintOrders(Panel& p, DrawContext& g);
  // The raise of a base stat row (0-4): its costs against the follower's potential.
  static void showStatRaiseMenu(Panel& p);
  // The chosen order, or the question of the permanent fusion.
  static void giveOrder(Panel& p);
};

}  // namespace game
