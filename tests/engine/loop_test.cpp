/*
 * Drives the engine's main loop on a manual clock and checks what a frame does, how often and in
 * what order. Probe objects owned by the engine append their callbacks to a log vector, so
 * comparing it with a complete expected list catches an extra or misplaced call as well as a
 * missing one. The first frame runs no fixed step, which is why the tests that count steps run it
 * before the time they measure. A bare frame() leaves the clock alone, so the test moves it by
 * hand, while runFrames() on a paced engine moves it by the frame length.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sdl_renderer.h"
#include "loop_probe.h"
#include "tests/fixtures/log_capture.h"

namespace {

using engine::Engine;
using engine::EventType;
using probe::headless;
using probe::noDisplay;
using probe::Probe;

TEST(Loop, OneFrameRunsStartFixedUpdateTasksThenEachInputEventAndOneRepaint) {
  engine::ManualClock clock;
  Engine e(noDisplay(clock));
  std::vector<std::string> log;
  e.keepAlive<Probe>("p", &log);

  e.frame();  // starts the object; no time has passed, so no fixed step
  EXPECT_EQ(log, (std::vector<std::string>{"p.start", "p.update", "p.gui:Repaint"}));

  log.clear();
  engine::Event key;
  key.type = EventType::KeyDown;
  key.key = engine::Key::A;
  engine::Event press;
  press.type = EventType::MouseDown;
  e.postEvent(key);
  e.postEvent(press);
  // The first call logs nothing, so the single "task" entry comes from a later call, the one made
  // between update and the input events. Returning true keeps the task scheduled.
  e.tasks().run([&log, steps = 0]() mutable {
    if (steps++ > 0) log.push_back("task");
    return true;
  });
  // Exactly one step's worth of time, so "p.fixed" must appear once.
  clock.advance(Engine::kFixedStepMicros);
  e.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"p.fixed", "p.update", "task", "p.gui:KeyDown",
                                           "p.gui:MouseDown", "p.gui:Repaint"}));
}

TEST(Loop, FixedStepsFollowGameTimeAtFiftyAStepScaledByTimeScale) {
  struct Case {
    int fps;
    double scale;
    int frames;
    int64_t steps;
  };
  // At 20 ms of game time a step, the 300-frame case is 10 s of real time, 15 s at scale 1.5, and
  // so 750 steps.
  const Case cases[] = {
      {60, 1.0, 60, 50},                      // one second at 60 frames
      {30, 1.0, 30, 50},                      // one second at 30 frames
      {60, 1.5, 60, 75},                      // the game speed the automation sets
      {30, 1.5, 300, 750}, {60, 0.0, 60, 0},  // a stopped game
  };
  for (const Case& c : cases) {
    engine::ManualClock clock;
    Engine e(noDisplay(clock, c.fps));
    e.setTimeScale(c.scale);
    std::vector<std::string> log;
    Probe& p = e.keepAlive<Probe>("p", &log);
    // One frame to start the clock, then `frames` paced frames of real time.
    e.runFrames(c.frames + 1);
    EXPECT_EQ(p.fixed, c.steps) << c.fps << " fps, scale " << c.scale;
    EXPECT_EQ(e.fixedStepCount(), c.steps);
    // The expected time is divided once from the total, so rounding must not build up. For 61
    // frames at 60 fps it is 1016666 µs, while adding a truncated 16666 µs per frame would give
    // 1016626.
    EXPECT_EQ(clock.nowMicros(), int64_t{1000000} * (c.frames + 1) / c.fps) << "pacing drifted";
  }
}

TEST(Loop, AStallIsNotCaughtUpStepByStep) {
  engine::ManualClock clock;
  Engine e(noDisplay(clock));
  e.frame();
  // Uncapped, 30 s would owe 1500 steps. One frame counts at most kMaxFrameMicros of elapsed time,
  // and only the steps that fit in it run.
  clock.advanceSeconds(30);
  e.frame();
  EXPECT_EQ(e.fixedStepCount(), Engine::kMaxFrameMicros / Engine::kFixedStepMicros);
}

TEST(Loop, BadTimeScalesAndFrameRatesAreClamped) {
  engine::ManualClock clock;
  Engine e(noDisplay(clock));
  e.setTimeScale(-2);
  EXPECT_EQ(e.timeScale(), 0);
  // A NaN that got through would fail the next check, since NaN equals nothing, not even itself.
  e.setTimeScale(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(e.timeScale(), 0);
  e.setTargetFrameRate(-5);
  EXPECT_EQ(e.targetFrameRate(), 0);
  // A target rate of 0 means no pacing, so the manual clock must still read its starting value
  // after three frames.
  e.runFrames(3);  // unpaced: no sleeping at all
  EXPECT_EQ(clock.nowMicros(), 0);
}

TEST(Loop, MinimiseAndRestorePauseOnceEach) {
  engine::ManualClock clock;
  Engine e(noDisplay(clock));
  std::vector<std::string> log;
  Probe& p = e.keepAlive<Probe>("p", &log);
  e.frame();
  log.clear();
  e.setMinimised(true);
  // Repeating the current state is not a change, so it must not log a second "p.pause:1".
  e.setMinimised(true);
  e.setMinimised(false);
  EXPECT_EQ(log, (std::vector<std::string>{"p.pause:1", "p.pause:0"}));
  (void)p;
}

TEST(Loop, AMinimisedWindowSuspendsTheGameUnlessItRunsInTheBackground) {
  for (const bool background : {false, true}) {
    engine::ManualClock clock;
    Engine e(noDisplay(clock));
    e.setRunInBackground(background);
    std::vector<std::string> log;
    Probe& p = e.keepAlive<Probe>("p", &log);
    e.runFrames(1);
    e.setMinimised(true);
    // Sixty frames are one second at the default rate: 50 steps when running in the background,
    // none when suspended.
    e.runFrames(60);
    EXPECT_EQ(p.fixed, background ? 50 : 0) << "background " << background;
    e.setMinimised(false);
    // The background case already has its 50 steps here, so only the difference shows what the
    // next second adds. Replaying the suspended second would make it 100.
    const int64_t before = p.fixed;
    e.runFrames(60);
    // Coming back does not replay the time spent away.
    EXPECT_EQ(p.fixed - before, 50) << "background " << background;
  }
}

TEST(Loop, QuitEndsTheLoopAfterTheFrameAndCallsQuitOnce) {
  engine::ManualClock clock;
  Engine e(noDisplay(clock));
  std::vector<std::string> log;
  Probe& p = e.keepAlive<Probe>("p", &log);
  // The probe counts an update before calling this hook, so quitting at a count of 3 leaves
  // exactly three updates.
  p.onUpdate = [&] {
    if (p.updates == 3) Engine::current()->quit();
  };
  // Quitting again from the quit callback, as the game's quit does, changes nothing.
  p.onQuit = [] { Engine::current()->quit(); };
  e.run();
  EXPECT_EQ(p.updates, 3);
  EXPECT_EQ(p.quits, 1);
  EXPECT_EQ(log.back(), "p.quit");
  // run() has already delivered the quit callback, so finishing again must not deliver it twice.
  e.finishQuit();
  EXPECT_EQ(p.quits, 1);
}

TEST(Loop, QuitEventFromThePlatformQueueEndsAHeadlessRun) {
  engine::ManualClock clock;
  Engine e(headless(clock, 320, 200));
  std::vector<std::string> log;
  Probe& p = e.keepAlive<Probe>("p", &log);
  p.onUpdate = [&] {
    if (p.updates == 2) Engine::current()->pushQuitEvent();
  };
  e.run();
  EXPECT_EQ(p.updates, 3);  // the event is read at the start of the next frame
  EXPECT_EQ(p.quits, 1);
  EXPECT_EQ(e.screenWidth(), 320);
  EXPECT_EQ(e.screenHeight(), 200);
  ASSERT_NE(e.renderer(), nullptr);
  EXPECT_NE(e.headlessRenderer(), nullptr);
}

TEST(Loop, AFailingObjectIsLoggedAndTheOthersGoOn) {
  engine::ManualClock clock;
  Engine e(noDisplay(clock));
  std::vector<std::string> log;
  fixtures::LogCapture capture;
  Probe& bad = e.keepAlive<Probe>("bad", &log);
  Probe& good = e.keepAlive<Probe>("good", &log);
  // "bad" was added first and so updates before "good" in each frame. An exception that escaped
  // its update would keep "good" from reaching 2.
  bad.onUpdate = [] { throw std::runtime_error("boom"); };
  e.runFrames(2);
  const std::vector<std::string> errors = capture.texts(engine::log::Level::Error);
  EXPECT_EQ(good.updates, 2);
  // One error for each of the two frames: the failing object is called again rather than dropped.
  // The assertion also guards the indexing below.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST(Loop, ObjectsKeptAliveStartAtTheNextFrameAndLiveUntilTheEngineEnds) {
  engine::ManualClock clock;
  // Declared outside the engine's scope because the late probe reports through this pointer when
  // the engine destroys it.
  bool destroyed = false;
  {
    Engine e(noDisplay(clock));
    std::vector<std::string> log;
    Probe& first = e.keepAlive<Probe>("first", &log);
    // Adds an object while the engine is in the middle of updating. The new one must stay out of
    // the current frame, then start before any update of the next.
    first.onUpdate = [&] {
      if (first.updates == 1)
        Engine::current()->keepAlive<Probe>("late", &log).destroyed = &destroyed;
    };
    e.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first.start", "first.update", "first.gui:Repaint"}));
    log.clear();
    e.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late.start", "first.update", "late.update",
                                             "first.gui:Repaint", "late.gui:Repaint"}));
    EXPECT_FALSE(destroyed);
  }
  EXPECT_TRUE(destroyed);
}

TEST(Loop, OnlyOneEngineAtATime) {
  engine::ManualClock clock;
  Engine e(noDisplay(clock));
  EXPECT_EQ(Engine::current(), &e);
  // The first engine is still alive here, so constructing a second must throw instead of replacing
  // current().
  EXPECT_THROW(Engine second(noDisplay(clock)), engine::StartError);
}

TEST(Loop, TheWindowSizeDrivesTheScreenSizeTheFrameAndTheTurnOfY) {
  engine::ManualClock clock;
  Engine e(headless(clock, 320, 200));
  EXPECT_EQ(e.input().screenHeight(), 200);
  e.setWindowSize(720, 320, false);
  EXPECT_EQ(e.screenWidth(), 720);
  EXPECT_EQ(e.screenHeight(), 320);
  EXPECT_EQ(e.renderer()->outputSize(), (engine::Size{720, 320}));
  // Input y counts up from the bottom, so the top edge maps to the full height. A stale height
  // would give 200 instead of 320.
  EXPECT_EQ(e.input().fromTopDown(0, 0).y, 320);
  EXPECT_FALSE(e.fullScreen());
  e.frame();
  EXPECT_EQ(e.headlessRenderer()->pixels().size(), 720u * 320u);
}

TEST(Loop, UnchangedFramesAreNotDrawnAgainUnlessTheEngineIsToldToDrawEveryFrame) {
  for (const bool skip : {true, false}) {
    engine::ManualClock clock;
    engine::Engine::Options o = headless(clock, 64, 32);
    o.skipUnchangedFrames = skip;
    Engine e(o);
    std::vector<std::string> log;
    e.keepAlive<Probe>("p", &log);
    for (int i = 0; i < 5; ++i) {
      // frame() does not wait, so time is moved by hand, by 16666 µs a frame.
      clock.advance(1000000 / 60);
      e.frame();
    }
    // The first frame is drawn; the others draw the same. Steps and repaints still run.
    EXPECT_EQ(e.renderer()->skippedFrames(), skip ? 4u : 0u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "p.gui:Repaint"), 5);
  }
}

}  // namespace

// A driver of posted input can turn the desktop's pointer off: its presses never reach the
// game, while posted ones still do.
TEST(Loop, TheDesktopPointerCanBeLeftOutAndPostedInputStillComes) {
  for (const bool desktop : {true, false}) {
    SCOPED_TRACE(desktop);
    engine::ManualClock clock;
    engine::Engine::Options o = headless(clock, 320, 200);
    o.desktopPointer = desktop;
    Engine e(o);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.x = 10;
    press.button.y = 20;
    // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it, and the
    // checks below would then prove nothing.
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    e.runFrames(1);
    EXPECT_EQ(e.input().mouseButtonHeld(engine::MouseButton::Left), desktop);
    engine::Event posted;
    posted.type = engine::EventType::MouseDown;
    posted.button = static_cast<int>(engine::MouseButton::Left);
    // The case without the desktop pointer is the telling one: the button was not held before, so
    // only this posted press can make the last check pass.
    e.postEvent(posted);
    e.runFrames(1);
    EXPECT_TRUE(e.input().mouseButtonHeld(engine::MouseButton::Left));
  }
}
