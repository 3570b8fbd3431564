#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "automation/mod_controller.h"
#include "core/automation_log.h"
#include "core/download_transform.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "core/util.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "net/message.h"
#include "tab/tab.h"

namespace game {
namespace {

bool flagOf(std::string_view field) { return field == "1"; }

int32_t numberOf(std::string_view field) {
  return PlatformServices::parseInteger(field).value_or(ModController::kDefaultPercent);
}

const char* flagText(bool on) { return on ? "1" : "0"; }

}  // namespace

std::string ModController::settingsText() {
  const State& s = state();
  std::string text;
  for (bool flag :
       {s.highFrameRate, s.showZoneCharacters, s.showShortcutButtons, s.showMapTravelButtons}) {
    text += flagText(flag);
    text += ';';
  }
  text += std::to_string(s.beanHpPercent) + ';' + std::to_string(s.beanMpPercent) + ';';
  text += flagText(s.bossNotices);
  if (!Tab::current().isSecond()) {
    for (bool flag : {wideValues(), transformDownloads(), debugMode()}) {
      text += ';';
      text += flagText(flag);
    }
  }
  return text;
}

void ModController::loadSettings() {
  State& s = state();
  const bool second = Tab::current().isSecond();
  try {
    const std::optional<std::string> stored = RecordStore::loadString(kSettingsRecord);
    if (stored && !stored->empty()) {
      // Empty fields count too: "1;;0" is three, so a damaged text never lines up.
      const std::vector<std::string> f = Util::split(*stored, ";");
      if (f.size() == (second ? kSecondTabSettingsFields : kSettingsFields)) {
        s.highFrameRate = flagOf(f[0]);
        s.showZoneCharacters = flagOf(f[1]);
        s.showShortcutButtons = flagOf(f[2]);
        s.showMapTravelButtons = flagOf(f[3]);
        s.beanHpPercent = numberOf(f[4]);
        s.beanMpPercent = numberOf(f[5]);
        s.bossNotices = flagOf(f[6]);
        // The process-wide switches belong to tab 1; tab 2 only reads them.
        if (!second) {
          net::Message::setLongAsInt(flagOf(f[7]));
          DownloadTransform::setEnabled(flagOf(f[8]));
          AutomationLog::setDebugMode(flagOf(f[9]));
        }
      }
    }
    s.autoChatText = RecordStore::loadString(kAutoChatRecord);
    s.autoWorldChatText = RecordStore::loadString(kAutoWorldChatRecord);
  } catch (const std::exception& e) {
    // Whatever was read stays; the switches that decide how messages read are never guessed.
    engine::log::error(std::string("the automation settings do not read: ") + e.what());
  }
}

void ModController::saveSettings() { RecordStore::saveString(kSettingsRecord, settingsText()); }

void ModController::applyFrameRate() {
  if (engine::Engine* e = engine::Engine::current())
    e->setTargetFrameRate(state().highFrameRate ? 60 : 30);
  saveSettings();
}

void ModController::resetAtStart() {
  State& s = state();
  if (!Tab::current().isSecond() && !s.musicListLoaded) {
    loadMusicList();
    s.musicListLoaded = true;
  }
  if (engine::Engine* e = engine::Engine::current()) e->setTimeScale(1.5);
  s.autoItems.clear();
  applyFrameRate();
}

}  // namespace game
