/*
 * Checks how a numbered style becomes drawn text: its face, size and colour, its line breaks and
 * widths, then the labels it sends out. The fixture sets zoom 1 and builds the fonts inside a
 * tab's scope before a test body runs; a test that needs another zoom sets it first and then
 * constructs a new font or rebuilds the set. Tests of colour and placement draw through a
 * DrawContext into a recording renderer and read the calls back in drawing order. The last two
 * work on real glyphs and rendered pixels.
 */
#include "core/text_font.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/utf8.h"
#include "engine/texture.h"
#include "tab/tab.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/fixtures/text_contrast.h"
#include "tests/fixtures/text_picture.h"

namespace {

using game::DrawContext;
using game::TextFont;
using Kind = fixtures::RecordingRenderer::Kind;
using Lines = std::vector<std::string>;

// C++ initialises tab_ and then scope_ before the constructor body runs, so the zoom and the fonts
// are set while tab 1 is current. Destruction runs the other way round, ending the scope before
// the tab.
class TextFontTest : public ::testing::Test {
 protected:
  TextFontTest() {
    DrawContext::setZoom(1);
    TextFont::createFonts();
  }
  game::Tab tab_{1};
  game::TabScope scope_{tab_};
};

TEST_F(TextFontTest, StylesPickFaceSizeLiftAndColour) {
  struct Case {
    int style;
    const char* face;
    int size;
    int lift;
    std::int32_t color;
  };
  const Case cases[] = {
      {0, "chelthm", 8, 0, 0x000000},   {1, "barmeneb", 9, 1, 0xFF0000},
      {19, "barmeneb", 9, 1, 0x7A1125}, {13, "chelthm", 8, 2, 0xFFFF00},
      {24, "chelthm", 8, 0, 0xF59C38},  {25, "staccato", 11, 0, -1},
  };
  for (const Case& c : cases) {
    const TextFont& f = TextFont::font(c.style);
    EXPECT_EQ(f.fontName(), c.face) << c.style;
    EXPECT_EQ(f.getFontSize(), c.size) << c.style;
    EXPECT_EQ(f.lift(), c.lift) << c.style;
    // Bordered styles (-1 here) take full red from their own list, not the table.
    const std::int32_t want =
        c.color < 0 ? 0xFF0000 : DrawContext::colorToRgb(DrawContext::unpack(c.color, 1));
    EXPECT_EQ(DrawContext::colorToRgb(f.textColor()), want) << c.style;
  }
  // One family for every text, the damage numbers too.
  for (const char* face : {"chelthm", "barmeneb", "staccato"})
    EXPECT_TRUE(TextFont::faceFileFor(face).starts_with("DejaVuSans")) << face;
  EXPECT_EQ(TextFont::faceFileFor("staccato"), "DejaVuSansCondensed-Bold.ttf");
  EXPECT_EQ(TextFont::labelShift(), -3);
  // The set behind font() was built at zoom 1, so a new font is constructed after the change to
  // pick up the zoom: style 1 has size 9, and 9 * 3 = 27.
  DrawContext::setZoom(3);
  EXPECT_EQ(TextFont(1).getFontSize(), 27);
}

TEST_F(TextFontTest, SplitsLinesAtSpacesLineFeedsAndTheLastFittingCharacter) {
  const TextFont& f = TextFont::font(0);
  struct Case {
    std::string text;
    int maxWidth;
    Lines lines;
  };
  const int wide = 10000;
  // Limits are measured with the font itself, so no pixel width is fixed here. One pixel less than
  // "aaa b" leaves no room for the first b; the break then goes back to the space, which is
  // dropped. A line feed and a backspace character both end a line. Two line feeds in a row give
  // an empty line between them, but one at the very end adds none, and spaces alone give no line.
  const Case cases[] = {
      {"", wide, {}},
      {"abc\n\ndef", wide, {"abc", "", "def"}},
      {"abc\n", wide, {"abc"}},
      {"ab\bcd", wide, {"ab", "cd"}},
      {"     ", wide, {}},
      {"aaa bbb", f.getWidth("aaa b") - 1, {"aaa", "bbb"}},
      {"abc", f.getWidth("abc"), {"abc"}},  // equal still fits
      {"abcdef", f.getWidth("abc"), {"abc", "def"}},
      {"Xin chào Việt Nam", f.getWidth("Xin chào"), {"Xin chào", "Việt Nam"}},
      {"ệệệệ", f.getWidth("ệệ"), {"ệệ", "ệệ"}},  // cut between letters, never inside one
      {"WW", 1, {"W", "W"}},                     // a letter wider than the limit stands alone
  };
  for (const Case& c : cases) EXPECT_EQ(f.splitLines(c.text, c.maxWidth), c.lines) << c.text;
}

TEST_F(TextFontTest, MeasuresInLogicalPixels) {
  const int atOne = TextFont::font(0).getWidth("Xin chào Việt Nam");
  EXPECT_GT(atOne, 30);
  EXPECT_GT(TextFont::font(0).getHeight(), 4);
  DrawContext::setZoom(2);
  const TextFont atTwo(0);
  // Twice the font size, half the pixels per logical pixel: about the same logical width.
  EXPECT_NEAR(atTwo.getWidth("Xin chào Việt Nam"), atOne, atOne / 5 + 2);
}

// Label colours and positions as the renderer receives them.
struct Label {
  std::int32_t rgb;
  float x, y;
};
// Keeps the order of the calls, so index 0 was painted first and the last label lies on top.
std::vector<Label> labels(const fixtures::RecordingRenderer& rec) {
  std::vector<Label> out;
  for (const auto& call : rec.callsOf(Kind::Text)) {
    out.push_back({DrawContext::colorToRgb(call.style.color), call.rect.x, call.rect.y});
  }
  return out;
}

TEST_F(TextFontTest, ShadowAndOutlineDrawInTheSecondFontsColour) {
  fixtures::RecordingRenderer rec({200, 100});
  DrawContext g(rec);
  const auto rgb = [](std::int32_t c) {
    return DrawContext::colorToRgb(DrawContext::unpack(c, 1));
  };

  // The shadow has to come first so that the text covers it. It sits 1 lower and takes its colour
  // from the font passed last, style 14.
  TextFont::font(13).drawStringShadow(g, "Chờ", 50, 20, TextFont::LEFT, TextFont::font(14));
  auto drawn = labels(rec);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].rgb, rgb(0x555555));
  EXPECT_EQ(drawn[1].rgb, rgb(0xFFFF00));
  EXPECT_EQ(drawn[0].y, drawn[1].y + 1);
  // Style 13 lifts by 2 and shifts the label by -3 at zoom 1; x moves 1 left.
  EXPECT_EQ(drawn[1].x, 49);
  EXPECT_EQ(drawn[1].y, 20 - 2 - 3);

  rec.clear();
  TextFont::font(13).drawStringShadow(g, "Chờ", 50, 20, TextFont::LEFT, TextFont::font(0));
  drawn = labels(rec);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].rgb, rgb(0xFFFF00));  // style 0 means the font's own colour

  struct Count {
    int style, outlineStyle;
    bool outlined;
    std::size_t labels;
  };
  // A plain style sends 1 label, or 9 with an outline: eight around and the text itself. Style 26
  // already sends 9 on its own, so its outlined form comes to 9 * 9 = 81.
  const Count counts[] = {{26, 0, false, 9}, {26, 3, true, 81}, {5, 3, true, 9}, {5, 0, false, 1}};
  for (const Count& c : counts) {
    rec.clear();
    const TextFont& f = TextFont::font(c.style);
    if (c.outlined) {
      f.drawStringOutlined(g, "Chờ", 50, 20, TextFont::LEFT, TextFont::font(c.outlineStyle));
    } else {
      f.drawString(g, "Chờ", 50, 20, TextFont::LEFT);
    }
    EXPECT_EQ(labels(rec).size(), c.labels) << c.style;
  }

  // A bordered style draws its border around (x - 1, y), then its own colour there.
  rec.clear();
  TextFont::font(26).drawString(g, "Chờ", 50, 20, TextFont::LEFT);
  drawn = labels(rec);
  ASSERT_EQ(drawn.size(), 9u);
  EXPECT_EQ(drawn[8].x, 49);
  EXPECT_EQ(drawn[0].rgb, DrawContext::colorToRgb({0.42578125f, 0.390625f, 0.00390625f, 1}));
  EXPECT_EQ(drawn[8].rgb, DrawContext::colorToRgb({1, 0.92156863f, 0.015686275f, 1}));
}

TEST_F(TextFontTest, OnAKnownGroundATextKeepsItsHueAndReads) {
  const auto colour = [](std::int32_t c) { return DrawContext::unpack(c, 1); };
  const struct {
    std::int32_t text, ground;
    bool kept;
  } cases[] = {
      {0x005325, 0xE7DFD2, true},   // reads already
      {0x0080FF, 0xE7DFD2, false},  // light blue on the light row darkens
      {0xFFFF00, 0xB49F84, false},  // yellow on tan darkens
      {0xFF0000, 0xFFFFFF, false}, {0x555555, 0x000000, false},  // grey on black lightens
      {0xFFFF00, 0x135D9A, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const engine::Color in = colour(c.text);
    const engine::Color out = DrawContext::readableOn(in, c.ground);
    EXPECT_EQ(out == in, c.kept);
    EXPECT_GE(fixtures::contrastRatio(out.toRgba(), colour(c.ground).toRgba()), 4.5);
    if (c.kept) continue;
    // Moved straight towards black or white: the channels keep their order and spread.
    const bool darker = out.r <= in.r && out.g <= in.g && out.b <= in.b;
    const bool lighter = out.r >= in.r && out.g >= in.g && out.b >= in.b;
    EXPECT_TRUE(darker || lighter);
    // Darkening scales the channels by one factor, so green over blue stays the same: 0x0080FF
    // keeps a ratio of about 0.5. Yellow and red have no blue, and the guard keeps them from
    // dividing by zero. Lightening changes the ratio, so it is left out.
    if (darker && in.b > 0) {
      EXPECT_NEAR(out.g / out.b, in.g / in.b, 0.01);
    }
  }

  // One label where drawString puts it, in the readable colour.
  fixtures::RecordingRenderer rec({200, 100});
  DrawContext g(rec);
  TextFont::font(13).drawString(g, "Chờ", 50, 20, TextFont::LEFT);
  const auto plain = labels(rec);
  rec.clear();
  TextFont::font(13).drawStringOn(g, "Chờ", 50, 20, TextFont::LEFT, 0xB49F84);
  const auto on = labels(rec);
  ASSERT_EQ(on.size(), 1u);
  EXPECT_EQ(on[0].x, plain[0].x);
  EXPECT_EQ(on[0].y, plain[0].y);
  EXPECT_EQ(on[0].rgb, DrawContext::colorToRgb(
                           DrawContext::readableOn(TextFont::font(13).textColor(), 0xB49F84)));
  // The outlined styles bring their own border.
  rec.clear();
  TextFont::font(26).drawStringOn(g, "Chờ", 50, 20, TextFont::LEFT, 0xFFFFFF);
  EXPECT_EQ(labels(rec).size(), 9u);
}

TEST_F(TextFontTest, ReadableTextsTakeTheTopmostSolidFillUnderThem) {
  fixtures::RecordingRenderer rec({400, 100});
  DrawContext g(rec);
  const TextFont& blue = TextFont::font(16);
  const std::int32_t own = DrawContext::colorToRgb(blue.textColor());
  const std::int32_t onRow =
      DrawContext::colorToRgb(DrawContext::readableOn(blue.textColor(), 0xE7DFD2));
  // If the blue already read well on the row, both colours would be equal and the cases below
  // could not tell a changed colour from an untouched one.
  ASSERT_NE(own, onRow);
  const auto picture =
      std::make_shared<game::Image>(engine::Texture::create(40, 20, {9, 9, 9, 255}));
  const struct {
    const char* name;
    bool readable;
    int under;  // 0 nothing, 1 the row, 2 a picture over the row, 3 a see-through fill
    int x, align;
    std::int32_t expected;
  } cases[] = {
      {"off", false, 1, 20, TextFont::LEFT, own},
      {"on the row", true, 1, 20, TextFont::LEFT, onRow},
      {"on a picture", true, 2, 20, TextFont::LEFT, own},
      {"on a see-through fill", true, 3, 20, TextFont::LEFT, own},
      {"past the row", true, 1, 250, TextFont::LEFT, own},
      // Right-aligned at the row's end: the glyphs, not the anchor, lie on it.
      {"right-aligned at the row's end", true, 1, 200, TextFont::RIGHT, onRow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rec.clear();
    // Turning the switch on forgets earlier fills, so the case before does not carry over. It has
    // to come ahead of the fill, or this case's own row would be forgotten too.
    g.setReadableTexts(c.readable);
    g.setColor(0xE7DFD2);
    // The row covers x 0 to 200 and y 10 to 30. The picture covers x 10 to 50 and so lies under a
    // text starting at 20, while a text at 250 starts beyond the row.
    g.fillRect(0, 10, 200, 20);
    if (c.under == 2) g.drawImage(picture, 10, 10, 0);
    if (c.under == 3) g.fillRectAlpha(0, 10, 200, 20, 0xFFFFFF, 0.5f);
    blue.drawString(g, "Sức", c.x, 14, c.align);
    const auto drawn = labels(rec);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].rgb, c.expected);
  }
  // Turning it on again forgets the row. A shadowed text reads over its shadow's ground; an
  // outlined one keeps its colours.
  g.setReadableTexts(true);
  rec.clear();
  blue.drawString(g, "Sức", 20, 14, TextFont::LEFT);
  g.fillRect(0, 10, 200, 20);
  blue.drawStringShadow(g, "Sức", 20, 14, TextFont::LEFT, TextFont::font(14));
  blue.drawStringOutlined(g, "Sức", 20, 14, TextFont::LEFT, TextFont::font(14));
  const auto drawn = labels(rec);
  ASSERT_EQ(drawn.size(), 1u + 2u + 9u);
  // Index 0 is the text drawn before the row, 1 and 2 are the shadow and the text over it, and 3
  // to 11 are the outlined text, which ends in its own colour.
  EXPECT_EQ(drawn[0].rgb, own);
  EXPECT_EQ(drawn[1].rgb, DrawContext::colorToRgb(TextFont::font(14).textColor()));
  EXPECT_EQ(drawn[2].rgb, onRow);
  EXPECT_EQ(drawn.back().rgb, own);
  g.setReadableTexts(false);
}

TEST_F(TextFontTest, AlignmentPlacesTheScreenWideLabelRectangle) {
  fixtures::RecordingRenderer rec({200, 100});
  DrawContext g(rec);
  const TextFont& f = TextFont::font(5);
  struct Case {
    int align;
    engine::TextAlign engineAlign;
    float x;
  };
  // Drawing at x 100 puts the anchor at 99. The rectangle is as wide as the screen, 200, and is
  // moved so that its left side, right side or middle meets the anchor: right gives -101, centre
  // -1. Value 3 counts as centred, while 7 gives left alignment at x 0 whatever the anchor.
  const Case cases[] = {{TextFont::LEFT, engine::TextAlign::UpperLeft, 99},
                        {TextFont::RIGHT, engine::TextAlign::UpperRight, 99 - 200},
                        {TextFont::CENTER, engine::TextAlign::UpperCenter, 99 - 100},
                        {3, engine::TextAlign::UpperCenter, 99 - 100},
                        {7, engine::TextAlign::UpperLeft, 0}};
  for (const Case& c : cases) {
    rec.clear();
    f.drawString(g, "Chờ", 100, 30, c.align);
    const auto calls = rec.callsOf(Kind::Text);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].style.align, c.engineAlign) << c.align;
    EXPECT_EQ(calls[0].rect.x, c.x) << c.align;
    EXPECT_EQ(calls[0].rect.w, 200);
    EXPECT_EQ(calls[0].rect.h, 100);
  }
}

// Every Vietnamese letter has a glyph in every face: none renders as the missing-glyph box.
TEST_F(TextFontTest, EveryVietnameseLetterHasAGlyph) {
  const std::string letters =
      "aàáảãạăằắẳẵặâầấẩẫậeèéẻẽẹêềếểễệiìíỉĩịoòóỏõọôồốổỗộơờớởỡợuùúủũụưừứửữựyỳýỷỹỵđ"
      "AÀÁẢÃẠĂẰẮẲẴẶÂẦẤẨẪẬEÈÉẺẼẸÊỀẾỂỄỆIÌÍỈĨỊOÒÓỎÕỌÔỒỐỔỖỘƠỜỚỞỠỢUÙÚỦŨỤƯỪỨỬỮỰYỲÝỶỸỴĐ";
  // These three styles cover the three faces: style 1 is barmeneb, 0 is chelthm and 25 is
  // staccato.
  for (int style : {1, 0, 25}) {
    const auto& face = TextFont::font(style).engineFont();
    ASSERT_TRUE(face) << style;
    // The box is taken anew for each face, because its shape may differ from one face to the next.
    const auto box = fixtures::textPicture(*face->layout("\u4E2D"));  // a CJK sign: no glyph
    ASSERT_TRUE(box);
    for (const char32_t c : game::utf8::decode(letters)) {
      const std::string letter = game::utf8::encode(c);
      const auto laid = face->layout(letter);
      ASSERT_TRUE(laid) << letter;
      const auto glyph = fixtures::textPicture(*laid);
      // Size and pixels must both match before a letter counts as missing, since a real glyph may
      // happen to have the box's size.
      EXPECT_FALSE(glyph->size() == box->size() && glyph->pixels() == box->pixels())
          << letter << " in style " << style;
    }
  }
}

// A Vietnamese line in several styles, each in its own colour.
TEST_F(TextFontTest, VietnameseLineDrawsInTheStyleColour) {
  DrawContext::setZoom(2);
  // The fixture built the fonts at zoom 1, so they are built again for zoom 2 before the frame is
  // drawn.
  TextFont::createFonts();
  fixtures::HeadlessFrame frame(400, 60);
  struct Case {
    int style;
    engine::Rgba color;
  };
  const Case cases[] = {{3, {254, 254, 254, 255}},
                        {1, {254, 0, 0, 255}},
                        {13, {254, 254, 0, 255}},
                        {7, {0, 203, 0, 255}}};
  for (const Case& c : cases) {
    frame.render([&](engine::Renderer& r) {
      DrawContext g(r);
      TextFont::font(c.style).drawString(g, "Đường về nhà, Việt Nam ơi!", 5, 5, TextFont::LEFT);
    });
    EXPECT_GT(frame.countColor({0, 0, 400, 60}, c.color, 8), 40) << c.style;
    const auto box = frame.bounds({0, 0, 0, 255}, 30);
    EXPECT_GT(box.w, 100) << c.style;
  }
}

}  // namespace
