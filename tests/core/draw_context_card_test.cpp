#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tab/tab.h"
#include "core/draw_context.h"
#include "core/text_font.h"
#include "engine/texture.h"
#include "tests/fixtures/headless_frame.h"

namespace {

using game::DrawContext;
using game::TextFont;

// An "F" on a dark square, 8 x 8 logical pixels at zoom 2: every turn and mirror shows.
game::ImagePtr letterF() {
  const char* rows[8] = {"........", ".######.", ".#......", ".####...",
                         ".#......", ".#......", ".#......", "........"};
  auto t = engine::Texture::create(16, 16, {40, 40, 90, 255});
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (rows[y / 2][x / 2] == '#') t->setPixel(x, y, {255, 220, 0, 255});
  t->setPixel(0, 0, {255, 0, 0, 255});  // marks the top-left corner
  return std::make_shared<game::Image>(t);
}

// The test card: every transform, clips, the 25 font colours and a Vietnamese sentence.
TEST(DrawContextCardTest, PaintsTheTestCard) {
  game::Tab tab(1);
  game::TabScope scope(tab);
  DrawContext::setZoom(2);
  TextFont::createFonts();
  fixtures::HeadlessFrame frame(720, 440);
  const auto f = letterF();
  frame.render(
      [&](engine::Renderer& r) {
        DrawContext g(r);
        const TextFont& label = TextFont::font(3);
        label.drawString(g, "Biến đổi 0–7", 6, 6, TextFont::LEFT);
        for (int t = 0; t < 8; ++t) {
          g.drawRegion(f, 0, 0, 8, 8, t, 90 + t * 22, 8, 0);
          TextFont::font(20).drawString(g, std::to_string(t), 94 + t * 22, 18, TextFont::LEFT);
        }

        label.drawString(g, "Vùng cắt", 6, 40, TextFont::LEFT);
        g.translate(90, 36);
        g.setClip(0, 0, 40, 16);
        g.setColor(0x2E7D32);
        g.fillRect(-20, -20, 200, 200);                                    // only the clip shows
        g.drawRegion(f, 0, 0, 8, 8, DrawContext::TRANS_MIRROR, -4, 4, 0);  // cut on the left
        g.drawRegion(f, 0, 0, 8, 8, DrawContext::TRANS_ROT90, 36, 4, 0);   // cut on the right
        g.translate(-90, -36);
        g.reset();
        g.setColor(0xFFFFFF);
        g.drawRect(150, 36, 40, 16);
        g.drawLine(200, 36, 240, 52);
        g.setColorAlpha(0xFF0000, 0.5f);
        g.fillRect(250, 36, 30, 16);

        label.drawString(g, "Màu chữ 0–24", 6, 66, TextFont::LEFT);
        g.setColor(0x808080);
        g.fillRect(90, 62, 262, 42);
        for (int style = 0; style <= 24; ++style) {
          TextFont::font(style).drawString(g, std::to_string(style), 96 + (style % 13) * 20,
                                           66 + (style / 13) * 18, TextFont::LEFT);
        }

        const std::string sentence = "Tiếng Việt: Đường về nhà ở phía trước, hãy đi thật nhanh!";
        label.drawString(g, sentence, 6, 114, TextFont::LEFT);
        TextFont::font(13).drawStringShadow(g, sentence, 6, 132, TextFont::LEFT,
                                            TextFont::font(14));
        TextFont::font(3).drawStringOutlined(g, "Viền: Xin chào các bạn", 6, 150, TextFont::LEFT,
                                             TextFont::font(1));
        TextFont::font(26).drawString(g, "Kiểu 26: Chúc mừng", 6, 170, TextFont::LEFT);
        TextFont::font(27).drawString(g, "Kiểu 27", 200, 170, TextFont::LEFT);
        TextFont::font(28).drawString(g, "giữa", 180, 196, TextFont::CENTER);
        TextFont::font(29).drawString(g, "phải", 354, 196, TextFont::RIGHT);
      },
      engine::Color{0.12f, 0.12f, 0.14f, 1});

  const char* build = std::getenv("CLIENT_BUILD_DIR");
  const std::filesystem::path out = std::filesystem::path(build ? build : ".") / "test_card.png";
  EXPECT_TRUE(frame.savePng(out));
  // The clip holds the green fill in its 80 x 32 device pixels and nothing around it.
  EXPECT_EQ(frame.at(181, 73), (engine::Rgba{46, 125, 50, 255}));
  EXPECT_NE(frame.at(181 + 0, 71), (engine::Rgba{46, 125, 50, 255}));
  // Transform 0 keeps the red corner mark at the top-left; 2 moves it to the top-right.
  EXPECT_EQ(frame.at(180, 16), (engine::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(frame.at(180 + 88 + 15, 16), (engine::Rgba{255, 0, 0, 255}));
}

}  // namespace
