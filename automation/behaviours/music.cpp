// Tab 1's music: the files the player put in the data folder, the first one looping while the
// switch is on (with none loaded the switch only changes its caption).
#include <memory>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "tab/tab.h"

namespace game::behaviours {
namespace {

constexpr float kMusicVolume = 0.5f;

void switchMusic() {
  ModController::State& s = ModController::state();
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
    rows.push_back({80, hubmenu::entry(ModController::state().musicOn ? "Tắt nhạc" : "Bật nhạc",
                                       ModController::kMusic)});
  }
  bool perform(int action, const ActionParam&) override {
    if (action != ModController::kMusic) return false;
    if (!Tab::current().isSecond()) switchMusic();
    return true;
  }
};

}  // namespace

AutomationBehaviour& music() {
  static Music behaviour;
  return behaviour;
}

}  // namespace game::behaviours
