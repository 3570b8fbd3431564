#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace game::music {

// Tab 1's music (tab 2 has none).
struct State {
  int32_t musicCount = 0;
  bool musicListLoaded = false;
  bool musicOn = false;
  // In the order their loading finished.
  std::vector<std::shared_ptr<engine::audio::Clip>> musicClips;
  // Plays the first of musicClips, looping, while musicOn.
  std::unique_ptr<engine::audio::Source> musicSource;
  // Music loads still running see the tab close through this token going away.
  std::shared_ptr<const bool> musicAlive = std::make_shared<const bool>(true);
};
State& state();

// The stored music count is believed up to this many files.
constexpr int32_t kMaxMusicFiles = 1000;
// A music load that has not finished after this long is given up.
constexpr int64_t kMusicLoadTimeoutMillis = 10000;

// The files the resource download stored in the data folder, each loaded by loadMusicClip.
void loadMusicList();
// A task on the shared runner that appends the file's clip to musicClips once it is loaded.
void loadMusicClip(const std::string& path);
// The scene loader stopped every sound: the switch goes off with it.
void stop();

}  // namespace game::music
