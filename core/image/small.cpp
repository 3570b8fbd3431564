#include "core/image/small.h"

#include "core/draw_context.h"

namespace game {

void Small::paint(DrawContext& g, int x, int y, int transform, int anchor) const {
  if (!image) return;
  g.drawRegion(image, 0, 0, image->logicalWidth(), image->logicalHeight(), transform, x, y, anchor);
}

void Small::paintFrame(DrawContext& g, int frame, int x, int y, int w, int h, int transform,
                       int anchor) const {
  const int top = frameTop(frame, w);
  // The placeholder is one pixel wide whatever the zoom makes of its logical width.
  if (!image || image->width() == 1 || top < 0) return;
  g.drawRegion(image, 0, top, w, h, transform, x, y, anchor);
}

}  // namespace game
