#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/image/image.h"
#include "world/effects/update_list.h"

namespace game {

class DrawContext;
class ShortEffect;

// A list of self-updating objects that may take themselves out while the list is walked.
class ShortEffectList : public UpdateList<ShortEffect> {
 public:
  // Each object in the list at the start, in order, unless an earlier one took it out.
  void updateAll();
  void paintAll(DrawContext& g);
};

// A small animated object of the world that updates and draws itself and drops out of its
// list when it is done. The class lists are per tab; the world screen walks them.
class ShortEffect {
 public:
  struct State {
    // The main list: objects of the other parts of the game.
    ShortEffectList generalEffects;
    ShortEffectList footstepPuffs;
    ShortEffectList pointAnimations;
    // Objects to be taken out of the main list before its next walk.
    ShortEffectList pendingRemoval;
    // The two lists of shown pop-up boxes, emptied when a menu opens.
    std::array<ShortEffectList, 2> popupEffects;
    // Left out in low graphics.
    ShortEffectList lowDetailEffects;
    ShortEffectList timedEffects;
    // Small-image animations drawn in this world paint at zoom 1 (0 at the start of each).
    int animationPaintCount = 0;
  };
  static State& state();

  // Takes the queued objects out of the main list (last queued first), then updates the main
  // list, the footstep puffs, the point animations, the pop-up, low-detail and timed lists.
  static void updateLists();
  // The first two steps alone: the screens before play step the main list too.
  static void updateMainList();
  // The world's clearing: every list but the removal queue.
  static void clearWorld();
  // The world's shown pop-up boxes only: a menu or an NPC menu's choice takes their place.
  static void clearPopups();

  virtual ~ShortEffect() = default;
  virtual void update() {}
  virtual void paint(DrawContext&) {}
};

// The dust puff a running character leaves behind, for a fixed time.
class FootstepPuff : public ShortEffect {
 public:
  struct Images {
    ImagePtr puffImage1;
    ImagePtr puffImage3;
    Images();
  };
  static Images& images();

  static void spawn(int x, int y, int transform, int lifetimeMs, bool useFirstImage);

  void update() override;
  // Clipped at the edge of a ledge so that the puff does not hang in the air beside it.
  void paint(DrawContext& g) override;

  int x = 0;
  int y = 0;
  int transform = 0;
  std::int64_t endTime = 0;
  bool useFirstImage = true;
};

}  // namespace game
