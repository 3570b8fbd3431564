#pragma once

#include <cstdint>

namespace game {

// What the tab's pictures read of the screen that draws them. Set per tab by the composition
// root (TabLink<PictureScreen>).
class PictureScreen {
 public:
  virtual ~PictureScreen() = default;
  // The canvas clock, in milliseconds.
  virtual std::int64_t clockMillis() = 0;
  // The canvas's frame counter.
  virtual std::int64_t frameCount() = 0;
  virtual bool lowGraphics() = 0;
  // The game screen is the current screen.
  virtual bool worldScreenCurrent() = 0;
};

}  // namespace game
