// Tab 1's music: the files the player put in the data folder, the first one looping while the
// switch is on (with none loaded the switch only changes its caption).
#include "automation/behaviours/music.h"

#include <memory>
#include <string>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "core/platform_services.h"
#include "core/task_runner.h"
#include "engine/files.h"
#include "engine/log.h"
#include "incoming/resource_handlers.h"
#include "tab/tab.h"

namespace game::music {
namespace {

constexpr float kMusicVolume = 0.5f;

void switchMusic() {
  State& s = state();
  s.musicOn = !s.musicOn;
  s.musicSource.reset();
  if (s.musicOn && !s.musicClips.empty()) {
    s.musicSource = std::make_unique<engine::audio::Source>();
    s.musicSource->setClip(s.musicClips.front());
    s.musicSource->setLoop(true);
    s.musicSource->setVolume(kMusicVolume);
    s.musicSource->play();
  }
}

class Music final : public AutomationBehaviour {
 public:
  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Other || Tab::current().isSecond()) return;
    rows.push_back(
        {80, hubmenu::entry(state().musicOn ? "Tắt nhạc" : "Bật nhạc", ModController::kMusic)});
  }
  bool perform(int action, const ActionParam&) override {
    if (action != ModController::kMusic) return false;
    if (!Tab::current().isSecond()) switchMusic();
    return true;
  }
};

}  // namespace

State& state() { return Tab::current().get<State>(); }

void loadMusicList() {
  State& s = state();
  s.musicCount = incoming::ResourceDownload::storedMusicCount();
  int32_t count = s.musicCount;
  if (count > kMaxMusicFiles) {
    engine::log::warning("the stored music count " + std::to_string(count) + " is cut to " +
                         std::to_string(kMaxMusicFiles));
    count = kMaxMusicFiles;
  }
  for (int32_t i = 0; i < count; ++i) {
    const std::string path =
        (engine::files::dataFolder() / ("music_" + std::to_string(i) + ".ogg")).string();
    if (engine::files::exists(path)) {
      loadMusicClip(path);
    } else {
      engine::log::warning("File does not exist: " + path);
    }
  }
}

void loadMusicClip(const std::string& path) {
  // Shared by the task's copies; the load (and its decoding thread) goes with the last one,
  // whether the task ends or is dropped.
  std::shared_ptr<engine::audio::ClipLoad> load =
      engine::audio::ClipLoad::fromFile("file://" + path);
  Tab* tab = &Tab::current();
  std::weak_ptr<const bool> alive = state().musicAlive;
  const int64_t started = PlatformServices::nowMillis();
  TaskRunner::getRunner().run([load, tab, alive, started, path]() mutable {
    // A closed tab takes no more clips.
    if (alive.expired()) {
      load.reset();
      return false;
    }
    TabScope scope(*tab);
    switch (load->state()) {
      case engine::audio::LoadState::Loading:
        if (PlatformServices::nowMillis() - started <= kMusicLoadTimeoutMillis) return true;
        engine::log::error("the music file " + path + " took too long to load; left out");
        break;
      case engine::audio::LoadState::Ready:
        state().musicClips.push_back(load->clip());
        break;
      case engine::audio::LoadState::Failed:
        engine::log::error(load->error());
        break;
    }
    load.reset();
    return false;
  });
}

void stop() {
  State& s = state();
  s.musicOn = false;
  s.musicSource.reset();
}

}  // namespace game::music

namespace game::behaviours {

AutomationBehaviour& music() {
  static music::Music behaviour;
  return behaviour;
}

}  // namespace game::behaviours
