#include "core/scrolling_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "tab/tab.h"
#include "core/display_host.h"
#include "core/draw_context.h"
#include "core/text_font.h"
#include "tests/fixtures/recording_renderer.h"

namespace {

using game::ScrollingText;

// Offsets drawn frame by frame for a text of width 120 in a box of width 100.
TEST(ScrollingTextTest, PausesScrollsReturnsAndPausesAgain) {
  ScrollingText::State s;
  s.textWidth = 120;
  std::vector<int> drawn;
  for (int frame = 0; frame < 400; ++frame) {
    drawn.push_back(s.scrollOffset);
    ScrollingText::advance(s, 100);
  }
  for (int f = 0; f <= 50; ++f) EXPECT_EQ(drawn[f], 0) << f;
  for (int f = 51; f < 170; ++f) EXPECT_EQ(drawn[f], f - 50) << f;
  // Back in from the right: 30 px short of the box's right edge, then steps 15, 22, 33.
  EXPECT_EQ(drawn[170], -70);
  EXPECT_EQ(drawn[171], -55);
  EXPECT_EQ(drawn[172], -33);
  EXPECT_EQ(drawn[173], 0);
  // 50 frames still after coming back, then 50 more before moving again.
  for (int f = 173; f <= 273; ++f) EXPECT_EQ(drawn[f], 0) << f;
  EXPECT_EQ(drawn[274], 1);
}

TEST(ScrollingTextTest, DrawsCentredOrShiftedAndLeavesTheContextOnTheCanvas) {
  game::Tab tab(1);
  game::TabScope scope(tab);
  game::DrawContext::setZoom(1);
  game::DrawContext::setKeyboardLift(94);
  fixtures::RecordingRenderer rec({300, 200});
  game::DrawContext g(rec);
  const game::TextFont& font = game::TextFont::font(0);
  const std::string text = "Thông báo từ máy chủ";
  const int width = font.getWidth(text);

  g.translate(7, 9);
  ScrollingText::drawScrolling(g, text, 10, 20, width, 15, font);  // fits: centred
  auto labels = rec.callsOf(fixtures::RecordingRenderer::Kind::Text);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].style.align, engine::TextAlign::UpperCenter);
  EXPECT_EQ(g.getTranslateX(), 0);
  EXPECT_EQ(g.getTranslateY(), 0);  // moved up by the lift: the translation is (0, -94)
  EXPECT_TRUE(g.clipOn());
  EXPECT_EQ(ScrollingText::state().waitFrames, 0);  // a text that fits never scrolls

  g.reset();
  rec.clear();
  for (int frame = 0; frame < 60; ++frame) {
    ScrollingText::drawScrolling(g, text, 10, 20, width - 10, 15, font);
    g.reset();
  }
  labels = rec.callsOf(fixtures::RecordingRenderer::Kind::Text);
  ASSERT_EQ(labels.size(), 60u);
  EXPECT_EQ(labels[0].style.align, engine::TextAlign::UpperLeft);
  EXPECT_EQ(labels[59].rect.x, labels[0].rect.x - 9);  // still for 50 frames, then 1 per frame

  // Another text restarts the cycle.
  ScrollingText::drawScrolling(g, text + "!", 10, 20, width - 10, 15, font);
  EXPECT_EQ(ScrollingText::state().scrollOffset, 0);
}

TEST(DisplayHostTest, ChoosesZoomAndLogicalSize) {
  using D = game::DisplayHost::Device;
  struct Case {
    int w, h;
    D device;
    int zoom;
  };
  const Case cases[] = {
      {1280, 720, D::Other, 2},         {800, 480, D::Other, 1},
      {1920, 1080, D::WindowsPhone, 4}, {800, 481, D::WindowsPhone, 3},
      {800, 480, D::WindowsPhone, 2},   {320, 480, D::IPod, 2},
      {2048, 1536, D::IPhone, 4},       {1136, 640, D::IPhone, 3},
      {480, 321, D::IPhone, 2},         {480, 320, D::IPhone, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::DisplayHost::chooseZoom(c.w, c.h, c.device), c.zoom) << c.w << "x" << c.h;
  }
  game::Tab tab(1);
  game::TabScope scope(tab);
  const game::DisplayHost host(1280, 720);
  EXPECT_EQ(host.zoom(), 2);
  EXPECT_EQ(host.logicalWidth(), 640);
  EXPECT_EQ(host.logicalHeight(), 360);
  EXPECT_EQ(game::DrawContext::zoom(), 2);
  EXPECT_EQ(game::DisplayHost(1081, 720).logicalWidth(), 541);
}

}  // namespace
