/*
 * Makes pictures from packaged resources, encoded bytes, pixel arrays and regions of other
 * pictures, and reads their pixels back. Resource pictures go through resourceTexture, which asks
 * a process-wide cache by path, then by resolved file, and decodes on a miss. The request
 * functions have a picture made on another thread: request fills the tab's single HandOver slot
 * and polls it, while servePendingRequest runs the matching maker and clears the code. Failures
 * differ by source: fromResource throws ImageError, while fromBytes, fromPixels and fromRegion
 * return null.
 */
#include "core/image/image.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tab/tab.h"
#include "core/debug_log.h"
#include "core/draw_context.h"
#include "engine/clock.h"
#include "engine/resources.h"

namespace game {

namespace {

constexpr char kMissingResource[] = "NULL POINTER EXCEPTION AT Image __createImage ";

// Missing and undecodable pictures both end in ImageError, so the texture returned is never null.
std::shared_ptr<engine::Texture> loadResourceTexture(std::string_view path) {
  auto bytes = engine::resources::read(path);
  if (!bytes) throw ImageError(kMissingResource + std::string(path));
  std::string error;
  auto texture = engine::Texture::decode(*bytes, &error);
  if (!texture) throw ImageError(kMissingResource + std::string(path) + " (" + error + ")");
  return texture;
}

// The packaged pictures, decoded (and shrunk to a zoom) once for the process and shared by both
// tabs and every tab after them: the resources are read-only, so a kept picture is what a
// fresh decode would make, and no tab can tell whether another loaded it first. A picture is
// kept once for the file its path resolves to, whichever of the spellings the server may send
// asked for it; the paths asked for are remembered up to a count, the pictures up to a size,
// past which a picture is decoded for its caller alone. A change of the resources
// (engine::resources::generation) starts the cache over.
class ResourcePictures {
 public:
  static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;
  static constexpr std::size_t kMaxPaths = 8192;
  // The zoom of a picture kept as packaged.
  static constexpr int kAsPackaged = 0;

  std::shared_ptr<const engine::Texture> byPath(std::string_view path, int zoom,
                                                std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    if (!current(generation)) return nullptr;
    const auto it = byPath_.find({std::string(path), zoom});
    return it == byPath_.end() ? nullptr : it->second;
  }

  // The second lookup, for a path not seen before whose file is already kept. A hit records the
  // new spelling, so that byPath answers next time without resolving it.
  std::shared_ptr<const engine::Texture> byFile(std::string_view path, const std::string& file,
                                                int zoom, std::uint64_t generation) {
    std::lock_guard lock(mutex_);
    if (!current(generation)) return nullptr;
    const auto it = byFile_.find({file, zoom});
    if (it == byFile_.end()) return nullptr;
    rememberPath(path, zoom, it->second.texture);
    return it->second.texture;
  }

  // The picture to hand out: the one kept already when another caller made it meanwhile.
  std::shared_ptr<const engine::Texture> keep(std::string_view path, const std::string& file,
                                              int zoom, std::uint64_t generation,
                                              std::shared_ptr<const engine::Texture> texture) {
    // Counts four bytes a pixel, so a picture of 1024 x 1024 is charged 4 MiB and 64 of them fill
    // the limit. The casts come before the product so that it is not computed in int.
    const std::size_t bytes = static_cast<std::size_t>(texture->width()) *
                              static_cast<std::size_t>(texture->height()) * 4;
    std::lock_guard lock(mutex_);
    // The resources changed while this picture was being decoded: its caller still gets it, but it
    // must not enter the newer cache.
    if (!current(generation)) return texture;
    // Decoding happens outside the lock, so two threads can miss together and both decode. The
    // first to arrive here is kept and the second gets that one, its own copy being dropped.
    if (const auto it = byFile_.find({file, zoom}); it != byFile_.end()) {
      rememberPath(path, zoom, it->second.texture);
      return it->second.texture;
    }
    // Since bytes_ never exceeds kMaxBytes, this subtraction cannot wrap, as adding the two sizes
    // might. Nothing is evicted to make room; space comes back when the generation changes.
    if (bytes > kMaxBytes - bytes_) return texture;
    bytes_ += bytes;
    byFile_.emplace(std::make_pair(file, zoom), Kept{texture, bytes});
    rememberPath(path, zoom, texture);
    return texture;
  }

 private:
  struct Kept {
    std::shared_ptr<const engine::Texture> texture;
    std::size_t bytes = 0;
  };

  // False for a caller that read the resources before their latest change.
  bool current(std::uint64_t generation) {
    if (generation < generation_) return false;
    if (generation > generation_) {
      byPath_.clear();
      byFile_.clear();
      bytes_ = 0;
      generation_ = generation;
    }
    return true;
  }

  void rememberPath(std::string_view path, int zoom,
                    const std::shared_ptr<const engine::Texture>& texture) {
    // A full path map costs speed, not correctness: an unremembered path is resolved again and
    // still found through byFile_. An entry already present is left as it is.
    if (byPath_.size() < kMaxPaths) byPath_.try_emplace({std::string(path), zoom}, texture);
  }

  // Guards all the fields below; reading, decoding and shrinking are done without it, so a slow
  // picture does not hold up other lookups.
  std::mutex mutex_;
  std::uint64_t generation_ = 0;
  std::map<std::pair<std::string, int>, std::shared_ptr<const engine::Texture>> byPath_;
  std::map<std::pair<std::string, int>, Kept> byFile_;
  std::size_t bytes_ = 0;
};

ResourcePictures& resourcePictures() {
  static ResourcePictures pictures;
  return pictures;
}

// The picture at the path, shrunk from its packaged 4x to the zoom when asked.
std::shared_ptr<const engine::Texture> resourceTexture(std::string_view path, bool shrink,
                                                       int zoom) {
  // A zoom below 1 shrinks to nothing and is refused below; it is never looked up.
  const bool keepable = !shrink || zoom >= 1;
  // Pictures left unshrunk share the key 0 whatever zoom was passed. Shrunk ones are kept under 1
  // or more, so the two kinds cannot be confused.
  if (!shrink) zoom = ResourcePictures::kAsPackaged;
  ResourcePictures& pictures = resourcePictures();
  // Read before the resources are touched. If they change during the decode, the picture carries
  // the old number and keep turns it away; read afterwards, the number could file an old picture
  // under the new generation.
  const std::uint64_t generation = engine::resources::generation();
  if (keepable) {
    if (auto kept = pictures.byPath(path, zoom, generation)) return kept;
  }
  const std::optional<std::filesystem::path> file =
      keepable ? engine::resources::resolve(path) : std::nullopt;
  if (file) {
    if (auto kept = pictures.byFile(path, file->string(), zoom, generation)) return kept;
  }
  std::shared_ptr<engine::Texture> texture = loadResourceTexture(path);
  if (shrink) {
    // Dividing first keeps the size a multiple of the zoom: a width of 50 at zoom 2 gives 2 * 12 =
    // 24, not 25, and logicalWidth is then exactly 12. A side under 4 pixels becomes 0.
    const int w = zoom * (texture->width() / 4);
    const int h = (texture->height() / 4) * zoom;
    auto scaled = texture->scaledCopy(w, h, engine::Filter::Linear);
    if (!scaled) throw ImageError(kMissingResource + std::string(path) + " (too small to shrink)");
    texture = std::move(scaled);
  }
  // The filter has to be set now, because from here on the texture is handed out as const and may
  // be shared.
  Image::applySampling(*texture);
  // Without a resolved file there is no key to keep the picture under, so it goes to this caller
  // alone.
  if (!file) return texture;
  return pictures.keep(path, file->string(), zoom, generation, std::move(texture));
}

std::int32_t toRgbInt(engine::Rgba p) {
  return DrawContext::colorToRgb({p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f});
}

// The per-tab hand-over slot. The requester writes the parameters before the code and the main
// thread writes the result before clearing the code; the mutex keeps a late result from racing
// a requester that already gave up.
struct HandOver {
  enum Code : int {
    kFree = 0,
    kBusy = 1,
    kBlank = 2,
    kResource = 3,
    kBytes = 4,
    kRegion = 5,
    kOfSize = 6
  };
  // Goes from kFree to a request code, to kBusy while the picture is made, and back to kFree,
  // which tells the requester that the result can be taken.
  std::atomic<int> code{kFree};
  std::mutex mutex;
  std::string path;
  std::vector<std::uint8_t> bytes;
  ImagePtr source;
  // For a region x, y, w, h and the transform; for a sized picture w and h in the first two
  // places.
  int args[5] = {0, 0, 0, 0, 0};
  ImagePtr result;
};

HandOver& handOver() { return Tab::current().get<HandOver>(); }

template <class Fill>
ImagePtr request(int code, const std::string& busyMessage, const std::string& timeoutMessage,
                 Fill&& fill) {
  // Blocks the caller for 500 waits of 5 ms, about 2.5 seconds, before giving up. It must not run
  // on the thread that calls servePendingRequest, which would then wait for itself and time out.
  HandOver& slot = handOver();
  int expected = HandOver::kFree;
  {
    std::lock_guard lock(slot.mutex);
    if (slot.code.load(std::memory_order_acquire) != HandOver::kFree) {
      DebugLog::logError(busyMessage);
      return nullptr;
    }
    // Clears what an earlier request may have left, so that an old picture cannot be taken for the
    // answer to this one.
    slot.result.reset();
    fill(slot);
    // The code is published after fill has run, since servePendingRequest takes a request code as
    // the sign that the parameters are complete.
    if (!slot.code.compare_exchange_strong(expected, code, std::memory_order_acq_rel)) {
      DebugLog::logError(busyMessage);
      return nullptr;
    }
  }
  for (int i = 0; i < 500; ++i) {
    engine::sleepMillis(5);
    if (slot.code.load(std::memory_order_acquire) == HandOver::kFree) break;
  }
  // servePendingRequest holds this lock from kBusy until it stores kFree, so taking it waits out a
  // creation under way. A picture finished just after the last poll is therefore still returned.
  std::lock_guard lock(slot.mutex);
  if (slot.code.load(std::memory_order_acquire) != HandOver::kFree) {
    DebugLog::logError(timeoutMessage);
    // Withdraws the request and frees the slot; otherwise later requests would be turned away as
    // busy.
    slot.code.store(HandOver::kFree, std::memory_order_release);
    return nullptr;
  }
  ImagePtr result = std::move(slot.result);
  // Lets go of the source picture and the byte buffer, which the slot would otherwise hold until a
  // later request replaced them.
  slot.source.reset();
  slot.bytes.clear();
  return result;
}

}  // namespace

// A null texture is accepted and gives a picture of 0 x 0.
Image::Image(std::shared_ptr<const engine::Texture> texture) : texture_(std::move(texture)) {
  if (texture_) {
    width_ = texture_->width();
    height_ = texture_->height();
  }
}

void Image::applySampling(engine::Texture& texture) { texture.setFilter(engine::Filter::Point); }

ImagePtr Image::createBlank() {
  // The texture has one pixel, yet the picture reports 0 x 0, so width and height must be
  // overridden after the constructor has copied them.
  auto image = std::make_shared<Image>(engine::Texture::create(1, 1));
  image->width_ = 0;
  image->height_ = 0;
  return image;
}

ImagePtr Image::createOfSize(int w, int h) {
  auto texture = engine::Texture::create(w, h);
  if (!texture) return nullptr;
  applySampling(*texture);
  return std::make_shared<Image>(std::move(texture));
}

ImagePtr Image::fromResource(std::string_view path) {
  return std::make_shared<Image>(resourceTexture(path, false, 0));
}

ImagePtr Image::fromResourceScaled(std::string_view path) {
  const int zoom = DrawContext::zoom();
  // Packaged pictures are drawn for zoom 4, so that zoom needs no shrinking; paths containing
  // "/tx1/" keep their packaged size at any zoom.
  const bool shrink = zoom != 4 && path.find("/tx1/") == std::string_view::npos;
  return std::make_shared<Image>(resourceTexture(path, shrink, zoom));
}

ImagePtr Image::fromBytes(std::span<const std::uint8_t> data) {
  if (data.empty()) {
    DebugLog::logError("image from bytes: no data");
    return nullptr;
  }
  std::string error;
  auto texture = engine::Texture::decode(data, &error, kStoredLimits);
  if (!texture) {
    DebugLog::logError("image from bytes does not decode: " + error);
    return nullptr;
  }
  applySampling(*texture);
  return std::make_shared<Image>(std::move(texture));
}

ImagePtr Image::fromSignedBytes(std::span<const std::uint8_t> data, std::int64_t offset,
                                std::int64_t length) {
  // offset + length could overflow; compare against what is left after the offset instead.
  const auto size = static_cast<std::int64_t>(data.size());
  // With 10 bytes, offset 8 and length 3 fail because 3 > 10 - 8. A length of 0 passes and is
  // refused by fromBytes, which logs it.
  if (offset < 0 || length < 0 || offset > size || length > size - offset) return nullptr;
  return fromBytes(
      data.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)));
}

ImagePtr Image::fromSignedBytes(std::span<const std::int8_t> data, std::int64_t offset,
                                std::int64_t length) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data.data()),
                                            data.size());
  return fromSignedBytes(bytes, offset, length);
}

ImagePtr Image::fromPixels(std::span<const std::int32_t> pixels, int w, int h) {
  // The signs are tested first, because a negative side cast to size_t would become huge. Pixels
  // beyond w * h are ignored.
  if (w < 1 || h < 1 || pixels.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
    return nullptr;
  }
  std::vector<engine::Rgba> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (std::size_t i = 0; i < rgba.size(); ++i)
    rgba[i] = DrawContext::unpack(pixels[i], 1).toRgba();
  // The first pixel of the input is the bottom left one, and rows follow upwards.
  auto texture = engine::Texture::fromPixels(w, h, std::move(rgba), engine::RowOrder::BottomUp);
  if (!texture) return nullptr;
  applySampling(*texture);
  return std::make_shared<Image>(std::move(texture));
}

ImagePtr Image::fromRegion(const Image& source, int x, int y, int w, int h, int transform) {
  if (!source.texture_ || w < 1 || h < 1) return nullptr;
  const int sh = source.texture_->height();
  // Rows counted from the bottom: the region's bottom row is sh - y - h.
  std::vector<engine::Rgba> block =
      source.texture_->readPixels({x, sh - y - h, w, h}, engine::RowOrder::BottomUp);
  if (block.empty()) return nullptr;  // a region larger than any texture
  if (transform == DrawContext::TRANS_MIRROR) {
    // Reversing each row in place swaps left and right and leaves the order of the rows alone.
    for (int k = 0; k < h; ++k) {
      auto row = block.begin() + static_cast<std::ptrdiff_t>(k) * w;
      std::reverse(row, row + w);
    }
  }
  auto texture = engine::Texture::fromPixels(w, h, std::move(block), engine::RowOrder::BottomUp);
  if (!texture) return nullptr;
  applySampling(*texture);
  return std::make_shared<Image>(std::move(texture));
}

void Image::readPixels(std::span<std::int32_t> out, int x, int y, int w, int h) const {
  if (!texture_ || w < 1 || h < 1) return;
  const auto block = texture_->readPixels({x, height_ - 1 - y, w, h}, engine::RowOrder::BottomUp);
  // Copies no more than the caller's span holds; entries beyond the block keep their old values.
  const std::size_t n = std::min(out.size(), block.size());
  for (std::size_t i = 0; i < n; ++i) out[i] = toRgbInt(block[i]);
}

std::int32_t Image::pixelRgb(int x, int y) const {
  // Stays 0 when the picture has no texture to read.
  std::int32_t v = 0;
  readPixels({&v, 1}, x, y, 1, 1);
  return v;
}

int Image::logicalWidth() const {
  const int zoom = DrawContext::zoom();
  // Cut to whole units, so 25 pixels at zoom 2 give 12; the check keeps an unset zoom of 0 from
  // dividing.
  return zoom > 0 ? width_ / zoom : 0;
}

int Image::logicalHeight() const {
  const int zoom = DrawContext::zoom();
  return zoom > 0 ? height_ / zoom : 0;
}

// --- hand-over slot ---

ImagePtr Image::requestBlank() {
  return request(HandOver::kBlank, "blank image not made: another image is being made",
                 "blank image not made in time", [](HandOver&) {});
}

// The lambda's reference to path holds because request calls it, if at all, before returning; the
// same goes for the request functions below.
ImagePtr Image::requestFromResource(std::string path) {
  return request(HandOver::kResource, "image " + path + " not made: another image is being made",
                 "image " + path + " not made in time",
                 [&path](HandOver& slot) { slot.path = path; });
}

ImagePtr Image::requestFromBytes(std::vector<std::uint8_t> data) {
  return request(HandOver::kBytes, "image from bytes not made: another image is being made",
                 "image from bytes not made in time",
                 [&data](HandOver& slot) { slot.bytes = std::move(data); });
}

ImagePtr Image::requestFromRegion(ImagePtr source, int x, int y, int w, int h, int transform) {
  return request(HandOver::kRegion, "image region not made: another image is being made",
                 "image region not made in time", [&](HandOver& slot) {
                   slot.source = std::move(source);
                   slot.args[0] = x;
                   slot.args[1] = y;
                   slot.args[2] = w;
                   slot.args[3] = h;
                   slot.args[4] = transform;
                 });
}

ImagePtr Image::requestOfSize(int w, int h) {
  return request(HandOver::kOfSize, "sized image not made: another image is being made",
                 "sized image not made in time", [&](HandOver& slot) {
                   slot.args[0] = w;
                   slot.args[1] = h;
                 });
}

bool Image::hasPendingRequest() {
  // kBusy lies below kBlank, so a request already being served does not count as pending.
  const int code = handOver().code.load(std::memory_order_acquire);
  return code >= HandOver::kBlank && code <= HandOver::kOfSize;
}

void Image::servePendingRequest() {
  HandOver& slot = handOver();
  // A first look without the lock keeps the idle case cheap. It proves nothing yet, as the
  // requester may still withdraw.
  const int code = slot.code.load(std::memory_order_acquire);
  if (code < HandOver::kBlank || code > HandOver::kOfSize) return;
  std::lock_guard lock(slot.mutex);
  int expected = code;
  // Fails when the request was withdrawn between the first look and the lock, and then there is
  // nothing to make.
  if (!slot.code.compare_exchange_strong(expected, HandOver::kBusy, std::memory_order_acq_rel)) {
    return;
  }
  ImagePtr made;
  try {
    // Uses the local copy, since the slot itself now says kBusy.
    switch (code) {
      case HandOver::kBlank:
        made = createBlank();
        break;
      case HandOver::kResource:
        made = fromResource(slot.path);
        break;
      case HandOver::kBytes:
        made = fromBytes(slot.bytes);
        break;
      case HandOver::kRegion:
        // A null source leaves made empty, and the requester gets null at once.
        if (slot.source) {
          made = fromRegion(*slot.source, slot.args[0], slot.args[1], slot.args[2], slot.args[3],
                            slot.args[4]);
        }
        break;
      case HandOver::kOfSize:
        made = createOfSize(slot.args[0], slot.args[1]);
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    // A failed creation answers at once with no picture instead of leaving the requester to
    // wait out its time-out.
    DebugLog::logError(std::string("image not made: ") + e.what());
    made = nullptr;
  }
  slot.result = std::move(made);
  slot.code.store(HandOver::kFree, std::memory_order_release);
}

}  // namespace game
