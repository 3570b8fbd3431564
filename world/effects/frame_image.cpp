/*
 * Cuts a vertical strip picture into equal frames and draws one of them. The constructors work out
 * the frame size and count, from the built-in table or from the picture's height, and paintFrame
 * uses these to find the frame's top edge. An object without a picture is valid and paints
 * nothing.
 */
#include "world/effects/frame_image.h"

#include <algorithm>
#include <exception>

#include "core/draw_context.h"
#include "core/image/image_cache.h"
#include "core/image/image_loader.h"

namespace game {

// The position in the table is the picture's number, so entries must not be reordered. Entry 0
// describes frames 68 wide and 264 / 4 = 66 high.
const std::array<FrameImage::Layout, FrameImage::kEffectImageCount> FrameImage::effectImageSizes{{
    {68, 264, 4},  {30, 120, 4}, {66, 280, 4},  {0, 0, 1},    {111, 68, 2}, {90, 68, 2},
    {125, 68, 2},  {47, 282, 6}, {10, 40, 4},   {92, 525, 7}, {62, 372, 6}, {80, 352, 4},
    {80, 352, 4},  {80, 352, 4}, {72, 240, 3},  {20, 42, 3},  {65, 160, 4}, {50, 300, 6},
    {84, 168, 2},  {90, 540, 6}, {180, 900, 6}, {62, 186, 3}, {34, 80, 4},  {140, 560, 4},
    {64, 600, 6},  {36, 200, 5}, {35, 200, 5},  {50, 250, 5}, {50, 240, 6}, {68, 264, 4},
    {30, 120, 4},  {92, 525, 7}, {62, 372, 6},  {80, 352, 4}, {80, 352, 4}, {80, 352, 4},
    {72, 240, 3},  {20, 42, 3},  {65, 160, 4},  {50, 300, 6}, {50, 300, 6}, {84, 168, 2},
    {84, 168, 2},  {90, 540, 6}, {180, 900, 6}, {62, 186, 3}, {34, 80, 4},  {140, 560, 4},
    {140, 560, 4}, {64, 600, 6}, {35, 200, 5},  {50, 250, 5}, {50, 240, 6},
}};

ImagePtr FrameImage::loadEffectImage(int number) {
  if (number < 0) return nullptr;
  try {
    return ImageLoader::loadImageX4("/e/e_" + std::to_string(number) + ".png");
  } catch (const std::exception&) {
    return nullptr;
  }
}

FrameImage::FrameImage(int effectImageNumber) {
  // Numbers without an entry are never asked for; they stay empty without touching the disk.
  if (effectImageNumber < 0 || effectImageNumber >= kEffectImageCount) return;
  ImagePtr loaded = loadEffectImage(effectImageNumber);
  // The layout is taken over only after the picture has loaded, so a failed load leaves sizes and
  // count at 0.
  if (!loaded) return;
  const Layout& e = effectImageSizes[static_cast<std::size_t>(effectImageNumber)];
  image = std::move(loaded);
  frameWidth = e.frameWidth;
  frameCount = e.frames;
  frameHeight = e.frames == 0 ? 0 : e.imageHeight / e.frames;
}

FrameImage::FrameImage(ImagePtr picture, int width, int height) {
  if (!picture) return;
  image = std::move(picture);
  frameWidth = width;
  frameHeight = height;
  // The division drops a remainder: a picture 100 high with frames of 30 has 3 frames, and the
  // last 10 rows are not shown. A zero height skips the division and ends up as one frame.
  frameCount = height == 0 ? 0 : image->logicalHeight() / height;
  if (frameCount < 2) frameCount = 1;
}

std::optional<FrameImage> FrameImage::byName(const std::string& name) {
  std::optional<FrameStrip> strip = ImageCache::frameStrip(name);
  if (!strip) return std::nullopt;
  return FrameImage(strip->image, strip->width, strip->frameHeight);
}

void FrameImage::paintFrame(int frame, int x, int y, int transform, int anchor,
                            DrawContext& g) const {
  if (!image) return;
  // The wider type keeps a large count times height from overflowing before the range test.
  const long long lastTop = static_cast<long long>(frameCount - 1) * frameHeight;
  long long top = static_cast<long long>(std::min(frame, frameCount)) * frameHeight;
  // With 4 frames of 66, lastTop is 198. Frame 9 is cut to 4, giving 264, and frame -1 gives -66;
  // both end at 198.
  if (top < 0 || top > lastTop) top = lastTop;
  try {
    g.drawRegion(image, 0, static_cast<int>(top), frameWidth, frameHeight, transform, x, y, anchor);
  } catch (const std::exception&) {
    // A frame that cannot be drawn is skipped; painting never stops the frame.
  }
}

}  // namespace game
