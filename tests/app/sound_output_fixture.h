#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/sound_player.h"
#include "app/tab.h"
#include "engine/engine.h"
#include "engine/thread.h"

namespace sounds {

// Keeps what the sound player asked of its output.
struct Log {
  std::vector<std::string> loads;   // "3 res/sound/0"
  std::vector<std::string> played;  // "once 3 0.50", "loop 1 0.01"
  int stops = 0;
  bool looping = false;
  std::set<int> missing;  // clips that never load
};

class RecordingOutput : public game::SoundFunc::Output {
 public:
  explicit RecordingOutput(Log& log) : log_(log) {}
  void load(int clip, const std::string& path) override {
    log_.loads.push_back(std::to_string(clip) + " " + path);
  }
  void playOnce(int clip, float volume) override {
    if (!log_.missing.count(clip))
      log_.played.push_back("once " + std::to_string(clip) + " " + fmt(volume));
  }
  void stopClip(int) override { ++log_.stops; }
  bool startLoop(int clip, float volume) override {
    if (log_.missing.count(clip)) return false;
    log_.played.push_back("loop " + std::to_string(clip) + " " + fmt(volume));
    log_.looping = true;
    return true;
  }
  bool loopPlaying() const override { return log_.looping; }
  void stopLoop() override { log_.looping = false; }

  static std::string fmt(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
  }

 private:
  Log& log_;
};

// An engine with the client's two scene names (tab 1 shown), the main thread named, and the
// sound player writing to a recording output; each tab's sound setting is a flag here.
class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    engine::setCurrentThreadName(game::Tab::kMainThreadName);
    engine::Engine::Options o;
    o.display = engine::Engine::Display::None;
    o.clock = &clock;
    engine_ = std::make_unique<engine::Engine>(o);
    engine_->scenes().add("Main", {});
    engine_->scenes().add("Main2", {});
    engine_->runFrames(1);
    engine_->scenes().loadAdditive(1);
    engine_->runFrames(1);
    game::SoundFunc::setOutput(std::make_unique<RecordingOutput>(log));
    game::SoundFunc::setSoundSetting([this](int fromScene) { return soundOn[fromScene]; });
  }
  ~SoundTest() override {
    game::SoundFunc::reset();
    game::SoundFunc::setSoundSetting({});
  }

  void show(const char* scene) { engine_->scenes().setActive(engine_->scenes().byName(scene)); }

  engine::ManualClock clock;
  std::unique_ptr<engine::Engine> engine_;
  Log log;
  bool soundOn[2] = {true, true};
};

}  // namespace sounds
