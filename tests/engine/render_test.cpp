#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <thread>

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
      {"mirrored by negative width",
       UvRect::whole(),
       {14, 10, -4, 1},
       {kWhite, kBlue, kGreen, kRed, kBlack}},
      {"region stretched", middle, {10, 10, 4, 1}, {kGreen, kGreen, kBlue, kBlue, kBlack}},
      {"region mirrored", middle, {12, 10, -2, 1}, {kBlue, kGreen, kBlack}},
      {"mirrored by negative uv width",
       {0.75f, 0, -0.5f, 1},
       {10, 10, 2, 1},
       {kBlue, kGreen, kBlack}},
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
    r.drawTexture(*tex, {1, 2, 1, -2});                  // flipped
    r.drawTexture(*tex, {2, 0, 1, 1}, {0, 0, 1, 0.5f});  // v from the bottom: the blue row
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
    r.endClip();                                             // unbalanced: ignored
  });
  EXPECT_EQ(frame.bounds(kBlack), (RectI{10, 10, 22, 22}));
  EXPECT_EQ(frame.countColor({0, 0, 40, 40}, kRed), 8 * 8 - 1);
  EXPECT_EQ(frame.at(14, 14), kGreen);
  EXPECT_EQ(frame.at(17, 17), kRed);
  EXPECT_EQ(frame.at(18, 18), kBlack);
  EXPECT_EQ(frame.at(30, 30), kBlue);
}

// A single texel stretched far past a small clip fills exactly the clip, opaque or blended.
TEST(RenderTest, StretchedTexelFillsItsClip) {
  auto red = Texture::create(1, 1, kRed);
  HeadlessFrame frame(40, 40);
  frame.render([&](Renderer& r) {
    r.beginClip({10, 10, 8, 8});
    r.drawTexture(*red, {-100000, -100000, 200000, 200000});
    r.endClip();
    r.beginClip({30, 30, 4, 4});
    r.fillRect({-50000, -50000, 100000, 100000}, Color{0, 0, 1, 0.5f});
    r.endClip();
  });
  EXPECT_EQ(frame.countColor({0, 0, 40, 40}, kRed), 8 * 8);
  EXPECT_EQ(frame.bounds(kBlack), (RectI{10, 10, 24, 24}));
  EXPECT_TRUE(fixtures::near(frame.at(31, 31), Rgba{0, 0, 128, 255}, 2));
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

TEST(RenderTest, FreeAnglesKeepMirroring) {
  // Left half red, right half blue, turned 45° about the square's centre: the left half's
  // middle moves up to about (6.5, 6.5), the right half's down to (13.5, 13.5).
  auto tex = Texture::fromPixels(2, 1, std::vector<Rgba>{kRed, kBlue});
  const struct {
    const char* name;
    RectF dst;
    UvRect uv;
    Rgba upperLeft, lowerRight;
  } cases[] = {
      {"plain", {0, 0, 20, 20}, UvRect::whole(), kRed, kBlue},
      {"mirrored rectangle", {20, 0, -20, 20}, UvRect::whole(), kBlue, kRed},
      {"mirrored region", {0, 0, 20, 20}, {1, 0, -1, 1}, kBlue, kRed},
      {"flipped rectangle", {0, 20, 20, -20}, UvRect::whole(), kRed, kBlue},
      {"both mirrors", {20, 0, -20, 20}, {1, 0, -1, 1}, kRed, kBlue},
  };
  for (const auto& c : cases) {
    HeadlessFrame frame(20, 20);
    frame.render([&](Renderer& r) {
      r.rotate(45, {10, 10});
      r.drawTexture(*tex, c.dst, c.uv);
    });
    EXPECT_EQ(frame.at(6, 6), c.upperLeft) << c.name;
    EXPECT_EQ(frame.at(13, 13), c.lowerRight) << c.name;
    EXPECT_EQ(frame.at(1, 1), kBlack) << c.name;  // a corner the turned square leaves
  }

  HeadlessFrame frame(30, 20);
  frame.render([&](Renderer& r) {
    r.beginClip({0, 0, 10, 20});
    r.rotate(45, {10, 10});
    r.drawTexture(*tex, {0, 0, 20, 20});  // cut at x = 10
    r.endClip();
    r.setMatrix({1, 0, 1, 1, 0, 0});     // sheared: x moves right by y
    r.drawTexture(*tex, {0, 16, 4, 4});  // covers x 16..20 at y 16, 19..23 at y 19
  });
  EXPECT_EQ(frame.at(6, 6), kRed);
  EXPECT_EQ(frame.countColor({10, 0, 6, 16}, kBlack), 6 * 16);
  // Sheared pictures go through the software triangle rasteriser, whose texel mapping is
  // only close; check the shape.
  EXPECT_NE(frame.at(17, 16), kBlack);
  EXPECT_NE(frame.at(19, 16), kBlack);
  EXPECT_NE(frame.at(21, 19), kBlack);
  EXPECT_EQ(frame.at(17, 19), kBlack);
}

// Every quarter turn and mirror of a texture region, at sizes of both parities, lands on
// exactly the pixels that the inverse transform of each pixel centre picks.
TEST(RenderTest, QuarterTurnsAndMirrorsArePixelExact) {
  std::vector<Rgba> px;
  for (int i = 0; i < 15; ++i)
    px.push_back({static_cast<std::uint8_t>(20 + i * 15), static_cast<std::uint8_t>(i * 7),
                  static_cast<std::uint8_t>(250 - i * 11), 255});
  auto tex = Texture::fromPixels(5, 3, px);
  const engine::Matrix2D turns[8] = {
      {1, 0, 0, 1, 0, 0},  {0, 1, -1, 0, 0, 0}, {-1, 0, 0, -1, 0, 0}, {0, -1, 1, 0, 0, 0},
      {-1, 0, 0, 1, 0, 0}, {0, 1, 1, 0, 0, 0},  {1, 0, 0, -1, 0, 0},  {0, -1, -1, 0, 0, 0},
  };
  const struct {
    RectF dst;
    UvRect uv;
  } draws[] = {
      {{2, 3, 5, 3}, UvRect::whole()},
      {{2, 3, 4, 2}, UvRect::fromPixels(5, 3, 1, 1, 4, 2)},
      {{9, 3, -7, 3}, UvRect::fromPixels(5, 3, 0, 0, 5, 3)},
      {{2, 9, 10, -6}, UvRect::whole()},
  };
  for (int t = 0; t < 8; ++t) {
    for (const auto& d : draws) {
      // Centre the drawing in a 40 × 40 frame.
      const engine::Matrix2D m =
          engine::Matrix2D::translation(20, 20) * turns[t] * engine::Matrix2D::translation(-7, -6);
      HeadlessFrame frame(40, 40);
      frame.render([&](Renderer& r) {
        r.setMatrix(m);
        r.drawTexture(*tex, d.dst, d.uv);
      });
      // Reference: inverse of the matrix (its own transpose for these) at each pixel centre.
      const engine::Matrix2D inv =
          engine::Matrix2D::translation(7, 6) *
          engine::Matrix2D{turns[t].a, turns[t].c, turns[t].b, turns[t].d, 0, 0} *
          engine::Matrix2D::translation(-20, -20);
      const float sx = d.uv.u * 5, sw = d.uv.uw * 5;
      const float sy = (1 - d.uv.v - d.uv.vh) * 3, sh = d.uv.vh * 3;
      int wrong = 0;
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
          const PointF p = inv.apply({x + 0.5f, y + 0.5f});
          const float fu = (p.x - d.dst.x) / d.dst.w, fv = (p.y - d.dst.y) / d.dst.h;
          Rgba want = kBlack;
          if (fu > 0 && fu < 1 && fv > 0 && fv < 1) {
            want = tex->pixel(static_cast<int>(sx + fu * sw), static_cast<int>(sy + fv * sh));
          }
          if (frame.at(x, y) != want) ++wrong;
        }
      }
      EXPECT_EQ(wrong, 0) << "turn " << t << ", dst x " << d.dst.x << " w " << d.dst.w;
    }
  }
}

// Opaque pictures are copied without blending and unscaled mirrors come from a mirrored copy
// of the texture: each must give what blending the picture, mirrored by hand, gives. The
// reference draws the same pixels from a sheet with one see-through texel outside the
// region, which keeps it on the blended path, over a background of varied colour and alpha.
TEST(RenderTest, OpaqueAndMirroredCopiesMatchTheBlendedPicture) {
  constexpr int kW = 7, kH = 4;
  std::vector<Rgba> px;
  for (int i = 0; i < kW * kH; ++i)
    px.push_back({static_cast<std::uint8_t>(30 + i * 8), static_cast<std::uint8_t>(200 - i * 5),
                  static_cast<std::uint8_t>((i * 37) % 256), 255});
  auto sheet = Texture::fromPixels(kW, kH, px);
  // The sheet mirrored by hand, with room for the see-through texel on the right.
  auto mirroredBy = [&](bool h, bool v) {
    std::vector<Rgba> m((kW + 1) * kH, Rgba{9, 9, 9, 100});
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        m[y * (kW + 1) + x] = px[(v ? kH - 1 - y : y) * kW + (h ? kW - 1 - x : x)];
    return Texture::fromPixels(kW + 1, kH, m);
  };
  std::vector<Rgba> back;
  for (int i = 0; i < 24 * 16; ++i)
    back.push_back({static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(i * 7),
                    static_cast<std::uint8_t>(i), static_cast<std::uint8_t>((i * 11) % 256)});
  auto background = Texture::fromPixels(24, 16, back);
  const UvRect region = UvRect::fromPixels(kW, kH, 1, 1, 4, 2);
  const Color tints[] = {Color::white(), Color::fromRgb24(0x80C040), {1, 0.5f, 1, 0.6f}};
  for (int flip = 0; flip < 4; ++flip) {
    const bool h = flip & 1, v = flip & 2;
    // The region's place in the sheet mirrored as asked.
    const float rx = h ? static_cast<float>(kW - 1 - 4) : 1;
    const float ry = v ? static_cast<float>(kH - 1 - 2) : 1;
    auto reference = mirroredBy(h, v);
    for (const Color& tint : tints) {
      for (bool clipped : {false, true}) {
        auto paint = [&](bool mirrored) {
          return [&, mirrored](Renderer& r) {
            r.drawTexture(*background, {0, 0, 24, 16});
            if (clipped) r.beginClip({9, 0, 10, 6});  // cuts both pictures in two
            const float ox = clipped ? -9.0f : 0.0f;
            if (mirrored) {
              r.drawTexture(*sheet, {ox + (h ? 14.0f : 10.0f), v ? 5.0f : 3.0f, h ? -4.0f : 4.0f,
                                     v ? -2.0f : 2.0f},
                            region, tint);
              r.drawTexture(*sheet, {ox + (h ? 10.0f : 3.0f), v ? 10.0f : 6.0f,
                                     h ? -7.0f : 7.0f, v ? -4.0f : 4.0f},
                            UvRect::whole(), tint);
            } else {
              r.drawTexture(*reference, {ox + 10, 3, 4, 2},
                            UvRect::fromPixels(kW + 1, kH, rx, ry, 4, 2), tint);
              r.drawTexture(*reference, {ox + 3, 6, 7, 4}, UvRect::fromPixels(kW + 1, kH, 0, 0, kW, kH),
                            tint);
            }
            if (clipped) r.endClip();
          };
        };
        HeadlessFrame want(24, 16), got(24, 16);
        want.render(paint(false), Color::transparent());
        got.render(paint(true), Color::transparent());
        EXPECT_EQ(got.renderer().pixels(), want.renderer().pixels())
            << "flip " << flip << ", tint " << tint.g << " " << tint.a << ", clipped " << clipped;
      }
    }
  }
}

// Draws keep their order whatever copy of which texture each comes from.
TEST(RenderTest, OverlappingDrawsOfTexturesAndTheirMirrorsKeepTheirOrder) {
  auto redGreen = Texture::fromPixels(2, 1, std::vector<Rgba>{kRed, kGreen});
  auto blue = Texture::create(1, 1, kBlue);
  auto blueWhite = Texture::fromPixels(2, 1, std::vector<Rgba>{kBlue, kWhite});
  HeadlessFrame frame(8, 1);
  frame.render([&](Renderer& r) {
    r.drawTexture(*redGreen, {0, 0, 2, 1});      // R G
    r.drawTexture(*redGreen, {3, 0, -2, 1});     //   G R
    r.drawTexture(*blueWhite, {2, 0, 2, 1});     //     B W
    r.drawTexture(*redGreen, {3, 0, 2, 1});      //       R G
    r.drawTexture(*blue, {5, 0, 1, 1});          //           B
    r.drawTexture(*blueWhite, {7, 0, -2, 1});    //           W B
  });
  EXPECT_EQ(rowOf(frame, 0, 0, 8),
            (std::vector<Rgba>{kRed, kGreen, kBlue, kRed, kGreen, kWhite, kBlue, kBlack}));
}

// Whether a picture covers what lies under it follows its pixels, in its mirror too.
TEST(RenderTest, APictureThatBecomesSeeThroughShowsWhatLiesUnder) {
  auto tex = Texture::fromPixels(2, 1, std::vector<Rgba>{kRed, kBlue});
  HeadlessFrame frame(4, 1);
  auto paint = [&](Renderer& r) {
    r.fillRect({0, 0, 4, 1}, Color::fromRgb24(0x00FF00));
    r.drawTexture(*tex, {0, 0, 2, 1});
    r.drawTexture(*tex, {4, 0, -2, 1});
  };
  frame.render(paint);
  EXPECT_EQ(rowOf(frame, 0, 0, 4), (std::vector<Rgba>{kRed, kBlue, kBlue, kRed}));
  tex->setPixel(0, 0, Rgba{0, 0, 0, 0});
  frame.render(paint);
  EXPECT_EQ(rowOf(frame, 0, 0, 4), (std::vector<Rgba>{kGreen, kBlue, kBlue, kGreen}));
}

// Draws that cannot reach the clip are left out; a turned one is judged by where its turned
// corners go, not by the rectangle it was given.
TEST(RenderTest, OnlyDrawsThatReachTheClipAreLeftOut) {
  auto red = Texture::create(20, 2, kRed);
  HeadlessFrame frame(24, 24);
  frame.render([&](Renderer& r) {
    r.beginClip({10, 10, 10, 10});
    r.drawTexture(*red, {-20, 0, 20, 2});  // wholly left of the clip
    r.drawTexture(*red, {9, -2, 2, 2});    // wholly above it
    r.drawTexture(*red, {-4, 6, 20, 2});   // half inside: its right end shows
    // A bar along y = 4 from x = 2 to 22 (output space), wholly above the clip as given,
    // turned by 45° about its middle: its right end comes down to about (19, 11).
    r.rotate(45, {12, 4});
    r.drawTexture(*red, {-8, -7, 20, 2});
    r.endClip();
  });
  EXPECT_EQ(frame.countColor({10, 16, 6, 2}, kRed), 12);
  EXPECT_EQ(frame.countColor({0, 0, 24, 10}, kRed), 0);
  EXPECT_GT(frame.countColor({14, 10, 6, 4}, kRed), 0);
}

TEST(RenderTest, MatrixScalesTranslatesAndStacks) {
  auto tex = stripes();
  HeadlessFrame frame(40, 40);
  frame.render([&](Renderer& r) {
    r.pushMatrix();
    r.scale(2, 2);
    r.translate(4, 0);                  // after the scale: 4 device pixels
    r.drawTexture(*tex, {0, 0, 4, 1});  // → x 4..12, y 0..2
    r.popMatrix();
    r.popMatrix();  // empty stack: ignored
    r.beginClip({0, 20, 40, 20});
    r.scale(-1, 1, {20, 0});            // mirror about x = 20: group content flips too
    r.drawTexture(*tex, {0, 0, 4, 1});  // output x 0..4 → 36..40, mirrored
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

TEST(RenderTest, ATextureChangedWithinAFrameShowsEachDrawItsOwnPixels) {
  // Draws are kept until the frame ends; the ones made before the change keep the old pixels.
  auto tex = Texture::create(1, 1, kRed);
  HeadlessFrame frame(4, 1);
  frame.render([&](Renderer& r) {
    r.drawTexture(*tex, {0, 0, 2, 1});
    tex->setPixel(0, 0, kGreen);
    r.drawTexture(*tex, {2, 0, 2, 1});
  });
  EXPECT_EQ(rowOf(frame, 0, 0, 4), (std::vector<Rgba>{kRed, kRed, kGreen, kGreen}));
}

TEST(RenderTest, AnOpaqueFillOfTheWholeOutputReplacesWhatCameBefore) {
  auto tex = Texture::create(2, 2, kRed);
  const struct {
    const char* name;
    std::function<void(Renderer&)> fill;
    Rgba atCorner, atQuad;
  } cases[] = {
      {"whole output",
       [](Renderer& r) {
         r.fillRect({0, 0, 8, 8}, Color::fromRgb24(0x0000FF));
       },
       kBlue, kBlue},
      {"beyond the output",
       [](Renderer& r) {
         r.fillRect({-4, -4, 20, 20}, Color::fromRgb24(0x0000FF));
       },
       kBlue, kBlue},
      {"in a group as large as the output",
       [](Renderer& r) {
         r.beginClip({0, 0, 8, 8});
         r.fillRect({0, 0, 8, 8}, Color::fromRgb24(0x0000FF));
         r.endClip();
       },
       kBlue, kBlue},
      {"cut by a smaller group",
       [](Renderer& r) {
         r.beginClip({0, 0, 8, 4});
         r.fillRect({0, 0, 8, 8}, Color::fromRgb24(0x0000FF));
         r.endClip();
       },
       kBlue, kRed},
      {"translucent",
       [](Renderer& r) {
         r.fillRect({0, 0, 8, 8}, {0, 0, 1, 0.5f});
       },
       {0, 0, 128, 255},
       {127, 0, 128, 255}},
  };
  auto green = Texture::create(2, 2, kGreen);
  for (const auto& c : cases) {
    HeadlessFrame frame(8, 8);
    frame.render([&](Renderer& r) {
      r.drawTexture(*tex, {4, 4, 2, 2});
      c.fill(r);
      r.drawTexture(*green, {0, 0, 1, 1});  // over the fill
    });
    EXPECT_EQ(frame.at(0, 0), kGreen) << c.name;
    EXPECT_TRUE(fixtures::near(frame.at(7, 0), c.atCorner, 1)) << c.name;
    EXPECT_TRUE(fixtures::near(frame.at(5, 5), c.atQuad, 1)) << c.name;
  }
}

TEST(RenderTest, AFrameThatDrawsWhatTheLastOneDrewIsSkippedAndKeepsItsPixels) {
  auto red = Texture::create(2, 2, kRed);
  auto paint = [&](Renderer& r) { r.drawTexture(*red, {1, 1, 2, 2}); };
  // What changes between two frames, and whether the second one is drawn.
  const struct {
    const char* name;
    std::function<void(HeadlessFrame&)> second;
    bool drawn;
    Rgba at;  // (1, 1) after the second frame
  } cases[] = {
      {"nothing", [&](HeadlessFrame& f) { f.render(paint); }, false, kRed},
      {"the clear colour", [&](HeadlessFrame& f) { f.render(paint, Color::fromRgb24(0x0000FF)); },
       true, kRed},
      {"a place",
       [&](HeadlessFrame& f) { f.render([&](Renderer& r) {
                                 r.drawTexture(*red, {2, 2, 2, 2});
                               }); },
       true, kBlack},
      {"the tint",
       [&](HeadlessFrame& f) {
         f.render([&](Renderer& r) {
           r.drawTexture(*red, {1, 1, 2, 2}, UvRect::whole(), {0, 0, 0, 1});
         });
       },
       true, kBlack},
      {"the texture's pixels",
       [&](HeadlessFrame& f) {
         red->writePixels({0, 0, 2, 2}, std::vector<Rgba>(4, kGreen));
         f.render(paint);
         red->writePixels({0, 0, 2, 2}, std::vector<Rgba>(4, kRed));
       },
       true, kGreen},
      {"another texture of the same size",
       [&](HeadlessFrame& f) {
         auto blue = Texture::create(2, 2, kBlue);
         f.render([&](Renderer& r) { r.drawTexture(*blue, {1, 1, 2, 2}); });
       },
       true, kBlue},
      {"its pixels read before it ends",
       [&](HeadlessFrame& f) {
         f.renderer().beginFrame();
         paint(f.renderer());
         EXPECT_EQ(f.at(1, 1), kRed);
         f.renderer().endFrame();
       },
       true, kRed},
      {"the presented frame forgotten",
       [&](HeadlessFrame& f) {
         f.renderer().forgetPresentedFrame();
         f.render(paint);
       },
       true, kRed},
  };
  for (const auto& c : cases) {
    HeadlessFrame frame(6, 6);
    frame.renderer().setSkipUnchangedFrames(true);
    frame.render(paint);
    const auto skipped = frame.renderer().skippedFrames();
    c.second(frame);
    EXPECT_EQ(frame.renderer().skippedFrames(), skipped + (c.drawn ? 0 : 1)) << c.name;
    EXPECT_EQ(frame.at(1, 1), c.at) << c.name;
  }
  // Off, every frame is drawn.
  HeadlessFrame always(6, 6);
  always.render(paint);
  always.render(paint);
  EXPECT_EQ(always.renderer().skippedFrames(), 0u);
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

TEST(RenderTest, ExtremeRectanglesDrawWithoutHugeMemoryOrOverflow) {
  // A mirrored or turned copy in the software renderer takes a temporary picture of the
  // destination's size; the huge ones would need terabytes (the sanitizer aborts on such
  // requests), so they are not drawn.
  auto tex = Texture::create(2, 2, kRed);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    engine::Matrix2D matrix;
    RectF dst;
    bool fillsFrame;
  } cases[] = {
      {"mirrored", {}, {5e5f, -5e5f, -1e6f, 1e6f}, false},
      {"quarter turn", engine::Matrix2D::rotation(90), {-5e5f, -5e5f, 1e6f, 1e6f}, false},
      {"free turn", engine::Matrix2D::rotationAbout(30, {8, 8}), {-5e5f, -5e5f, 1e6f, 1e6f}, false},
      {"sheared", {1, 0, 1, 1, 0, 0}, {-5e5f, -5e5f, 1e6f, 1e6f}, false},
      {"mirrored, as large as fits", {}, {3000, -1000, -3000, 3000}, true},
      {"scaled beyond int range", {}, {-3e9f, -3e9f, 6e9f, 6e9f}, false},
      {"scaled, as large as fits", {}, {-1000, -1000, 3000, 3000}, true},
      {"not a number", {}, {nan, 0, 4, 4}, false},
      {"infinite", engine::Matrix2D::rotation(45), {0, 0, inf, 4}, false},
  };
  for (const auto& c : cases) {
    HeadlessFrame frame(16, 16);
    frame.render([&](Renderer& r) {
      r.setMatrix(c.matrix);
      r.drawTexture(*tex, c.dst);
    });
    if (c.fillsFrame) {
      EXPECT_EQ(frame.countColor({0, 0, 16, 16}, kRed), 256) << c.name;
    }
  }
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

// A renderer made after another of the same size is gone starts as blank, with no clip of the
// last one's left on its frame.
TEST(RenderTest, ANewRendererStartsBlankAfterAnotherOfItsSize) {
  for (int round = 0; round < 2; ++round) {
    auto r = engine::makeHeadlessRenderer(6, 4);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->pixels(), std::vector<Rgba>(24, Rgba{})) << "round " << round;
    r->beginFrame(Color::white());
    r->fillRect({0, 0, 6, 4}, Color::white());
    r->beginClip({1, 1, 2, 2});
    r->fillRect({0, 0, 6, 4}, Color::fromRgb24(0xFF0000));
    r->endClip();
    r->endFrame();
    EXPECT_EQ(r->pixel(0, 0), kWhite);
    EXPECT_EQ(r->pixel(1, 1), kRed);
    r->beginClip({0, 0, 1, 1});  // left pushed when the renderer goes
  }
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
  EXPECT_GT(ink.x + ink.w, 190);  // right edge near the box's right
  EXPECT_LT(ink.x, 10);           // the lower-left one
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
