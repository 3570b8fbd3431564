#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/engine.h"

// A behaviour that writes each callback it receives to a shared log, "name.callback", and
// the engine set-ups the engine tests run it in.
namespace probe {

// An engine with no platform at all (only the loop), its time from `clock`.
inline engine::Engine::Options noDisplay(engine::ManualClock& clock, int fps = 60) {
  engine::Engine::Options o;
  o.display = engine::Engine::Display::None;
  o.clock = &clock;
  o.targetFrameRate = fps;
  return o;
}

// An engine drawing into an off-screen frame of width × height, its time from `clock`.
inline engine::Engine::Options headless(engine::ManualClock& clock, int width, int height) {
  engine::Engine::Options o;
  o.display = engine::Engine::Display::Headless;
  o.clock = &clock;
  o.width = width;
  o.height = height;
  return o;
}

inline const char* eventName(engine::EventType t) {
  switch (t) {
    case engine::EventType::None: return "None";
    case engine::EventType::KeyDown: return "KeyDown";
    case engine::EventType::KeyUp: return "KeyUp";
    case engine::EventType::MouseDown: return "MouseDown";
    case engine::EventType::MouseUp: return "MouseUp";
    case engine::EventType::MouseDrag: return "MouseDrag";
    case engine::EventType::MouseMove: return "MouseMove";
    case engine::EventType::ScrollWheel: return "ScrollWheel";
    case engine::EventType::Text:
      return "Text";
    case engine::EventType::Composition:
      return "Composition";
    case engine::EventType::Repaint: return "Repaint";
  }
  return "?";
}

class Probe : public engine::Behaviour {
 public:
  Probe(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  ~Probe() override {
    if (destroyed) *destroyed = true;
  }

  void start() override { note("start"); }
  void fixedUpdate() override {
    ++fixed;
    note("fixed");
  }
  void update() override {
    ++updates;
    note("update");
    if (onUpdate) onUpdate();
  }
  void gui() override {
    const engine::Event& e = engine::Engine::current()->input().current();
    note(std::string("gui:") + eventName(e.type));
    if (onGui) onGui(e);
  }
  void pause(bool paused) override { note(paused ? "pause:1" : "pause:0"); }
  void quit() override {
    ++quits;
    note("quit");
    if (onQuit) onQuit();
  }

  int64_t fixed = 0;
  int updates = 0;
  int quits = 0;
  bool* destroyed = nullptr;
  std::function<void()> onUpdate;
  std::function<void()> onQuit;
  std::function<void(const engine::Event&)> onGui;

 private:
  void note(const std::string& what) {
    if (log_) log_->push_back(name_ + "." + what);
  }
  std::string name_;
  std::vector<std::string>* log_;
};

}  // namespace probe
