#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/image/image.h"
#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/renderer.h"

namespace game {

struct Small;

// A picture argument: an image pointer or a shared image; null draws nothing.
class ImageRef {
 public:
  ImageRef(const Image* image) : image_(image) {}           // NOLINT: implicit by design
  ImageRef(const ImagePtr& image) : image_(image.get()) {}  // NOLINT
  ImageRef(std::nullptr_t) {}                               // NOLINT
  const Image* get() const { return image_; }
  const Image* operator->() const { return image_; }
  explicit operator bool() const { return image_ != nullptr; }

 private:
  const Image* image_ = nullptr;
};

// The immediate-mode drawing layer of a tab. Callers work in logical pixels; the context
// scales by the tab's zoom, keeps a translation, a clip rectangle and a colour, and draws
// through the engine renderer it was made for. Main thread only.
class DrawContext {
 public:
  // Anchor bits; left and top are the default and move nothing.
  static constexpr int HCENTER = 1;
  static constexpr int VCENTER = 2;
  static constexpr int LEFT = 4;
  static constexpr int RIGHT = 8;
  static constexpr int TOP = 16;
  static constexpr int BOTTOM = 32;

  // Region transforms.
  static constexpr int TRANS_NONE = 0;
  static constexpr int TRANS_MIRROR_ROT180 = 1;  // flipped vertically
  static constexpr int TRANS_MIRROR = 2;         // mirrored horizontally
  static constexpr int TRANS_ROT180 = 3;
  static constexpr int TRANS_MIRROR_ROT270 = 4;
  static constexpr int TRANS_ROT90 = 5;
  static constexpr int TRANS_ROT270 = 6;
  static constexpr int TRANS_MIRROR_ROT90 = 7;

  static constexpr std::size_t kTextureCacheLimit = 400;

  // Settings shared by every context of one tab.
  struct State {
    int zoom = 1;
    int keyboardLift = 0;
    // Logical canvas size; 0 means "the renderer's output size / zoom".
    int canvasWidth = 0;
    int canvasHeight = 0;
    std::unordered_map<std::string, std::shared_ptr<engine::Texture>> textureCache;
  };
  static State& state();
  // The tab's zoom; 1 on a thread with no tab bound.
  static int zoom();
  static void setZoom(int zoom);
  static int keyboardLift();
  static void setKeyboardLift(int lift);
  static void setCanvasSize(int logicalWidth, int logicalHeight);

  explicit DrawContext(engine::Renderer& renderer);

  engine::Renderer& renderer() { return *renderer_; }
  // Logical size of the canvas.
  int canvasWidth() const;
  int canvasHeight() const;

  // Translation, clipping and reset.
  void translate(int dx, int dy);
  int getTranslateX() const;
  int getTranslateY() const;
  void setClip(int x, int y, int w, int h);
  void reset();
  bool clipOn() const { return clipOn_; }
  bool translateOn() const { return translateOn_; }

  // Colour.
  void setColor(std::int32_t rgb);
  void setColorAlpha(std::int32_t rgb, float alpha);
  engine::Color color() const { return {colorR_, colorG_, colorB_, colorA_}; }

  // Rectangles.
  void fillRect(int x, int y, int w, int h);
  void fillRoundRect(int x, int y, int w, int h, int arcW, int arcH);
  void fillArea(int x, int y, int w, int h, int a, int b);
  void fillRectHalf(int x, int y, int w, int h, std::int32_t rgb, int ignored);
  void fillRectAlpha(int x, int y, int w, int h, std::int32_t rgb, float alpha);
  void shadeRect(ImageRef ignored, int x, int y, int w, int h);
  void drawRect(int x, int y, int w, int h);
  void drawRoundRect(int x, int y, int w, int h, int arcW, int arcH);

  // Lines.
  void drawLine(int x1, int y1, int x2, int y2);
  void drawThickLine(int x1, int y1, int x2, int y2, int thickness);

  // Images.
  void drawRegion(ImageRef image, int srcX, int srcY, int w, int h, int transform, int x, int y,
                  int anchor);
  void drawRegionWide(ImageRef image, std::int64_t srcX, std::int64_t srcY, int w, int h,
                      int transform, int x, int y, int anchor);
  void drawRegionFlagged(ImageRef image, int srcX, int srcY, int w, int h, int transform, int x,
                         int y, int anchor, bool flag);
  void drawRegionAt(ImageRef image, int srcX, int srcY, int w, int h, int transform, float x,
                    float y, int anchor);
  void drawImage(ImageRef image, int x, int y, int anchor);
  void drawImageBySize(ImageRef image, int x, int y, int anchor);
  void drawImageTopLeft(ImageRef image, int x, int y);
  void drawImageAt(ImageRef image, float x, float y, int anchor);
  void drawImageStretched(ImageRef image, int x, int y, int w, int h, bool mirror);
  void drawImageFixed(ImageRef image, int x, int y, int w, int h);
  static int imageWidth(ImageRef image);
  static int imageHeight(ImageRef image);
  // A small-image record's picture, drawn like drawRegion (the same in both tabs).
  void drawSmallImage(const Small* small, int srcX, int srcY, int w, int h, int transform, int x,
                      int y, int anchor);

  // A label at the placed point, in a rectangle as wide as the screen and 100 device pixels
  // high, placed inside it by the style's alignment.
  void drawText(std::string_view text, int x, int y, const engine::TextStyle& style);
  // The label drawn once for each pass, in order, each as drawText draws it moved by the pass's
  // offset (canvas pixels) in the pass's colour: an outline, a border, a shadow.
  void drawTextPasses(std::string_view text, int x, int y, const engine::TextStyle& style,
                      std::span<const engine::TextPass> passes);

  // Readable texts. While on, a plain or shadowed text drawn over a solid fill of this context
  // (the topmost drawing under the text's middle) is drawn in readableOn of its colour on that
  // fill; over a picture, a see-through fill or nothing known, and outlined, it keeps its
  // colours. Turning it on forgets what was drawn before.
  void setReadableTexts(bool on);
  bool readableTexts() const { return readable_; }
  static constexpr double kReadableRatio = 4.5;
  // The colour itself where it reads on the ground (0xRRGGBB) at kReadableRatio, else the same
  // hue moved towards black or white until it does.
  static engine::Color readableOn(engine::Color text, std::int32_t ground);
  static engine::Color readableOn(engine::Color text, engine::Color ground);

  // Pixel operations.
  // A new image whose visible pixels move towards rgb by the fraction level; img0 unchanged.
  static ImagePtr blend(ImageRef img0, float level, std::int32_t rgb);
  static bool isVisibleColor(const engine::Color& color);
  static int blendChannel(float level, int from, int to);
  static std::int32_t colorToRgb(const engine::Color& color);
  // 0xRRGGBB unpacked with each byte divided by 256.
  static engine::Color unpack(std::int32_t rgb, float alpha);

 private:
  struct ClipGroup;
  engine::RectF clipRect() const;
  void fillDevice(float x, float y, float w, float h);
  void lineDevice(float x1, float y1, float x2, float y2, float thickness);
  std::shared_ptr<engine::Texture> solidTexture(const std::string& key, const engine::Color& c);
  void cacheTexture(const std::string& key, std::shared_ptr<engine::Texture> texture);
  void regionDevice(const Image& image, float srcX, float srcY, float w, float h, int transform,
                    float x, float y, int anchor, bool fractional);

  // What lies under later texts: device rectangles, each a solid fill's colour or a picture.
  struct Ground {
    engine::RectF rect;
    bool solid;
    engine::Color colour;
  };
  void noteGround(float x, float y, float w, float h, bool solid, engine::Color colour = {});
  engine::Color readableColour(const engine::Color& text, const engine::RectF& box) const;

  engine::Renderer* renderer_;
  State* state_;
  bool readable_ = false;
  std::vector<Ground> grounds_;
  float colorR_ = 0, colorG_ = 0, colorB_ = 0, colorA_ = 0;
  int clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
  bool clipOn_ = false;
  bool translateOn_ = true;
  int translateX_ = 0, translateY_ = 0;
  int clipBaseX_ = 0, clipBaseY_ = 0;
  engine::Matrix2D savedMatrix_{};
  engine::PointF pivotCentre_{};
  engine::PointF pivotSize_{128, 128};
  engine::PointF pivotOffset_{0, 0};
  // The texture of the last fill and its colour: a run of fills in one colour skips building
  // and looking up the cache key.
  engine::Color fillColor_{};
  std::shared_ptr<engine::Texture> fillTexture_;
};

// The intersection of two rectangles; each size is at least -30000, truncated toward zero.
engine::RectF intersectRects(const engine::RectF& a, const engine::RectF& b);

}  // namespace game
