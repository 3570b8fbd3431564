// Labels drawn in several passes (outlines, borders, shadows) as one kept picture: the same
// pixels as the passes drawn one after the other, and a bounded number of pictures kept.
#include "engine/label_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/renderer.h"
#include "tests/fixtures/headless_frame.h"

namespace {

using engine::Color;
using engine::Font;
using engine::TextPass;

std::shared_ptr<Font> sans(int size) {
  return Font::load(Font::systemFontPath("DejaVuSans.ttf"), size);
}

// A black outline of eight neighbours two pixels away, half-transparent at one corner, and the
// label in yellow over it.
std::vector<TextPass> outline() {
  std::vector<TextPass> passes;
  for (int dy : {-2, 0, 2})
    for (int dx : {-2, 0, 2})
      if (dx != 0 || dy != 0)
        passes.push_back(
            {static_cast<float>(dx), static_cast<float>(dy), {0, 0, 0, dx < 0 ? 0.5f : 1}});
  passes.push_back({-1, 0, {1, 0.9f, 0, 1}});
  return passes;
}

TEST(LabelPicturesTest, OnePictureLeavesWhatThePassesOneByOneLeave) {
  const auto font = sans(18);
  ASSERT_TRUE(font);
  const std::vector<TextPass> passes = outline();
  struct Case {
    std::string text;
    engine::TextAlign align;
  };
  const Case cases[] = {{"Người chơi 42", engine::TextAlign::UpperLeft},
                        {"Rùa Đá", engine::TextAlign::UpperCenter},
                        {"-1.348", engine::TextAlign::UpperRight}};
  for (const Case& c : cases) {
    engine::TextStyle style;
    style.font = font;
    style.align = c.align;
    const engine::RectF rect{10.4f, 7, 200, 40};
    fixtures::HeadlessFrame composed(220, 50), oneByOne(220, 50);
    const Color ground{0.2f, 0.5f, 0.4f, 1};
    composed.render([&](engine::Renderer& r) { r.drawTextPasses(c.text, rect, style, passes); },
                    ground);
    oneByOne.render(
        [&](engine::Renderer& r) {
          for (const TextPass& p : passes) {
            engine::TextStyle one = style;
            one.color = p.color;
            r.drawText(c.text, {rect.x + p.dx, rect.y + p.dy, rect.w, rect.h}, one);
          }
        },
        ground);
    int differing = 0;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 220; ++x)
        differing += fixtures::near(composed.at(x, y), oneByOne.at(x, y), 3) ? 0 : 1;
    EXPECT_EQ(differing, 0) << c.text;
    // Something was drawn: the yellow and the outline.
    EXPECT_GT(composed.countColor({0, 0, 220, 50}, {255, 230, 0, 255}, 8), 20) << c.text;
    EXPECT_GT(composed.countColor({0, 0, 220, 50}, {0, 0, 0, 255}, 8), 20) << c.text;
  }
}

TEST(LabelPicturesTest, TheLeastRecentlyDrawnGoFirstPastTheLimits) {
  const auto font = sans(14);
  ASSERT_TRUE(font);
  const std::vector<TextPass> passes = outline();
  engine::LabelPictures pictures({2, std::size_t{1} << 20});
  auto get = [&](const std::string& text) {
    const auto layout = font->layout(text);
    return pictures.get(*font, text, *layout, engine::LineAlign::Left, passes);
  };
  const auto first = get("một");
  ASSERT_TRUE(first);
  EXPECT_EQ(get("một"), first);  // kept
  get("hai");
  get("một");  // drawn again: "hai" is now the oldest
  get("ba");
  EXPECT_EQ(pictures.size(), 2u);
  EXPECT_EQ(get("một"), first);
  // A picture over the byte limit stays alone.
  engine::LabelPictures small({8, 64});
  const auto layout = font->layout("bốn");
  EXPECT_TRUE(small.get(*font, "bốn", *layout, engine::LineAlign::Left, passes));
  EXPECT_EQ(small.size(), 1u);
  // Another colour is another picture.
  std::vector<TextPass> red = passes;
  red.back().color = {1, 0, 0, 1};
  EXPECT_NE(pictures.get(*font, "một", *font->layout("một"), engine::LineAlign::Left, red), first);
}

}  // namespace
