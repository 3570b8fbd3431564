/*
 * Derives the zoom from the total pixel count, then the logical size from that zoom. The
 * constructor relies on zoom_ being declared before the logical sides, since members initialise in
 * declaration order.
 */
#include "core/display_host.h"

#include <cstdint>

#include "core/draw_context.h"

namespace game {

int DisplayHost::chooseZoom(int pixelWidth, int pixelHeight, Device device) {
  // Widened before multiplying, so large sides cannot overflow int.
  const std::int64_t p = std::int64_t{pixelWidth} * pixelHeight;
  switch (device) {
    case Device::WindowsPhone:
      if (p >= 2'073'600) return 4;
      if (p >= 384'001) return 3;
      return 2;
    case Device::IPod:
      return 2;
    case Device::IPhone:
      if (p > 2'073'599) return 4;
      if (p > 691'199) return 3;
      if (p >= 153'601) return 2;
      return 1;
    case Device::Other:
      break;
  }
  return p > 479'999 ? 2 : 1;
}

namespace {
// At zoom 2, 1366 pixels give 683 and 1367 give 683 + 1 = 684.
int logicalSide(int pixels, int zoom) { return pixels / zoom + pixels % zoom; }
}  // namespace

DisplayHost::DisplayHost(int pixelWidth, int pixelHeight, Device device)
    : zoom_(chooseZoom(pixelWidth, pixelHeight, device)),
      logicalWidth_(logicalSide(pixelWidth, zoom_)),
      logicalHeight_(logicalSide(pixelHeight, zoom_)) {
  DrawContext::setZoom(zoom_);
}

void DisplayHost::resize(int pixelWidth, int pixelHeight) {
  logicalWidth_ = logicalSide(pixelWidth, zoom_);
  logicalHeight_ = logicalSide(pixelHeight, zoom_);
}

}  // namespace game
