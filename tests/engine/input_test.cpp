/*
 * Checks how Input turns events and touches into the state a game polls, how Engine hands that
 * state to gui callbacks, and how the clipboard keeps text. The Input tests feed one object step
 * by step through setCurrent, recordTouch and beginFrame, so later expectations rest on the steps
 * before them. Positions count y up from the bottom of the screen, while touches and fromTopDown
 * take y from the top.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/clipboard.h"
#include "engine/engine.h"
#include "loop_probe.h"

namespace {

using engine::Event;
using engine::EventType;
using engine::Input;
using engine::MouseButton;

Event ofType(EventType type) {
  Event e;
  e.type = type;
  return e;
}

Event mouse(EventType type, float x, float y) {
  Event e;
  e.type = type;
  e.button = static_cast<int>(MouseButton::Left);
  e.mousePosition = {x, y};
  return e;
}

TEST(Input, PositionsTurnYRoundSoTheGameGetsThePixelRowBack) {
  Input input;
  input.setScreenHeight(600);
  // The game's conversion: logical y = trunc((screenHeight - y) / zoom), zoom 2.
  auto gameY = [&](engine::Vec2 p) { return static_cast<int>((600 - p.y) / 2); };
  // The flip is height - y, not height - 1 - y: row 599 becomes 1, and (600 - 1) / 2 truncates to
  // 299. The other formula would turn it into 0 and so into 300.
  EXPECT_EQ(input.fromTopDown(101, 0), (engine::Vec2{101, 600}));
  EXPECT_EQ(gameY(input.fromTopDown(101, 0)), 0);
  EXPECT_EQ(gameY(input.fromTopDown(101, 599)), 299);
  // And a press reported at y = 0 (the bottom edge) lands on the bottom logical row.
  EXPECT_EQ(gameY(engine::Vec2{101, 0}), 300);

  // Fingers arrive as fractions of the screen, top-down.
  input.recordTouch(7, engine::TouchPhase::Began, 0.5f, 0.25f, 1000);
  ASSERT_EQ(input.touches().size(), 1u);
  // x is 0.5 * 1000 = 500 and y is 600 - 0.25 * 600 = 450. The width comes with the touch, the
  // height from setScreenHeight.
  EXPECT_EQ(input.touches()[0].position, (engine::Vec2{500, 450}));
}

TEST(Input, ButtonsArePressedAndReleasedInTheirOwnEventAndHeldBetween) {
  Input input;
  struct Step {
    Event event;
    bool pressed, held, released;
  };
  // The order matters, as one Input takes all the steps: the first Repaint is held because of the
  // MouseDown two steps before it, and the second is not because the MouseUp came between.
  const Step steps[] = {
      {mouse(EventType::MouseDown, 10, 20), true, true, false},
      {mouse(EventType::MouseDrag, 30, 40), false, true, false},
      {ofType(EventType::Repaint), false, true, false},
      {mouse(EventType::MouseUp, 50, 60), false, false, true},
      {ofType(EventType::Repaint), false, false, false},
  };
  for (const Step& s : steps) {
    input.setCurrent(s.event);
    EXPECT_EQ(input.mouseButtonPressed(MouseButton::Left), s.pressed) << static_cast<int>(s.event.type);
    EXPECT_EQ(input.mouseButtonHeld(MouseButton::Left), s.held) << static_cast<int>(s.event.type);
    EXPECT_EQ(input.mouseButtonReleased(MouseButton::Left), s.released) << static_cast<int>(s.event.type);
    EXPECT_FALSE(input.mouseButtonPressed(MouseButton::Right));
  }
  // The repaint reports the pointer where the last event left it.
  EXPECT_EQ(input.mousePosition(), (engine::Vec2{50, 60}));
  // ofType gave this Repaint no position, so setCurrent has to fill in the last known one.
  EXPECT_EQ(input.current().mousePosition, (engine::Vec2{50, 60}));
}

TEST(Input, TheWheelCountsOnlyInItsOwnEventAndKeysAndModifiersFollowTheEvents) {
  Input input;
  Event wheel;
  wheel.type = EventType::ScrollWheel;
  wheel.delta = {0, -1.5f};
  input.setCurrent(wheel);
  EXPECT_EQ(input.scrollWheel(), -1.5f);
  EXPECT_EQ(static_cast<int>(10 * input.scrollWheel()), -15);
  // An event that is not a wheel event reads as no scrolling, so a game that polls in several
  // events of a frame does not scroll twice.
  input.setCurrent(ofType(EventType::Repaint));
  EXPECT_EQ(input.scrollWheel(), 0);

  Event shiftMinus;
  shiftMinus.type = EventType::KeyDown;
  shiftMinus.key = engine::Key::Minus;
  shiftMinus.modifiers = engine::kModLeftShift;
  input.setCurrent(shiftMinus);
  EXPECT_TRUE(input.current().shift());
  EXPECT_FALSE(input.current().control());
  EXPECT_TRUE(input.keyHeld(engine::Key::Minus));
  // kModShift matches when the left shift alone is down, while kModRightShift asks for that one
  // side.
  EXPECT_TRUE(input.modifierHeld(engine::kModShift));
  EXPECT_FALSE(input.modifierHeld(engine::kModRightShift));
  Event up = shiftMinus;
  up.type = EventType::KeyUp;
  // The modifiers are taken from the event itself: shift counts as released here though no event
  // for the shift key was sent.
  up.modifiers = engine::kModNone;
  input.setCurrent(up);
  EXPECT_FALSE(input.keyHeld(engine::Key::Minus));
  EXPECT_FALSE(input.modifierHeld(engine::kModShift));
  // Printable keys carry their character codes.
  EXPECT_EQ(static_cast<int>(engine::Key::U), 'u');
  EXPECT_EQ(static_cast<int>(engine::Key::Alpha0), '0');
  EXPECT_EQ(engine::keyName(engine::Key::F3), "F3");
}

TEST(Input, TouchesBeginMoveRestAndEndOverFrames) {
  Input input;
  input.setScreenHeight(100);
  input.recordTouch(1, engine::TouchPhase::Began, 0, 0, 100);
  input.recordTouch(1, engine::TouchPhase::Moved, 0.1f, 0, 100);  // same frame: still Began
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, engine::TouchPhase::Began);
  input.beginFrame();
  // A new frame turns Began into Stationary. The Moved above did not replace Began, so the game
  // cannot miss the start of a touch.
  EXPECT_EQ(input.touches()[0].phase, engine::TouchPhase::Stationary);
  input.recordTouch(1, engine::TouchPhase::Ended, 0.2f, 0, 100);
  EXPECT_EQ(input.touches()[0].phase, engine::TouchPhase::Ended);
  // An ended touch stays in the list for the rest of its frame and is dropped when the next one
  // begins.
  input.beginFrame();
  EXPECT_TRUE(input.touches().empty());
}

TEST(Input, GuiSeesEachEventWithTheStateOfThatEvent) {
  engine::ManualClock clock;
  engine::Engine e(probe::noDisplay(clock));
  std::vector<std::string> log;
  probe::Probe& p = e.keepAlive<probe::Probe>("p", &log);
  std::vector<std::string> seen;
  p.onGui = [&](const Event& ev) {
    const Input& in = engine::Engine::current()->input();
    seen.push_back(std::string(probe::eventName(ev.type)) + (in.mouseButtonHeld(MouseButton::Left) ? " held" : ""));
  };
  // Down and up inside one frame: gui sees the button held at the down, not after the up.
  e.postEvent(mouse(EventType::MouseDown, 1, 1));
  e.postEvent(mouse(EventType::MouseUp, 1, 1));
  e.frame();
  // The button state advances with each event handed to gui, not once for the frame; otherwise
  // both mouse events would show the same state.
  EXPECT_EQ(seen, (std::vector<std::string>{"MouseDown held", "MouseUp", "Repaint"}));
  // Outside gui there is no current event.
  EXPECT_EQ(e.input().eventType(), EventType::None);
}

TEST(Clipboard, RoundTripsUtf8TextOnceTheVideoRuns) {
  EXPECT_FALSE(engine::clipboard::text().has_value()) << "no video yet";
  engine::ManualClock clock;
  engine::Engine e(probe::headless(clock, 64, 64));
  // Multi-byte characters, a tab and a CRLF must all come back unchanged.
  const std::string text = "Tự động nhặt\tline\r\nnext";
  ASSERT_TRUE(engine::clipboard::setText(text));
  const auto back = engine::clipboard::text();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, text);
}

}  // namespace
