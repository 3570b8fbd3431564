/*
 * Draws an animated tick from picture sets kept per tab. Either draw() loads them on first need or
 * useFrames() supplies them beforehand; the loaded flag decides.
 */
#include "world/tick_badge.h"

#include <array>
#include <string>

#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "tab/tab.h"
#include "world/canvas_view.h"

namespace game {

namespace {

struct Frames {
  void load() {
    // Set whatever the loads return, so a missing picture is not asked for again at every draw.
    loaded = true;
    for (int i = 0; i < TickBadge::kFrames; ++i) {
      red[static_cast<std::size_t>(i)] =
          ImageLoader::loadImageX4("/red_ticks/tick_" + std::to_string(i));
      blue[static_cast<std::size_t>(i)] =
          ImageLoader::loadImageX4("/blue_ticks/tick_" + std::to_string(i));
    }
  }
  bool loaded = false;
  std::array<ImagePtr, TickBadge::kFrames> red;
  std::array<ImagePtr, TickBadge::kFrames> blue;
};

}  // namespace

void TickBadge::draw(DrawContext& g, bool red, int x, int y) {
  Frames& f = Tab::current().get<Frames>();
  if (!f.loaded) f.load();
  // A picture stays for 4 counts and the cycle takes 80: count 85 gives 21 % 20 = 1.
  const auto n = static_cast<std::size_t>((canvasView::frameCounter() / 4) % kFrames);
  const ImagePtr& image = red ? f.red[n] : f.blue[n];
  if (image) g.drawImage(image, x, y, 0);
}

void TickBadge::useFrames(const std::array<ImagePtr, kFrames>& red,
                          const std::array<ImagePtr, kFrames>& blue) {
  Frames& f = Tab::current().get<Frames>();
  f.loaded = true;
  f.red = red;
  f.blue = blue;
}

}  // namespace game
