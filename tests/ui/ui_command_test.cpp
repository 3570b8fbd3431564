/*
 * Drives button commands through a canvas and reads the results back from recording listeners and
 * a recording renderer. Pointer calls on the canvas come first, then the command is asked whether
 * it was clicked or told to perform its action. Painting is judged by the recorded rectangles and
 * texts. The fallback listener and the frame pictures sit in the shared UiCommand::state(), so
 * they are set before a command acts or paints.
 */
#include "ui/ui_command.h"

#include <gtest/gtest.h>

#include "core/draw_context.h"
#include "engine/texture.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/ui/canvas_test_fixture.h"
#include "world/game_sound.h"

namespace {

using game::UiCommand;
using Kind = fixtures::RecordingRenderer::Kind;

class UiCommandTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    // Commands built with a null listener send their action to world, which keeps it apart from
    // what listener receives.
    UiCommand::state().fallbackListener = &world;
  }
  static game::ImagePtr image(int w, int h) {
    return std::make_shared<game::Image>(engine::Texture::create(w, h, {1, 2, 3, 255}));
  }
  uitest::RecordingListener listener;
  uitest::RecordingListener world;
  // The click cue is a counted cue of the tab's sounds.
  int clicks() const { return game::GameSound::instance().playedSounds - cuesBefore; }
  // playedSounds is a running count, so clicks() is only meaningful after this is set to the count
  // before the action.
  int cuesBefore = 0;
};

TEST_F(UiCommandTest, TheClickCueAndTheActionFollowCaptionImageAndId) {
  struct Case {
    const char* name;
    const char* caption;
    bool image, sound, listener;
    int action;
    int wantClicks;
    bool wantListener, wantWorld;
  };
  // Cue and action are independent: action 0 still clicks but reaches nobody, while an empty
  // caption without an image is silent yet still acts.
  const Case cases[] = {
      {"captioned", "Mua", false, true, true, 5, 1, true, false},
      {"empty caption", "", false, true, true, 5, 0, true, false},
      {"talk", "Nói chuyện", false, true, true, 5, 0, true, false},
      {"image button", "", true, true, true, 5, 1, true, false},
      {"sound off", "Mua", false, false, true, 5, 0, true, false},
      {"no action", "Mua", false, true, true, 0, 1, false, false},
      {"no listener", "Mua", false, true, false, 5, 1, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cuesBefore = game::GameSound::instance().playedSounds;
    listener.actions.clear();
    world.actions.clear();
    UiCommand cmd(c.caption, c.listener ? &listener : nullptr, c.action);
    cmd.playClickSound = c.sound;
    if (c.image) cmd.image = image(20, 20);
    // Gives performAction a held pointer to clear; without the press the pointerDown check would
    // prove nothing.
    canvas->pointerPressedAt(1, 1);
    cmd.performAction();
    EXPECT_FALSE(canvas->input().pointerDown);  // no other control acts on the same touch
    EXPECT_EQ(clicks(), c.wantClicks);
    EXPECT_EQ(listener.actions.size(), c.wantListener ? 1u : 0u);
    EXPECT_EQ(world.actions.size(), c.wantWorld ? 1u : 0u);
  }
}

// The command starts at x 100 and is 68 wide, so x 168 still hits and 169 misses. Holding only
// sets isPressed; the click comes with the release.
TEST_F(UiCommandTest, AClickIsAReleasedTapInsideTheRectangleEdgesIncluded) {
  UiCommand cmd("Mua", &listener, 1, {}, 100, 50);
  EXPECT_EQ(cmd.width, 68);
  canvas->pointerPressedAt(168, 76);
  EXPECT_FALSE(cmd.isClicked());
  EXPECT_TRUE(cmd.isPressed);
  canvas->pointerReleasedAt(168, 76);
  EXPECT_TRUE(cmd.isClicked());
  EXPECT_FALSE(cmd.isPressed);
  canvas->pointerPressedAt(169, 76);
  canvas->pointerReleasedAt(169, 76);
  EXPECT_FALSE(cmd.isClicked());
}

TEST_F(UiCommandTest, FramesTileTheMiddleAndCutALastPartialPiece) {
  auto& s = UiCommand::state();
  s.frameLeft = image(10, 24);
  s.frameMid = image(10, 24);
  s.frameRight = image(10, 24);
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  struct Case {
    int width;
    std::vector<float> xs;  // drawn pieces, in order
    std::vector<float> ws;
  };
  // At width 76 the middle spans 10 to 66: five whole pieces, then one cut to 6 at x 60. At 160 it
  // spans 140, exactly 14 pieces. Both ends are drawn last, over the middle.
  const Case cases[] = {
      {76, {10, 20, 30, 40, 50, 60, 0, 66}, {10, 10, 10, 10, 10, 6, 10, 10}},
      {160,
       {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 0, 150},
       std::vector<float>(16, 10)},
  };
  for (const Case& c : cases) {
    rec.clear();
    UiCommand::paintFrame(s.frameLeft, s.frameMid, s.frameRight, 0, 0, c.width, g);
    std::vector<float> xs, ws;
    for (const auto& call : rec.callsOf(Kind::Texture)) {
      xs.push_back(call.rect.x);
      ws.push_back(call.rect.w);
    }
    EXPECT_EQ(xs, c.xs) << c.width;
    EXPECT_EQ(ws, c.ws) << c.width;
  }
}

TEST_F(UiCommandTest, APlainCommandPaintsWiderThanItIsTested) {
  auto& s = UiCommand::state();
  s.frameLeft = s.frameMid = s.frameRight = image(10, 24);
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  UiCommand cmd("Mua", &listener, 1, {}, 100, 50);
  cmd.paint(g);
  float right = 0;
  for (const auto& call : rec.callsOf(Kind::Texture))
    right = std::max(right, call.rect.x + call.rect.w);
  EXPECT_EQ(right, 176);  // 76 wide from x 100
  EXPECT_EQ(rec.texts(), std::vector<std::string>{"Mua"});

  rec.clear();
  // The frame pictures are still set, so it is the empty caption alone that suppresses the frame.
  UiCommand silent("", &listener, 1, {}, 100, 50);
  silent.paint(g);
  EXPECT_TRUE(rec.callsOf(Kind::Texture).empty());
}

}  // namespace
