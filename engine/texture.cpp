/*
 * Holds pictures in memory as RGBA rows from the top, made from a fill colour, given pixels or PNG
 * and JPEG bytes, and lets them be read, changed, scaled and encoded. Files and resources pass
 * through one decode step, which checks the structure and declared size before a decoder allocates
 * pixels. Pixel access takes a mutex, and a write raises an atomic version after the change, so a
 * holder of an older number can tell that its copy is stale. Bottom-up callers are served by
 * converting row numbers; storage stays top-down.
 */
#include "engine/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/picture_format.h"
#include "engine/resources.h"
#include "engine/sdl_surface.h"

namespace engine {
namespace {

// Counts from 1, so 0 is not handed out. Relaxed order is enough because only uniqueness matters:
// no other data is published through the counter.
std::uint64_t nextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

bool validSide(int side) { return side >= 1 && side <= Texture::kMaxSide; }

// The sides are checked first, so the product is taken only from positive, bounded values. A 4 x 3
// picture needs exactly 12 pixels; 11 or 13 are refused.
bool fitsSize(int width, int height, std::size_t count) {
  return validSide(width) && validSide(height) && count == static_cast<std::size_t>(width) * height;
}

void initImageLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    // IMG_Init returns the formats that are ready, so a missing one shows as a cleared bit. That
    // is only logged, once per process; a later decode reports its own error.
    if ((IMG_Init(wanted) & wanted) != wanted) {
      log::warning(std::string("image library: ") + IMG_GetError());
    }
  });
}

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Premultiplied channels, so that transparent neighbours do not darken an edge.
struct Premul {
  float r = 0, g = 0, b = 0, a = 0;
};
// Colour is scaled by alpha as a fraction while alpha itself stays in 0..255. For example red 200
// at alpha 128 becomes about 100.4, and unpremul() multiplies by 255/128 to get 200 back.
Premul premul(Rgba p) {
  const float a = p.a / 255.0f;
  return {p.r * a, p.g * a, p.b * a, static_cast<float>(p.a)};
}
Rgba unpremul(const Premul& p) {
  // Zero alpha carries no colour to recover, and dividing by it would give infinity.
  if (p.a <= 0.0f) return {};
  const float k = 255.0f / p.a;
  auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  };
  return {byte(p.r * k), byte(p.g * k), byte(p.b * k), byte(p.a)};
}

// Calls visit(pictureIndex, blockIndex) for each cell of the block that lies inside a picture
// of width × height, the block's rows counted the given way and laid out row after row.
template <typename F>
void forEachInside(int width, int height, const RectI& rect, RowOrder order, F&& visit) {
  for (int j = 0; j < rect.h; ++j) {
    // Added in 64 bits, so a rectangle near the end of the int range cannot overflow before the
    // bounds test.
    const std::int64_t y = std::int64_t{rect.y} + j;
    if (y < 0 || y >= height) continue;
    // Bottom-up, y = 0 in a picture 10 rows high is stored row 9.
    const auto row = static_cast<std::size_t>(order == RowOrder::TopDown ? y : height - 1 - y);
    for (int i = 0; i < rect.w; ++i) {
      const std::int64_t x = std::int64_t{rect.x} + i;
      if (x < 0 || x >= width) continue;
      // Skipped cells still count in the block index, so the rest keep their place: with rect.x =
      // -1 and w = 3, the first cell visited is block column 1, picture column 0.
      visit(row * width + x, static_cast<std::size_t>(j) * rect.w + i);
    }
  }
}

}  // namespace

std::vector<Rgba> sdl::surfacePixels(SDL_Surface* surface) {
  std::vector<Rgba> out(static_cast<std::size_t>(surface->w) * surface->h);
  // Some surfaces, such as run-length encoded ones, have readable pixels only while locked.
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // Rows are copied one at a time because pitch, the byte distance between surface rows, may
    // exceed w * 4.
    std::memcpy(&out[static_cast<std::size_t>(y) * surface->w],
                static_cast<const std::uint8_t*>(surface->pixels) +
                    static_cast<std::size_t>(y) * surface->pitch,
                static_cast<std::size_t>(surface->w) * sizeof(Rgba));
  }
  SDL_UnlockSurface(surface);
  return out;
}

// The row copies and the PNG reader and writer treat an array of Rgba as packed four-byte pixels.
static_assert(sizeof(Rgba) == 4);

// Does not check the sizes: the factories must pass exactly width * height pixels, rows from the
// top, since later indexing relies on it.
Texture::Texture(int width, int height, std::vector<Rgba> pixels)
    : width_(width), height_(height), id_(nextTextureId()), pixels_(std::move(pixels)) {}

Texture::~Texture() {
  for (auto& copy : copies_) {
    // A device that is already gone locks to null, and its handle is then skipped.
    if (auto device = copy.device.lock()) device->retire(copy.handle);
  }
}

std::shared_ptr<Texture> Texture::create(int width, int height, Rgba fill) {
  if (!validSide(width) || !validSide(height)) return nullptr;
  std::vector<Rgba> pixels(static_cast<std::size_t>(width) * height, fill);
  return std::shared_ptr<Texture>(new Texture(width, height, std::move(pixels)));
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::span<const Rgba> pixels,
                                             RowOrder order) {
  // Checked before the copy below, so a span of the wrong length costs no allocation.
  if (!fitsSize(width, height, pixels.size())) return nullptr;
  return fromPixels(width, height, std::vector<Rgba>(pixels.begin(), pixels.end()), order);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<Rgba>&& pixels,
                                             RowOrder order) {
  // On a mismatch the caller's vector is left untouched, as the move comes after this test.
  if (!fitsSize(width, height, pixels.size())) return nullptr;
  std::vector<Rgba> rows = std::move(pixels);
  if (order == RowOrder::BottomUp) {
    // Swaps rows in pairs from the outside in. With height 5, rows 0 and 4 then 1 and 3 change
    // places, and the middle row stays.
    for (int y = 0; y < height / 2; ++y) {
      std::swap_ranges(rows.begin() + static_cast<std::ptrdiff_t>(y) * width,
                       rows.begin() + static_cast<std::ptrdiff_t>(y + 1) * width,
                       rows.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width);
    }
  }
  return std::shared_ptr<Texture>(new Texture(width, height, std::move(rows)));
}

std::optional<Size> Texture::declaredSize(std::span<const std::uint8_t> bytes) {
  return picture::inspect(bytes).size;
}

namespace {

// libpng's own reader from memory: it fails a read past the end of the data, and keeps its
// warnings in the image record instead of printing them.
std::vector<Rgba> decodePng(std::span<const std::uint8_t> bytes, Size size, std::string* error) {
  png_image image{};
  // libpng refuses the record unless the version is set before the first call.
  image.version = PNG_IMAGE_VERSION;
  std::vector<Rgba> pixels;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0 &&
      static_cast<std::int64_t>(image.width) == size.w &&
      static_cast<std::int64_t>(image.height) == size.h) {
    image.format = PNG_FORMAT_RGBA;
    // 16-bit channels without colour space information hold the same values as 8-bit ones.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    pixels.resize(static_cast<std::size_t>(size.w) * size.h);
    // A row stride of 0 means tightly packed rows, which matches the vector's layout.
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0) return pixels;
    pixels.clear();
  }
  // The message is empty when libpng accepted the header but its size differs from the expected
  // one, hence the second text.
  setError(error, std::string("cannot decode picture: ") +
                      (image.message[0] ? image.message : "size differs from its header"));
  // Needed when the sizes differ: the read has begun and holds memory, but no finishing call
  // released it. After a failed call it does nothing more.
  png_image_free(&image);
  return pixels;
}

std::vector<Rgba> decodeJpeg(std::span<const std::uint8_t> bytes, Size size, std::string* error) {
  initImageLibrary();
  // The stream reads the caller's bytes in place. The cast to int fits because decode() refuses
  // longer data first.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    setError(error, SDL_GetError());
    return {};
  }
  SDL_Surface* loaded = IMG_LoadJPG_RW(rw);
  // The loader leaves the stream open, so it is closed here whether or not loading worked.
  SDL_RWclose(rw);
  if (!loaded) {
    setError(error, std::string("cannot decode picture: ") + IMG_GetError());
    return {};
  }
  // RGBA32 names the byte order in memory, so the bytes match Rgba on either endianness.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    setError(error, SDL_GetError());
    return {};
  }
  // The decoder may disagree with the header we checked; trust only what it produced.
  std::vector<Rgba> pixels;
  if (rgba->w == size.w && rgba->h == size.h) {
    pixels = sdl::surfacePixels(rgba);
  } else {
    setError(error, "decoded picture size differs from its header");
  }
  SDL_FreeSurface(rgba);
  return pixels;
}

}  // namespace

std::shared_ptr<Texture> Texture::decode(std::span<const std::uint8_t> bytes, std::string* error,
                                         const DecodeLimits& limits) {
  // The checks run from format to size to limits to remaining damage, so an oversized picture is
  // reported as such even if it is also damaged.
  const picture::Structure structure = picture::inspect(bytes);
  if (!structure.format) {
    setError(error, structure.fault);
    return nullptr;
  }
  if (!structure.size) {
    setError(error, "damaged picture header: " + structure.fault);
    return nullptr;
  }
  const Size declared = *structure.size;
  // A caller can lower the side limit but not raise it above kMaxSide.
  const int maxSide = std::min(limits.maxSide, kMaxSide);
  if (declared.w < 1 || declared.h < 1 || declared.w > maxSide || declared.h > maxSide ||
      std::int64_t{declared.w} * declared.h > limits.maxPixels) {
    setError(error, "picture size " + std::to_string(declared.w) + "x" +
                        std::to_string(declared.h) + " is out of range");
    return nullptr;
  }
  if (!structure.fault.empty()) {
    setError(error, "damaged picture: " + structure.fault);
    return nullptr;
  }
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    setError(error, "picture data is too large");
    return nullptr;
  }
  std::vector<Rgba> pixels = *structure.format == picture::Format::Png
                                 ? decodePng(bytes, declared, error)
                                 : decodeJpeg(bytes, declared, error);
  // The declared size is at least 1 x 1, so an empty result can only mean failure, and the decoder
  // has already set the error.
  if (pixels.empty()) return nullptr;
  return std::shared_ptr<Texture>(new Texture(declared.w, declared.h, std::move(pixels)));
}

namespace {
// Decodes a picture read from somewhere named, the name leading any error.
std::shared_ptr<Texture> decodeNamed(std::span<const std::uint8_t> bytes, std::string_view name,
                                     std::string* error, const DecodeLimits& limits) {
  std::string why;
  auto texture = Texture::decode(bytes, &why, limits);
  if (!texture) setError(error, std::string(name) + ": " + why);
  return texture;
}
}  // namespace

std::shared_ptr<Texture> Texture::loadFile(const std::filesystem::path& file, std::string* error,
                                           const DecodeLimits& limits) {
  // A picture file holds at most a few bytes per pixel beyond its header.
  const auto maxBytes = static_cast<std::size_t>(limits.maxPixels) * 8 + (std::size_t{1} << 20);
  // The bound grows with the pixel limit: 1,000,000 pixels allow 8,000,000 + 1,048,576 = 9,048,576
  // bytes.
  const std::optional<files::Bytes> bytes = files::readWhole(file, maxBytes);
  if (!bytes) {
    setError(error, "no readable picture file " + file.string() + " of at most " +
                        std::to_string(maxBytes) + " bytes");
    return nullptr;
  }
  return decodeNamed(*bytes, file.string(), error, limits);
}

std::shared_ptr<Texture> Texture::loadResource(std::string_view path, std::string* error,
                                               const DecodeLimits& limits) {
  const auto bytes = resources::read(path);
  if (!bytes) {
    setError(error, "no picture resource " + std::string(path));
    return nullptr;
  }
  return decodeNamed(*bytes, path, error, limits);
}

Rgba Texture::pixel(int x, int y, RowOrder order) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const int row = order == RowOrder::TopDown ? y : height_ - 1 - y;
  std::lock_guard lock(mutex_);
  return pixels_[static_cast<std::size_t>(row) * width_ + x];
}

void Texture::setPixel(int x, int y, Rgba value, RowOrder order) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const int row = order == RowOrder::TopDown ? y : height_ - 1 - y;
  {
    std::lock_guard lock(mutex_);
    pixels_[static_cast<std::size_t>(row) * width_ + x] = value;
  }
  // Raised after the pixel is stored, with release order, so a thread that reads the new version
  // with acquire order also sees the new pixel.
  version_.fetch_add(1, std::memory_order_release);
}

std::vector<Rgba> Texture::readPixels(const RectI& rect, RowOrder order) const {
  // Limits the block's sides because the result is allocated at that size, even where it lies
  // outside the picture.
  if (!validSide(rect.w) || !validSide(rect.h)) return {};
  std::vector<Rgba> out(static_cast<std::size_t>(rect.w) * rect.h);
  std::lock_guard lock(mutex_);
  // Cells outside the picture keep the default value they were created with.
  forEachInside(width_, height_, rect, order,
                [&](std::size_t at, std::size_t in) { out[in] = pixels_[at]; });
  return out;
}

bool Texture::writePixels(const RectI& rect, std::span<const Rgba> pixels, RowOrder order) {
  // The block may reach past the picture: those cells are ignored and the call still returns true.
  // Only an empty block or a wrong pixel count is refused.
  if (rect.w <= 0 || rect.h <= 0 || pixels.size() != static_cast<std::size_t>(rect.w) * rect.h) {
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    forEachInside(width_, height_, rect, order,
                  [&](std::size_t at, std::size_t in) { pixels_[at] = pixels[in]; });
  }
  version_.fetch_add(1, std::memory_order_release);
  return true;
}

std::vector<Rgba> Texture::pixels() const {
  std::lock_guard lock(mutex_);
  return pixels_;
}

std::shared_ptr<Texture> Texture::scaledCopy(int width, int height, Filter filter) const {
  if (!validSide(width) || !validSide(height)) return nullptr;
  std::vector<Rgba> out(static_cast<std::size_t>(width) * height);
  // Source pixels per destination pixel. Shrinking 4 columns to 2 gives 2, so destination column 0
  // samples at 1.0: Point takes column 1, the other filter mixes columns 0 and 1 equally.
  const float sx = static_cast<float>(width_) / width;
  const float sy = static_cast<float>(height_) / height;
  {
    std::lock_guard lock(mutex_);
    // Clamping repeats the edge pixels for samples that fall beyond the picture.
    auto at = [&](int x, int y) {
      x = std::clamp(x, 0, width_ - 1);
      y = std::clamp(y, 0, height_ - 1);
      return pixels_[static_cast<std::size_t>(y) * width_ + x];
    };
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Sample at the destination pixel's centre, as a scaling draw does.
        const float fx = (x + 0.5f) * sx;
        const float fy = (y + 0.5f) * sy;
        Rgba result;
        if (filter == Filter::Point) {
          result = at(static_cast<int>(fx), static_cast<int>(fy));
        } else {
          const float gx = fx - 0.5f;
          const float gy = fy - 0.5f;
          // Floor rather than a cast, which rounds towards zero. Enlarging 2 columns to 4 gives gx
          // = -0.25 at the first column; floor yields x0 = -1 and tx = 0.75, keeping the weights
          // within 0..1.
          const int x0 = static_cast<int>(std::floor(gx));
          const int y0 = static_cast<int>(std::floor(gy));
          const float tx = gx - x0;
          const float ty = gy - y0;
          Premul sum;
          const Premul corners[4] = {premul(at(x0, y0)), premul(at(x0 + 1, y0)),
                                     premul(at(x0, y0 + 1)), premul(at(x0 + 1, y0 + 1))};
          const float weights[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
          for (int k = 0; k < 4; ++k) {
            sum.r += corners[k].r * weights[k];
            sum.g += corners[k].g * weights[k];
            sum.b += corners[k].b * weights[k];
            sum.a += corners[k].a * weights[k];
          }
          result = unpremul(sum);
        }
        out[static_cast<std::size_t>(y) * width + x] = result;
      }
    }
  }
  auto copy = std::shared_ptr<Texture>(new Texture(width, height, std::move(out)));
  // The argument only chose how to sample; the copy takes over this texture's own filter setting.
  // The parameter hides the method, hence this->.
  copy->setFilter(this->filter());
  return copy;
}

std::vector<std::uint8_t> Texture::encodePng() const {
  initImageLibrary();
  // Works on a snapshot, so the mutex is not held while encoding. The surface borrows this memory,
  // so rows must outlive it.
  std::vector<Rgba> rows = pixels();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), width_, height_, 32,
                                                            width_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return {};

  std::vector<std::uint8_t> out;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(surface);
    return {};
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  // The stream keeps the vector's address. Appending may move the bytes but not the vector object.
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  // The stream is append-only: a seek moves nothing and reports the end of the data.
  rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(
        static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
    auto* buffer = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    buffer->insert(buffer->end(), bytes, bytes + size * count);
    return count;
  };
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  // The last argument makes the call close the stream, and the close handler frees it, so rw must
  // not be used afterwards.
  const int result = IMG_SavePNG_RW(surface, rw, 1);
  SDL_FreeSurface(surface);
  if (result != 0) {
    log::warning(std::string("cannot encode PNG: ") + IMG_GetError());
    return {};
  }
  return out;
}

void Texture::setFilter(Filter filter) {
  // The exchange returns the previous filter, so setting the same one again does not raise the
  // version.
  if (filter_.exchange(filter, std::memory_order_relaxed) != filter) {
    version_.fetch_add(1, std::memory_order_release);
  }
}

}  // namespace engine
