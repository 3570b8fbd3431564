/*
 * Checks that the recording renderer keeps draw and clip calls in order, each with the clip depth
 * and matrix in force when it was made. One scripted frame nests two clip groups, scales inside
 * the inner one and then unwinds, and the recorded calls are compared with it.
 */
#include <gtest/gtest.h>

#include "engine/texture.h"
#include "tests/fixtures/recording_renderer.h"

namespace {

using engine::RectF;
using fixtures::RecordingRenderer;
using Kind = RecordingRenderer::Kind;

TEST(RenderRecordingTest, KeepsCallsWithTheirGroupAndMatrix) {
  auto tex = engine::Texture::create(2, 2);
  RecordingRenderer rec;
  rec.beginFrame(engine::Color::black());
  rec.fillRect({0, 0, 10, 10}, engine::Color::white());
  rec.beginClip({5, 5, 50, 50});
  rec.beginClip({1, 2, 10, 10});
  rec.pushMatrix();
  // Scales about the output's origin, so the group's offset doubles too: (3 + 6) × 2 = 18 and (4 +
  // 7) × 2 = 22.
  rec.scale(2, 2);
  rec.drawTexture(*tex, {3, 4, 2, 2}, {}, engine::Color::white());
  rec.popMatrix();
  rec.endClip();
  rec.drawText("Tự động", {0, 0, 100, 20}, {nullptr, engine::Color::fromRgb24(0xFFFF00)});
  rec.endClip();
  rec.endClip();  // unbalanced: ignored, not recorded
  rec.endFrame();

  std::vector<Kind> kinds;
  for (const auto& c : rec.calls()) kinds.push_back(c.kind);
  // Matrix calls leave no entry of their own; they show only in the calls drawn under them.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::BeginFrame, Kind::Fill, Kind::BeginClip, Kind::BeginClip,
                                      Kind::Texture, Kind::EndClip, Kind::Text, Kind::EndClip,
                                      Kind::EndFrame}));
  const auto textures = rec.callsOf(Kind::Texture);
  ASSERT_EQ(textures.size(), 1u);
  EXPECT_EQ(textures[0].texture, tex.get());
  EXPECT_EQ(textures[0].clipDepth, 2);
  // (3, 4) in a group at (6, 7), doubled: (18, 22), 4 × 4.
  EXPECT_EQ(textures[0].outputRect(), (RectF{18, 22, 4, 4}));
  EXPECT_EQ(rec.texts(), (std::vector<std::string>{"Tự động"}));
  // The text came after the inner group closed, and is recorded despite its null font.
  EXPECT_EQ(rec.callsOf(Kind::Text)[0].clipDepth, 1);
  EXPECT_TRUE(rec.matrix().isIdentity());
}

}  // namespace
