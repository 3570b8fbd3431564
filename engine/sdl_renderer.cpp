#include "engine/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/font.h"
#include "engine/label_pictures.h"
#include "engine/log.h"
#include "engine/text_cache.h"
#include "engine/texture.h"

namespace engine {
namespace {

std::atomic<std::uint64_t> nextDeviceId{1};

// Device copies of dropped textures wait here until the drawing thread frees them: a texture
// may be dropped on any thread, but SDL textures are freed on the drawing thread only.
class Device final : public detail::TextureDevice {
 public:
  Device() : TextureDevice(nextDeviceId.fetch_add(1)) {}

  void retire(void* handle) override {
    std::lock_guard lock(mutex_);
    if (alive_ && handle) retired_.push_back(static_cast<SDL_Texture*>(handle));
  }
  void collect() {
    std::vector<SDL_Texture*> doomed;
    {
      std::lock_guard lock(mutex_);
      doomed.swap(retired_);
    }
    for (auto* t : doomed) SDL_DestroyTexture(t);
  }
  // After this, retired copies are left to SDL_DestroyRenderer, which frees them all.
  void shutdown() {
    collect();
    std::lock_guard lock(mutex_);
    alive_ = false;
  }

 private:
  std::mutex mutex_;
  bool alive_ = true;
  std::vector<SDL_Texture*> retired_;
};

// Frames of headless renderers that are gone, kept for the next of the same size: a fresh
// frame's memory costs more to map and fault in than a frame of drawing (runs that make a
// renderer for each picture feel it). A few small frames only.
class FramePool {
 public:
  static FramePool& instance() {
    static FramePool* pool = new FramePool;  // never destroyed: renderers may outlive statics
    return *pool;
  }
  // A frame of that size, every pixel transparent black as SDL makes a new one.
  SDL_Surface* take(int width, int height) {
    {
      std::lock_guard lock(mutex_);
      for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if ((*it)->w != width || (*it)->h != height) continue;
        SDL_Surface* surface = *it;
        kept_.erase(it);
        // As SDL makes a frame: the last renderer's clip and modes do not come with it.
        SDL_SetClipRect(surface, nullptr);
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(surface, 255);
        SDL_SetSurfaceColorMod(surface, 255, 255, 255);
        SDL_FillRect(surface, nullptr, 0);
        return surface;
      }
    }
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  }
  void give(SDL_Surface* surface) {
    constexpr std::int64_t kMaxPixels = 2048 * 2048;
    constexpr std::size_t kMaxKept = 4;
    SDL_Surface* dropped = surface;
    if (std::int64_t{surface->w} * surface->h <= kMaxPixels) {
      std::lock_guard lock(mutex_);
      kept_.insert(kept_.begin(), surface);
      dropped = nullptr;
      if (kept_.size() > kMaxKept) {
        dropped = kept_.back();
        kept_.pop_back();
      }
    }
    if (dropped) SDL_FreeSurface(dropped);
  }

 private:
  std::mutex mutex_;
  std::vector<SDL_Surface*> kept_;  // the latest first
};

// Edges far past any output are held at a bound whose differences still fit an int, so that a
// huge rectangle covers the output instead of wrapping to an empty one.
int roundedEdge(float v) {
  constexpr float kBound = 1 << 29;
  return static_cast<int>(std::lround(std::clamp(v, -kBound, kBound)));
}

RectI roundedRect(float x0, float y0, float x1, float y1) {
  const int l = roundedEdge(std::min(x0, x1));
  const int r = roundedEdge(std::max(x0, x1));
  const int t = roundedEdge(std::min(y0, y1));
  const int b = roundedEdge(std::max(y0, y1));
  return {l, t, r - l, b - t};
}

RectI intersect(const RectI& a, const RectI& b) {
  const int l = std::max(a.x, b.x);
  const int t = std::max(a.y, b.y);
  const int r = std::min(a.x + a.w, b.x + b.w);
  const int bo = std::min(a.y + a.h, b.y + b.h);
  return {l, t, std::max(0, r - l), std::max(0, bo - t)};
}

// Coordinates snapped to whole device pixels on the copy paths, so that neighbouring quads
// meet without gaps or overlaps. Far beyond any output they are held at a bound at which
// sums of coordinates still fit an int.
constexpr float kFar = 1 << 24;
int snap(float v) {
  if (!(v > -kFar)) return -(1 << 24);  // also NaN
  if (v > kFar) return 1 << 24;
  return static_cast<int>(std::lround(v));
}

}  // namespace

namespace detail {
struct TextureAccess {
  // The renderer's copy of the texture, mirrored as `mirror` says (SDL_RendererFlip bits),
  // uploaded when the pixels changed since; null when the device cannot hold it.
  // `beforeOverwrite` runs before a copy that draws already kept may read is given new
  // pixels. `opaque` tells whether every pixel of the copy has full alpha.
  template <class F>
  static SDL_Texture* prepare(const Texture& texture, const std::shared_ptr<Device>& device,
                              SDL_Renderer* renderer, int mirror, bool& opaque,
                              F&& beforeOverwrite) {
    const std::uint64_t version = texture.version();
    Texture::DeviceCopy* copy = nullptr;
    for (auto& c : texture.copies_) {
      if (c.deviceId == device->id() && c.mirror == mirror) {
        copy = &c;
        break;
      }
    }
    if (copy && copy->version == version) {
      opaque = copy->opaque;
      return static_cast<SDL_Texture*>(copy->handle);
    }
    if (!copy) {
      // Forget copies of renderers that are gone (SDL freed those textures with them).
      std::erase_if(texture.copies_,
                    [](const Texture::DeviceCopy& c) { return c.device.expired(); });
      copy = &texture.copies_.emplace_back();
      copy->device = device;
      copy->deviceId = device->id();
      copy->mirror = static_cast<std::uint8_t>(mirror);
    }
    auto* handle = static_cast<SDL_Texture*>(copy->handle);
    if (handle) {
      beforeOverwrite();
    } else {
      handle = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                 texture.width(), texture.height());
      if (!handle) {
        log::debug(std::string("cannot make a device texture: ") + SDL_GetError());
        return nullptr;
      }
      SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
      copy->handle = handle;
    }
    SDL_SetTextureScaleMode(
        handle, texture.filter() == Filter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const auto w = static_cast<std::size_t>(texture.width());
    const auto h = static_cast<std::size_t>(texture.height());
    const int pitch = texture.width() * 4;
    // Every pixel is written below: the buffer starts unfilled.
    const auto argb = std::make_unique_for_overwrite<std::uint32_t[]>(w * h);
    bool allOpaque = false;
    {
      std::lock_guard lock(texture.mutex_);
      if (texture.opaqueVersion_ != version) {
        texture.opaque_ = std::all_of(texture.pixels_.begin(), texture.pixels_.end(),
                                      [](Rgba p) { return p.a == 255; });
        texture.opaqueVersion_ = version;
      }
      allOpaque = texture.opaque_;
      if (mirror == 0) {
        // One conversion pass of the platform's, far cheaper than a loop of ours per pixel.
        if (SDL_ConvertPixels(texture.width(), texture.height(), SDL_PIXELFORMAT_RGBA32,
                              texture.pixels_.data(), pitch, SDL_PIXELFORMAT_ARGB8888,
                              argb.get(), pitch) != 0) {
          log::debug(std::string("cannot convert a texture for the device: ") + SDL_GetError());
          return nullptr;
        }
      } else {
        for (std::size_t y = 0; y < h; ++y) {
          const Rgba* from = &texture.pixels_[((mirror & SDL_FLIP_VERTICAL) ? h - 1 - y : y) * w];
          std::uint32_t* to = &argb[y * w];
          for (std::size_t x = 0; x < w; ++x) {
            const Rgba p = from[(mirror & SDL_FLIP_HORIZONTAL) ? w - 1 - x : x];
            to[x] = (std::uint32_t{p.a} << 24) | (std::uint32_t{p.r} << 16) |
                    (std::uint32_t{p.g} << 8) | p.b;
          }
        }
      }
    }
    SDL_UpdateTexture(handle, nullptr, argb.get(), pitch);
    copy->opaque = opaque = allOpaque;
    copy->version = version;
    return handle;
  }
};
}  // namespace detail

namespace {

// One draw of a frame as SDL gets it, kept until the frame ends.
struct Op {
  enum class Kind : std::uint8_t { Copy, Turned, Triangles, Fill };
  Kind kind = Kind::Fill;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  bool clipped = false;
  bool opaque = false;   // a texture's draw that covers what lies under it
  std::uint8_t mirror = 0;  // of the texture's copy drawn from (its src is in that copy)
  bool centred = false;  // a turned copy turns about `centre`, else about its middle
  Rgba color;            // the tint of a texture, the colour of a fill
  SDL_Texture* handle = nullptr;
  // What the texture showed when the draw was made: a device copy keeps its handle when
  // its pixels change, and a new texture may get the handle of a freed one.
  std::uint64_t textureId = 0;
  std::uint64_t textureVersion = 0;
  SDL_Rect src{};
  SDL_FRect dst{};
  SDL_Rect clip{};
  double angle = 0;
  SDL_FPoint centre{};
  std::uint32_t firstVertex = 0;  // of the four of a Triangles draw
};

// A 64-bit hash of a frame's draws, word by word. It tells a frame that differs from the one
// before; nothing chosen to collide is ever drawn through it.
class FrameHash {
 public:
  void add(std::uint64_t word) { h_ = (std::rotl(h_, 5) ^ word) * 0x517CC1B727220A95ull; }
  void add(std::int32_t a, std::int32_t b) {
    add((std::uint64_t{static_cast<std::uint32_t>(a)} << 32) | static_cast<std::uint32_t>(b));
  }
  void add(float a, float b) {
    add(std::bit_cast<std::int32_t>(a), std::bit_cast<std::int32_t>(b));
  }
  void add(Rgba c) {
    add((std::uint64_t{c.r} << 24) | (std::uint64_t{c.g} << 16) | (std::uint64_t{c.b} << 8) | c.a);
  }
  std::uint64_t value() const {
    // The multiply leaves the low bits weak; the finish spreads the high ones down.
    std::uint64_t z = h_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t h_ = 0x243F6A8885A308D3ull;
};

class SdlRenderer final : public HeadlessRenderer {
 public:
  // Takes ownership of both; the surface is null for a window.
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
      : renderer_(renderer),
        surface_(surface),
        device_(std::make_shared<Device>()),
        white_(Texture::create(1, 1, Rgba{255, 255, 255, 255})) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    size_ = queryOutputSize();
  }

  ~SdlRenderer() override {
    discardPending();
    textCache_.clear();
    labelPictures_.clear();
    white_.reset();
    device_->shutdown();
    if (target_) SDL_DestroyTexture(target_);
    SDL_DestroyRenderer(renderer_);
    if (surface_) FramePool::instance().give(surface_);
  }

  Size outputSize() const override { return viewing_ ? targetSize_ : queryOutputSize(); }

  void setViewSize(Size view) override { view_ = view; }
  Size presentSize() const override { return queryOutputSize(); }

  void beginFrame(Color clear) override {
    // Whatever was drawn since the last frame ended would be cleared away.
    discardPending();
    device_->collect();
    groups_.clear();
    matrix_ = {};
    matrixStack_.clear();
    beginView();
    size_ = outputSize();
    frameClear_ = clear.toRgba();
    clearPending_ = true;
    inFrame_ = true;
    flushedInFrame_ = false;
  }

  void endFrame() override {
    if (!groups_.empty() || !matrixStack_.empty()) {
      log::warning("frame ended with " + std::to_string(groups_.size()) + " clip groups and " +
                   std::to_string(matrixStack_.size()) + " matrices still pushed");
      groups_.clear();
      matrixStack_.clear();
    }
    // Only a whole frame, begun and ended here, is known by its hash.
    const bool known = inFrame_ && skipUnchanged_;
    inFrame_ = false;
    const std::uint64_t hash = known ? frameHash() : 0;
    if (known && !flushedInFrame_ && presentedKnown_ && hash == presentedHash_) {
      // The output still shows (and, off-screen, holds) exactly this frame.
      discardPending();
      endView(false);
      ++skippedFrames_;
      return;
    }
    flush();
    discardPending();
    endView(true);
    if (captureRequested_) capture();
    if (surface_) {
      SDL_RenderFlush(renderer_);
    } else {
      SDL_RenderPresent(renderer_);
    }
    presentedHash_ = hash;
    presentedKnown_ = known;
  }

  void captureNextFrame() override {
    captureRequested_ = true;
    presentedKnown_ = false;
  }
  std::vector<Rgba> capturedFrame(Size* size) const override {
    if (size) *size = capturedSize_;
    return captured_;
  }

  void setSkipUnchangedFrames(bool skip) override { skipUnchanged_ = skip; }
  void forgetPresentedFrame() override { presentedKnown_ = false; }
  std::uint64_t skippedFrames() const override { return skippedFrames_; }

  void drawTexture(const Texture& texture, const RectF& dst, const UvRect& uv,
                   Color tint) override {
    if (dst.w == 0 || dst.h == 0 || tint.a <= 0 || clippedAway()) return;
    const std::optional<Source> src = sourceOf(texture, uv);
    if (!src) return;
    const PointF origin = groups_.empty() ? PointF{} : groups_.back().origin;
    const float x0 = dst.x + origin.x, y0 = dst.y + origin.y;
    const Corners at{x0, y0, x0 + dst.w, y0 + dst.h};
    const Rgba t = tint.toRgba();
    if (matrix_.axisAligned()) return copyAxisAligned(texture, *src, at, t);
    if (matrix_.a == 0 && matrix_.d == 0) return copyQuarterTurned(texture, *src, at, t);
    if (copyTurned(texture, *src, at, t)) return;
    drawSheared(texture, *src, at, t);
  }

  void fillRect(const RectF& dst, Color color) override {
    drawTexture(*white_, dst, UvRect::whole(), color);
  }

  void drawText(std::string_view utf8, const RectF& rect, const TextStyle& style) override {
    if (!style.font || utf8.empty() || style.color.a <= 0 || clippedAway()) return;
    PointF at;
    const auto label = placedLabel(utf8, rect, style, at);
    if (!label) return;
    for (const TextLayout::Glyph& g : label->glyphs) {
      const auto gw = static_cast<float>(g.src.w), gh = static_cast<float>(g.src.h);
      drawTexture(*g.page, {at.x + static_cast<float>(g.x), at.y + static_cast<float>(g.y), gw, gh},
                  UvRect::fromPixels(g.page->width(), g.page->height(), static_cast<float>(g.src.x),
                                     static_cast<float>(g.src.y), gw, gh),
                  style.color);
    }
  }

  // The passes as one picture: on the software renderer every glyph of every pass would be a
  // tinted copy of its own.
  void drawTextPasses(std::string_view utf8, const RectF& rect, const TextStyle& style,
                      std::span<const TextPass> passes) override {
    if (passes.size() < 2) return Renderer::drawTextPasses(utf8, rect, style, passes);
    if (!style.font || utf8.empty() || clippedAway()) return;
    PointF at;
    const auto label = placedLabel(utf8, rect, style, at);
    if (!label) return;
    const auto picture =
        labelPictures_.get(*style.font, utf8, *label, linesOf(utf8, style), passes);
    if (!picture) return Renderer::drawTextPasses(utf8, rect, style, passes);
    const Texture& t = *picture->picture;
    drawTexture(t,
                {at.x + picture->origin.x, at.y + picture->origin.y, static_cast<float>(t.width()),
                 static_cast<float>(t.height())},
                UvRect::whole(), Color::white());
  }

  static LineAlign linesOf(std::string_view utf8, const TextStyle& style) {
    const int column = static_cast<int>(style.align) % 3;
    return utf8.find('\n') == std::string_view::npos ? LineAlign::Left
           : column == 1                             ? LineAlign::Center
           : column == 2                             ? LineAlign::Right
                                                     : LineAlign::Left;
  }

  // The text's layout, and in `at` its top-left as the style's alignment places it in the
  // rectangle, on whole pixels (glyphs stay sharp only there).
  std::shared_ptr<const TextLayout> placedLabel(std::string_view utf8, const RectF& rect,
                                                const TextStyle& style, PointF& at) {
    auto label = textCache_.get(*style.font, utf8, linesOf(utf8, style));
    if (!label) return nullptr;
    const int column = static_cast<int>(style.align) % 3;
    const int row = static_cast<int>(style.align) / 3;
    const auto w = static_cast<float>(label->size.w);
    const auto h = static_cast<float>(label->size.h);
    const float x = column == 0   ? rect.x
                    : column == 1 ? rect.x + (rect.w - w) / 2
                                  : rect.x + rect.w - w;
    const float y = row == 0 ? rect.y : row == 1 ? rect.y + (rect.h - h) / 2 : rect.y + rect.h - h;
    at = {std::round(x), std::round(y)};
    return label;
  }

  void beginClip(const RectF& rect) override {
    const PointF parentOrigin = groups_.empty() ? PointF{} : groups_.back().origin;
    const Size out = outputSize();
    const RectI parentClip = groups_.empty() ? RectI{0, 0, out.w, out.h} : groups_.back().clip;
    const float x = rect.x + parentOrigin.x;
    const float y = rect.y + parentOrigin.y;
    const RectI clip = intersect(parentClip, roundedRect(x, y, x + rect.w, y + rect.h));
    groups_.push_back({{x, y}, clip});
  }

  void endClip() override {
    if (groups_.empty()) return;
    groups_.pop_back();
  }

  int clipDepth() const override { return static_cast<int>(groups_.size()); }

  Matrix2D matrix() const override { return matrix_; }
  void setMatrix(const Matrix2D& m) override { matrix_ = m; }
  void pushMatrix() override { matrixStack_.push_back(matrix_); }
  void popMatrix() override {
    if (matrixStack_.empty()) return;
    matrix_ = matrixStack_.back();
    matrixStack_.pop_back();
  }

  void releaseUnused() override {
    // Draws kept for the frame may use the copies about to be freed: they are drawn first.
    flush();
    textCache_.clear();
    labelPictures_.clear();
    device_->collect();
  }

  TextCacheStats textCacheStats() const override { return textCache_.stats(); }

  Rgba pixel(int x, int y) const override {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    flush();
    SDL_RenderFlush(renderer_);
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<std::size_t>(y) * surface_->pitch;
    std::uint32_t argb;
    std::memcpy(&argb, row + static_cast<std::size_t>(x) * 4, 4);
    return toRgba(argb);
  }

  void capture() {
    captureRequested_ = false;
    if (surface_) {
      captured_ = pixels();
      capturedSize_ = {surface_->w, surface_->h};
      return;
    }
    const Size size = queryOutputSize();
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(size.w) * size.h);
    if (size.w < 1 || size.h < 1 ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                             size.w * 4) != 0) {
      log::warning(std::string("cannot read the window's frame: ") + SDL_GetError());
      return;
    }
    captured_ = toRgbaRows(argb.data(), size.w * 4, size);
    capturedSize_ = size;
  }

  std::vector<Rgba> pixels() const override {
    if (!surface_) return {};
    flush();
    SDL_RenderFlush(renderer_);
    return toRgbaRows(surface_->pixels, surface_->pitch, {surface_->w, surface_->h});
  }

 private:
  struct Group {
    PointF origin;  // output space
    RectI clip;     // output space, within every enclosing group
  };

  static Rgba toRgba(std::uint32_t argb) {
    return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
            static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
  }

  // Rows of 32-bit ARGB pixels, pitch bytes apart, as one picture.
  static std::vector<Rgba> toRgbaRows(const void* pixels, int pitch, Size size) {
    std::vector<Rgba> out(static_cast<std::size_t>(size.w) * size.h);
    for (int y = 0; y < size.h; ++y) {
      const auto* row =
          static_cast<const std::uint8_t*>(pixels) + static_cast<std::size_t>(y) * pitch;
      for (int x = 0; x < size.w; ++x) {
        std::uint32_t argb;
        std::memcpy(&argb, row + static_cast<std::size_t>(x) * 4, 4);
        out[static_cast<std::size_t>(y) * size.w + x] = toRgba(argb);
      }
    }
    return out;
  }

  static SDL_RendererFlip flipOf(bool mirrorH, bool mirrorV) {
    return static_cast<SDL_RendererFlip>((mirrorH ? SDL_FLIP_HORIZONTAL : 0) |
                                         (mirrorV ? SDL_FLIP_VERTICAL : 0));
  }

  // The frame is drawn on the view's picture when a view other than the output is asked for
  // and the picture can be made; else straight to the output.
  void beginView() {
    const Size out = queryOutputSize();
    const bool wanted = view_.w > 0 && view_.h > 0 && view_ != out;
    if (wanted && (!target_ || targetSize_ != view_)) {
      dropViewPicture();
      target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  view_.w, view_.h);
      targetSize_ = target_ ? view_ : Size{};
      if (!target_) {
        if (!viewWarned_)
          log::warning(std::string("cannot draw on a scaled view, drawing 1:1: ") + SDL_GetError());
        viewWarned_ = true;
      } else {
        // Linear: at a scale that is not whole, nearest sampling makes pixels of two widths,
        // which breaks the lines of small text.
        SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
      }
    } else if (!wanted) {
      dropViewPicture();
    }
    const bool on = wanted && target_ && SDL_SetRenderTarget(renderer_, target_) == 0;
    if (wanted && target_ && !on) {
      // A lost device takes its pictures with it: a new one is made at the next frame.
      if (!viewWarned_)
        log::warning(std::string("cannot draw on the scaled view: ") + SDL_GetError());
      viewWarned_ = true;
      dropViewPicture();
    }
    if (on != viewing_) presentedKnown_ = false;
    viewing_ = on;
    // A change of target leaves the target's own clip in force, not the one last applied.
    clipApplied_ = false;
  }

  void dropViewPicture() {
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    targetSize_ = {};
  }

  // Back to the output; a drawn frame's view is stretched over it.
  void endView(bool drawn) {
    if (!viewing_) return;
    SDL_SetRenderTarget(renderer_, nullptr);
    clipApplied_ = false;
    if (!drawn) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
  }

  Size queryOutputSize() const {
    Size size;
    SDL_GetRendererOutputSize(renderer_, &size.w, &size.h);
    return size;
  }

  // A new draw of the texture's region, in the clip in force; its handle is null when the
  // device cannot hold the texture.
  Op& textureOp(Op::Kind kind, const Texture& texture, Rgba tint, const SDL_Rect& src,
                int mirror = 0) {
    // A copy that kept draws still read must not change under them: those are drawn first.
    bool opaque = false;
    SDL_Texture* handle = detail::TextureAccess::prepare(texture, device_, renderer_, mirror,
                                                         opaque, [this] { flush(); });
    Op& op = newOp(kind);
    op.mirror = static_cast<std::uint8_t>(mirror);
    op.opaque = opaque && tint.a == 255;
    op.handle = handle;
    op.textureId = texture.id();
    op.textureVersion = texture.version();
    op.color = tint;
    op.src = src;
    return op;
  }

  Op& newOp(Op::Kind kind) {
    Op& op = ops_.emplace_back();
    op.kind = kind;
    if (!groups_.empty()) {
      const RectI& c = groups_.back().clip;
      op.clipped = true;
      op.clip = {c.x, c.y, c.w, c.h};
    }
    return op;
  }

  // The texel multiplied by the tint, filled over the rectangle (output space).
  void fillTexel(Rgba texel, Rgba tint, const SDL_Rect& rect) {
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    const uint8_t alpha = mul(texel.a, tint.a);
    if (alpha == 0) return;
    const Rgba color{mul(texel.r, tint.r), mul(texel.g, tint.g), mul(texel.b, tint.b), alpha};
    if (alpha == 255 && clearPending_ && coversOutput(rect)) {
      // An opaque fill of the whole output hides all drawn before it: the frame is cleared to
      // its colour instead of cleared and then filled, which on the software renderer is
      // twice the pixels.
      ops_.clear();
      vertices_.clear();
      frameClear_ = color;
      return;
    }
    Op& op = newOp(Op::Kind::Fill);
    // Opaque fills skip blending, which the software renderer does pixel by pixel.
    op.blend = alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    op.color = color;
    op.dst = {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
              static_cast<float>(rect.h)};
  }

  bool coversOutput(const SDL_Rect& rect) const {
    auto covers = [this](int x, int y, int w, int h) {
      return x <= 0 && y <= 0 && std::int64_t{x} + w >= size_.w && std::int64_t{y} + h >= size_.h;
    };
    if (!covers(rect.x, rect.y, rect.w, rect.h)) return false;
    if (groups_.empty()) return true;
    const RectI& c = groups_.back().clip;
    return covers(c.x, c.y, c.w, c.h);
  }

  // A draw's source region in whole texels, rows from the top, and the mirrorings that the
  // region's negative extents ask for.
  struct Source {
    SDL_Rect rect;
    bool flipU, flipV;
  };
  // A draw's rectangle before the matrix, its corners in output space.
  struct Corners {
    float x0, y0, x1, y1;
  };

  // None when the region holds no whole texel.
  static std::optional<Source> sourceOf(const Texture& texture, const UvRect& uv) {
    float u = uv.u, v = uv.v, uw = uv.uw, vh = uv.vh;
    bool flipU = false, flipV = false;
    if (uw < 0) {
      u += uw;
      uw = -uw;
      flipU = true;
    }
    if (vh < 0) {
      v += vh;
      vh = -vh;
      flipV = true;
    }
    const auto texW = static_cast<float>(texture.width());
    const auto texH = static_cast<float>(texture.height());
    const int sx0 = snap(u * texW);
    const int sx1 = snap((u + uw) * texW);
    const int sy0 = snap((1 - v - vh) * texH);
    const int sy1 = snap((1 - v) * texH);
    if (sx1 <= sx0 || sy1 <= sy0) return std::nullopt;
    return Source{{sx0, sy0, sx1 - sx0, sy1 - sy0}, flipU, flipV};
  }

  // Scaled and mirrored at most: a copy, or a fill for a single texel.
  void copyAxisAligned(const Texture& texture, const Source& source, const Corners& at, Rgba tint) {
    const SDL_Rect& src = source.rect;
    const int X0 = snap(matrix_.a * at.x0 + matrix_.tx), X1 = snap(matrix_.a * at.x1 + matrix_.tx);
    const int Y0 = snap(matrix_.d * at.y0 + matrix_.ty), Y1 = snap(matrix_.d * at.y1 + matrix_.ty);
    if (X0 == X1 || Y0 == Y1) return;
    const SDL_Rect rect{std::min(X0, X1), std::min(Y0, Y1), std::abs(X1 - X0), std::abs(Y1 - Y0)};
    if (!reaches(rect)) return;
    if (src.w == 1 && src.h == 1) {
      // One texel stretched is a solid fill: the rectangle fill costs nothing next to the
      // software renderer's scaled copy, and it is cut by the clip like any other draw.
      fillTexel(texture.pixel(src.x, src.y), tint, rect);
      return;
    }
    const bool mirrorH = (X1 < X0) != source.flipU;
    const bool mirrorV = (Y1 < Y0) != source.flipV;
    if ((mirrorH || mirrorV || rect.w != src.w || rect.h != src.h) &&
        !fitsSoftwareCopy(static_cast<float>(rect.w), static_cast<float>(rect.h))) {
      return;
    }
    SDL_RendererFlip flip = flipOf(mirrorH, mirrorV);
    // The software renderer mirrors a copy through temporary pictures made for it each
    // time: an unscaled one is drawn from a mirrored copy of the texture instead, the same
    // pixels. Scaled, its sampling would start from the other edge.
    int mirror = 0;
    SDL_Rect from = src;
    if (flip != SDL_FLIP_NONE && software_ && rect.w == src.w && rect.h == src.h) {
      mirror = flip;
      if (mirrorH) from.x = texture.width() - src.x - src.w;
      if (mirrorV) from.y = texture.height() - src.y - src.h;
      flip = SDL_FLIP_NONE;
    }
    Op& op = textureOp(Op::Kind::Copy, texture, tint, from, mirror);
    if (!op.handle) return ops_.pop_back();
    op.dst = {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
              static_cast<float>(rect.h)};
    op.flip = flip;
    // An opaque picture blended over anything gives its own pixels, alpha included: a plain
    // copy gives the same without reading what lies under it. Not when SDL mirrors it: the
    // software renderer mirrors through a mask when it does not blend.
    if (op.opaque && op.flip == SDL_FLIP_NONE) op.blend = SDL_BLENDMODE_NONE;
  }

  // A quarter turn (possibly mirrored): the copy path turns exactly, where the triangle
  // rasteriser would sample one texel off along reversed axes.
  void copyQuarterTurned(const Texture& texture, const Source& source, const Corners& at,
                         Rgba tint) {
    const int X0 = snap(matrix_.c * at.y0 + matrix_.tx), X1 = snap(matrix_.c * at.y1 + matrix_.tx);
    const int Y0 = snap(matrix_.b * at.x0 + matrix_.ty), Y1 = snap(matrix_.b * at.x1 + matrix_.ty);
    if (X0 == X1 || Y0 == Y1) return;
    const int w = std::abs(X1 - X0), h = std::abs(Y1 - Y0);
    if (!reaches({std::min(X0, X1), std::min(Y0, Y1), w, h})) return;
    if (!fitsSoftwareCopy(static_cast<float>(w), static_cast<float>(h))) return;
    const float left = static_cast<float>(std::min(X0, X1));
    const float top = static_cast<float>(std::min(Y0, Y1));
    // Turning by +90° sends the picture's columns down the screen and its rows leftwards.
    const bool mirrorH = (Y1 < Y0) != source.flipU;
    const bool mirrorV = (X1 > X0) != source.flipV;
    Op& op = textureOp(Op::Kind::Turned, texture, tint, source.rect);
    if (!op.handle) return ops_.pop_back();
    op.dst = {left, top, static_cast<float>(h), static_cast<float>(w)};
    op.angle = 90.0;
    op.centred = true;
    op.centre = {w / 2.0f, w / 2.0f};
    op.flip = flipOf(mirrorH, mirrorV);
  }

  // A turn of a scaled, perhaps mirrored rectangle: a rotated copy about the rectangle's
  // centre. The triangle rasteriser of the software renderer maps texels about one off, which
  // shows on small pictures. False when the matrix shears, which a copy cannot carry.
  bool copyTurned(const Texture& texture, const Source& source, const Corners& at, Rgba tint) {
    const float det = matrix_.a * matrix_.d - matrix_.b * matrix_.c;
    const float colX = std::hypot(matrix_.a, matrix_.b);
    const float colY = std::hypot(matrix_.c, matrix_.d);
    if (!(std::abs(matrix_.a * matrix_.c + matrix_.b * matrix_.d) <= 1e-5f * colX * colY &&
          det != 0)) {
      return false;
    }
    const PointF centre = matrix_.apply({(at.x0 + at.x1) / 2, (at.y0 + at.y1) / 2});
    const float w = std::abs(at.x1 - at.x0) * colX;
    const float h = std::abs(at.y1 - at.y0) * colY;
    // However turned, the picture stays within half its sides' sum of its centre.
    const float reach = (w + h) / 2 + 1;
    if (!reaches(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach)) {
      return true;
    }
    // The turned picture's bounding box, as big as the copy's temporary picture.
    if (!fitsSoftwareCopy(w + h, w + h)) return true;
    const bool mirrorH = (at.x1 < at.x0) != source.flipU;
    const bool mirrorV = ((at.y1 < at.y0) != source.flipV) != (det < 0);
    Op& op = textureOp(Op::Kind::Turned, texture, tint, source.rect);
    if (!op.handle) {
      ops_.pop_back();
      return true;
    }
    op.dst = {centre.x - w / 2, centre.y - h / 2, w, h};
    op.angle = std::atan2(matrix_.b, matrix_.a) * 180.0 / 3.14159265358979323846;
    op.flip = flipOf(mirrorH, mirrorV);
    return true;
  }

  // Any other matrix: the triangles, when the transformed corners come near the output.
  void drawSheared(const Texture& texture, const Source& source, const Corners& at, Rgba tint) {
    const PointF corners[4] = {matrix_.apply({at.x0, at.y0}), matrix_.apply({at.x1, at.y0}),
                               matrix_.apply({at.x1, at.y1}), matrix_.apply({at.x0, at.y1})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const PointF& p : corners) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    if (!reaches(minX - 1, minY - 1, maxX + 1, maxY + 1)) return;
    if (!fitsSoftwareCopy(maxX - minX, maxY - minY)) return;
    drawTriangles(texture, source.rect, static_cast<float>(texture.width()),
                  static_cast<float>(texture.height()), at.x0, at.y0, at.x1, at.y1, source.flipU,
                  source.flipV, tint);
  }

  // Two textured triangles carry any matrix, mirroring and tint, but the software rasteriser
  // maps texels only closely: used for shear alone.
  void drawTriangles(const Texture& texture, const SDL_Rect& src, float texW, float texH, float x0,
                     float y0, float x1, float y1, bool flipU, bool flipV, Rgba t) {
    float tu0 = src.x / texW, tu1 = (src.x + src.w) / texW;
    float tv0 = src.y / texH, tv1 = (src.y + src.h) / texH;
    if (flipU) std::swap(tu0, tu1);
    if (flipV) std::swap(tv0, tv1);
    // The software rasteriser maps texels differently for the two windings, so keep the
    // corners clockwise on screen: swapping both rows with their texture rows leaves the
    // picture as it is and reverses the order of the corners.
    float ya = y0, yb = y1;
    const float det = matrix_.a * matrix_.d - matrix_.b * matrix_.c;
    if ((det < 0) != ((x1 < x0) != (y1 < y0))) {
      std::swap(ya, yb);
      std::swap(tv0, tv1);
    }
    Op& op = textureOp(Op::Kind::Triangles, texture, {255, 255, 255, 255}, src);
    if (!op.handle) return ops_.pop_back();
    op.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    const SDL_Color color{t.r, t.g, t.b, t.a};
    auto vertex = [&](float x, float y, float tu, float tv) {
      const PointF p = matrix_.apply({x, y});
      vertices_.push_back(SDL_Vertex{{p.x, p.y}, color, {tu, tv}});
    };
    vertex(x0, ya, tu0, tv0);
    vertex(x1, ya, tu1, tv0);
    vertex(x1, yb, tu1, tv1);
    vertex(x0, yb, tu0, tv1);
  }

  std::uint64_t frameHash() const {
    FrameHash h;
    h.add(size_.w, size_.h);
    h.add(frameClear_);
    for (const Op& op : ops_) {
      h.add((std::uint64_t{static_cast<std::uint8_t>(op.kind)} << 24) |
            (std::uint64_t{static_cast<std::uint32_t>(op.flip)} << 16) |
            (std::uint64_t{static_cast<std::uint32_t>(op.blend)} << 8) |
            (std::uint64_t{op.mirror} << 2) | (std::uint64_t{op.clipped} << 1) |
            std::uint64_t{op.centred});
      h.add(op.color);
      h.add(op.textureId);
      h.add(op.textureVersion);
      h.add(op.src.x, op.src.y);
      h.add(op.src.w, op.src.h);
      h.add(op.dst.x, op.dst.y);
      h.add(op.dst.w, op.dst.h);
      if (op.clipped) {
        h.add(op.clip.x, op.clip.y);
        h.add(op.clip.w, op.clip.h);
      }
      if (op.kind == Op::Kind::Turned) {
        h.add(std::bit_cast<std::uint64_t>(op.angle));
        h.add(op.centre.x, op.centre.y);
      }
      if (op.kind == Op::Kind::Triangles) {
        for (std::uint32_t i = op.firstVertex; i < op.firstVertex + 4; ++i) {
          const SDL_Vertex& v = vertices_[i];
          h.add(v.position.x, v.position.y);
          h.add(v.tex_coord.x, v.tex_coord.y);
          h.add(Rgba{v.color.r, v.color.g, v.color.b, v.color.a});
        }
      }
    }
    return h.value();
  }

  // Draws what was kept and not drawn yet: the frame's clear first.
  void flush() const {
    if (clearPending_) {
      clearPending_ = false;
      if (inFrame_) flushedInFrame_ = true;
      SDL_RenderSetClipRect(renderer_, nullptr);
      clipApplied_ = false;
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, frameClear_.r, frameClear_.g, frameClear_.b, frameClear_.a);
      SDL_RenderClear(renderer_);
    }
    if (drawn_ == ops_.size()) return;
    if (inFrame_) flushedInFrame_ = true;
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    for (; drawn_ < ops_.size(); ++drawn_) {
      const Op& op = ops_[drawn_];
      applyClip(op);
      switch (op.kind) {
        case Op::Kind::Fill: {
          const SDL_FRect& r = op.dst;
          SDL_SetRenderDrawBlendMode(renderer_, op.blend);
          SDL_SetRenderDrawColor(renderer_, op.color.r, op.color.g, op.color.b, op.color.a);
          SDL_RenderFillRectF(renderer_, &r);
          break;
        }
        case Op::Kind::Copy:
          SDL_SetTextureBlendMode(op.handle, op.blend);
          SDL_SetTextureColorMod(op.handle, op.color.r, op.color.g, op.color.b);
          SDL_SetTextureAlphaMod(op.handle, op.color.a);
          if (op.flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(renderer_, op.handle, &op.src, &op.dst);
          } else {
            SDL_RenderCopyExF(renderer_, op.handle, &op.src, &op.dst, 0.0, nullptr, op.flip);
          }
          break;
        case Op::Kind::Turned:
          SDL_SetTextureBlendMode(op.handle, op.blend);
          SDL_SetTextureColorMod(op.handle, op.color.r, op.color.g, op.color.b);
          SDL_SetTextureAlphaMod(op.handle, op.color.a);
          SDL_RenderCopyExF(renderer_, op.handle, &op.src, &op.dst, op.angle,
                            op.centred ? &op.centre : nullptr, op.flip);
          break;
        case Op::Kind::Triangles:
          SDL_SetTextureBlendMode(op.handle, op.blend);
          SDL_SetTextureColorMod(op.handle, 255, 255, 255);
          SDL_SetTextureAlphaMod(op.handle, 255);
          SDL_RenderGeometry(renderer_, op.handle, &vertices_[op.firstVertex], 4, kIndices, 6);
          break;
      }
    }
  }

  void applyClip(const Op& op) const {
    if (!op.clipped) {
      if (clipApplied_) SDL_RenderSetClipRect(renderer_, nullptr);
      clipApplied_ = false;
      return;
    }
    const SDL_Rect& c = op.clip;
    if (clipApplied_ && c.x == appliedClip_.x && c.y == appliedClip_.y && c.w == appliedClip_.w &&
        c.h == appliedClip_.h) {
      return;
    }
    SDL_RenderSetClipRect(renderer_, &c);
    appliedClip_ = c;
    clipApplied_ = true;
  }

  // Forgets kept draws (drawn or not) and the clear not yet made.
  void discardPending() {
    ops_.clear();
    vertices_.clear();
    drawn_ = 0;
    clearPending_ = false;
  }

  // The software renderer draws scaled, mirrored, turned and sheared pictures through a
  // temporary picture of the destination's size, so one far larger than the output (only
  // nonsense coordinates make one) would take unbounded memory: it is not drawn.
  bool fitsSoftwareCopy(float w, float h) const {
    if (!software_) return true;
    const bool fits = w * h <= 16.0f * static_cast<float>(std::max(size_.w * size_.h, 1 << 20));
    if (!fits) log::debug("a picture drawn far larger than the output is left out");
    return fits;
  }

  // Whether a draw within the output-space rectangle can touch a pixel of the clip in force
  // (or of the output): one that cannot is left out before it costs a draw.
  bool reaches(const SDL_Rect& r) const {
    return reaches(static_cast<float>(r.x), static_cast<float>(r.y),
                   static_cast<float>(r.x) + static_cast<float>(r.w),
                   static_cast<float>(r.y) + static_cast<float>(r.h));
  }
  bool reaches(float left, float top, float right, float bottom) const {
    const Size out = inFrame_ ? size_ : queryOutputSize();
    const RectI a = groups_.empty() ? RectI{0, 0, out.w, out.h} : groups_.back().clip;
    // Written so that NaN reaches (and is left to the checks after).
    return !(right <= static_cast<float>(a.x) || bottom <= static_cast<float>(a.y) ||
             left >= static_cast<float>(a.x) + static_cast<float>(a.w) ||
             top >= static_cast<float>(a.y) + static_cast<float>(a.h));
  }

  bool clippedAway() const {
    return !groups_.empty() && (groups_.back().clip.w <= 0 || groups_.back().clip.h <= 0);
  }

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  bool software_ = false;
  std::shared_ptr<Device> device_;
  std::shared_ptr<Texture> white_;
  TextCache textCache_;
  LabelPictures labelPictures_;
  std::vector<Group> groups_;
  Matrix2D matrix_;
  std::vector<Matrix2D> matrixStack_;
  Size size_;

  // The scaled view: asked for, its picture (null when off) and whether this frame uses it.
  Size view_;
  SDL_Texture* target_ = nullptr;
  Size targetSize_;
  bool viewing_ = false;
  bool viewWarned_ = false;

  // The frame kept until it ends (or its pixels are read): its clear, its draws, how many of
  // them are drawn.
  Rgba frameClear_{0, 0, 0, 255};
  std::vector<Op> ops_;
  std::vector<SDL_Vertex> vertices_;
  mutable std::size_t drawn_ = 0;
  mutable bool clearPending_ = false;
  bool inFrame_ = false;
  mutable bool flushedInFrame_ = false;
  mutable bool clipApplied_ = false;
  mutable SDL_Rect appliedClip_{};

  bool captureRequested_ = false;
  std::vector<Rgba> captured_;
  Size capturedSize_;

  bool skipUnchanged_ = false;
  bool presentedKnown_ = false;
  std::uint64_t presentedHash_ = 0;
  std::uint64_t skippedFrames_ = 0;
};

}  // namespace

namespace {

// Without a graphics card the window's GL is a software rasteriser (llvmpipe) that starts a
// thread for every core and wakes them all for every frame, however little the frame draws:
// waking and waiting on them costs more than the drawing. One thread draws a frame of this
// game at full HD in a small part of a sixtieth of a second; a larger display, which a full
// screen window fills, gets a thread for each such share of its pixels. A count the
// environment already sets is kept. Read once, as the rasteriser starts (the renderer's GL
// context is made after this).
void chooseRasterThreads(SDL_Window* window) {
  constexpr const char* kThreads = "LP_NUM_THREADS";
  if (std::getenv(kThreads)) return;
  SDL_Rect bounds{0, 0, 0, 0};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0)
    SDL_GetWindowSize(window, &bounds.w, &bounds.h);
  constexpr std::int64_t kPixelsAThread = 2560 * 1440;
  const std::int64_t pixels = std::int64_t{std::max(bounds.w, 1)} * std::max(bounds.h, 1);
  const auto wanted = static_cast<int>(
      std::min<std::int64_t>((pixels + kPixelsAThread - 1) / kPixelsAThread, 64));
  const int threads = std::clamp(wanted, 1, std::max(1, SDL_GetCPUCount()));
  setenv(kThreads, std::to_string(threads).c_str(), 0);
}

}  // namespace

std::unique_ptr<Renderer> makeWindowRenderer(SDL_Window* window, bool vsync) {
  if (!window) {
    log::error("no window to draw into");
    return nullptr;
  }
  chooseRasterThreads(window);
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer) {
    log::info(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    log::error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  return std::make_unique<SdlRenderer>(renderer, nullptr);
}

std::unique_ptr<HeadlessRenderer> makeHeadlessRenderer(int width, int height) {
  if (width < 1 || height < 1 || width > Texture::kMaxSide || height > Texture::kMaxSide) {
    log::error("headless frame size " + std::to_string(width) + "x" + std::to_string(height) +
               " is out of range");
    return nullptr;
  }
  SDL_Surface* surface = FramePool::instance().take(width, height);
  if (!surface) {
    log::error(std::string("cannot make a frame surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    log::error(std::string("cannot make a software renderer: ") + SDL_GetError());
    FramePool::instance().give(surface);
    return nullptr;
  }
  return std::make_unique<SdlRenderer>(renderer, surface);
}

}  // namespace engine
