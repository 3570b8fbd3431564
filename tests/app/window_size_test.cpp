// The game screen follows a window resized while the player is in the map, as it follows the
// window's size at start: the view covers the window, the ground under the player and the chat
// button stay inside it, and the menu key answers where it is drawn. Frames are saved as
// test-frames/window_<width>x<height>.png.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/draw_context.h"
#include "core/record_store.h"
#include "core/text_table.h"
#include "engine/sdl_renderer.h"
#include "tab/tab.h"
#include "tests/app/tab_roots_fixture.h"
#include "tests/app/world_entry_fixture.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/screen.h"
#include "world/char.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"

namespace {

using game::Canvas;
using game::GameScreen;
using game::Panel;

class WindowSizeTest : public flow::WorldEntryTest {
 protected:
  // Resizes the window and checks the game screen in it. Call with ASSERT_NO_FATAL_FAILURE.
  void resizeAndCheck(int width, int height) {
    eng().setWindowSize(width, height, false);
    ASSERT_TRUE(runUntil([&] {
      const int zoom = game::DrawContext::zoom();
      return Canvas::instance().viewport().screenWidth * zoom >= width &&
             Canvas::instance().viewport().screenWidth * zoom <= width + zoom;
    })) << "the canvas kept its size in a "
        << width << "x" << height << " window";
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    inTab([&] {
      const Canvas& c = Canvas::instance();
      const int zoom = game::DrawContext::zoom();
      EXPECT_EQ(c.currentScreen, c.world.gameScreen);
      EXPECT_LE(c.viewport().screenHeight * zoom, height + zoom);
      EXPECT_GE(c.viewport().screenHeight * zoom, height);
      const game::Camera& cam = game::Camera::instance();
      EXPECT_EQ(cam.viewWidth, c.viewport().screenWidth);
      EXPECT_EQ(cam.viewHeight, c.viewport().screenHeight);
      // The player's feet and a row of ground under them, in window pixels.
      const game::Char& p = game::Char::player();
      const int feet = p.y - cam.cameraY + c.groundOffset;
      EXPECT_GT(feet, 0);
      EXPECT_LE((feet + game::TileMap::kTileSize) * zoom, height);
      // The chat button is drawn as a 34-pixel square from its corner.
      const GameScreen::State& s = GameScreen::state();
      EXPECT_GE(s.chatButtonX, 0);
      EXPECT_GE(s.chatButtonY, 0);
      EXPECT_LE((s.chatButtonX + 34) * zoom, width);
      EXPECT_LE((s.chatButtonY + 34) * zoom, height);
    });
    save("window_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
  }
  bool awaitTheMenuKey() {
    return runUntil(
        [] {
          const GameScreen& s = GameScreen::instance();
          return s.right && s.right == s.menuCommand;
        },
        300);
  }

  // One tap on the centre of the menu label opens the main panel; the close key shuts it for
  // the next size, once the panel takes a close. Call with ASSERT_NO_FATAL_FAILURE.
  void tapTheMenuLabelAndCloseThePanel() {
    const auto [sw, sh] = screenSize();
    // The label is drawn centred at 35 pixels from the right edge, 6 below the bar's top.
    const int barTop = sh - inTab([] { return game::Screen::softKeyHeight(); });
    tap(sw - 35, barTop + 12, 1, 1);
    EXPECT_TRUE(runUntil(
        [] {
          const Panel& p = Panel::main();
          return p.isShowing() && p.slideOffset == p.slideTarget && p.type == Panel::TYPE_MAIN;
        },
        120))
        << "the tap on the menu label did not open the main panel";
    ASSERT_TRUE(runUntil([] { return Panel::main().openGuard < 1; }, 60));
    eng().postEvent(roots::key(engine::EventType::KeyDown, engine::Key::Escape));
    runFrames(3);
    eng().postEvent(roots::key(engine::EventType::KeyUp, engine::Key::Escape));
    ASSERT_TRUE(runUntil([] { return !Panel::main().isShowing(); }, 300))
        << "the panel never closed";
  }
};

TEST_F(WindowSizeTest, TheGameScreenFollowsAResizedWindowAndBack) {
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  const int width = eng().screenWidth();
  const int height = eng().screenHeight();
  ASSERT_NO_FATAL_FAILURE(resizeAndCheck(800, 450));
  ASSERT_NO_FATAL_FAILURE(resizeAndCheck(width, height));
}

// The menu key is drawn in the bar over the bean's round button: one tap on the centre of its
// label opens the main panel, at the start size and after each resize (smaller, then back).
TEST_F(WindowSizeTest, OneTapOnTheMenuLabelsCentreOpensThePanelAtAnySize) {
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  ASSERT_TRUE(awaitTheMenuKey()) << "the task never brought the menu key";
  const int width = eng().screenWidth();
  const int height = eng().screenHeight();
  // Back to the start size last: a window grown past it may not fit the screen of a window
  // manager.
  const std::pair<int, int> sizes[] = {{width, height}, {800, 480}, {width, height}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    if (w != eng().screenWidth() || h != eng().screenHeight()) {
      ASSERT_NO_FATAL_FAILURE(resizeAndCheck(w, h));
    }
    ASSERT_NO_FATAL_FAILURE(tapTheMenuLabelAndCloseThePanel());
  }
}

// A window larger than the design size shows the same layout larger: in the very frame of the
// resize the canvas is laid out for the view (the design height, the window's shape) and the
// picture covers the window; the menu label answers where it is drawn.
TEST_F(WindowSizeTest, AWindowLargerThanTheDesignSizeShowsTheLayoutLargerFromTheResizesFrame) {
  // A desktop would shrink a window grown past it; the off-screen frame takes any size.
  if (!eng().headlessRenderer()) GTEST_SKIP() << "needs the off-screen frame";
  designSize = {1024, 600};
  restart();
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  ASSERT_TRUE(awaitTheMenuKey()) << "the task never brought the menu key";
  const int zoom = inTab([] { return game::DrawContext::zoom(); });
  EXPECT_EQ(zoom, 2);
  struct Case {
    int w, h;
    engine::Size view;
  };
  const Case cases[] = {{1920, 1080, {1066, 600}},
                        {1280, 800, {1024, 640}},
                        {1366, 768, {1067, 600}},
                        {1024, 600, {1024, 600}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    eng().setWindowSize(c.w, c.h, false);
    const int64_t paints = root(1)->paints;
    eng().runFrames(1);
    EXPECT_EQ(root(1)->paints, paints + 1);
    EXPECT_EQ(eng().screenWidth(), c.view.w);
    EXPECT_EQ(eng().screenHeight(), c.view.h);
    inTab([&] {
      const Canvas& canvas = Canvas::instance();
      EXPECT_EQ(canvas.viewport().screenWidth, c.view.w / zoom + c.view.w % zoom);
      EXPECT_EQ(canvas.viewport().screenHeight, c.view.h / zoom + c.view.h % zoom);
      EXPECT_EQ(game::Camera::instance().viewHeight, canvas.viewport().screenHeight);
    });
    engine::HeadlessRenderer& frame = *eng().headlessRenderer();
    ASSERT_EQ(frame.presentSize(), (engine::Size{c.w, c.h}));
    // The ground fills the window's bottom corners: the picture is stretched over all of it.
    for (const int x : {0, c.w - 1}) {
      const engine::Rgba p = frame.pixel(x, c.h - 1);
      EXPECT_GT(p.r + p.g + p.b, 0) << "black at " << x << "," << c.h - 1;
    }
    save("scaled_" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png");

    ASSERT_NO_FATAL_FAILURE(tapTheMenuLabelAndCloseThePanel());
  }
}

// The screen-size entry names the other screen, the one its question restarts in. A window
// grown past the chosen screen's start size keeps that screen's zoom and layout height, so
// the entry stays true at any window size: the large screen grown still offers the small one.
class ScreenChoiceTest : public roots::ClientEngineTest {};

TEST_F(ScreenChoiceTest, AGrownWindowKeepsTheChosenScreenAndTheEntryNamesTheOther) {
  struct Case {
    int stored;  // "levelScreenKN"; -1 none
    engine::Size start;
    int zoom;
    engine::Size grown;  // the view in a 1920x1080 window
    const char* entry;
  };
  const Case cases[] = {{-1, {1024, 600}, 2, {1066, 600}, "Màn hình nhỏ"},
                        {1, {720, 320}, 1, {720, 405}, "Màn hình lớn"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    if (c.stored >= 0) {
      game::Tab first(1);
      game::TabScope scope(first);
      game::RecordStore::saveByte("levelScreenKN", c.stored);
    }
    if (!eng().headlessRenderer()) GTEST_SKIP() << "needs the off-screen frame";
    designSize = {1024, 600};
    restart();
    ASSERT_NO_FATAL_FAILURE(runUntilStartedUp(1));
    EXPECT_EQ(eng().screenWidth(), c.start.w);
    EXPECT_EQ(eng().screenHeight(), c.start.h);
    eng().setWindowSize(1920, 1080, false);
    eng().runFrames(1);
    EXPECT_EQ(eng().screenWidth(), c.grown.w);
    EXPECT_EQ(eng().screenHeight(), c.grown.h);
    game::TabScope scope(root(1)->tab());
    EXPECT_EQ(game::DrawContext::zoom(), c.zoom);
    EXPECT_EQ(Canvas::instance().viewport().screenHeight, c.grown.h / c.zoom);
    game::TextTable& texts = game::TextTable::instance();
    if (!texts.textsLoaded) texts.loadTexts(0);  // as the server's language message does
    EXPECT_EQ(texts.screenSizeLabel(game::DrawContext::zoom()), c.entry);
  }
}

}  // namespace
