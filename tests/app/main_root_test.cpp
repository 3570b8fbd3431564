#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/canvas_app.h"
#include "app/main.h"
#include "automation/mod_controller.h"
#include "core/device_info.h"
#include "core/display_host.h"
#include "core/draw_context.h"
#include "core/gui_scale.h"
#include "core/record_store.h"
#include "engine/keyboard.h"
#include "engine/log.h"
#include "tests/app/tab_roots_fixture.h"
#include "tests/fixtures/log_capture.h"
#include "tests/fixtures/recording_renderer.h"
#include "ui/app_object.h"
#include "ui/canvas.h"
#include "ui/widgets/text_field.h"

namespace {

using engine::EventType;
using engine::Key;
using game::Main;
using roots::key;
using roots::mouse;

class MainRootTest : public roots::TabRootsTest {};

TEST_F(MainRootTest, NothingButServicingBeforeTheTenthFixedStep) {
  eng().runFrames(1);
  ASSERT_NE(root(1), nullptr);
  EXPECT_EQ(engine::currentThreadName(), game::Tab::kMainThreadName);
  // The start set the game speed to 1.5; at the normal speed a frame is at most one step, so
  // the count stops on nine and on ten.
  eng().setTimeScale(1.0);
  while (eng().fixedStepCount() < 9) {
    eng().postEvent(mouse(EventType::MouseDown, 10, 10));
    eng().postEvent(mouse(EventType::MouseUp, 10, 10));
    eng().postEvent(key(EventType::KeyDown, Key::A));
    eng().runFrames(1);
  }
  EXPECT_EQ(root(1)->fixedSteps, 9);
  EXPECT_FALSE(root(1)->startedUp);
  EXPECT_EQ(calls[1].made, 0);
  EXPECT_EQ(root(1)->updates, 0);
  EXPECT_EQ(root(1)->paints, 0);

  // The tenth step makes the application object and runs its first update.
  while (eng().fixedStepCount() < 10) eng().runFrames(1);
  EXPECT_TRUE(root(1)->startedUp);
  EXPECT_EQ(calls[1].made, 1);
  EXPECT_EQ(calls[1].updates, 1);
  EXPECT_TRUE(calls[1].input.empty());
  // The first frame after it paints.
  eng().runFrames(1);
  EXPECT_GE(calls[1].paints, 1);
  EXPECT_EQ(root(1)->paints, calls[1].paints);
}

TEST_F(MainRootTest, TheAutomationStartsWithTheRootAndStoresItsSettings) {
  using game::ModController;
  using game::RecordStore;
  // A first run stores the defaults at once, long before the start-up.
  eng().runFrames(1);
  ASSERT_NE(root(1), nullptr);
  ASSERT_FALSE(root(1)->startedUp);
  EXPECT_EQ(eng().timeScale(), 1.5);
  {
    game::TabScope scope(root(1)->tab());
    EXPECT_EQ(RecordStore::loadString(ModController::kSettingsRecord), "1;1;1;1;20;20;1;1;0;0");
    RecordStore::saveString(ModController::kSettingsRecord, "0;1;1;1;35;20;1;1;0;0");
  }

  // The next run reads them at its start: 30 frames a second and the bean percentage.
  restart();
  eng().runFrames(1);
  ASSERT_NE(root(1), nullptr);
  ASSERT_FALSE(root(1)->startedUp);
  EXPECT_EQ(eng().timeScale(), 1.5);
  EXPECT_EQ(eng().targetFrameRate(), 30);
  game::TabScope scope(root(1)->tab());
  EXPECT_EQ(ModController::state().beanHpPercent, 35);
}

TEST_F(MainRootTest, WithoutStandInTheTabMakesItsApplicationObjectAndCanvas) {
  game::Main::setAppFactory({});
  runUntilStartedUp(1);
  game::TabScope scope(root(1)->tab());
  ASSERT_NE(game::AppObject::instanceOrNull(), nullptr);
  game::Canvas& canvas = game::Canvas::instance();
  EXPECT_EQ(canvas.currentScreen, canvas.startScreen);
  const int paints = root(1)->paints;
  eng().runFrames(3);
  EXPECT_EQ(root(1)->paints, paints + 3);
  EXPECT_GT(canvas.frameCount, 0);
}

// The command line's top-up host reaches each tab's application object as it is made.
TEST_F(MainRootTest, TheTopUpHostIsGivenToTheTabsApplicationObject) {
  game::Main::setAppFactory({});
  game::Main::setTopUpWebHost("pay.example");
  runUntilStartedUp(1);
  game::Main::setTopUpWebHost({});
  game::TabScope scope(root(1)->tab());
  ASSERT_NE(game::AppObject::instanceOrNull(), nullptr);
  EXPECT_EQ(game::AppObject::instance().topUpWebHost, "pay.example");
}

// The tab's start records the window's size once, and the tab's application is laid out from
// that record, not from the window asked again.
TEST_F(MainRootTest, TheApplicationIsLaidOutFromTheSizeRecordedAtTheStart) {
  game::Main::setAppFactory({});
  runUntilStartedUp(1);
  game::TabScope scope(root(1)->tab());
  EXPECT_EQ(game::GuiScale::screenWidth(), static_cast<float>(eng().screenWidth()));
  EXPECT_EQ(game::GuiScale::screenHeight(), static_cast<float>(eng().screenHeight()));
  game::GuiScale::initScale(static_cast<float>(2 * eng().screenWidth()),
                            static_cast<float>(2 * eng().screenHeight()));
  const auto app = game::CanvasApp::make();
  const int zoom = game::DrawContext::zoom();
  EXPECT_EQ(zoom, game::DisplayHost::chooseZoom(2 * eng().screenWidth(), 2 * eng().screenHeight(),
                                                game::DisplayHost::Device::Other));
  EXPECT_GE(game::Canvas::instance().viewport().screenWidth * zoom, 2 * eng().screenWidth());
}

TEST_F(MainRootTest, WaitingMarkFrameRunsZeroToEight) {
  runUntilStartedUp(1);
  // The start sets the game speed to 1.5; at the normal speed a frame is at most one step, so
  // every step's mark is seen.
  eng().setTimeScale(1.0);
  game::TabScope scope(root(1)->tab());
  const int first = game::DeviceInfo::state().f;
  const int stepsBefore = root(1)->fixedSteps;
  std::string seen;
  while (root(1)->fixedSteps < stepsBefore + 9) {
    const int steps = root(1)->fixedSteps;
    eng().runFrames(1);
    if (root(1)->fixedSteps != steps) seen += std::to_string(game::DeviceInfo::state().f);
  }
  std::string expected;
  for (int i = 1; i <= 9; ++i) expected += std::to_string((first + i) % 9);
  EXPECT_EQ(seen, expected);
}

TEST(MainRootConversion, PositionsToLogicalPixels) {
  struct Case {
    engine::Vec2 at;
    int zoom, height, lift;
    Main::Point pressed, moved;
  };
  const Case cases[] = {
      {{101, 0}, 2, 600, 0, {50, 300}, {50, 300}},  // the worked example
      {{101, 0}, 2, 600, 7, {50, 307}, {50, 300}},  // the keyboard lifts pressing, not moving
      {{3.9f, 598.5f}, 1, 600, 0, {3, 1}, {3, 2}},  // moving truncates before dividing
      {{5, 599}, 3, 600, 0, {1, 0}, {1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Main::toCanvas(c.at, c.zoom, c.height, c.lift), c.pressed) << c.at.x << "," << c.at.y;
    EXPECT_EQ(Main::toCanvasMoved(c.at, c.zoom, c.height), c.moved) << c.at.x << "," << c.at.y;
  }
}

TEST_F(MainRootTest, PressDragReleaseAndWheelReachTheCanvasInLogicalPixels) {
  runUntilStartedUp(1);
  {
    game::TabScope scope(root(1)->tab());
    game::DrawContext::setZoom(2);
  }
  ASSERT_EQ(eng().screenHeight(), 600);
  calls[1].input.clear();
  eng().postEvent(mouse(EventType::MouseDown, 101, 0));
  eng().postEvent(mouse(EventType::MouseDrag, 121, 20));
  eng().postEvent(mouse(EventType::MouseUp, 121, 20));
  engine::Event wheel;
  wheel.type = EventType::ScrollWheel;
  wheel.delta = {0, -1.5f};
  wheel.mousePosition = {121, 20};
  eng().postEvent(wheel);
  eng().runFrames(1);
  const std::vector<std::string> expected = {"pressed 50,300", "dragged 50,300", "dragged 60,290",
                                             "released 60,290", "scroll -15"};
  EXPECT_EQ(calls[1].input, expected);
  EXPECT_EQ(apps[1]->lastMoved, "60,290");
}

TEST_F(MainRootTest, ShiftedKeysAndControlVPasteCleanedTo200Characters) {
  runUntilStartedUp(1);
  std::string clip;
  for (int i = 0; i < 30; ++i) clip += "abc\tdefg\n";  // 9 bytes each: 270 with breaks and tabs
  clip += std::string(40, 'z');
  Main::setClipboardSource([&clip] { return std::optional<std::string>(clip); });
  calls[1].input.clear();
  eng().postEvent(key(EventType::KeyDown, Key::Minus, engine::kModLeftShift));
  eng().postEvent(key(EventType::KeyDown, Key::Alpha2, engine::kModRightShift));
  eng().postEvent(key(EventType::KeyDown, Key::V, engine::kModLeftControl));
  eng().postEvent(key(EventType::KeyUp, Key::V));
  eng().runFrames(1);
  const std::vector<std::string> expected = {"key 95", "key 64", "key 118", "up 118"};
  EXPECT_EQ(calls[1].input, expected);

  game::TabScope scope(root(1)->tab());
  const std::string& pasted = game::DeviceInfo::state().pasteBuffer;
  EXPECT_EQ(pasted.size(), 200u);
  EXPECT_EQ(pasted.find_first_of("\t\n"), std::string::npos);
  EXPECT_EQ(pasted.substr(0, 18), "abc defg abc defg ");

  // A clipboard that cannot be read leaves the buffer and still reports the key.
  Main::setClipboardSource(
      []() -> std::optional<std::string> { throw std::runtime_error("no clipboard"); });
  eng().postEvent(key(EventType::KeyDown, Key::V, engine::kModLeftControl));
  eng().runFrames(1);
  EXPECT_EQ(game::DeviceInfo::state().pasteBuffer.size(), 200u);
  EXPECT_EQ(calls[1].input.back(), "key 118");
}

// A desktop keyboard sends a printable key twice with text input on: as the key and as its
// text. While a field is focused the text types (capitals, input-method letters) and the
// key press does not; the rest stays keys.
TEST_F(MainRootTest, WhileAFieldIsFocusedPrintableKeysTypeThroughTheirTextOnce) {
  runUntilStartedUp(1);
  std::unique_ptr<game::TextField> field;
  {
    game::TabScope scope(root(1)->tab());
    field = std::make_unique<game::TextField>(10, 20, 100, 30);
    field->focused = true;
  }
  calls[1].onUpdate = [&] { field->update(); };
  for (int i = 0; i < 10 && !engine::textEntryWanted(); ++i) eng().runFrames(1);
  ASSERT_TRUE(engine::textEntryWanted());

  {
    game::TabScope scope(root(1)->tab());
    game::DeviceInfo::state().pasteBuffer = "an old paste";
  }
  Main::setClipboardSource([] { return std::optional<std::string>("dán"); });
  calls[1].input.clear();
  eng().postEvent(key(EventType::KeyDown, Key::A, engine::kModLeftShift));
  eng().postText("A");
  eng().postEvent(key(EventType::KeyUp, Key::A, engine::kModLeftShift));
  eng().postText("ệv");  // an input method's letter, then a plain v: never the old paste
  eng().postText("\u202E\u0085\u007F");  // hidden controls type nothing
  eng().postEvent(key(EventType::KeyDown, Key::V));
  // Control with a letter is a shortcut: A and C reach no one, V is the paste.
  eng().postEvent(key(EventType::KeyDown, Key::A, engine::kModLeftControl));
  eng().postEvent(key(EventType::KeyDown, Key::C, engine::kModLeftControl));
  eng().postEvent(key(EventType::KeyDown, Key::V, engine::kModLeftControl));
  eng().postEvent(key(EventType::KeyDown, Key::Backspace));
  eng().postEvent(key(EventType::KeyDown, Key::Left));
  eng().runFrames(1);
  const std::vector<std::string> typed = {"key 65",  "up 97",  "key 7879", "key 118",
                                          "key 118", "key -8", "key -3"};
  EXPECT_EQ(calls[1].input, typed);
  {
    game::TabScope scope(root(1)->tab());
    EXPECT_EQ(game::DeviceInfo::state().pasteBuffer,
              "dán");  // control-V's own paste is kept for the field
  }

  // What the input method composes waits in the field's state until it commits.
  engine::Event composing;
  composing.type = EventType::Composition;
  composing.text = "vie\xC3";  // cut short: repaired
  eng().postEvent(composing);
  eng().runFrames(1);
  {
    game::TabScope scope(root(1)->tab());
    EXPECT_EQ(game::TextField::state().composing, "vie\uFFFD");
  }
  calls[1].input.clear();
  eng().postText("vi");
  eng().runFrames(1);
  EXPECT_EQ(calls[1].input, (std::vector<std::string>{"key 118", "key 105"}));
  {
    game::TabScope scope(root(1)->tab());
    EXPECT_TRUE(game::TextField::state().composing.empty());
  }

  // Without a focused field the platform's text input goes off and keys are codes again.
  field->focused = false;
  for (int i = 0; i < 10 && engine::textEntryWanted(); ++i) eng().runFrames(1);
  EXPECT_FALSE(engine::textEntryWanted());
  calls[1].input.clear();
  eng().postEvent(key(EventType::KeyDown, Key::A, engine::kModLeftShift));
  eng().postText("A");
  eng().runFrames(1);
  EXPECT_EQ(calls[1].input, std::vector<std::string>{"key 97"});
  calls[1].onUpdate = nullptr;
  game::TabScope scope(root(1)->tab());
  field.reset();
}

TEST_F(MainRootTest, AContextPutInFrontOfTheRendererStaysAndANewOffScreenFrameIsFollowed) {
  runUntilStartedUp(1);
  eng().runFrames(1);
  const game::DrawContext* own = calls[1].paintedWith;
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(calls[1].paintedOn, eng().renderer());

  // A recorder in front of the renderer for two frames, as a benchmark puts one.
  fixtures::RecordingRenderer recorder(eng().renderer()->outputSize());
  std::unique_ptr<game::DrawContext> kept;
  {
    game::TabScope scope(root(1)->tab());
    kept = std::exchange(Main::state().g, std::make_unique<game::DrawContext>(recorder));
  }
  eng().runFrames(2);
  EXPECT_EQ(calls[1].paintedOn, &recorder);
  {
    game::TabScope scope(root(1)->tab());
    Main::state().g = std::move(kept);
  }
  eng().runFrames(1);
  EXPECT_EQ(calls[1].paintedWith, own);
  EXPECT_EQ(calls[1].paintedOn, eng().renderer());

  // An off-screen frame of a new size is a new renderer: the tab's own context draws on it.
  const engine::Renderer* before = eng().renderer();
  eng().setWindowSize(800, 450, false);
  ASSERT_NE(eng().renderer(), before);
  eng().runFrames(1);
  EXPECT_EQ(calls[1].paintedWith, own);
  EXPECT_EQ(calls[1].paintedOn, eng().renderer());
}

TEST_F(MainRootTest, QuitClosesTheCanvasOnceAndEndsTheLoop) {
  runUntilStartedUp(1);
  fixtures::LogCapture log;
  root(1)->exitGame();
  EXPECT_FALSE(calls[1].running);
  EXPECT_TRUE(eng().quitting());
  eng().finishQuit();  // the engine's own quit callback finds the work done
  const std::vector<std::string> lines = log.texts();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), ">> QUIT <<"), 1);
}

TEST_F(MainRootTest, PauseHidesTheKeyboardAndQuitsOnlyWhenTheCanvasAsks) {
  runUntilStartedUp(1);
  auto keyboard = engine::Keyboard::open({});
  eng().setMinimised(true);
  EXPECT_FALSE(engine::Keyboard::visible());
  EXPECT_FALSE(eng().quitting());
  eng().setMinimised(false);
  EXPECT_EQ(calls[1].resumes, 1);
  {
    game::TabScope scope(root(1)->tab());
    EXPECT_TRUE(game::DeviceInfo::state().isResume);
  }

  calls[1].busy = true;
  eng().setMinimised(true);
  EXPECT_TRUE(eng().quitting());
}

TEST_F(MainRootTest, StoredVersionGuard) {
  runUntilStartedUp(1);
  game::TabScope scope(root(1)->tab());
  using game::RecordStore;
  game::DrawContext::setZoom(2);
  root(1)->screenLevel = 1;

  // Unchanged version, stored zoom the same: every record stays.
  RecordStore::saveByte("lastZoomlevel", 2);
  RecordStore::saveString("ResVersion", "7");
  Main::checkStoredVersion(*root(1), false, game::AppObject::kGameVersion);
  EXPECT_EQ(RecordStore::loadString("ResVersion"), "7");

  // Another zoom on the desktop clears the downloaded data and stores the guard's records.
  RecordStore::saveByte("lastZoomlevel", 1);
  Main::checkStoredVersion(*root(1), false, game::AppObject::kGameVersion);
  EXPECT_FALSE(RecordStore::loadString("ResVersion"));
  EXPECT_EQ(RecordStore::loadString("GameVersion"), game::AppObject::kGameVersion);
  EXPECT_EQ(RecordStore::loadByte("lastZoomlevel"), 2);
  EXPECT_EQ(RecordStore::loadByte("levelScreenKN"), 1);
  EXPECT_EQ(RecordStore::loadByte("isPaintAura"), 1);

  // A changed version always clears.
  RecordStore::saveString("ResVersion", "8");
  Main::checkStoredVersion(*root(1), true, game::AppObject::kGameVersion);
  EXPECT_FALSE(RecordStore::loadString("ResVersion"));
}

}  // namespace
