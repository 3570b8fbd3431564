/*
 * Paints soft-key commands and frames through a DrawContext into a RecordingRenderer, then
 * compares the recorded calls with exact rectangles, textures and texts. Filled rectangles are
 * recorded as texture calls just like images, so the tests tell them apart by position in the call
 * list or by texture pointer. The chrome images are set by the fixture, and tests that paint twice
 * clear the recorder in between.
 */
#include "core/frame_painter.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "engine/texture.h"
#include "tab/tab.h"
#include "tests/fixtures/recording_renderer.h"

namespace {

using game::DrawContext;
using game::FramePainter;
using Kind = fixtures::RecordingRenderer::Kind;

// Declaration order matters: the tab scope is active before the constructor body sets zoom, fonts
// and chrome, and the recorder exists before the context that draws into it. On destruction the
// scope ends before its tab.
class FramePainterTest : public ::testing::Test {
 protected:
  FramePainterTest() {
    // At zoom 1 logical units equal pixels, so the 70 x 20 key image is expected as a 70 x 20
    // rectangle.
    DrawContext::setZoom(1);
    game::TextFont::createFonts();
    auto& chrome = FramePainter::chrome();
    chrome.softKeyImage = image(70, 20);
    chrome.softKeyPressedImage = image(70, 20);
    chrome.cornerImage = image(16, 16);
  }
  static game::ImagePtr image(int w, int h) {
    return std::make_shared<game::Image>(engine::Texture::create(w, h, {1, 2, 3, 255}));
  }
  std::vector<const engine::Texture*> texturesDrawn() const {
    std::vector<const engine::Texture*> out;
    for (const auto& c : rec_.callsOf(Kind::Texture)) out.push_back(c.texture);
    return out;
  }

  game::Tab tab_{1};
  game::TabScope scope_{tab_};
  fixtures::RecordingRenderer rec_{{240, 320}};
  DrawContext g_{rec_};
  FramePainter painter_;
};

TEST_F(FramePainterTest, CommandsPaintThemselvesOrGetTheBarButtonAndCaption) {
  int selfPainted = 0;
  const auto paintSelf = [&](DrawContext&) { ++selfPainted; };
  const FramePainter::CommandView ownPlace{"Menu", 0, 10, paintSelf};
  // An empty caption yields neither button, text nor callback.
  const FramePainter::CommandView empty{"", 0, 0, paintSelf};

  // A left command at x = 0, y = 10 paints itself; a right one there gets the bar.
  painter_.paintCommands(g_, &ownPlace, &empty, &ownPlace);
  EXPECT_EQ(selfPainted, 1);
  auto texts = rec_.texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "Menu");
  auto buttons = rec_.callsOf(Kind::Texture);
  ASSERT_EQ(buttons.size(), 1u);
  // The right button starts 71 from the right edge and 27 above the bottom, at (169, 293).
  EXPECT_EQ(buttons[0].rect, (engine::RectF{240 - 71, 320 - 26 - 1, 70, 20}));

  // Only the focused slot uses the pressed image.
  rec_.clear();
  // Slots count from 0 at the left, so 1 is the centre key; -1 below leaves none focused.
  FramePainter::chrome().focusedSoftKey = 1;
  const FramePainter::CommandView bar{"Chọn", 0, 0, paintSelf};
  painter_.paintCommands(g_, &bar, &bar, &bar);
  const auto* normal = FramePainter::chrome().softKeyImage->texture().get();
  const auto* pressed = FramePainter::chrome().softKeyPressedImage->texture().get();
  EXPECT_EQ(texturesDrawn(), (std::vector<const engine::Texture*>{normal, pressed, normal}));
  buttons = rec_.callsOf(Kind::Texture);
  EXPECT_EQ(buttons[0].rect.x, 1);
  EXPECT_EQ(buttons[1].rect.x, 120 - 35);
  EXPECT_EQ(rec_.texts().size(), 3u);
  // Still 1: commands placed on the bar never run their own paint callback.
  EXPECT_EQ(selfPainted, 1);

  // So does a command the keys have reached.
  rec_.clear();
  FramePainter::chrome().focusedSoftKey = -1;
  const FramePainter::CommandView reached{"Gửi", 0, 0, paintSelf, true};
  painter_.paintCommands(g_, &bar, &bar, &reached);
  EXPECT_EQ(texturesDrawn(), (std::vector<const engine::Texture*>{normal, normal, pressed}));
}

TEST_F(FramePainterTest, OrnateFrameDrawsTwoTopSegmentsAroundTheCentrePiece) {
  painter_.paintOrnateFrame(10, 20, 150, 60, g_);
  // No ornaments loaded: only the rectangles. The first three outlines are 4 fills each.
  const auto fills = rec_.callsOf(Kind::Texture);
  // 12 outline fills plus 9 more make 21; an added or removed fill shifts the indices used below.
  ASSERT_EQ(fills.size(), 3u * 4 + 3 + 6);
  const int s = (150 - 36) / 2;
  EXPECT_EQ(s, 57);
  EXPECT_EQ(fills[0].rect, (engine::RectF{28, 20, 25, 1}));    // left top segment, 25 wide
  EXPECT_EQ(fills[4].rect, (engine::RectF{117, 20, 35, 1}));   // right one at x + 107
  EXPECT_EQ(fills[16].rect, (engine::RectF{117, 21, 45, 2}));  // top-right highlight strip
}

TEST_F(FramePainterTest, RoundFrameCornersAreMirroredCopies) {
  painter_.paintRoundFrame(0, 0, 100, 50, g_);
  const auto calls = rec_.callsOf(Kind::Texture);
  // 16 + 2 fills and 4 corner images, 22 calls in all.
  ASSERT_EQ(calls.size(), 16u + 2 + 4);
  const auto* corner = FramePainter::chrome().cornerImage->texture().get();
  std::vector<engine::RectF> corners;
  for (const auto& c : calls)
    if (c.texture == corner) corners.push_back(c.rect);
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_EQ(corners[0], (engine::RectF{0, 0, 16, 16}));
  // A negative width mirrors: the image runs leftwards from 101 to 85.
  EXPECT_EQ(corners[1], (engine::RectF{101, 0, -16, 16}));  // mirrored, right edge at x + w + 1
  EXPECT_EQ(corners[2], (engine::RectF{0, 51, 16, -16}));   // flipped, bottom at y + h + 1
  EXPECT_EQ(corners[3], (engine::RectF{101, 51, -16, -16}));
}

TEST_F(FramePainterTest, TextFrameWithoutLinesPaintsOnlyTheFrame) {
  painter_.paintTextFrame(g_, 0, 0, 100, 50, {});
  EXPECT_TRUE(rec_.texts().empty());
  rec_.clear();
  painter_.paintTextFrame(g_, 0, 0, 100, 50, {"Xin chờ", "Đang tải"});
  // One text per line, in the given order.
  EXPECT_EQ(rec_.texts(), (std::vector<std::string>{"Xin chờ", "Đang tải"}));
}

}  // namespace
