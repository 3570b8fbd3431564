#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"

namespace engine {

enum class Filter { Point, Linear };

// Which way rows are counted: from the top (as files and screens store them) or from the
// bottom (as the game's pixel operations address them).
enum class RowOrder { TopDown, BottomUp };

// Pictures that declare a larger size are refused before any pixel memory is taken.
struct DecodeLimits {
  int maxSide = 8192;
  std::int64_t maxPixels = std::int64_t{4096} * 4096;
};

namespace detail {
// The device side of one renderer, as a texture sees it: where a dropped texture hands back
// its device copies. Safe to call from any thread.
class TextureDevice {
 public:
  explicit TextureDevice(std::uint64_t id) : id_(id) {}
  virtual ~TextureDevice() = default;
  virtual void retire(void* handle) = 0;
  std::uint64_t id() const { return id_; }

 private:
  const std::uint64_t id_;
};
struct TextureAccess;
}  // namespace detail

// An RGBA picture (8 bits per channel, straight alpha, no mip-maps) kept on the CPU side.
// Textures can be made, read and written on any thread, with or without a renderer; each
// renderer uploads its own device copy lazily the first time the texture is drawn after a
// change. Dropping the texture frees its device copies. Edges are clamped when sampled.
class Texture {
 public:
  static constexpr int kMaxSide = 16384;

  // Every pixel set to `fill`. Null when a side is below 1 or above kMaxSide.
  static std::shared_ptr<Texture> create(int width, int height, Rgba fill = {});
  // From width × height pixels in the given row order. Null when the sizes do not match.
  static std::shared_ptr<Texture> fromPixels(int width, int height, std::span<const Rgba> pixels,
                                             RowOrder order = RowOrder::TopDown);
  // The same, taking over the pixels instead of copying them.
  static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<Rgba>&& pixels,
                                             RowOrder order = RowOrder::TopDown);
  // Decodes a PNG or JPEG picture. Null on anything else, on a damaged picture, and on a
  // picture whose declared size exceeds the limits; `error` (when given) says why.
  static std::shared_ptr<Texture> decode(std::span<const std::uint8_t> bytes,
                                         std::string* error = nullptr,
                                         const DecodeLimits& limits = {});
  static std::shared_ptr<Texture> loadFile(const std::filesystem::path& file,
                                           std::string* error = nullptr,
                                           const DecodeLimits& limits = {});
  // A picture of the packaged resources (looked up as engine::resources resolves paths).
  static std::shared_ptr<Texture> loadResource(std::string_view path, std::string* error = nullptr,
                                               const DecodeLimits& limits = {});
  // The size a PNG or JPEG header declares, without decoding; nothing for other data.
  static std::optional<Size> declaredSize(std::span<const std::uint8_t> bytes);

  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture();

  int width() const { return width_; }
  int height() const { return height_; }
  Size size() const { return {width_, height_}; }

  // One pixel; transparent black outside the picture. Rows count the given way.
  Rgba pixel(int x, int y, RowOrder order = RowOrder::TopDown) const;
  void setPixel(int x, int y, Rgba value, RowOrder order = RowOrder::TopDown);

  // A block of pixels: columns rect.x .. rect.x + w - 1 and rows rect.y .. rect.y + h - 1,
  // rows counted (and returned, row after row) the given way. The parts of the block outside
  // the picture read as transparent black. A block with a side below 1 or above kMaxSide
  // reads as nothing.
  std::vector<Rgba> readPixels(const RectI& rect, RowOrder order = RowOrder::TopDown) const;
  // Writes rect.w × rect.h pixels laid out as readPixels returns them; the parts outside the
  // picture are skipped. False (nothing written) when the count does not match.
  bool writePixels(const RectI& rect, std::span<const Rgba> pixels,
                   RowOrder order = RowOrder::TopDown);
  // The whole picture, rows from the top.
  std::vector<Rgba> pixels() const;

  // A new texture of width × height holding this picture resampled; the copy has this
  // texture's filter. Null when the size is out of range.
  std::shared_ptr<Texture> scaledCopy(int width, int height, Filter filter = Filter::Linear) const;

  // The picture as PNG file bytes; empty if encoding fails.
  std::vector<std::uint8_t> encodePng() const;

  // Sampling when drawn scaled: point (the default) or linear.
  Filter filter() const { return filter_.load(std::memory_order_relaxed); }
  void setFilter(Filter filter);

  // Increases with every change of pixels or filter.
  std::uint64_t version() const { return version_.load(std::memory_order_acquire); }
  // Unique for the life of the process: with the version, it names what the texture shows.
  std::uint64_t id() const { return id_; }

 private:
  Texture(int width, int height, std::vector<Rgba> pixels);
  friend struct detail::TextureAccess;

  struct DeviceCopy {
    std::weak_ptr<detail::TextureDevice> device;
    std::uint64_t deviceId = 0;
    void* handle = nullptr;
    std::uint64_t version = 0;
    bool opaque = false;  // every pixel of that version has full alpha
    // The pixels mirrored: bit 0 left to right, bit 1 top to bottom (a renderer may keep
    // mirrored copies besides the plain one).
    std::uint8_t mirror = 0;
  };

  const int width_;
  const int height_;
  const std::uint64_t id_;
  mutable std::mutex mutex_;
  std::vector<Rgba> pixels_;  // rows from the top
  std::atomic<std::uint64_t> version_{1};
  std::atomic<Filter> filter_{Filter::Point};
  // Touched only by renderers, on the drawing thread.
  mutable std::vector<DeviceCopy> copies_;
  // Whether every pixel of version opaqueVersion_ has full alpha: known once for all the
  // renderers and mirrored copies of that version. Guarded by mutex_.
  mutable std::uint64_t opaqueVersion_ = 0;
  mutable bool opaque_ = false;
};

}  // namespace engine
