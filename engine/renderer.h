#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"

namespace engine {

class Texture;
class Font;

// A region of a texture in normalised coordinates. u runs from the left edge; v runs from
// the BOTTOM edge, so v is the region's lower edge: the region of pixel rows sy..sy+sh-1
// (counted from the top) of a texture h pixels high has v = (h - sy - sh) / h, vh = sh / h.
// {0, 0, 1, 1} is the whole texture.
struct UvRect {
  float u = 0, v = 0, uw = 1, vh = 1;

  static constexpr UvRect whole() { return {}; }
  // The same region given in whole pixels with rows counted from the top.
  static constexpr UvRect fromPixels(int texW, int texH, float x, float y, float w, float h) {
    if (texW <= 0 || texH <= 0) return {0, 0, 0, 0};
    const auto tw = static_cast<float>(texW);
    const auto th = static_cast<float>(texH);
    return {x / tw, (th - y - h) / th, w / tw, h / th};
  }
  friend constexpr bool operator==(const UvRect&, const UvRect&) = default;
};

// Where a label sits inside its rectangle.
enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// How a label is drawn. The font carries its face and pixel size. A null font draws nothing.
struct TextStyle {
  std::shared_ptr<const Font> font;
  Color color = Color::white();
  TextAlign align = TextAlign::UpperLeft;
};

// One drawing of a label among several at small offsets (an outline, a border, a shadow):
// its offset in device pixels and its colour.
struct TextPass {
  float dx = 0, dy = 0;
  Color color;
};

struct TextCacheStats {
  std::uint64_t hits = 0;
  std::uint64_t misses = 0;
  std::size_t entries = 0;
  std::size_t bytes = 0;
};

// Immediate-mode drawing in device pixels, on the main thread.
//
// Coordinates: a point given to a draw call is in the current clip group's space (its origin
// is the top-left of the innermost group, or of the output without one). It is moved to output
// space by adding the group's origin and then transformed by the matrix. Clip rectangles stay
// axis-aligned in output space: the matrix moves what is drawn, never the clip.
//
// Drawing outside beginFrame/endFrame is allowed and lands in the frame being built.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Output size in device pixels.
  virtual Size outputSize() const = 0;

  // Starts a frame: clears the output to the colour, drops clip groups and resets the matrix
  // (and its stack) to identity.
  virtual void beginFrame(Color clear = Color::black()) = 0;
  // Presents the frame (on a window) or finishes it (headless: pixels are readable after).
  // Clip groups or matrices still pushed are dropped with a logged warning.
  virtual void endFrame() = 0;

  // Draws the region `uv` of the texture into `dst`, multiplied by `tint` (white draws the
  // texture as it is; the tint's alpha fades it). A negative dst.w mirrors the picture
  // horizontally and spans dst.x + dst.w .. dst.x; a negative dst.h flips it vertically.
  // A zero-sized rectangle draws nothing. Sampling is the texture's filter with clamped edges.
  virtual void drawTexture(const Texture& texture, const RectF& dst, const UvRect& uv = {},
                           Color tint = Color::white()) = 0;

  // Fills the rectangle with the colour (alpha-blended), through a 1×1 white texture, so it
  // obeys the matrix and clips exactly like a texture. Negative sizes fill the same area.
  virtual void fillRect(const RectF& dst, Color color) = 0;

  // Draws UTF-8 text inside `rect`, placed by style.align; '\n' starts a new line. Text is not
  // wrapped at the rectangle's edge and is not clipped by it (only by clip groups). Glyphs come
  // from the font's atlas and layouts are cached, so a label drawn every frame, or a number
  // that changes every frame, costs one small copy a glyph and renders nothing.
  virtual void drawText(std::string_view utf8, const RectF& rect, const TextStyle& style) = 0;

  // The label drawn once for each pass, in order, each as drawText draws it with the rectangle
  // moved by the pass's offset and in the pass's colour (style.color is not used). A renderer
  // may put the passes together into one picture, kept while it is drawn, so that an outlined
  // label costs one picture a frame.
  virtual void drawTextPasses(std::string_view utf8, const RectF& rect, const TextStyle& style,
                              std::span<const TextPass> passes) {
    TextStyle one = style;
    for (const TextPass& p : passes) {
      one.color = p.color;
      drawText(utf8, {rect.x + p.dx, rect.y + p.dy, rect.w, rect.h}, one);
    }
  }

  // Clip groups nest. beginClip takes a rectangle in the current group's space; everything
  // drawn until the matching endClip is clipped to it (and to every enclosing group) and its
  // top-left becomes the origin. The rectangle is placed by the enclosing groups' origins
  // only, not by the matrix; the matrix moves what is drawn inside. Edges are rounded to
  // whole pixels. endClip without a group is ignored.
  virtual void beginClip(const RectF& rect) = 0;
  virtual void endClip() = 0;
  virtual int clipDepth() const = 0;

  // The matrix applied to everything drawn (identity at the start of each frame).
  virtual Matrix2D matrix() const = 0;
  virtual void setMatrix(const Matrix2D& m) = 0;
  // These compose in output space on top of the matrix in force: the new step applies after
  // it. Pivots are output-space points. Positive angles turn clockwise (y points down).
  void translate(float dx, float dy) { setMatrix(Matrix2D::translation(dx, dy) * matrix()); }
  void scale(float sx, float sy, PointF pivot = {}) {
    setMatrix(Matrix2D::translation(pivot.x, pivot.y) * Matrix2D::scaling(sx, sy) *
              Matrix2D::translation(-pivot.x, -pivot.y) * matrix());
  }
  void rotate(float degrees, PointF pivot) {
    setMatrix(Matrix2D::rotationAbout(degrees, pivot) * matrix());
  }
  // Saves / restores the matrix. popMatrix on an empty stack is ignored.
  virtual void pushMatrix() = 0;
  virtual void popMatrix() = 0;

  // Off at first. On, a frame that draws exactly what the last presented frame drew (the same
  // draws, in the same order, of textures showing the same pixels) is neither drawn nor
  // presented: the output keeps showing that frame, and an off-screen one keeps its pixels.
  virtual void setSkipUnchangedFrames(bool /*skip*/) {}
  // The next frame is drawn and presented whatever it draws (the window showed something
  // else meanwhile: it was uncovered, resized or its device was reset).
  virtual void forgetPresentedFrame() {}
  // Frames not drawn because they were unchanged, since the renderer was made.
  virtual std::uint64_t skippedFrames() const { return 0; }

  // Keeps a copy of the next frame presented, read back just before it is shown (a window's
  // frame cannot be read once presented): a picture of what the player saw. That frame is
  // drawn even if unchanged.
  virtual void captureNextFrame() {}
  // The copy captureNextFrame kept, rows from the top, with its size; empty until one is.
  virtual std::vector<Rgba> capturedFrame(Size* size) const {
    if (size) *size = {};
    return {};
  }

  // Off ({} or the output's own size) at first. On, a frame is drawn on a picture of `view`
  // pixels that the frame's end stretches over the whole output, and outputSize() is the
  // view: a game laid out for a small screen fills a large window. Taken at the next
  // beginFrame. A renderer that cannot stretch draws straight to its output.
  virtual void setViewSize(Size /*view*/) {}
  // The output's own size, which a view is stretched over.
  virtual Size presentSize() const { return outputSize(); }

  // Frees device copies of textures that were dropped and empties the rendered-text cache.
  virtual void releaseUnused() = 0;
  virtual TextCacheStats textCacheStats() const { return {}; }
};

}  // namespace engine
