/*
 * Checks how text is measured, laid out and drawn with DejaVu Sans, and how finished layouts are
 * cached. A font turns a string into a layout whose glyphs lie on shared atlas pages; the cache
 * hands the same layout out again for the same font, text and alignment. Pixels are read from a
 * headless frame or from a picture made of a layout, and one test compares them with SDL_ttf
 * itself. The font must be installed on the machine.
 */
#include "engine/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/renderer.h"
#include "engine/text_cache.h"
#include "engine/texture.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/fixtures/text_picture.h"

namespace {

using engine::Font;
using engine::Rgba;
using engine::TextCache;

// Loads a new font on every call, with its own id even at the same size. The cache tests rely on
// this to get two different keys.
std::shared_ptr<Font> sans(int size) {
  return Font::load(Font::systemFontPath("DejaVuSans.ttf"), size);
}

TEST(FontTest, LoadFailuresAreReported) {
  fixtures::TempDir dir;
  const auto fake = dir.path() / "fake.ttf";
  std::ofstream(fake) << "not a font";
  const struct {
    const char* name;
    std::filesystem::path file;
    int size;
  } cases[] = {
      {"missing file", dir.path() / "missing.ttf", 12},
      {"not a font", fake, 12},
      {"folder", dir.path(), 12},
      {"size zero", Font::systemFontPath("DejaVuSans.ttf"), 0},
      {"size too large", Font::systemFontPath("DejaVuSans.ttf"), Font::kMaxSize + 1},
  };
  for (const auto& c : cases) {
    // A new string for each case, so the message of an earlier failure cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(Font::load(c.file, c.size, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(FontTest, MeasuresLinesInDevicePixels) {
  auto font = sans(16);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->pixelSize(), 16);
  EXPECT_EQ(font->name(), "DejaVuSans.ttf");
  const auto one = font->measure("Hello");
  const auto two = font->measure("Hello world");
  EXPECT_GT(one.w, 20);
  EXPECT_GT(two.w, one.w);
  EXPECT_EQ(one.h, font->lineHeight());
  // The widest line sets the width.
  EXPECT_EQ(font->measure("Hello\nHello world").w, two.w);
  // The second line starts one lineSkip below the first and takes a full lineHeight, so the height
  // is not simply twice either value.
  EXPECT_EQ(font->measure("a\nb").h, font->lineHeight() + font->lineSkip());
  EXPECT_EQ(font->measure(""), (engine::Size{0, font->lineHeight()}));
  // Twice the size gives about twice the width; the bound of one and a half leaves room for
  // rounding.
  EXPECT_GT(sans(32)->measure("Hello").w, one.w * 3 / 2);
  EXPECT_NE(sans(16)->id(), font->id());
}

TEST(FontTest, DrawsInTheColourAndSurvivesBadUtf8) {
  auto font = sans(16);
  auto laid = font->layout("Tự động");
  ASSERT_TRUE(laid);
  EXPECT_EQ(laid->size, font->measure("Tự động"));
  // The text starts at 2, 2, so the 4 extra pixels leave a margin of 2 on each side.
  fixtures::HeadlessFrame frame(laid->size.w + 4, laid->size.h + 4);
  frame.render([&](engine::Renderer& r) {
    r.drawText("Tự động", {2, 2, 100, 40}, {font, engine::Color::fromRgb24(0x00C800)});
  });
  int ink = 0, full = 0;
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      // 0x00C800 is green 200 without red or blue. Glyph edges are blended and come out darker,
      // but no pixel may exceed 200 or pick up another channel.
      const Rgba p = frame.at(x, y);
      if (p.g == 0) continue;
      ++ink;
      if (p.g == 200) ++full;
      EXPECT_LE(p.g, 200);
      EXPECT_EQ(p.r, 0);
      EXPECT_EQ(p.b, 0);
    }
  }
  EXPECT_GT(ink, 30);
  EXPECT_GT(full, 10);
  // Text without ink has no layout at all, so callers must expect null here, although measure()
  // still gives an empty text the height of a line.
  EXPECT_FALSE(font->layout(""));
  EXPECT_FALSE(font->layout("\n\n"));
  // Broken sequences draw as replacement glyphs, never read past the text.
  const std::string broken = std::string("ab\xC3") + "\xE1\xBB" + "\xFF";
  ASSERT_TRUE(font->layout(broken));
  EXPECT_GT(font->layout(broken)->glyphs.size(), font->layout("ab")->glyphs.size());
  EXPECT_GT(font->measure(broken).w, 0);
  // A NUL ends the text for measuring as for drawing, lines after it included.
  const std::string nul("ab\0\nHello world", 15);
  // The explicit length keeps what follows the NUL in the string: 2 letters, the NUL, the line
  // break and 11 more characters make 15. If the second line counted, the width would be that of
  // "Hello world".
  ASSERT_TRUE(font->layout(nul));
  EXPECT_EQ(font->measure(nul), font->measure("ab"));
  EXPECT_EQ(font->layout(nul)->size.w, font->measure("ab").w);
}

// Each glyph is rendered once into the font's atlas: a text of letters drawn before adds no
// page and changes no page's pixels, and texts share the pages.
TEST(FontTest, GlyphsComeFromOneSharedAtlas) {
  auto font = sans(18);
  auto first = font->layout("Xin chào");
  ASSERT_TRUE(first);
  ASSERT_FALSE(first->pages.empty());
  const auto* page = first->pages.front().get();
  const auto version = page->version();
  auto again = font->layout("chào Xin");
  ASSERT_TRUE(again);
  // The same letters in another order need no new glyph, so the page and its version stay as they
  // were.
  EXPECT_EQ(again->pages.front().get(), page);
  EXPECT_EQ(page->version(), version);
  EXPECT_EQ(again->glyphs.size(), first->glyphs.size());  // the space has no ink
  EXPECT_NE(font->layout("Xin chào 123")->size.w, first->size.w);
}

// The glyphs land where the font library puts them when it draws the whole line at once.
TEST(FontTest, GlyphsLandWhereTheLibraryDrawsTheLine) {
  const auto path = Font::systemFontPath("DejaVuSans.ttf");
  // Pairs the font would kern too: the library draws them at their advances.
  for (const char* text : {"Tự động nhặt", "Hiệp sĩ 12345", "(jQ/y,)", "AVAWAY To"}) {
    auto font = Font::load(path, 20);
    // At 72 dpi a point is a pixel, so size 20 means the same here as in Font::load.
    TTF_Font* reference = TTF_OpenFontDPI(path.c_str(), 20, 72, 72);
    ASSERT_TRUE(font && reference);
    SDL_Surface* line = TTF_RenderUTF8_Blended(reference, text, {255, 255, 255, 255});
    // RGBA32 fixes the order of the bytes in memory whatever the byte order of the machine, so the
    // alpha is at p[3].
    SDL_Surface* rgba = line ? SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    ASSERT_TRUE(rgba);
    const auto picture = fixtures::textPicture(*font->layout(text));
    EXPECT_EQ(picture->width(), rgba->w) << text;
    int differing = 0, ink = 0;
    for (int y = 0; y < rgba->h; ++y) {
      for (int x = 0; x < rgba->w; ++x) {
        // Rows are pitch bytes apart, which can be more than 4 times the width.
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        if (p[3] > 0) ++ink;
        // Up to 8 of 255 alpha levels may differ. A glyph shifted by a pixel would differ by far
        // more along its edges.
        if (std::abs(p[3] - picture->pixel(x, y).a) > 8) ++differing;
      }
    }
    // Without this, two blank pictures would agree and pass.
    EXPECT_GT(ink, 50) << text;
    EXPECT_EQ(differing, 0) << text;
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(line);
    TTF_CloseFont(reference);
  }
}

TEST(TextCacheTest, HitsMissesAndKeys) {
  auto font = sans(14);
  auto other = sans(14);
  TextCache cache;
  auto a = cache.get(*font, "label");
  EXPECT_EQ(cache.get(*font, "label"), a);
  EXPECT_NE(cache.get(*font, "label", engine::LineAlign::Right), a);
  EXPECT_NE(cache.get(*other, "label"), a);
  EXPECT_NE(cache.get(*font, "label2"), a);
  EXPECT_FALSE(cache.get(*font, ""));
  auto stats = cache.stats();
  // The repeated "label" is the one hit. The first "label", the right-aligned one, the other font
  // and "label2" are the 4 misses; the empty text counts as neither.
  EXPECT_EQ(stats.hits, 1u);
  EXPECT_EQ(stats.misses, 4u);
  EXPECT_EQ(stats.entries, 4u);
  EXPECT_GT(stats.bytes, 0u);
  cache.clear();
  EXPECT_EQ(cache.stats().entries, 0u);
  EXPECT_EQ(cache.stats().bytes, 0u);
}

TEST(TextCacheTest, DropsTheLeastRecentlyUsedBeyondItsBounds) {
  auto font = sans(14);
  TextCache byCount({.maxEntries = 2, .maxBytes = std::size_t{1} << 30});
  auto a = byCount.get(*font, "a");
  byCount.get(*font, "b");
  byCount.get(*font, "a");  // a is now the most recent
  byCount.get(*font, "c");  // b goes
  EXPECT_EQ(byCount.stats().entries, 2u);
  EXPECT_EQ(byCount.get(*font, "a"), a);
  // Taken after the lookup of "a", which was a hit. The next lookup must add exactly one miss,
  // because "b" was dropped.
  const auto misses = byCount.stats().misses;
  byCount.get(*font, "b");
  EXPECT_EQ(byCount.stats().misses, misses + 1);

  // Two layouts of one letter each are held now, so half the bytes is about the cost of one.
  const std::size_t oneLabel = byCount.stats().bytes / 2;
  TextCache byBytes({.maxEntries = 100, .maxBytes = oneLabel * 3});
  for (const char* t : {"a", "b", "c", "d", "e"}) byBytes.get(*font, t);
  EXPECT_LE(byBytes.stats().bytes, oneLabel * 3);
  // Five letters compete for the room of about three. Their costs may differ a little, so only two
  // are sure to fit.
  EXPECT_GE(byBytes.stats().entries, 2u);

  // A label wider than any texture is laid out like any other (it needs no texture of its
  // own), and only once.
  std::string wide;
  // The division rounds down, and the 10 extra repeats take the text clearly past the limit.
  const int words = engine::Texture::kMaxSide / font->measure("Thông báo ").w + 10;
  for (int i = 0; i < words; ++i) wide += "Thông báo ";
  ASSERT_GT(font->measure(wide).w, engine::Texture::kMaxSide);
  TextCache wideOnes;
  ASSERT_TRUE(wideOnes.get(*font, wide));
  EXPECT_EQ(wideOnes.get(*font, wide)->size.w, font->measure(wide).w);
  EXPECT_EQ(wideOnes.stats().misses, 1u);
  EXPECT_EQ(wideOnes.stats().hits, 1u);

  // A label larger than the whole budget is still drawn, just not kept.
  TextCache tiny({.maxEntries = 10, .maxBytes = 16});
  EXPECT_TRUE(tiny.get(*font, "wide label"));
  EXPECT_EQ(tiny.stats().entries, 0u);
}

}  // namespace
