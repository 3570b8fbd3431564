#pragma once

#include "core/image/image.h"

namespace game {

// The card collection screen. So far the layout of its description area and the sparkle
// cells that the cards use; the screen itself lands with its own work, which loads the
// pictures.
class RadarScreen {
 public:
  static constexpr int kDetailWidth = 120;
  // The visible height of the description area once it is open.
  static constexpr int kDetailHeight = 80;
  static constexpr int kSparkleSize = 11;

  struct State {
    // Cells of kSparkleSize, one below the other; null until the screen loads it.
    ImagePtr sparkleImage;
  };
  static State& state();

  static int detailLeft();
  static int detailTop();
  // The number of cells of the sparkle picture (0 without it).
  static int sparkleFrames();
};

}  // namespace game
