#pragma once

#include <array>

#include "core/image/image.h"

namespace game {

class DrawContext;

// The animated tick after the name of a character the automation marks: red or blue, twenty
// frames, loaded on first use unless the tab hands them over.
class TickBadge {
 public:
  static constexpr int kFrames = 20;
  // Its top-left corner at (x, y); nothing while the frame's picture is missing.
  static void draw(DrawContext& g, bool red, int x, int y);
  // The frames the tab has loaded already, in place of loading them again.
  static void useFrames(const std::array<ImagePtr, kFrames>& red,
                        const std::array<ImagePtr, kFrames>& blue);
};

}  // namespace game
