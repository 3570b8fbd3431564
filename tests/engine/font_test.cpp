#include "engine/font.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/text_cache.h"
#include "engine/texture.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using engine::Font;
using engine::Rgba;
using engine::TextCache;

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
  EXPECT_EQ(font->measure("Hello\nHello world").w, two.w);
  EXPECT_EQ(font->measure("a\nb").h, font->lineHeight() + font->lineSkip());
  EXPECT_EQ(font->measure(""), (engine::Size{0, font->lineHeight()}));
  EXPECT_GT(sans(32)->measure("Hello").w, one.w * 3 / 2);
  EXPECT_NE(sans(16)->id(), font->id());
}

TEST(FontTest, RendersInTheColourAndSurvivesBadUtf8) {
  auto font = sans(16);
  auto label = font->render("Tự động", {0, 200, 0, 255});
  ASSERT_TRUE(label);
  EXPECT_EQ(label->width(), font->measure("Tự động").w);
  int ink = 0;
  for (const Rgba p : label->pixels()) {
    if (p.a > 0) {
      ++ink;
      EXPECT_EQ(p.g, 200);
      EXPECT_EQ(p.r, 0);
    }
  }
  EXPECT_GT(ink, 30);
  EXPECT_FALSE(font->render("", {255, 255, 255, 255}));
  EXPECT_FALSE(font->render("\n\n", {255, 255, 255, 255}));
  // Broken sequences draw as replacement glyphs, never read past the text.
  const std::string broken = std::string("ab\xC3") + "\xE1\xBB" + "\xFF";
  EXPECT_TRUE(font->render(broken, {255, 255, 255, 255}));
  EXPECT_GT(font->measure(broken).w, 0);
  // A NUL ends the text for measuring as for drawing, lines after it included.
  const std::string nul("ab\0\nHello world", 15);
  ASSERT_TRUE(font->render(nul, {255, 255, 255, 255}));
  EXPECT_EQ(font->measure(nul), font->measure("ab"));
  EXPECT_EQ(font->render(nul, {255, 255, 255, 255})->width(), font->measure("ab").w);
}

TEST(TextCacheTest, HitsMissesAndKeys) {
  auto font = sans(14);
  auto other = sans(14);
  TextCache cache;
  const Rgba white{255, 255, 255, 255}, red{255, 0, 0, 255};
  auto a = cache.get(*font, "label", white);
  EXPECT_EQ(cache.get(*font, "label", white), a);
  EXPECT_NE(cache.get(*font, "label", red), a);
  EXPECT_NE(cache.get(*other, "label", white), a);
  EXPECT_NE(cache.get(*font, "label2", white), a);
  EXPECT_FALSE(cache.get(*font, "", white));
  auto stats = cache.stats();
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
  const Rgba white{255, 255, 255, 255};
  TextCache byCount({.maxEntries = 2, .maxBytes = std::size_t{1} << 30});
  auto a = byCount.get(*font, "a", white);
  byCount.get(*font, "b", white);
  byCount.get(*font, "a", white);  // a is now the most recent
  byCount.get(*font, "c", white);  // b goes
  EXPECT_EQ(byCount.stats().entries, 2u);
  EXPECT_EQ(byCount.get(*font, "a", white), a);
  const auto misses = byCount.stats().misses;
  byCount.get(*font, "b", white);
  EXPECT_EQ(byCount.stats().misses, misses + 1);

  const std::size_t oneLabel = byCount.stats().bytes / 2;
  TextCache byBytes({.maxEntries = 100, .maxBytes = oneLabel * 3});
  for (const char* t : {"a", "b", "c", "d", "e"}) byBytes.get(*font, t, white);
  EXPECT_LE(byBytes.stats().bytes, oneLabel * 3);
  EXPECT_GE(byBytes.stats().entries, 2u);

  // A label too wide for any texture draws nothing, and is not rendered again each time.
  std::string wide;
  const int words = engine::Texture::kMaxSide / font->measure("Thông báo ").w + 10;
  for (int i = 0; i < words; ++i) wide += "Thông báo ";
  ASSERT_GT(font->measure(wide).w, engine::Texture::kMaxSide);
  TextCache failures;
  EXPECT_FALSE(failures.get(*font, wide, white));
  EXPECT_FALSE(failures.get(*font, wide, white));
  EXPECT_EQ(failures.stats().misses, 1u);
  EXPECT_EQ(failures.stats().hits, 1u);

  // A label larger than the whole budget is still drawn, just not kept.
  TextCache tiny({.maxEntries = 10, .maxBytes = 16});
  EXPECT_TRUE(tiny.get(*font, "wide label", white));
  EXPECT_EQ(tiny.stats().entries, 0u);
}

}  // namespace
