#pragma once

#include <array>

#include "core/image/image.h"

namespace game {

class DrawContext;

// The canvas's two dust puffs (a character landing, running or taking off) and two water
// splashes: small pictures that rise and drift for a few frames. Nothing starts in low
// graphics, so the second tab, which always runs in low graphics, never shows them.
class CanvasPuffs {
 public:
  static constexpr int kDustSets = 2;
  static constexpr int kDustFrames = 5;
  static constexpr int kSplashFrames = 3;

  struct Slot {
    int x = 0;
    int y = 0;
    // -1 while the slot is free.
    int frame = -1;
  };
  struct State {
    std::array<std::array<ImagePtr, kDustFrames>, kDustSets> dustImages{};
    std::array<ImagePtr, kSplashFrames> splashImages{};
    std::array<Slot, 2> dust{};
    std::array<Slot, 2> splash{};
  };
  static State& state();

  // Both load once, whatever the tab.
  static void loadPuffImages();
  static void loadSplashImages();
  // Kind 1 takes slot 0, any other kind slot 1, when that slot is free; false otherwise.
  static bool addDust(int kind, int x, int y);
  // Slot 0 when free, else slot 1; false when both run.
  static bool addSplash(int x, int y);
  // One frame of every running puff and splash.
  static void stepPuffs();
  // The running puffs and splashes at their map points.
  static void paintPuffs(DrawContext& g);
};

}  // namespace game
