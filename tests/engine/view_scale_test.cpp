// A window larger than the design size shows the game's screen stretched over it: the screen
// the game sees, the picture in the window, and the pointer mapped back onto the screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/renderer.h"
#include "engine/sdl_renderer.h"
#include "engine/view_scale.h"
#include "loop_probe.h"

namespace {

using engine::Size;
using engine::ViewScale;

TEST(ViewScale, TheViewKeepsTheDesignHeightOrWidthAndTheWindowsShape) {
  const Size design{1024, 600};
  struct Case {
    Size window;
    Size view;
  };
  const Case cases[] = {
      {{1024, 600}, {1024, 600}},    // the design size itself
      {{1280, 800}, {1024, 640}},    // the width binds: 1.25
      {{1920, 1080}, {1066, 600}},   // the height binds: 1.8
      {{3840, 2160}, {1066, 600}},   // 3.6
      {{800, 480}, {800, 480}},      // smaller: 1:1
      {{2048, 600}, {2048, 600}},    // larger in one side only: 1:1
      {{1023, 2000}, {1023, 2000}},  // narrower: 1:1
      {{1025, 601}, {1024, 600}},    // a pixel more each way
      {{2000, 1201}, {1024, 614}},   // odd sizes: whole pixels of the view
      {{1366, 768}, {1067, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window.w) + "x" + std::to_string(c.window.h));
    const ViewScale v = ViewScale::of(c.window, design);
    EXPECT_EQ(v.view, c.view);
    EXPECT_EQ(v.scaled(), c.view != c.window);
    // The view covers the window exactly, and its pixels are square to within a rounding.
    EXPECT_FLOAT_EQ(v.sx * static_cast<float>(v.view.w), static_cast<float>(c.window.w));
    EXPECT_FLOAT_EQ(v.sy * static_cast<float>(v.view.h), static_cast<float>(c.window.h));
    EXPECT_NEAR(v.sx / v.sy, 1.0f, 0.002f);
    // The window's far corner is the view's, and a text area goes back a little larger, never
    // smaller, than it is drawn.
    const engine::PointF corner =
        v.toView(static_cast<float>(c.window.w), static_cast<float>(c.window.h));
    EXPECT_FLOAT_EQ(corner.x, static_cast<float>(v.view.w));
    EXPECT_FLOAT_EQ(corner.y, static_cast<float>(v.view.h));
    const engine::RectI area = v.toWindow({10, 20, 100, 16});
    EXPECT_LE(area.x, 10 * v.sx);
    EXPECT_GE(area.x + area.w, 110 * v.sx - 0.01f);
    EXPECT_GE(area.y + area.h, 36 * v.sy - 0.01f);
  }
  // No design size: any window is drawn 1:1.
  EXPECT_EQ(ViewScale::of({1920, 1080}, {}).view, (Size{1920, 1080}));
}

// A headless engine asked for a design size: what the game draws on its screen fills the
// whole off-screen frame, and a press of the platform's pointer lands on the screen's pixel
// under it.
TEST(ViewScale, TheGameDrawsOnTheViewAndThePointerIsMappedOntoIt) {
  engine::ManualClock clock;
  engine::Engine::Options o = probe::headless(clock, 640, 400);
  o.designSize = {320, 200};
  engine::Engine e(o);
  EXPECT_EQ(e.screenWidth(), 320);
  EXPECT_EQ(e.screenHeight(), 200);
  EXPECT_EQ(e.input().screenHeight(), 200);

  struct Painter : engine::Behaviour {
    void gui() override {
      engine::Engine& e = *engine::Engine::current();
      if (e.input().current().type != engine::EventType::Repaint) return;
      size = e.renderer()->outputSize();
      // The screen's right half red, its bottom-right corner pixel white.
      e.renderer()->fillRect({size.w / 2.0f, 0, size.w / 2.0f, static_cast<float>(size.h)},
                             engine::Color{1, 0, 0, 1});
      e.renderer()->fillRect({size.w - 1.0f, size.h - 1.0f, 1, 1}, engine::Color::white());
    }
    Size size;
  };
  Painter& painter = e.keepAlive<Painter>();

  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.state = SDL_PRESSED;
  press.button.x = 601;
  press.button.y = 101;
  ASSERT_EQ(SDL_PushEvent(&press), 1);
  e.runFrames(1);
  EXPECT_EQ(painter.size, (Size{320, 200}));
  // Window pixel (601, 101) is screen pixel (300, 50); positions count y from the bottom.
  EXPECT_FLOAT_EQ(e.input().mousePosition().x, 300);
  EXPECT_FLOAT_EQ(e.input().mousePosition().y, 150);

  engine::HeadlessRenderer& frame = *e.headlessRenderer();
  EXPECT_EQ(frame.presentSize(), (Size{640, 400}));
  ASSERT_EQ(frame.pixels().size(), 640u * 400u);
  EXPECT_EQ(frame.pixel(100, 200).r, 0);    // the left half, black
  EXPECT_GT(frame.pixel(500, 200).r, 250);  // the right half, red
  EXPECT_LT(frame.pixel(500, 200).g, 5);
  EXPECT_GT(frame.pixel(639, 399).g, 200);  // the corner pixel, stretched to the corner

  // A larger frame: the screen grows in its long side at once, the next frame fills it.
  e.setWindowSize(960, 400, false);
  EXPECT_EQ(e.screenWidth(), 480);
  EXPECT_EQ(e.screenHeight(), 200);
  EXPECT_EQ(e.input().screenHeight(), 200);
  e.runFrames(1);
  EXPECT_EQ(painter.size, (Size{480, 200}));
  EXPECT_EQ(e.headlessRenderer()->pixel(470, 200).r, 0);
  EXPECT_GT(e.headlessRenderer()->pixel(490, 200).r, 250);

  // Back under the design size: 1:1.
  e.setWindowSize(300, 180, false);
  e.runFrames(1);
  EXPECT_EQ(painter.size, (Size{300, 180}));
  EXPECT_EQ(e.headlessRenderer()->pixel(149, 90).r, 0);
  EXPECT_GT(e.headlessRenderer()->pixel(151, 90).r, 250);
}

}  // namespace
