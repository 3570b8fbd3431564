#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/image/image.h"

namespace game {

class DrawContext;

// An animation whose equal frames are stacked from top to bottom in one picture. It shares the
// picture with whoever else holds it.
class FrameImage {
 public:
  // The built-in effect pictures "/e/e_<n>.png": frame width, whole picture height, frames.
  struct Layout {
    std::int16_t frameWidth;
    std::int16_t imageHeight;
    std::int16_t frames;
  };
  static constexpr int kEffectImageCount = 53;
  static const std::array<Layout, kEffectImageCount> effectImageSizes;

  // Empty: nothing to draw.
  FrameImage() = default;
  // A built-in effect picture laid out by its table entry; empty when the number has no entry
  // or its picture cannot be loaded.
  explicit FrameImage(int effectImageNumber);
  // Frames of the given size; the count is the picture's logical height over the frame height,
  // at least 1. Empty without a picture.
  FrameImage(ImagePtr image, int frameWidth, int frameHeight);

  // A picture kept by name in the image cache (its stored frame count gives the frame height);
  // none while the cache has no picture for the name, which it then asks the server for.
  static std::optional<FrameImage> byName(const std::string& name);

  // "/e/e_<n>.png", or none for a negative number or a picture that cannot be loaded.
  static ImagePtr loadEffectImage(int number);

  // Frame `frame` at (x, y). A negative frame or one of frameCount or more draws the last frame,
  // so a bad index never reads outside the picture.
  void paintFrame(int frame, int x, int y, int transform, int anchor, DrawContext& g) const;

  int frameWidth = 0;
  int frameHeight = 0;
  int frameCount = 0;
  ImagePtr image;
};

}  // namespace game
