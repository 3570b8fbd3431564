#pragma once

#include "core/image/image.h"

namespace game {

class DrawContext;

// One entry of the small-image cache: a picture by its image id. The picture can be replaced
// when the server sends it (the placeholder stands in until then).
// The top of frame `frame` of frames `step` apart, or -1 when it lies beyond any picture.
inline int frameTop(int frame, int step) {
  const long long top = static_cast<long long>(frame) * step;
  return top < 0 || top > (1 << 24) ? -1 : static_cast<int>(top);
}

struct Small {
  Small(ImagePtr image, int id) : image(std::move(image)), id(id) {}

  ImagePtr image;
  int id = 0;
  int drawCount = 0;
  int drawCount2 = 0;

  // The whole picture.
  void paint(DrawContext& g, int x, int y, int transform, int anchor) const;
  // Frame `frame` of a picture whose w x h frames lie one below the other (vertical step w).
  // The 1-pixel-wide placeholder draws nothing here.
  void paintFrame(DrawContext& g, int frame, int x, int y, int w, int h, int transform,
                  int anchor) const;
};

}  // namespace game
