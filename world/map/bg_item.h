#pragma once

#include <cstdint>

namespace game {

class DrawContext;

// A map decoration, or a decoration template. So far only what the tile map and the world
// screen read of it; the decorations' own reading, blending and drawing land with them.
struct BgItem {
  int templateId = 0;
  int imageId = -1;
  int layer = 0;
  int x = 0;
  int y = 0;

  void paint(DrawContext& g) const;
};

}  // namespace game
