/*
 * Turns drawing calls in logical pixels into textured rectangles and labels in device pixels.
 * Public calls scale by the zoom of the tab state, which contexts of one tab share together with a
 * texture cache, and most then pass to fillDevice, lineDevice or regionDevice, where the clip is
 * opened around the engine call. Translation, clip and colour belong to the context and act on
 * later calls, so they must be set before the drawing they are meant for. With readable texts on,
 * fills and pictures are also noted in drawing order, and drawTextPasses looks back through these
 * notes to choose a text colour.
 */
#include "core/draw_context.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "core/image/small.h"
#include "core/int32.h"
#include "engine/font.h"
#include "engine/texture.h"
#include "tab/tab.h"

namespace game {

namespace {

// Server numbers reach the drawing as coordinates and sizes: in device pixels they are held at
// the ends of the range rather than wrapped.
int dev(int64_t v, int z) { return int32::saturate32(v * z); }
int devSum(int a, int b) { return int32::addSaturated32(a, b); }

constexpr float kByteToFraction = 0.00390625f;  // 1/256: 0xFF unpacks to 255/256
// Compared with a squared distance, so it lets through a difference of about 0.00001 in one
// channel.
constexpr float kSameColorEpsilon = 9.9999994e-11f;

// to_chars writes the shortest form that reads back as the same float, so different colours give
// different keys. The comma keeps neighbouring numbers from running together.
void appendFloat(std::string& out, float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
  out.push_back(',');
}

engine::Rgba toRgba(const engine::Color& c) { return c.toRgba(); }

}  // namespace

// Opens the engine clip group of the context's clip (if any) for one draw; points drawn inside
// are given relative to the group's top-left.
struct DrawContext::ClipGroup {
  // Must be created before the draw call and live until after it. Without a clip ox and oy stay 0,
  // so callers can subtract them in either case.
  ClipGroup(DrawContext& g) : renderer(*g.renderer_), active(g.clipOn_) {
    if (!active) return;
    const engine::RectF r = g.clipRect();
    renderer.beginClip(r);
    ox = r.x;
    oy = r.y;
  }
  // Uses the flag copied at construction, so every beginClip gets its endClip even if the
  // context's clip changes in between.
  ~ClipGroup() {
    if (active) renderer.endClip();
  }
  // A copy would end the same clip group twice.
  ClipGroup(const ClipGroup&) = delete;
  ClipGroup& operator=(const ClipGroup&) = delete;

  engine::Renderer& renderer;
  bool active;
  float ox = 0, oy = 0;
};

DrawContext::State& DrawContext::state() { return Tab::current().get<State>(); }

int DrawContext::zoom() {
  Tab* tab = Tab::currentOrNull();
  return tab ? tab->get<State>().zoom : 1;
}
// The zoom is a divisor in canvasWidth and getTranslateX, so it must never reach 0.
void DrawContext::setZoom(int z) { state().zoom = std::clamp(z, 1, 4); }
int DrawContext::keyboardLift() { return state().keyboardLift; }
void DrawContext::setKeyboardLift(int lift) { state().keyboardLift = lift; }
void DrawContext::setCanvasSize(int w, int h) {
  state().canvasWidth = w;
  state().canvasHeight = h;
}

// Keeps the state of the tab that is current now. Later calls use that state whichever tab is
// current then, so the context must not outlive it.
DrawContext::DrawContext(engine::Renderer& renderer) : renderer_(&renderer), state_(&state()) {}

int DrawContext::canvasWidth() const {
  // With no size set, an output 1921 wide at zoom 2 gives 960: the division drops the odd pixel.
  return state_->canvasWidth > 0 ? state_->canvasWidth : renderer_->outputSize().w / state_->zoom;
}
int DrawContext::canvasHeight() const {
  return state_->canvasHeight > 0 ? state_->canvasHeight : renderer_->outputSize().h / state_->zoom;
}

// --- translation, clipping, reset ---

void DrawContext::translate(int dx, int dy) {
  // Calls add up, in device pixels: translate(10, 0) twice at zoom 2 leaves 40. A later zoom
  // change does not rescale what is already stored.
  translateX_ = devSum(translateX_, dev(dx, state_->zoom));
  translateY_ = devSum(translateY_, dev(dy, state_->zoom));
  // Moving back to exactly zero turns the translation off again.
  translateOn_ = translateX_ != 0 || translateY_ != 0;
}
int DrawContext::getTranslateX() const { return translateX_ / state_->zoom; }
// The keyboard lift is added only to the value reported here; drawing uses translateY_ without it.
int DrawContext::getTranslateY() const { return translateY_ / state_->zoom + state_->keyboardLift; }

void DrawContext::setClip(int x, int y, int w, int h) {
  const int z = state_->zoom;
  clipX_ = dev(x, z);
  clipY_ = dev(y, z);
  clipW_ = dev(w, z);
  clipH_ = dev(h, z);
  // The clip is tied to the translation of this moment, so while a translation is on, later
  // translate calls move the drawing but not the clip.
  clipBaseX_ = translateX_;
  clipBaseY_ = translateY_;
  clipOn_ = true;
}

// Colour, readable mode and noted grounds survive a reset. The clip numbers stay too, but are not
// read while clipOn_ is false.
void DrawContext::reset() {
  clipOn_ = false;
  translateOn_ = false;
  translateX_ = 0;
  translateY_ = 0;
}

engine::RectF DrawContext::clipRect() const {
  // With no translation on, the clip is taken from its own coordinates alone.
  const int bx = translateOn_ ? clipBaseX_ : 0;
  const int by = translateOn_ ? clipBaseY_ : 0;
  return {static_cast<float>(devSum(clipX_, bx)), static_cast<float>(devSum(clipY_, by)),
          static_cast<float>(clipW_), static_cast<float>(clipH_)};
}

// --- colour ---

engine::Color DrawContext::unpack(std::int32_t rgb, float alpha) {
  // For 0x18B0F8 red is 0x18, that is 24, and 24 / 256 gives 0.09375.
  return {static_cast<float>((rgb >> 16) & 0xFF) * kByteToFraction,
          static_cast<float>((rgb >> 8) & 0xFF) * kByteToFraction,
          static_cast<float>(rgb & 0xFF) * kByteToFraction, alpha};
}

// Any alpha of 1 or more counts as solid in fillDevice, and 255 does. It is also part of the cache
// key, so this colour and the same one with alpha 1 have separate entries.
void DrawContext::setColor(std::int32_t rgb) { setColorAlpha(rgb, 255); }

void DrawContext::setColorAlpha(std::int32_t rgb, float alpha) {
  const engine::Color c = unpack(rgb, alpha);
  colorR_ = c.r;
  colorG_ = c.g;
  colorB_ = c.b;
  colorA_ = c.a;
}

// --- solid textures ---

void DrawContext::cacheTexture(const std::string& key, std::shared_ptr<engine::Texture> texture) {
  auto& cache = state_->textureCache;
  // The whole cache goes at once when 400 entries are reached. Textures still in use survive
  // through their shared pointers, such as fillTexture_.
  if (cache.size() >= kTextureCacheLimit) cache.clear();
  const long long canvasArea = static_cast<long long>(canvasWidth()) * canvasHeight();
  // A texture as large as the canvas or larger is not kept; the caller still holds it for its own
  // draw.
  if (static_cast<long long>(texture->width()) * texture->height() >= canvasArea) return;
  cache.emplace(key, std::move(texture));
}

// The texture is a single pixel that the draw stretches to any size. Lookup goes by key alone, so
// the key must spell out everything that shapes the colour.
std::shared_ptr<engine::Texture> DrawContext::solidTexture(const std::string& key,
                                                           const engine::Color& c) {
  auto& cache = state_->textureCache;
  if (auto it = cache.find(key); it != cache.end() && it->second) return it->second;
  auto texture = engine::Texture::create(1, 1, toRgba(c));
  cacheTexture(key, texture);
  return texture;
}

// --- rectangles ---

void DrawContext::fillDevice(float x, float y, float w, float h) {
  // The key is built only when the colour differs from that of the last fill. fillColor_ and
  // fillTexture_ must therefore change together.
  if (!fillTexture_ || !(fillColor_ == color())) {
    std::string key = "fr11";
    appendFloat(key, colorR_);
    appendFloat(key, colorG_);
    appendFloat(key, colorB_);
    appendFloat(key, colorA_);
    fillColor_ = color();
    fillTexture_ = solidTexture(key, fillColor_);
  }
  // Noted in device pixels with the translation already in, the same space drawTextPasses uses for
  // its text box.
  if (readable_) noteGround(x, y, w, h, colorA_ >= 1, fillColor_);
  ClipGroup group(*this);
  renderer_->drawTexture(*fillTexture_, {x - group.ox, y - group.oy, w, h});
}

void DrawContext::fillRect(int x, int y, int w, int h) {
  const int z = state_->zoom;
  const int dw = dev(w, z);
  const int dh = dev(h, z);
  // A negative size draws nothing, while a zero size goes on to the engine.
  if (dw < 0 || dh < 0) return;
  int dx = dev(x, z);
  int dy = dev(y, z);
  if (translateOn_) {
    dx = devSum(dx, translateX_);
    dy = devSum(dy, translateY_);
  }
  fillDevice(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dw),
             static_cast<float>(dh));
}

// The arc sizes are ignored: corners come out square.
void DrawContext::fillRoundRect(int x, int y, int w, int h, int, int) { fillRect(x, y, w, h); }
void DrawContext::fillArea(int x, int y, int w, int h, int, int) { fillRect(x, y, w, h); }

void DrawContext::fillRectHalf(int x, int y, int w, int h, std::int32_t rgb, int) {
  // The half-transparent colour stays set afterwards, so a following fillRect uses it too unless a
  // colour is set first.
  setColorAlpha(rgb, 0.5f);
  fillRect(x, y, w, h);
}

void DrawContext::fillRectAlpha(int x, int y, int w, int h, std::int32_t rgb, float alpha) {
  setColorAlpha(rgb, alpha);
  fillRect(x, y, w, h);
}

void DrawContext::shadeRect(ImageRef, int x, int y, int w, int h) {
  setColorAlpha(0x000000, 0.5f);
  fillRect(x, y, w, h);
}

// The outline covers w + 1 by h + 1 logical pixels. For drawRect(0, 0, 10, 5) the right edge is
// the column at x = 10, 6 high, and the bottom edge is the row at y = 5, 11 wide.
void DrawContext::drawRect(int x, int y, int w, int h) {
  fillRect(x, y, w, 1);
  fillRect(x, y, 1, h);
  fillRect(x + w, y, 1, h + 1);
  fillRect(x, y + h, w + 1, 1);
}

void DrawContext::drawRoundRect(int x, int y, int w, int h, int, int) { drawRect(x, y, w, h); }

// --- lines ---

void DrawContext::lineDevice(float x1, float y1, float x2, float y2, float thickness) {
  // Two equal points give no direction to turn to.
  if (x1 == x2 && y1 == y2) return;
  // Callers pass untranslated points; the translation is added here, once.
  if (translateOn_) {
    x1 += static_cast<float>(translateX_);
    y1 += static_cast<float>(translateY_);
    x2 += static_cast<float>(translateX_);
    y2 += static_cast<float>(translateY_);
  }
  // The prefix keeps line keys apart from fill keys. Alpha is left out because the texture does
  // not depend on it.
  std::string key = "dl";
  appendFloat(key, colorR_);
  appendFloat(key, colorG_);
  appendFloat(key, colorB_);
  // Diagonal lines are always opaque.
  const auto texture = solidTexture(key, {colorR_, colorG_, colorB_, 1});
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  // atan covers only -90 to 90 degrees, so lines running left get half a turn more. From (0, 0) to
  // (-3, 3) it gives -45, plus 180 makes 135, which points down and left as y grows downwards. A
  // dx of 0 is handled apart to avoid the division.
  float angle = dx == 0 ? (dy > 0 ? 90.0f : -90.0f) : std::atan(dy / dx) * 57.29578f;
  if (dx < 0) angle += 180.0f;
  const engine::Matrix2D saved = renderer_->matrix();
  // The line is a flat rectangle, as long as the line and starting at its first point, turned
  // about that point. Its thickness lies to one side of the line and is not centred on it.
  renderer_->rotate(angle, {x1, y1});
  {
    // The inner braces end the clip group before the matrix is put back.
    ClipGroup group(*this);
    renderer_->drawTexture(*texture,
                           {x1 - group.ox, y1 - group.oy, std::sqrt(dx * dx + dy * dy), thickness});
  }
  renderer_->setMatrix(saved);
}

void DrawContext::drawLine(int x1, int y1, int x2, int y2) {
  if (y1 == y2) {
    // The far end is not included: from x = 2 to x = 7 the pixels 2 to 6 are filled. The smaller
    // end and the absolute length are needed because fillRect rejects negative sizes.
    fillRect(std::min(x1, x2), y1, std::abs(x2 - x1), 1);
    return;
  }
  if (x1 == x2) {
    fillRect(x1, std::min(y1, y2), 1, std::abs(y2 - y1));
    return;
  }
  const auto z = static_cast<float>(state_->zoom);
  // A slanted line is one device pixel thick at every zoom, while the straight ones above are one
  // logical pixel thick and keep the colour's alpha.
  lineDevice(x1 * z, y1 * z, x2 * z, y2 * z, 1);
}

void DrawContext::drawThickLine(int x1, int y1, int x2, int y2, int thickness) {
  // The end points scale with the zoom, but the thickness is already in device pixels.
  const auto z = static_cast<float>(state_->zoom);
  lineDevice(x1 * z, y1 * z, x2 * z, y2 * z, static_cast<float>(thickness));
}

// --- images ---

engine::RectF intersectRects(const engine::RectF& a, const engine::RectF& b) {
  const float x = std::max(a.x, b.x);
  const float y = std::max(a.y, b.y);
  // Rectangles that do not meet give a negative size: x 0 to 10 against 20 to 30 gives 10 - 20 =
  // -10. Callers must test for sizes of 0 or less.
  float w = std::min(a.x + a.w, b.x + b.w) - x;
  float h = std::min(a.y + a.h, b.y + b.h) - y;
  w = std::max(w, -30000.0f);
  h = std::max(h, -30000.0f);
  return {std::trunc(x), std::trunc(y), std::trunc(w), std::trunc(h)};
}

void DrawContext::regionDevice(const Image& image, float srcX, float srcY, float w, float h,
                               int transform, float x, float y, int anchor, bool fractional) {
  const auto& texture = image.texture();
  if (!texture) return;
  if (translateOn_) {
    x += static_cast<float>(translateX_);
    y += static_cast<float>(translateY_);
  }
  // Whole-pixel callers keep whole positions: a width of 15 moves back by 7, against 7.5 for
  // fractional callers.
  const float halfW = fractional ? w / 2 : std::trunc(w / 2);
  const float halfH = fractional ? h / 2 : std::trunc(h / 2);
  // Positions become the top-left corner before any turn, using the unturned size. LEFT and TOP
  // need no step, so an anchor of 0 acts the same way.
  if (anchor & HCENTER) x -= halfW;
  if (anchor & RIGHT) x -= w;
  if (anchor & VCENTER) y -= halfH;
  if (anchor & BOTTOM) y -= h;

  float leftCut = 0, topCut = 0, width = w, height = h, mirrorShift = 0;
  if (clipOn_) {
    const engine::RectF clip = clipRect();
    const engine::RectF visible = intersectRects({x, y, w, h}, clip);
    if (visible.w <= 0 || visible.h <= 0) return;
    // The picture is cut to the clip here, and the source area shrinks with it. At x = 5 with
    // width 20 and a clip from 10 to 40, leftCut is 5 and width 15.
    leftCut = visible.x - x;
    topCut = visible.y - y;
    width = visible.w;
    height = visible.h;
    const float clipRight = clip.x + clip.w;
    if (x < clip.x) {
      // A mirrored picture loses the opposite side of its source. In the case above the shift of
      // -5 cancels leftCut, so source columns 0 to 14 are shown; cut by 10 on the right instead,
      // reading starts 10 columns later.
      mirrorShift = -leftCut;
    } else if (x + w > clipRight) {
      mirrorShift = x + w - clipRight;
    }
  }

  // A negative scale draws backwards from its origin, so gx or gy first moves the origin to the
  // far edge: width 30 starts at x + 30 and runs back to x.
  float sx = 1, sy = 1, gx = 0, gy = 0, m = 0, rotation = 0;
  switch (transform) {
    case TRANS_MIRROR_ROT180:
      sy = -1;
      gy = height;
      break;
    case TRANS_MIRROR:
      sx = -1;
      gx = width;
      m = mirrorShift;
      break;
    case TRANS_ROT180:
      sx = -1;
      sy = -1;
      gx = width;
      gy = height;
      break;
    case TRANS_MIRROR_ROT270:
      sx = -1;
      gx = width;
      m = mirrorShift;
      rotation = 270;
      break;
    case TRANS_ROT90:
      rotation = 90;
      break;
    case TRANS_ROT270:
      rotation = 270;
      break;
    case TRANS_MIRROR_ROT90:
      sy = -1;
      gy = height;
      rotation = 270;
      break;
    default:
      break;
  }

  const bool rotates = rotation != 0;
  if (rotates) {
    // The turn is about the middle of the whole, uncut picture. A 40 by 20 picture at (0, 0)
    // turned by 90 degrees covers x 10 to 30 and y -10 to 30.
    savedMatrix_ = renderer_->matrix();
    pivotSize_ = {w, h};
    pivotOffset_ = {x, y};
    pivotCentre_ = {x + w / 2, y + h / 2};
    renderer_->rotate(rotation, pivotCentre_);
  }
  const auto texW = static_cast<float>(texture->width());
  const auto texH = static_cast<float>(texture->height());
  // v counts from the bottom of the texture while srcY counts from the top: with height 64, srcY
  // 16 and a piece 16 high, v starts at (64 - 16 - 16) / 64 = 0.5.
  const engine::UvRect uv{(leftCut + srcX + m) / texW, (texH - height - (topCut + srcY)) / texH,
                          width / texW, height / texH};
  if (readable_) {
    // A turned picture is taken as the square around its middle.
    const float side = rotates ? std::max(width, height) : 0;
    if (rotates)
      noteGround(pivotCentre_.x - side / 2, pivotCentre_.y - side / 2, side, side, false);
    else
      noteGround(x + leftCut, y + topCut, width, height, false);
  }
  {
    ClipGroup group(*this);
    renderer_->drawTexture(
        *texture,
        {x + leftCut + gx - group.ox, y + topCut + gy - group.oy, width * sx, height * sy}, uv);
  }
  // Later drawings would be turned as well if the matrix were not restored.
  if (rotates) renderer_->setMatrix(savedMatrix_);
}

void DrawContext::drawRegion(ImageRef image, int srcX, int srcY, int w, int h, int transform, int x,
                             int y, int anchor) {
  drawRegionWide(image, srcX, srcY, w, h, transform, x, y, anchor);
}

// Source offsets stay 64-bit until dev holds them to the int range, so a large offset is not
// wrapped on the way in.
void DrawContext::drawRegionWide(ImageRef image, std::int64_t srcX, std::int64_t srcY, int w, int h,
                                 int transform, int x, int y, int anchor) {
  if (!image) return;
  const int z = state_->zoom;
  regionDevice(*image.get(), static_cast<float>(dev(srcX, z)), static_cast<float>(dev(srcY, z)),
               static_cast<float>(dev(w, z)), static_cast<float>(dev(h, z)), transform,
               static_cast<float>(dev(x, z)), static_cast<float>(dev(y, z)), anchor, false);
}

void DrawContext::drawRegionFlagged(ImageRef image, int srcX, int srcY, int w, int h, int transform,
                                    int x, int y, int anchor, bool) {
  drawRegion(image, srcX, srcY, w, h, transform, x, y, anchor);
}

// Positions keep their fractions, and the products are plain floats that are not held to the int
// range as in drawRegionWide.
void DrawContext::drawRegionAt(ImageRef image, int srcX, int srcY, int w, int h, int transform,
                               float x, float y, int anchor) {
  if (!image) return;
  const auto z = static_cast<float>(state_->zoom);
  regionDevice(*image.get(), static_cast<float>(srcX) * z, static_cast<float>(srcY) * z,
               static_cast<float>(w) * z, static_cast<float>(h) * z, transform, x * z, y * z,
               anchor, true);
}

void DrawContext::drawImage(ImageRef image, int x, int y, int anchor) {
  if (!image) return;
  // The logical size goes in because drawRegion applies the zoom; a device size would be scaled
  // twice.
  drawRegion(image, 0, 0, image->logicalWidth(), image->logicalHeight(), 0, x, y, anchor);
}

void DrawContext::drawImageBySize(ImageRef image, int x, int y, int anchor) {
  drawImage(image, x, y, anchor);
}

void DrawContext::drawImageTopLeft(ImageRef image, int x, int y) {
  drawImage(image, x, y, TOP | LEFT);
}

void DrawContext::drawImageAt(ImageRef image, float x, float y, int anchor) {
  if (!image) return;
  drawRegionAt(image, 0, 0, image->logicalWidth(), image->logicalHeight(), 0, x, y, anchor);
}

void DrawContext::drawImageStretched(ImageRef image, int x, int y, int w, int h, bool mirror) {
  if (!image || !image->texture()) return;
  const int z = state_->zoom;
  const auto dw = static_cast<float>(dev(w, z));
  if (readable_) {
    noteGround(static_cast<float>(devSum(translateX_, dev(x, z))), static_cast<float>(devSum(translateY_, dev(y, z))), dw,
               static_cast<float>(dev(h, z)), false);
  }
  // The translation applies here, but no clip group is opened, so setClip does not cut this
  // picture.
  renderer_->drawTexture(*image->texture(), {static_cast<float>(devSum(translateX_, dev(x, z))),
                                             static_cast<float>(devSum(translateY_, dev(y, z))),
                                             mirror ? -dw : dw, static_cast<float>(dev(h, z))});
}

// Neither translation nor clip applies: the position is always measured from the canvas corner.
void DrawContext::drawImageFixed(ImageRef image, int x, int y, int w, int h) {
  if (!image || !image->texture()) return;
  const int z = state_->zoom;
  if (readable_) {
    noteGround(static_cast<float>(dev(x, z)), static_cast<float>(dev(y, z)), static_cast<float>(dev(w, z)),
               static_cast<float>(dev(h, z)), false);
  }
  renderer_->drawTexture(*image->texture(), {static_cast<float>(dev(x, z)), static_cast<float>(dev(y, z)),
                                             static_cast<float>(dev(w, z)), static_cast<float>(dev(h, z))});
}

int DrawContext::imageWidth(ImageRef image) { return image ? image->logicalWidth() : 0; }
int DrawContext::imageHeight(ImageRef image) { return image ? image->logicalHeight() : 0; }

void DrawContext::drawSmallImage(const Small* small, int srcX, int srcY, int w, int h,
                                 int transform, int x, int y, int anchor) {
  if (!small) return;
  drawRegion(small->image, srcX, srcY, w, h, transform, x, y, anchor);
}

// --- text ---

void DrawContext::drawText(std::string_view text, int x, int y, const engine::TextStyle& style) {
  if (text.empty() || !style.font) return;
  const int z = state_->zoom;
  float px = static_cast<float>(dev(x, z));
  float py = static_cast<float>(dev(y, z));
  if (translateOn_) {
    px += static_cast<float>(translateX_);
    py += static_cast<float>(translateY_);
  }
  ClipGroup group(*this);
  renderer_->drawText(
      text, {px - group.ox, py - group.oy, static_cast<float>(dev(canvasWidth(), z)), 100}, style);
}

void DrawContext::drawTextPasses(std::string_view text, int x, int y,
                                 const engine::TextStyle& style,
                                 std::span<const engine::TextPass> passes) {
  if (text.empty() || !style.font || passes.empty()) return;
  const int z = state_->zoom;
  float px = static_cast<float>(dev(x, z));
  float py = static_cast<float>(dev(y, z));
  if (translateOn_) {
    px += static_cast<float>(translateX_);
    py += static_cast<float>(translateY_);
  }
  // Offsets are scaled on a copy, so the caller's passes stay unchanged and can be reused at
  // another zoom.
  std::vector<engine::TextPass> device(passes.begin(), passes.end());
  for (engine::TextPass& p : device) {
    p.dx *= static_cast<float>(z);
    p.dy *= static_cast<float>(z);
  }
  // An outlined text brings its own ground; a shadow one pixel deep does not.
  if (readable_ && device.size() <= 2) {
    // The last pass is drawn on top, so its colour is the one to adapt. The check for empty passes
    // above makes back() valid.
    engine::TextPass& top = device.back();
    const engine::Size size = style.font->measure(text);
    const auto w = static_cast<float>(size.w);
    const auto wide = static_cast<float>(dev(canvasWidth(), z));
    // The engine aligns the text inside the wide rectangle, so its real left edge is worked out
    // again here. With a rectangle of 800 and a text of 100, right alignment adds 700 and centring
    // 350.
    float left = px + top.dx;
    if (style.align == engine::TextAlign::UpperRight) left += wide - w;
    if (style.align == engine::TextAlign::UpperCenter) left += (wide - w) / 2;
    top.color = readableColour(top.color, {left, py + top.dy, w, static_cast<float>(size.h)});
  }
  ClipGroup group(*this);
  renderer_->drawTextPasses(
      text, {px - group.ox, py - group.oy, static_cast<float>(dev(canvasWidth(), z)), 100}, style,
      device);
}

// --- readable texts ---

namespace {

// Undoes the sRGB curve, since luminance must be summed from linear light. The clamp keeps
// channels outside 0 to 1 from distorting the result.
double linear(float c) {
  const double v = std::clamp(static_cast<double>(c), 0.0, 1.0);
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const engine::Color& c) {
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The order of the arguments does not matter; the result runs from 1 for equal luminance to 21 for
// black against white.
double contrast(const engine::Color& a, const engine::Color& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

engine::Color towards(const engine::Color& c, float target, float t) {
  return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t, c.a};
}

// Enough remembered drawings for a busy panel; past it the oldest half is forgotten.
constexpr std::size_t kGroundLimit = 1024;

}  // namespace

engine::Color DrawContext::readableOn(engine::Color text, std::int32_t ground) {
  return readableOn(text, unpack(ground, 1));
}

engine::Color DrawContext::readableOn(engine::Color text, engine::Color back) {
  // A step of margin over the ratio: the colour still reaches it once rounded to bytes.
  const double wanted = kReadableRatio + 0.05;
  // A colour that already reads well is returned untouched.
  if (contrast(text, back) >= wanted) return text;
  const double lb = luminance(back);
  // The side of the ground with room for the ratio: black under a light ground.
  const float target = (lb + 0.05) / 0.05 >= 1.05 / (lb + 0.05) ? 0.0f : 1.0f;
  // high starts at the pure target, which must itself reach the ratio. The better of black and
  // white gives at least the square root of 21, about 4.58, on any ground, just above the wanted
  // 4.55; a higher kReadableRatio could lose this.
  float low = 0;
  float high = 1;
  // The contrast starts too low and crosses the wanted value once on the way to the target, so
  // halving finds the smallest change. Sixteen steps narrow it to 1/65536, and high stays on the
  // side that reads.
  for (int step = 0; step < 16; ++step) {
    const float mid = (low + high) / 2;
    if (contrast(towards(text, target, mid), back) >= wanted)
      high = mid;
    else
      low = mid;
  }
  return towards(text, target, high);
}

void DrawContext::setReadableTexts(bool on) {
  readable_ = on;
  // Runs for on and off alike, so notes from an earlier stretch never colour a later text.
  grounds_.clear();
}

void DrawContext::noteGround(float x, float y, float w, float h, bool solid, engine::Color colour) {
  // A negative size is turned round so the hit test works: x = 50 with w = -20 becomes 30 to 50.
  if (w < 0) {
    x += w;
    w = -w;
  }
  if (h < 0) {
    y += h;
    h = -h;
  }
  // Entries stay ordered from oldest to newest, which readableColour relies on. A full list drops
  // its first 512 before the new one is added.
  if (grounds_.size() >= kGroundLimit)
    grounds_.erase(grounds_.begin(), grounds_.begin() + kGroundLimit / 2);
  grounds_.push_back({{x, y, w, h}, solid, colour});
}

engine::Color DrawContext::readableColour(const engine::Color& text,
                                          const engine::RectF& box) const {
  const float cx = box.x + box.w / 2;
  const float cy = box.y + box.h / 2;
  // Walks from the newest drawing back, and the first one under the text's middle decides. A
  // picture on top thus ends the search even with a solid fill beneath it.
  for (auto it = grounds_.rbegin(); it != grounds_.rend(); ++it) {
    const engine::RectF& r = it->rect;
    if (cx < r.x || cx >= r.x + r.w || cy < r.y || cy >= r.y + r.h) continue;
    return it->solid ? readableOn(text, it->colour) : text;
  }
  return text;
}

// --- pixel operations ---

bool DrawContext::isVisibleColor(const engine::Color& c) {
  const auto distance = [&c](float r, float g, float b, float a) {
    return (c.r - r) * (c.r - r) + (c.g - g) * (c.g - g) + (c.b - b) * (c.b - b) +
           (c.a - a) * (c.a - a);
  };
  // Only fully transparent black and fully transparent white count as invisible; other colours
  // with alpha 0 count as visible.
  return !(distance(0, 0, 0, 0) < kSameColorEpsilon || distance(1, 1, 1, 0) < kSameColorEpsilon);
}

ImagePtr DrawContext::blend(ImageRef img0, float level, std::int32_t rgb) {
  if (!img0 || !img0->texture()) return nullptr;
  const auto& source = *img0->texture();
  std::vector<engine::Rgba> pixels = source.pixels();
  const engine::Color target = unpack(rgb, 1);
  const auto mix = [level](float c, float t) {
    return std::clamp(c + (t - c) * level, 0.0f, 1.0f);
  };
  for (engine::Rgba& p : pixels) {
    const engine::Color c{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f};
    // Skipped pixels keep their bytes exactly. For the others only red, green and blue change,
    // never alpha, so the outline of the picture stays the same.
    if (!isVisibleColor(c)) continue;
    p.r = engine::Color::toByte(mix(c.r, target.r));
    p.g = engine::Color::toByte(mix(c.g, target.g));
    p.b = engine::Color::toByte(mix(c.b, target.b));
  }
  auto texture = engine::Texture::fromPixels(source.width(), source.height(), std::move(pixels));
  if (!texture) return nullptr;
  Image::applySampling(*texture);
  return std::make_shared<Image>(std::move(texture));
}

int DrawContext::blendChannel(float level, int from, int to) {
  // Not a plain lerp: both bytes are taken as fractions and only the target is scaled back,
  // which is how the darkened sky's colour has always been made (0.4 of 200 gives 79).
  const float f = static_cast<float>(from & 0xFF) / 256.0f;
  const float t = static_cast<float>(to & 0xFF) / 256.0f;
  // The from byte adds very little, as it stays a fraction below 1: from 255 to 200 at 0.4 gives
  // 0.996 + (0.996 + 199.2) * 0.4, about 81. A level of 0 gives 0, not from.
  const float mixed = std::clamp(f + (f + t * 255.0f) * level, 0.0f, 255.0f);
  return static_cast<int>(mixed) & 0xFF;
}

std::int32_t DrawContext::colorToRgb(const engine::Color& c) {
  // The cast cuts off the fraction, so this does not exactly undo unpack: a non-zero byte returns
  // one lower, as 255 becomes 0.996 and then 254.
  const auto r = static_cast<std::int32_t>(c.r * 255);
  const auto g = static_cast<std::int32_t>(c.g * 255);
  const auto b = static_cast<std::int32_t>(c.b * 255);
  return ((r << 16) & 0xFFFFFF) | ((g << 8) & 0xFFFF) | (b & 0xFF);
}

}  // namespace game
