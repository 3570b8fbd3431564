#pragma once

// An object the engine drives. It lives in a scene (and dies with it) or, handed to
// Engine::keepAlive, outlives every scene change. All callbacks run on the main thread.
//
// Order within one frame: start (once, before the object's first step), the fixed steps that
// are due, update, the tasks, then gui once per input event and once for the repaint event.
namespace engine {

class Behaviour {
 public:
  virtual ~Behaviour() = default;

  virtual void start() {}
  // At 50 Hz of game time, so 50 × timeScale per second of real time.
  virtual void fixedUpdate() {}
  virtual void update() {}
  // Engine::input().current() is the event being handled.
  virtual void gui() {}
  // true when the window was minimised, false when it came back.
  virtual void pause(bool /*paused*/) {}
  // Once, when the application quits.
  virtual void quit() {}

 private:
  friend class Engine;
  bool started_ = false;
};

}  // namespace engine
