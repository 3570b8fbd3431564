/*
 * Checks how logical drawing calls turn into device pixels: transforms, anchors, clips,
 * translation, zoom, colours and caches. Tests about the picture paint into a headless frame and
 * read pixels back, while tests about exact rectangles or the number of draws use a recording
 * renderer. Zoom and caches belong to the current tab, so the fixture opens a tab for each test
 * and starts at zoom 1.
 */
#include "core/draw_context.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tab/tab.h"
#include "core/image/small.h"
#include "engine/texture.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/fixtures/recording_renderer.h"

namespace {

using engine::Rgba;
using game::DrawContext;

// The background that bounds() measures against: what differs from it counts as drawn.
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// Nine distinct colours, named a..i row by row from the top-left.
const Rgba kCells[9] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                        {255, 255, 0, 255}, {255, 0, 255, 255}, {0, 255, 255, 255},
                        {128, 0, 0, 255},   {0, 128, 0, 255},   {0, 0, 128, 255}};

// A picture of cols x rows logical cells, each cell zoom x zoom device pixels of one colour.
game::ImagePtr cellImage(int cols, int rows, int zoom, const Rgba* colors) {
  // The image is built in device pixels, and whole-number division finds the cell. With 3 columns
  // at zoom 4, pixel (5, 9) lies in cell (1, 2) and takes colour 2 * 3 + 1 = 7. The colour array
  // must hold cols * rows entries.
  std::vector<Rgba> px(static_cast<std::size_t>(cols * rows * zoom * zoom));
  for (int y = 0; y < rows * zoom; ++y)
    for (int x = 0; x < cols * zoom; ++x)
      px[static_cast<std::size_t>(y * cols * zoom + x)] = colors[(y / zoom) * cols + x / zoom];
  return std::make_shared<game::Image>(engine::Texture::fromPixels(cols * zoom, rows * zoom, px));
}

// Here w and h are device pixels, so at zoom 2 the picture covers half as many logical units.
game::ImagePtr solidImage(int w, int h, Rgba c) {
  std::vector<Rgba> colors(static_cast<std::size_t>(w * h), c);
  return cellImage(w, h, 1, colors.data());
}

class DrawContextTest : public ::testing::Test {
 protected:
  void SetUp() override { DrawContext::setZoom(1); }

  // The colour index (0..8, or -1) at the centre of logical cell (cx, cy) from (ox, oy).
  int cellAt(int ox, int oy, int cx, int cy) {
    const int z = DrawContext::zoom();
    // Reads the middle of the cell, away from edges where neighbours could mix. At zoom 4, cell 0
    // from origin 5 is read at 5 * 4 + 2 = 22.
    const Rgba p = frame_.at((ox + cx) * z + z / 2, (oy + cy) * z + z / 2);
    for (int i = 0; i < 9; ++i)
      if (p == kCells[i]) return i;
    return -1;
  }

  // The scope refers to the tab, so the tab must be declared first; it is then also destroyed
  // last.
  game::Tab tab_{1};
  game::TabScope scope_{tab_};
  fixtures::HeadlessFrame frame_{160, 120};
};

TEST_F(DrawContextTest, RegionTransformsTurnAndMirrorTheRegion) {
  // Expected cells (indices into a..i) of the drawn 3 x 3 region, row by row.
  struct Case {
    // The number passed to drawRegion. 1 flips top to bottom, 2 mirrors left to right, 3 is a half
    // turn, 5 and 6 are quarter turns clockwise and counter-clockwise, and 4 and 7 mirror along
    // the diagonals. An unknown number such as 99 draws the region unturned.
    int transform;
    int cells[9];
  };
  const Case cases[] = {
      {0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},  {1, {6, 7, 8, 3, 4, 5, 0, 1, 2}},
      {2, {2, 1, 0, 5, 4, 3, 8, 7, 6}},  {3, {8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {4, {0, 3, 6, 1, 4, 7, 2, 5, 8}},  {5, {6, 3, 0, 7, 4, 1, 8, 5, 2}},
      {6, {2, 5, 8, 1, 4, 7, 0, 3, 6}},  {7, {8, 5, 2, 7, 4, 1, 6, 3, 0}},
      {99, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
  };
  DrawContext::setZoom(4);
  const auto image = cellImage(3, 3, 4, kCells);
  for (const Case& c : cases) {
    // The result has to be the same with and without a clip, since cutting a turned region must
    // not disturb which source cell lands where.
    for (bool clipped : {false, true}) {
      frame_.render([&](engine::Renderer& r) {
        DrawContext g(r);
        if (clipped) g.setClip(0, 0, 30, 30);  // a clip that hides nothing
        g.drawRegion(image, 0, 0, 3, 3, c.transform, 5, 5, 0);
      });
      for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(cellAt(5, 5, i % 3, i / 3), c.cells[i])
            << "transform " << c.transform << " cell " << i << (clipped ? " clipped" : "");
      }
    }
  }
}

TEST_F(DrawContextTest, AnchorBitsMoveTheImage) {
  struct Case {
    int anchor;
    int x, y;  // expected top-left
  };
  // For the 10 x 6 image, bit 1 moves left by half the width and bit 8 by all of it; bits 2 and 32
  // do the same upwards. Bits add up, so 1 | 8 moves by 5 + 10 = 15. Anchor 20 is 4 | 16, which
  // moves nothing.
  const Case cases[] = {
      {0, 50, 50}, {20, 50, 50}, {1, 45, 50}, {8, 40, 50},  {1 | 8, 35, 50},
      {2, 50, 47}, {32, 50, 44}, {3, 45, 47}, {40, 40, 44}, {33, 45, 44},
  };
  const auto image = solidImage(10, 6, kWhite);
  for (const Case& c : cases) {
    frame_.render([&](engine::Renderer& r) { DrawContext(r).drawImage(image, 50, 50, c.anchor); });
    EXPECT_EQ(frame_.bounds(kBlack), (engine::RectI{c.x, c.y, 10, 6})) << "anchor " << c.anchor;
  }
}

TEST_F(DrawContextTest, CentreAnchorRoundsInRegionAndKeepsFractionsInRegionAt) {
  fixtures::RecordingRenderer rec;
  DrawContext g(rec);
  const auto image = solidImage(5, 5, kWhite);
  g.drawRegion(image, 0, 0, 5, 5, 0, 20, 0, DrawContext::HCENTER);
  g.drawRegionAt(image, 0, 0, 5, 5, 0, 20, 0, DrawContext::HCENTER);
  const auto draws = rec.callsOf(fixtures::RecordingRenderer::Kind::Texture);
  ASSERT_EQ(draws.size(), 2u);
  // Half of 5 is 2.5. drawRegion works with the whole number 2 and starts at 18, while
  // drawRegionAt keeps the half and starts at 17.5. The recorder shows this because it keeps the
  // rectangles as fractions.
  EXPECT_EQ(draws[0].rect.x, 18.0f);
  EXPECT_EQ(draws[1].rect.x, 17.5f);
}

TEST_F(DrawContextTest, FillsAndOutlinesCoverTheirEdges) {
  struct Case {
    int zoom;
    void (*paint)(DrawContext&);
    engine::RectI covered;  // device pixels; w = 0 for nothing drawn
    int count;
  };
  // The outline of 10 x 5 covers 11 x 6, so its border has 2 * 11 + 2 * 6 - 4 = 30 pixels, and
  // four times as many at zoom 2. The vertical line runs upwards from 9 to 2 and covers rows 2 to
  // 8: the larger coordinate is the one left out, whichever end the line starts from.
  const Case cases[] = {
      {1, [](DrawContext& g) { g.fillRect(10, 10, 20, 5); }, {10, 10, 20, 5}, 100},
      {2, [](DrawContext& g) { g.fillRect(10, 10, 20, 5); }, {20, 20, 40, 10}, 400},
      {1, [](DrawContext& g) { g.fillRect(10, 10, 0, 5); }, {}, 0},
      {1, [](DrawContext& g) { g.fillRect(10, 10, -3, 5); }, {}, 0},
      // The outline covers w + 1 by h + 1.
      {1, [](DrawContext& g) { g.drawRect(0, 0, 10, 5); }, {0, 0, 11, 6}, 30},
      {2, [](DrawContext& g) { g.drawRect(1, 1, 10, 5); }, {2, 2, 22, 12}, 30 * 4},
      // Horizontal and vertical lines leave out their end point.
      {1, [](DrawContext& g) { g.drawLine(0, 3, 10, 3); }, {0, 3, 10, 1}, 10},
      {1, [](DrawContext& g) { g.drawLine(4, 9, 4, 2); }, {4, 2, 1, 7}, 7},
  };
  for (const Case& c : cases) {
    DrawContext::setZoom(c.zoom);
    frame_.render([&](engine::Renderer& r) {
      DrawContext g(r);
      g.setColor(0xFFFFFF);
      c.paint(g);
    });
    EXPECT_EQ(frame_.bounds(kBlack), c.covered);
    // The count tells an outline from a filled box, which would have the same bounds. White comes
    // out as 254, so the threshold is below it.
    EXPECT_EQ(frame_.count({0, 0, 160, 120}, [](Rgba p) { return p.r > 200; }), c.count);
  }
}

TEST_F(DrawContextTest, ColoursUnpackByDividingBy256) {
  frame_.render([&](engine::Renderer& r) {
    DrawContext g(r);
    g.setColor(0xFF8000);
    g.fillRect(0, 0, 4, 4);
    g.fillRectAlpha(10, 0, 4, 4, 0xFFFFFF, 0.5f);
  });
  // 255 / 256 of the full 255 is 254, and 128 / 256 is 127.5, so full channels never quite reach
  // 255.
  EXPECT_TRUE(fixtures::near(frame_.at(1, 1), {254, 127, 0, 255}, 1));
  EXPECT_TRUE(fixtures::near(frame_.at(11, 1), {127, 127, 127, 255}, 2));
  EXPECT_EQ(DrawContext::colorToRgb(DrawContext::unpack(0xFFFFFF, 1)), 0xFEFEFE);
}

TEST_F(DrawContextTest, DiagonalLineIsOneDevicePixelThick) {
  frame_.render([&](engine::Renderer& r) {
    DrawContext g(r);
    g.setColor(0xFFFFFF);
    g.drawLine(10, 10, 20, 20);
  });
  // The limits are loose because the exact pixels of a slanted line depend on rasterisation. About
  // 10 steps are expected, and a line two logical pixels thick or a filled box would go past 30 or
  // come close.
  const int lit = frame_.count({0, 0, 160, 120}, [](Rgba p) { return p.r > 100; });
  EXPECT_GE(lit, 10);
  EXPECT_LE(lit, 30);
  const auto box = frame_.bounds(kBlack, 100);
  EXPECT_NEAR(box.x, 10, 1);
  EXPECT_NEAR(box.x + box.w, 20, 1);
}

// The clip remembers the translation in force when it was set. The later move by 5 therefore
// shifts the fill but not the clip, whose left edge stays at 10 instead of 15.
TEST_F(DrawContextTest, ClipSetUnderATranslationStaysPutUntilTheTranslationIsZero) {
  frame_.render([&](engine::Renderer& r) {
    DrawContext g(r);
    g.setColor(0xFFFFFF);
    g.translate(10, 10);
    g.setClip(0, 0, 20, 20);  // screen (10, 10, 20, 20)
    g.translate(5, 0);
    g.fillRect(-15, -10, 100, 100);  // asks for everything from (0, 0)
  });
  EXPECT_EQ(frame_.bounds(kBlack), (engine::RectI{10, 10, 20, 20}));

  frame_.render([&](engine::Renderer& r) {
    DrawContext g(r);
    g.setColor(0xFFFFFF);
    g.translate(10, 10);
    g.setClip(0, 0, 20, 20);
    g.translate(-10, -10);  // back at zero: the clip is used without its base
    g.fillRect(0, 0, 100, 100);
  });
  // The same clip now sits at (0, 0), because with the translation back at zero its remembered
  // base of (10, 10) is no longer added.
  EXPECT_EQ(frame_.bounds(kBlack), (engine::RectI{0, 0, 20, 20}));
}

// A server's number reaches the drawing as a size or a place: at zoom 2 and above it is held at
// the end of the range in device pixels, never wrapped (the sanitizer build stops at a wrap).
TEST_F(DrawContextTest, HugeLogicalSizesAndPlacesSaturateInDevicePixels) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  DrawContext::setZoom(2);
  frame_.render([&](engine::Renderer& r) {
    DrawContext g(r);
    g.setColor(0xFFFFFF);
    g.setClip(0, 0, kMax, kMax);
    g.fillRect(0, 0, 1, 1);
    g.translate(kMax, kMin);
    // The second move makes even the sum of the translations too large for an int, apart from any
    // multiplication by the zoom.
    g.translate(kMax, kMin);
    g.setClip(kMax, kMin, 10, 10);
    g.fillRect(kMax, kMin, kMax, 1);  // far outside: nothing
  });
  // The one logical pixel inside the huge clip, two device pixels wide.
  EXPECT_EQ(frame_.bounds(kBlack), (engine::RectI{0, 0, 2, 2}));
}

TEST_F(DrawContextTest, MirroredSpriteCutByTheClipShowsTheMatchingColumns) {
  const Rgba strip[6] = {kCells[0], kCells[1], kCells[2], kCells[3], kCells[4], kCells[5]};
  const auto image = cellImage(6, 1, 1, strip);
  struct Case {
    int clipX, clipW;
    int firstVisible;
    std::vector<int> cells;  // colours of the visible columns, left to right
  };
  // Mirrored, the strip shows colours 5 4 3 2 1 0 at x 10 to 15. A clip from 13 leaves 2 1 0, so a
  // cut on the left of the screen has to remove the end of the source. Cutting the source on the
  // same side as the screen would show 5 4 3 there.
  const Case cases[] = {
      {0, 100, 10, {5, 4, 3, 2, 1, 0}},
      {13, 100, 13, {2, 1, 0}},  // cut on the left: the beginning of the source
      {0, 13, 10, {5, 4, 3}},    // cut on the right: its end
  };
  for (const Case& c : cases) {
    frame_.render([&](engine::Renderer& r) {
      DrawContext g(r);
      g.setClip(c.clipX, 0, c.clipW, 50);
      g.drawRegion(image, 0, 0, 6, 1, DrawContext::TRANS_MIRROR, 10, 5, 0);
    });
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      EXPECT_EQ(frame_.at(c.firstVisible + static_cast<int>(i), 5), kCells[c.cells[i]])
          << "clip " << c.clipX << " column " << i;
    }
    // The width confirms that no column shows beyond the listed ones.
    EXPECT_EQ(frame_.bounds(kBlack).w, static_cast<int>(c.cells.size()));
  }
}

TEST_F(DrawContextTest, ResetKeepsTheColourAndTheKeyboardLiftShowsInTranslateY) {
  fixtures::RecordingRenderer rec;
  DrawContext g(rec);
  DrawContext::setKeyboardLift(94);
  // The lift is already visible before any translate call.
  EXPECT_EQ(g.getTranslateY(), 94);
  g.translate(3, 4);
  g.setColor(0x123456);
  g.reset();
  EXPECT_FALSE(g.translateOn());
  EXPECT_EQ(g.getTranslateX(), 0);
  // Unpacking loses a little, so the colour is compared with another unpacked copy and not with
  // 0x123456 itself.
  EXPECT_EQ(DrawContext::colorToRgb(g.color()),
            DrawContext::colorToRgb(DrawContext::unpack(0x123456, 1)));
}

TEST_F(DrawContextTest, SolidTextureCacheEmptiesWhenFull) {
  fixtures::RecordingRenderer rec;
  DrawContext g(rec);
  // Each new colour adds one texture, so 400 colours fill the cache exactly without emptying it.
  for (int i = 0; i < 400; ++i) {
    g.setColor(i);
    g.fillRect(0, 0, 1, 1);
  }
  EXPECT_EQ(DrawContext::state().textureCache.size(), 400u);
  // This colour is not among 0 to 399, so it needs room. The whole cache is dropped for it instead
  // of a single old entry, which leaves a size of 1.
  g.setColor(0x00FF00);
  g.fillRect(0, 0, 1, 1);
  g.fillRect(0, 0, 1, 1);  // found again, not added twice
  EXPECT_EQ(DrawContext::state().textureCache.size(), 1u);
}

TEST_F(DrawContextTest, ZoomTwoDrawsImagesAtTwiceTheirLogicalSize) {
  DrawContext::setZoom(2);
  fixtures::RecordingRenderer rec;
  DrawContext g(rec);
  const auto image = solidImage(14, 8, kWhite);  // 7 x 4 logical
  g.drawImage(image, 3, 3, 0);
  g.drawImageBySize(image, 3, 3, 0);
  const auto draws = rec.callsOf(fixtures::RecordingRenderer::Kind::Texture);
  ASSERT_EQ(draws.size(), 2u);
  // Image pixels are already device pixels, so the zoom applies to the position, 3 * 2 = 6, and
  // the size stays 14 x 8.
  EXPECT_EQ(draws[0].rect, (engine::RectF{6, 6, 14, 8}));
  EXPECT_EQ(draws[1].rect, draws[0].rect);
}

TEST_F(DrawContextTest, NullAndMissingImagesDrawNothing) {
  fixtures::RecordingRenderer rec;
  DrawContext g(rec);
  g.drawImage(nullptr, 0, 0, 0);
  g.drawRegion(game::ImagePtr{}, 0, 0, 4, 4, 5, 0, 0, 0);
  g.drawImageStretched(nullptr, 0, 0, 4, 4, true);
  g.drawSmallImage(nullptr, 0, 0, 4, 4, 0, 0, 0, 0);
  // The last image is real, but it lies outside this clip and must be dropped before it reaches
  // the renderer, since the recorder would note even an invisible draw.
  g.setClip(100, 100, 10, 10);
  g.drawImage(solidImage(4, 4, kWhite), 0, 0, 0);  // entirely outside the clip
  EXPECT_TRUE(rec.callsOf(fixtures::RecordingRenderer::Kind::Texture).empty());
}

TEST_F(DrawContextTest, BlendMovesVisiblePixelsOnlyAndLeavesTheSourceAlone) {
  // An opaque black pixel and two fully transparent ones. Transparent pixels keep their colour
  // bytes too, not just their alpha.
  const Rgba source[3] = {{0, 0, 0, 255}, {0, 0, 0, 0}, {255, 255, 255, 0}};
  const auto image = cellImage(3, 1, 1, source);
  const auto blended = DrawContext::blend(image, 0.5f, 0xFFFFFF);
  ASSERT_TRUE(blended);
  const auto& t = *blended->texture();
  EXPECT_TRUE(fixtures::near(t.pixel(0, 0), {127, 127, 127, 255}, 1));
  EXPECT_EQ(t.pixel(1, 0), source[1]);
  EXPECT_EQ(t.pixel(2, 0), source[2]);
  // The blend goes into a new texture; the source may still be drawn elsewhere and must not
  // change.
  EXPECT_EQ(image->texture()->pixel(0, 0), source[0]);
  // 200 / 256 * 0.4 * 255 is 79.7, cut to 79. For 255 the same sum is 101.6, cut to 101.
  EXPECT_EQ(DrawContext::blendChannel(0.4f, 0, 200), 79);
  EXPECT_EQ(DrawContext::blendChannel(0.4f, 0, 255), 101);
  EXPECT_EQ(DrawContext::blendChannel(0.4f, 0x1FF, 0x100), 1);  // low bytes 255 and 0, as fractions
  EXPECT_EQ(DrawContext::blendChannel(2.0f, 255, 255), 255);    // limited
}

TEST_F(DrawContextTest, EachTabKeepsItsOwnZoomAndCaches) {
  DrawContext::setZoom(3);
  fixtures::RecordingRenderer rec;
  // Puts a texture in the first tab's cache, so that finding the second tab's cache empty means
  // something.
  DrawContext(rec).fillRect(0, 0, 1, 1);
  game::Tab second(2);
  game::TabScope scope(second);
  EXPECT_EQ(DrawContext::zoom(), 1);
  EXPECT_TRUE(DrawContext::state().textureCache.empty());
  // Tab 2 draws small images exactly like tab 1.
  game::Small small(solidImage(4, 4, kWhite), 9);
  DrawContext g(rec);
  // The recorder serves both tabs, so the first tab's fill is dropped and the count below covers
  // the small image alone.
  rec.clear();
  g.drawSmallImage(&small, 0, 0, 4, 4, 0, 0, 0, 0);
  EXPECT_EQ(rec.callsOf(fixtures::RecordingRenderer::Kind::Texture).size(), 1u);
}

}  // namespace
