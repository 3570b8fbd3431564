#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/texture.h"

namespace game {

class Image;
using ImagePtr = std::shared_ptr<Image>;

// A missing resource picture.
class ImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The client's one picture type: a texture and its size in device pixels. Layout works in the
// logical size (device size / the tab's zoom). Images and their textures are immutable once
// made and shared freely, across tabs too: a resource picture is decoded once for the process.
class Image {
 public:
  // Pictures that arrive from the network or the record store: bounded before decoding.
  static constexpr engine::DecodeLimits kStoredLimits{4096, std::int64_t{4096} * 2048};

  // A 1 x 1 texture and a size of 0 x 0: a picture that shows nothing.
  static ImagePtr createBlank();
  // A fresh w x h texture (transparent), point sampled. Null for a side below 1.
  static ImagePtr createOfSize(int w, int h);
  // The resource picture at the path (".png" may be left off). Throws ImageError
  // "NULL POINTER EXCEPTION AT Image __createImage " + path when there is none.
  static ImagePtr fromResource(std::string_view path);
  // As fromResource, then shrunk from the 4x size it is packaged at to the tab's zoom, unless
  // the zoom is 4 or the path lies under "/tx1/".
  static ImagePtr fromResourceScaled(std::string_view path);
  // A decoded PNG or JPEG. Null, with a debug line, for no bytes or bytes that do not decode:
  // a picture that fails is never passed off as loaded, so its owner asks for it again.
  static ImagePtr fromBytes(std::span<const std::uint8_t> data);
  // fromBytes of data[offset, offset + length); null when that range is not inside data.
  static ImagePtr fromSignedBytes(std::span<const std::int8_t> data, std::int64_t offset,
                                  std::int64_t length);
  static ImagePtr fromSignedBytes(std::span<const std::uint8_t> data, std::int64_t offset,
                                  std::int64_t length);
  // w x h pixels 0xRRGGBB (top byte ignored, opaque), element i at column i % w of texture row
  // i / w, rows counted from the bottom. Null when the sizes do not fit the array.
  static ImagePtr fromPixels(std::span<const std::int32_t> pixels, int w, int h);
  // A w x h copy of the source's region whose top-left is (x, y), rows from the top; transform
  // 2 mirrors it left to right. Pixels outside the source read as transparent.
  static ImagePtr fromRegion(const Image& source, int x, int y, int w, int h, int transform);

  // Reads the w x h block at column x whose first texture row is height - 1 - y (rows count
  // from the bottom, so with h = 1 that is row y from the top), as 0xRRGGBB, into out.
  void readPixels(std::span<std::int32_t> out, int x, int y, int w, int h) const;
  std::int32_t pixelRgb(int x, int y) const;

  const std::shared_ptr<const engine::Texture>& texture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The size in logical pixels at the tab's zoom (0 at a zoom of 0).
  int logicalWidth() const;
  int logicalHeight() const;
  int getWidth() const { return logicalWidth(); }
  int getHeight() const { return logicalHeight(); }

  // Point sampling, clamped edges: the settings of every texture made here.
  static void applySampling(engine::Texture& texture);

  // --- Hand-over slot: pictures asked for on another thread, made on the main thread. ---
  // Each blocks for up to 500 x 5 ms; null (and an error line) when the slot is busy or the
  // main thread does not answer in time. One request at a time: a second one is refused.
  static ImagePtr requestBlank();
  static ImagePtr requestFromResource(std::string path);
  static ImagePtr requestFromBytes(std::vector<std::uint8_t> data);
  static ImagePtr requestFromRegion(ImagePtr source, int x, int y, int w, int h, int transform);
  static ImagePtr requestOfSize(int w, int h);
  // The main thread's side, on every fixed step of the tab's root.
  static void servePendingRequest();
  // A request waits in the slot to be served.
  static bool hasPendingRequest();

  explicit Image(std::shared_ptr<const engine::Texture> texture);

 private:
  std::shared_ptr<const engine::Texture> texture_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace game
