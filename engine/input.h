#pragma once

#include <cstdint>
#include <vector>

#include "engine/event.h"

// The input state that behaviours read: the event being handled by gui() and what is held
// right now. Positions follow event.h: device pixels, y up from the bottom edge.
namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int64_t id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
};

class Input {
 public:
  // The event that gui() is handling; a None event outside gui().
  const Event& current() const { return current_; }
  EventType eventType() const { return current_.type; }

  // Wheel steps of the current event (zero unless it is a ScrollWheel event), so a notch is
  // counted once however many events the frame has. Positive: away from the player.
  float scrollWheel() const { return current_.type == EventType::ScrollWheel ? current_.delta.y : 0.0f; }

  // Button went down / up in the current event; held covers the down event and every event
  // after it until the up event.
  bool mouseButtonPressed(MouseButton b) const;
  bool mouseButtonReleased(MouseButton b) const;
  bool mouseButtonHeld(MouseButton b) const;
  // The last position the pointer had (in the current event while gui() runs).
  Vec2 mousePosition() const { return mouse_; }

  bool keyHeld(Key key) const;
  uint32_t modifiers() const { return modifiers_; }
  bool modifierHeld(uint32_t mask) const { return (modifiers_ & mask) != 0; }

  // Fingers on the screen this frame; an Ended touch is reported in the frame it lifted.
  const std::vector<Touch>& touches() const { return touches_; }

  // The screen's height in device pixels, used to turn y round. The engine keeps it current.
  void setScreenHeight(int height) { screenHeight_ = height; }
  int screenHeight() const { return screenHeight_; }
  // A platform position (pixel rows counted from the top) in our convention. Pixel row r
  // becomes screenHeight - r, so that screenHeight - y gives the row back exactly.
  static Vec2 fromTopDown(float x, float yFromTop, int screenHeight) {
    return Vec2{x, static_cast<float>(screenHeight) - yFromTop};
  }
  Vec2 fromTopDown(float x, float yFromTop) const { return fromTopDown(x, yFromTop, screenHeight_); }

  // Updates the held state (buttons, keys, modifiers, pointer) from an event as it is
  // handled, so that gui() sees the state of its own event, not of the frame's last one.
  void apply(const Event& event);
  // apply(), and makes the event current for gui().
  void setCurrent(const Event& event);
  void clearCurrent() { current_ = Event{}; }
  // Fingers are reported by the platform with top-down positions in 0..1 of the screen.
  void recordTouch(int64_t id, TouchPhase phase, float normalizedX, float normalizedY, int screenWidth);
  // Called at the start of a frame: drops lifted fingers, marks the others stationary.
  void beginFrame();
  // Forget everything held, for example when the window loses focus and releases are lost.
  void releaseAll();

 private:
  Event current_;
  Vec2 mouse_;
  uint32_t buttons_ = 0;
  uint32_t modifiers_ = 0;
  std::vector<Key> keys_;
  std::vector<Touch> touches_;
  int screenHeight_ = 0;
};

}  // namespace engine
