#include <gtest/gtest.h>

#include <memory>

#include "engine/font.h"
#include "engine/renderer.h"
#include "engine/sdl_renderer.h"
#include "engine/texture.h"
#include "tests/fixtures/headless_frame.h"

namespace {

using engine::Color;
using engine::PointF;
using engine::RectF;
using engine::RectI;
using engine::Renderer;
using engine::Rgba;
using engine::Texture;
using engine::UvRect;
using fixtures::HeadlessFrame;

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// One row of four coloured columns: red, green, blue, white.
std::shared_ptr<Texture> stripes() {
  return Texture::fromPixels(4, 1, std::vector<Rgba>{kRed, kGreen, kBlue, kWhite});
}

// The colours of row y from x0 on, one per device pixel.
std::vector<Rgba> rowOf(const HeadlessFrame& frame, int x0, int y, int n) {
  std::vector<Rgba> out;
  for (int x = x0; x < x0 + n; ++x) out.push_back(frame.at(x, y));
  return out;
}

TEST(RenderTest, RegionsAndMirroring) {
  auto tex = stripes();
  const auto middle = UvRect::fromPixels(4, 1, 1, 0, 2, 1);  // green, blue
  const struct {
    const char* name;
    UvRect uv;
    RectF dst;
    std::vector<Rgba> row;  // from x = 10 at y = 10
  } cases[] = {
      {"as stored", UvRect::whole(), {10, 10, 4, 1}, {kRed, kGreen, kBlue, kWhite, kBlack}},
      {"mirrored by negative width", UvRect::whole(), {14, 10, -4, 1},
       {kWhite, kBlue, kGreen, kRed, kBlack}},
      {"region stretched", middle, {10, 10, 4, 1}, {kGreen, kGreen, kBlue, kBlue, kBlack}},
      {"region mirrored", middle, {12, 10, -2, 1}, {kBlue, kGreen, kBlack}},
      {"mirrored by negative uv width", {0.75f, 0, -0.5f, 1}, {10, 10, 2, 1}, {kBlue, kGreen, kBlack}},
  };
  for (const auto& c : cases) {
    HeadlessFrame frame(32, 32);
    frame.render([&](Renderer& r) { r.drawTexture(*tex, c.dst, c.uv); });
    EXPECT_EQ(rowOf(frame, 10, 10, static_cast<int>(c.row.size())), c.row) << c.name;
    EXPECT_EQ(frame.at(9, 10), kBlack) << c.name;
  }
}

TEST(RenderTest, VerticalFlipAndBottomUpUv) {
  // 1 wide, 2 high: red on top, blue below.
  auto tex = Texture::fromPixels(1, 2, std::vector<Rgba>{kRed, kBlue});
  HeadlessFrame frame(8, 8);
  frame.render([&](Renderer& r) {
    r.drawTexture(*tex, {0, 0, 1, 2});
    r.drawTexture(*tex, {1, 2, 1, -2});                      // flipped
    r.drawTexture(*tex, {2, 0, 1, 1}, {0, 0, 1, 0.5f});      // v from the bottom: the blue row
  });
  EXPECT_EQ(frame.at(0, 0), kRed);
  EXPECT_EQ(frame.at(0, 1), kBlue);
  EXPECT_EQ(frame.at(1, 0), kBlue);
  EXPECT_EQ(frame.at(1, 1), kRed);
  EXPECT_EQ(frame.at(2, 0), kBlue);
}

TEST(RenderTest, ClipGroupsCutAndShiftTheOrigin) {
  auto red = Texture::create(20, 20, kRed);
  HeadlessFrame frame(40, 40);
  frame.render([&](Renderer& r) {
    r.beginClip({10, 10, 8, 8});
    r.drawTexture(*red, {0, 0, 20, 20});  // lands at (10, 10), cut to 8 × 8
    r.beginClip({4, 4, 20, 20});          // origin (14, 14), clip still ends at 18
    EXPECT_EQ(r.clipDepth(), 2);
    r.fillRect({0, 0, 1, 1}, Color::fromRgb24(0x00FF00));
    r.endClip();
    r.endClip();
    r.fillRect({30, 30, 2, 2}, Color::fromRgb24(0x0000FF));  // unclipped again
    r.endClip();  // unbalanced: ignored
  });
  EXPECT_EQ(frame.bounds(kBlack), (RectI{10, 10, 22, 22}));
  EXPECT_EQ(frame.countColor({0, 0, 40, 40}, kRed), 8 * 8 - 1);
  EXPECT_EQ(frame.at(14, 14), kGreen);
  EXPECT_EQ(frame.at(17, 17), kRed);
  EXPECT_EQ(frame.at(18, 18), kBlack);
  EXPECT_EQ(frame.at(30, 30), kBlue);
}

TEST(RenderTest, ClipOutsideTheFrameOrEmptyDrawsNothing) {
  auto red = Texture::create(4, 4, kRed);
  HeadlessFrame frame(16, 16);
  frame.render([&](Renderer& r) {
    r.beginClip({100, 100, 10, 10});
    r.drawTexture(*red, {-100, -100, 16, 16});
    r.endClip();
    r.beginClip({2, 2, 0, 5});
    r.fillRect({0, 0, 10, 10}, Color::white());
    r.endClip();
  });
  EXPECT_EQ(frame.bounds(kBlack), (RectI{}));
}

TEST(RenderTest, RotationAboutAPivot) {
  // A bar 10 × 2 to the right of (20, 20), turned 90° clockwise about (20, 20), points down.
  auto tex = stripes();
  HeadlessFrame frame(40, 40);
  frame.render([&](Renderer& r) {
    r.rotate(90, {20, 20});
    r.fillRect({20, 19, 10, 2}, Color::white());
    r.rotate(-90, {20, 20});
    EXPECT_TRUE(r.matrix().axisAligned() || std::abs(r.matrix().b) < 1e-6f);
    r.setMatrix({});
    // Turned 180° about its own centre, the stripes read backwards.
    r.rotate(180, {4, 32.5f});
    r.drawTexture(*tex, {0, 32, 8, 1});
  });
  const RectI bar = frame.bounds(kBlack, 0);
  EXPECT_EQ(frame.count({19, 20, 3, 10}, [](Rgba p) { return p.r > 200 && p.g > 200; }), 20);
  EXPECT_EQ(frame.countColor({20, 18, 12, 2}, kWhite), 0);  // nothing left where it started
  EXPECT_EQ(rowOf(frame, 0, 32, 8),
            (std::vector<Rgba>{kWhite, kWhite, kBlue, kBlue, kGreen, kGreen, kRed, kRed}));
  EXPECT_GE(bar.h, 10);
}

TEST(RenderTest, MatrixScalesTranslatesAndStacks) {
  auto tex = stripes();
  HeadlessFrame frame(40, 40);
  frame.render([&](Renderer& r) {
    r.pushMatrix();
    r.scale(2, 2);
    r.translate(4, 0);                       // after the scale: 4 device pixels
    r.drawTexture(*tex, {0, 0, 4, 1});       // → x 4..12, y 0..2
    r.popMatrix();
    r.popMatrix();                           // empty stack: ignored
    r.beginClip({0, 20, 40, 20});
    r.scale(-1, 1, {20, 0});                 // mirror about x = 20: group content flips too
    r.drawTexture(*tex, {0, 0, 4, 1});       // output x 0..4 → 36..40, mirrored
    r.endClip();
  });
  EXPECT_EQ(rowOf(frame, 4, 1, 9),
            (std::vector<Rgba>{kRed, kRed, kGreen, kGreen, kBlue, kBlue, kWhite, kWhite, kBlack}));
  EXPECT_EQ(frame.at(4, 2), kBlack);
  EXPECT_EQ(rowOf(frame, 36, 20, 4), (std::vector<Rgba>{kWhite, kBlue, kGreen, kRed}));
}

TEST(RenderTest, ColoursBlendWithAlphaAndTint) {
  auto white = Texture::create(2, 2, kWhite);
  auto halfClear = Texture::create(1, 1, Rgba{255, 0, 0, 128});
  HeadlessFrame frame(16, 16);
  frame.render([&](Renderer& r) {
    r.fillRect({0, 0, 2, 2}, {1, 1, 1, 0.5f});
    r.drawTexture(*white, {4, 0, 2, 2}, UvRect::whole(), {0, 0, 1, 1});  // tinted blue
    r.drawTexture(*halfClear, {8, 0, 2, 2});
    r.fillRect({12, 2, -2, -2}, Color::fromRgb24(0x00FF00));  // negative sizes fill the same area
    r.fillRect({0, 8, 4, 4}, Color::transparent());
  });
  EXPECT_TRUE(fixtures::near(frame.at(1, 1), {128, 128, 128, 255}, 2));
  EXPECT_EQ(frame.at(5, 1), kBlue);
  EXPECT_TRUE(fixtures::near(frame.at(9, 1), {128, 0, 0, 255}, 2));
  EXPECT_EQ(frame.at(10, 0), kGreen);
  EXPECT_EQ(frame.at(11, 1), kGreen);
  EXPECT_EQ(frame.at(1, 9), kBlack);
}

TEST(RenderTest, ChangedPixelsReachTheNextFrame) {
  auto tex = Texture::create(1, 1, kRed);
  HeadlessFrame frame(4, 4);
  auto paint = [&](Renderer& r) { r.drawTexture(*tex, {0, 0, 4, 4}); };
  frame.render(paint);
  EXPECT_EQ(frame.at(2, 2), kRed);
  tex->setPixel(0, 0, kGreen);
  frame.render(paint);
  EXPECT_EQ(frame.at(2, 2), kGreen);
}

TEST(RenderTest, TexturesAndRenderersMayEndInAnyOrder) {
  // Under the address sanitizer these catch a device copy freed twice or used after its
  // renderer is gone.
  auto shared = Texture::create(2, 2, kRed);
  {
    auto a = engine::makeHeadlessRenderer(8, 8);
    auto b = engine::makeHeadlessRenderer(8, 8);
    for (auto* r : {a.get(), b.get()}) {
      r->beginFrame();
      r->drawTexture(*shared, {0, 0, 2, 2});
      auto temporary = Texture::create(3, 3, kBlue);
      r->drawTexture(*temporary, {4, 4, 3, 3});
      r->endFrame();
    }  // the temporaries' device copies are freed at the next frame
    a->beginFrame();
    EXPECT_EQ(a->pixel(0, 0), kBlack);
    a.reset();
    b->beginFrame();
    b->drawTexture(*shared, {0, 0, 2, 2});
    b->endFrame();
    EXPECT_EQ(b->pixel(1, 1), kRed);
  }
  // Both renderers gone; the texture still works on a third and ends last.
  auto c = engine::makeHeadlessRenderer(4, 4);
  c->beginFrame();
  c->drawTexture(*shared, {0, 0, 4, 4});
  c->endFrame();
  EXPECT_EQ(c->pixel(3, 3), kRed);
  std::thread([moved = std::move(shared)]() mutable { moved.reset(); }).join();
  c->beginFrame();  // frees the copy dropped on the other thread
}

TEST(RenderTest, HeadlessFactoryRefusesBadSizes) {
  EXPECT_FALSE(engine::makeHeadlessRenderer(0, 10));
  EXPECT_FALSE(engine::makeHeadlessRenderer(10, -1));
  EXPECT_FALSE(engine::makeWindowRenderer(nullptr));
  auto r = engine::makeHeadlessRenderer(33, 17);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->outputSize(), (engine::Size{33, 17}));
  EXPECT_EQ(r->pixel(-1, 0), Rgba{});
}

class RenderTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    font = engine::Font::load(engine::Font::systemFontPath("DejaVuSans.ttf"), 20, &error);
    ASSERT_TRUE(font) << error;
  }
  std::shared_ptr<engine::Font> font;
};

TEST_F(RenderTextTest, VietnameseLabelDrawsGlyphs) {
  const std::string label = "Tự động nhặt";
  HeadlessFrame frame(240, 60);
  frame.render([&](Renderer& r) {
    r.drawText(label, {10, 10, 220, 40}, {font, Color::white(), engine::TextAlign::UpperLeft});
  });
  const RectI ink = frame.bounds(kBlack, 40);
  const auto size = font->measure(label);
  EXPECT_GT(frame.count({0, 0, 240, 60}, [](Rgba p) { return p.r > 128; }), 150);
  EXPECT_GE(ink.x, 10);
  EXPECT_GE(ink.y, 10);
  EXPECT_LE(ink.x + ink.w, 10 + size.w + 1);
  EXPECT_GT(ink.w, size.w / 2);
  // The hook of "ư" and the dots and marks of "ộ", "ặ" need their own glyphs: with boxes or
  // missing letters the label would come out much narrower or wider than the plain letters.
  const auto plain = font->measure("Tu dong nhat");
  EXPECT_NEAR(size.w, plain.w, plain.w / 5);
}

TEST_F(RenderTextTest, AlignmentColourAndCache) {
  HeadlessFrame frame(200, 100);
  const RectF box{0, 0, 200, 100};
  const Color red = Color::fromRgb24(0xFF0000);
  frame.render([&](Renderer& r) {
    r.drawText("Ab", box, {font, red, engine::TextAlign::UpperRight});
    r.drawText("Ab", box, {font, red, engine::TextAlign::LowerLeft});
    r.drawText("Ab", box, {font, {1, 0, 0, 0}, engine::TextAlign::MiddleCenter});  // invisible
    r.drawText("", box, {font, red});
    r.drawText("Ab", box, {nullptr, red});
  });
  const RectI ink = frame.bounds(kBlack, 40);
  EXPECT_GT(ink.x + ink.w, 190);   // right edge near the box's right
  EXPECT_LT(ink.x, 10);            // the lower-left one
  EXPECT_GT(ink.y + ink.h, 90);
  EXPECT_EQ(frame.count({0, 0, 200, 100}, [](Rgba p) { return p.g > 40 || p.b > 40; }), 0);
  EXPECT_EQ(frame.count({80, 30, 40, 40}, [](Rgba p) { return p.r > 40; }), 0);

  const auto stats = frame.renderer().textCacheStats();
  EXPECT_EQ(stats.misses, 1u);
  EXPECT_EQ(stats.hits, 1u);  // the same text and colour, aligned elsewhere
  frame.renderer().releaseUnused();
  EXPECT_EQ(frame.renderer().textCacheStats().entries, 0u);
}

}  // namespace
