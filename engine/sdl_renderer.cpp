#include "engine/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

#include "engine/font.h"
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

RectI roundedRect(float x0, float y0, float x1, float y1) {
  const int l = static_cast<int>(std::lround(std::min(x0, x1)));
  const int r = static_cast<int>(std::lround(std::max(x0, x1)));
  const int t = static_cast<int>(std::lround(std::min(y0, y1)));
  const int b = static_cast<int>(std::lround(std::max(y0, y1)));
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
  // The renderer's copy of the texture, uploaded when the pixels changed since; null when
  // the device cannot hold it.
  static SDL_Texture* prepare(const Texture& texture, const std::shared_ptr<Device>& device,
                              SDL_Renderer* renderer) {
    const std::uint64_t version = texture.version();
    Texture::DeviceCopy* copy = nullptr;
    for (auto& c : texture.copies_) {
      if (c.deviceId == device->id()) {
        copy = &c;
        break;
      }
    }
    if (copy && copy->version == version) return static_cast<SDL_Texture*>(copy->handle);
    if (!copy) {
      // Forget copies of renderers that are gone (SDL freed those textures with them).
      std::erase_if(texture.copies_,
                    [](const Texture::DeviceCopy& c) { return c.device.expired(); });
      copy = &texture.copies_.emplace_back();
      copy->device = device;
      copy->deviceId = device->id();
    }
    copy->version = version;
    auto* handle = static_cast<SDL_Texture*>(copy->handle);
    if (!handle) {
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
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(texture.width()) * texture.height());
    {
      std::lock_guard lock(texture.mutex_);
      for (std::size_t i = 0; i < argb.size(); ++i) {
        const Rgba p = texture.pixels_[i];
        argb[i] = (std::uint32_t{p.a} << 24) | (std::uint32_t{p.r} << 16) |
                  (std::uint32_t{p.g} << 8) | p.b;
      }
    }
    SDL_UpdateTexture(handle, nullptr, argb.data(), texture.width() * 4);
    return handle;
  }
};
}  // namespace detail

namespace {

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
  }

  ~SdlRenderer() override {
    textCache_.clear();
    white_.reset();
    device_->shutdown();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  Size outputSize() const override {
    Size size;
    SDL_GetRendererOutputSize(renderer_, &size.w, &size.h);
    return size;
  }

  void beginFrame(Color clear) override {
    device_->collect();
    groups_.clear();
    matrix_ = {};
    matrixStack_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    const Rgba c = clear.toRgba();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }

  void endFrame() override {
    if (!groups_.empty() || !matrixStack_.empty()) {
      log::warning("frame ended with " + std::to_string(groups_.size()) + " clip groups and " +
                   std::to_string(matrixStack_.size()) + " matrices still pushed");
      groups_.clear();
      matrixStack_.clear();
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    if (surface_) {
      SDL_RenderFlush(renderer_);
    } else {
      SDL_RenderPresent(renderer_);
    }
  }

  void drawTexture(const Texture& texture, const RectF& dst, const UvRect& uv,
                   Color tint) override {
    if (dst.w == 0 || dst.h == 0 || tint.a <= 0 || clippedAway()) return;

    // The source region in whole texels, rows from the top.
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
    if (sx1 <= sx0 || sy1 <= sy0) return;
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};

    const PointF origin = groups_.empty() ? PointF{} : groups_.back().origin;
    const float x0 = dst.x + origin.x, y0 = dst.y + origin.y;
    const float x1 = x0 + dst.w, y1 = y0 + dst.h;

    if (matrix_.axisAligned()) {
      const int X0 = snap(matrix_.a * x0 + matrix_.tx), X1 = snap(matrix_.a * x1 + matrix_.tx);
      const int Y0 = snap(matrix_.d * y0 + matrix_.ty), Y1 = snap(matrix_.d * y1 + matrix_.ty);
      if (X0 == X1 || Y0 == Y1) return;
      const SDL_Rect rect{std::min(X0, X1), std::min(Y0, Y1), std::abs(X1 - X0), std::abs(Y1 - Y0)};
      if (src.w == 1 && src.h == 1) {
        // One texel stretched is a solid fill: the rectangle fill costs nothing next to the
        // software renderer's scaled copy, and it is cut by the clip like any other draw.
        fillTexel(texture.pixel(src.x, src.y), tint.toRgba(), rect);
        return;
      }
      SDL_Texture* handle = detail::TextureAccess::prepare(texture, device_, renderer_);
      if (!handle) return;
      const bool mirrorH = (X1 < X0) != flipU;
      const bool mirrorV = (Y1 < Y0) != flipV;
      if ((mirrorH || mirrorV || rect.w != src.w || rect.h != src.h) &&
          !fitsSoftwareCopy(static_cast<float>(rect.w), static_cast<float>(rect.h))) {
        return;
      }
      const Rgba t = tint.toRgba();
      SDL_SetTextureColorMod(handle, t.r, t.g, t.b);
      SDL_SetTextureAlphaMod(handle, t.a);
      if (!mirrorH && !mirrorV) {
        SDL_RenderCopy(renderer_, handle, &src, &rect);
      } else {
        const auto flip = static_cast<SDL_RendererFlip>((mirrorH ? SDL_FLIP_HORIZONTAL : 0) |
                                                        (mirrorV ? SDL_FLIP_VERTICAL : 0));
        SDL_RenderCopyEx(renderer_, handle, &src, &rect, 0.0, nullptr, flip);
      }
      return;
    }

    SDL_Texture* handle = detail::TextureAccess::prepare(texture, device_, renderer_);
    if (!handle) return;
    const Rgba t = tint.toRgba();

    if (matrix_.a == 0 && matrix_.d == 0) {
      // A quarter turn (possibly mirrored): the copy path turns exactly, where the triangle
      // rasteriser would sample one texel off along reversed axes.
      const int X0 = snap(matrix_.c * y0 + matrix_.tx), X1 = snap(matrix_.c * y1 + matrix_.tx);
      const int Y0 = snap(matrix_.b * x0 + matrix_.ty), Y1 = snap(matrix_.b * x1 + matrix_.ty);
      if (X0 == X1 || Y0 == Y1) return;
      const int w = std::abs(X1 - X0), h = std::abs(Y1 - Y0);
      if (!fitsSoftwareCopy(static_cast<float>(w), static_cast<float>(h))) return;
      const float left = static_cast<float>(std::min(X0, X1));
      const float top = static_cast<float>(std::min(Y0, Y1));
      // Turning by +90° sends the picture's columns down the screen and its rows leftwards.
      const bool mirrorH = (Y1 < Y0) != flipU;
      const bool mirrorV = (X1 > X0) != flipV;
      const SDL_FRect rect{left, top, static_cast<float>(h), static_cast<float>(w)};
      const SDL_FPoint centre{w / 2.0f, w / 2.0f};
      const auto flip = static_cast<SDL_RendererFlip>((mirrorH ? SDL_FLIP_HORIZONTAL : 0) |
                                                      (mirrorV ? SDL_FLIP_VERTICAL : 0));
      SDL_SetTextureColorMod(handle, t.r, t.g, t.b);
      SDL_SetTextureAlphaMod(handle, t.a);
      SDL_RenderCopyExF(renderer_, handle, &src, &rect, 90.0, &centre, flip);
      return;
    }

    const float det = matrix_.a * matrix_.d - matrix_.b * matrix_.c;
    const float colX = std::hypot(matrix_.a, matrix_.b);
    const float colY = std::hypot(matrix_.c, matrix_.d);
    if (std::abs(matrix_.a * matrix_.c + matrix_.b * matrix_.d) <= 1e-5f * colX * colY &&
        det != 0) {
      // A turn of a scaled, perhaps mirrored rectangle (no shear): a rotated copy about the
      // rectangle's centre. The triangle rasteriser of the software renderer maps texels
      // about one off, which shows on small pictures.
      const PointF centre = matrix_.apply({(x0 + x1) / 2, (y0 + y1) / 2});
      const float w = std::abs(x1 - x0) * colX;
      const float h = std::abs(y1 - y0) * colY;
      // The turned picture's bounding box, as big as the copy's temporary picture.
      if (!fitsSoftwareCopy(w + h, w + h)) return;
      const bool mirrorH = (x1 < x0) != flipU;
      const bool mirrorV = ((y1 < y0) != flipV) != (det < 0);
      const double angle = std::atan2(matrix_.b, matrix_.a) * 180.0 / 3.14159265358979323846;
      const SDL_FRect rect{centre.x - w / 2, centre.y - h / 2, w, h};
      const auto flip = static_cast<SDL_RendererFlip>((mirrorH ? SDL_FLIP_HORIZONTAL : 0) |
                                                      (mirrorV ? SDL_FLIP_VERTICAL : 0));
      SDL_SetTextureColorMod(handle, t.r, t.g, t.b);
      SDL_SetTextureAlphaMod(handle, t.a);
      SDL_RenderCopyExF(renderer_, handle, &src, &rect, angle, nullptr, flip);
      return;
    }

    const PointF corners[4] = {matrix_.apply({x0, y0}), matrix_.apply({x1, y0}),
                               matrix_.apply({x1, y1}), matrix_.apply({x0, y1})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const PointF& p : corners) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    if (!fitsSoftwareCopy(maxX - minX, maxY - minY)) return;
    drawTriangles(handle, src, texW, texH, x0, y0, x1, y1, flipU, flipV, t);
  }

  // The texel multiplied by the tint, filled over the rectangle (output space).
  void fillTexel(Rgba texel, Rgba tint, const SDL_Rect& rect) {
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    const uint8_t alpha = mul(texel.a, tint.a);
    if (alpha == 0) return;
    // Opaque fills skip blending, which the software renderer does pixel by pixel.
    SDL_SetRenderDrawBlendMode(renderer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, mul(texel.r, tint.r), mul(texel.g, tint.g),
                           mul(texel.b, tint.b), alpha);
    SDL_RenderFillRect(renderer_, &rect);
  }

  // Two textured triangles carry any matrix, mirroring and tint, but the software rasteriser
  // maps texels only closely: used for shear alone.
  void drawTriangles(SDL_Texture* handle, const SDL_Rect& src, float texW, float texH, float x0,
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
    const SDL_Color color{t.r, t.g, t.b, t.a};
    auto vertex = [&](float x, float y, float tu, float tv) {
      const PointF p = matrix_.apply({x, y});
      return SDL_Vertex{{p.x, p.y}, color, {tu, tv}};
    };
    const SDL_Vertex vertices[4] = {vertex(x0, ya, tu0, tv0), vertex(x1, ya, tu1, tv0),
                                    vertex(x1, yb, tu1, tv1), vertex(x0, yb, tu0, tv1)};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureColorMod(handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(handle, 255);
    SDL_RenderGeometry(renderer_, handle, vertices, 4, kIndices, 6);
  }

  void fillRect(const RectF& dst, Color color) override {
    drawTexture(*white_, dst, UvRect::whole(), color);
  }

  void drawText(std::string_view utf8, const RectF& rect, const TextStyle& style) override {
    if (!style.font || utf8.empty() || style.color.a <= 0 || clippedAway()) return;
    const int column = static_cast<int>(style.align) % 3;
    const int row = static_cast<int>(style.align) / 3;
    const LineAlign lines = utf8.find('\n') == std::string_view::npos ? LineAlign::Left
                            : column == 1                             ? LineAlign::Center
                            : column == 2                             ? LineAlign::Right
                                                                      : LineAlign::Left;
    const Rgba opaque = Color{style.color.r, style.color.g, style.color.b, 1}.toRgba();
    auto label = textCache_.get(*style.font, utf8, opaque, lines);
    if (!label) return;
    const auto w = static_cast<float>(label->width());
    const auto h = static_cast<float>(label->height());
    const float x = column == 0   ? rect.x
                    : column == 1 ? rect.x + (rect.w - w) / 2
                                  : rect.x + rect.w - w;
    const float y = row == 0 ? rect.y : row == 1 ? rect.y + (rect.h - h) / 2 : rect.y + rect.h - h;
    // Glyphs stay sharp only on whole pixels.
    drawTexture(*label, {std::round(x), std::round(y), w, h}, UvRect::whole(),
                {1, 1, 1, style.color.a});
  }

  void beginClip(const RectF& rect) override {
    const PointF parentOrigin = groups_.empty() ? PointF{} : groups_.back().origin;
    const Size out = outputSize();
    const RectI parentClip = groups_.empty() ? RectI{0, 0, out.w, out.h} : groups_.back().clip;
    const float x = rect.x + parentOrigin.x;
    const float y = rect.y + parentOrigin.y;
    const RectI clip = intersect(parentClip, roundedRect(x, y, x + rect.w, y + rect.h));
    groups_.push_back({{x, y}, clip});
    applyClip();
  }

  void endClip() override {
    if (groups_.empty()) return;
    groups_.pop_back();
    applyClip();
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
    textCache_.clear();
    device_->collect();
  }

  TextCacheStats textCacheStats() const override { return textCache_.stats(); }

  Rgba pixel(int x, int y) const override {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    SDL_RenderFlush(renderer_);
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<std::size_t>(y) * surface_->pitch;
    std::uint32_t argb;
    std::memcpy(&argb, row + static_cast<std::size_t>(x) * 4, 4);
    return toRgba(argb);
  }

  std::vector<Rgba> pixels() const override {
    if (!surface_) return {};
    SDL_RenderFlush(renderer_);
    std::vector<Rgba> out(static_cast<std::size_t>(surface_->w) * surface_->h);
    for (int y = 0; y < surface_->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                        static_cast<std::size_t>(y) * surface_->pitch;
      for (int x = 0; x < surface_->w; ++x) {
        std::uint32_t argb;
        std::memcpy(&argb, row + static_cast<std::size_t>(x) * 4, 4);
        out[static_cast<std::size_t>(y) * surface_->w + x] = toRgba(argb);
      }
    }
    return out;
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

  // The software renderer draws scaled, mirrored, turned and sheared pictures through a
  // temporary picture of the destination's size, so one far larger than the output (only
  // nonsense coordinates make one) would take unbounded memory: it is not drawn.
  bool fitsSoftwareCopy(float w, float h) const {
    if (!software_) return true;
    const Size out = outputSize();
    const bool fits = w * h <= 16.0f * static_cast<float>(std::max(out.w * out.h, 1 << 20));
    if (!fits) log::debug("a picture drawn far larger than the output is left out");
    return fits;
  }

  bool clippedAway() const {
    return !groups_.empty() && (groups_.back().clip.w <= 0 || groups_.back().clip.h <= 0);
  }

  void applyClip() {
    if (groups_.empty()) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
    const RectI& c = groups_.back().clip;
    const SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &rect);
  }

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  bool software_ = false;
  std::shared_ptr<Device> device_;
  std::shared_ptr<Texture> white_;
  TextCache textCache_;
  std::vector<Group> groups_;
  Matrix2D matrix_;
  std::vector<Matrix2D> matrixStack_;
};

}  // namespace

std::unique_ptr<Renderer> makeWindowRenderer(SDL_Window* window, bool vsync) {
  if (!window) {
    log::error("no window to draw into");
    return nullptr;
  }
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
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    log::error(std::string("cannot make a frame surface: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    log::error(std::string("cannot make a software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::make_unique<SdlRenderer>(renderer, surface);
}

}  // namespace engine
