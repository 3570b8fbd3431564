// The hub's own actions: the second tab, the skill slots, saving and clearing the settings,
// the debug server; and tab 1's process-wide switches, stored after the other fields.
#include <algorithm>
#include <string>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "automation/behaviours/music.h"
#include "automation/debug_access_code.h"
#include "core/automation_log.h"
#include "core/download_transform.h"
#include "core/record_store.h"
#include "core/scene_loader.h"
#include "net/message.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_list_screen.h"

namespace game::behaviours {
namespace {

using hubmenu::entry;
using hubmenu::say;

// The argument is the user name, "|" and a code; the server list screen leaves the code out,
// so the stored password is read here and goes nowhere else.
void debugServerEntry(const ActionParam& param) {
  // A missing argument becomes an empty text, so the parsing below needs no separate case for it.
  const std::string text = paramText(param).value_or("");
  const std::size_t bar = text.find('|');
  // Without a bar, find gives npos and substr takes the whole text as the address.
  std::string address = text.substr(0, bar);
  std::string code;
  // For "a,1|xy|z" the bars are at 3 and 6, so the length is 6 - 3 - 1 = 2 and the code is "xy".
  // Without a second bar the length is huge and substr stops at the end of the text.
  if (bar != std::string::npos) code = text.substr(bar + 1, text.find('|', bar + 1) - bar - 1);
  if (code.empty()) code = RecordStore::loadString(LoginScreen::kPasswordRecord).value_or("");
  if (DebugAccessCode::matches(code)) {
    // The address "a,1" becomes "a:1", and the list entry reads "IP:a:1:0,0,0".
    std::replace(address.begin(), address.end(), ',', ':');
    ServerListScreen::setCustomServerList("IP:" + address + ":0,0,0");
  }
  // Shown whether or not the code matched; only a missing canvas skips it.
  if (Canvas* canvas = Canvas::instanceOrNull())
    canvas->showMessageAction(Canvas::kRestartText, Canvas::kQuitGame, {});
}

void secondTab() {
  if (!ModController::tabTwoAllowed()) return;
  if (Tab::current().isSecond()) {
    SceneLoader::switchBackToFirstTab();
  } else {
    SceneLoader::createOrSwitchSecondTab();
    // The scene loader stopped every sound; this tab's music stops with them.
    music::stop();
  }
}

// Tab 2 gets at most the row that leads back. Tab 1 gets a create or switch row, plus a delete row
// once the second scene is loaded. Where the second tab is not allowed, no row is added.
void addSecondTabRows(std::vector<HubMenuRow>& rows) {
  if (Tab::current().isSecond()) {
    if (ModController::tabTwoAllowed())
      rows.push_back({10, entry("Chuyển Tab", ModController::kSecondTab)});
  } else if (ModController::state().tabTwoAllowed) {
    const bool exists = SceneLoader::newSceneLoaded();
    rows.push_back({10, entry(exists ? "Chuyển\nTab 2" : "Tạo\nTab 2", ModController::kSecondTab)});
    if (exists) rows.push_back({11, entry("Xoá\nTab 2", ModController::kCloseSecondTab)});
  }
}

class HubActions final : public AutomationBehaviour {
 public:
  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Other) return;
    addSecondTabRows(rows);
    rows.push_back({50, entry("Load ô\nskill", ModController::kFillSkillSlots)});
    rows.push_back({60, entry("Lưu\ncài đặt", ModController::kSaveSettings)});
    rows.push_back({70, entry("Xoá\ncài đặt", ModController::kClearSettings)});
  }

  bool perform(int action, const ActionParam& param) override {
    // Asked anew at each action, since one HubActions object serves both tabs.
    const bool second = Tab::current().isSecond();
    switch (action) {
      case ModController::kDebugServer:
        debugServerEntry(param);
        return true;
      case ModController::kFillSkillSlots:
        ModController::fillSkillSlots();
        say("Đã load ô skill");
        return true;
      case ModController::kSaveSettings:
        ModController::saveSettings();
        say("Đã lưu toàn bộ cài đặt");
        return true;
      case ModController::kClearSettings:
        ModController::clearSettings();
        return true;
      case ModController::kSecondTab:
        secondTab();
        return true;
      case ModController::kCloseSecondTab:
        // closeSecondTab returns the text to say. On tab 2 the action still counts as handled but
        // does nothing, so a tab cannot close itself from here.
        if (!second) say(SceneLoader::closeSecondTab());
        return true;
      default:
        return false;
    }
  }

  // The process-wide switches belong to tab 1; tab 2 only reads them.
  void save(SettingsRecord& record) const override {
    if (Tab::current().isSecond()) return;
    // The numbers 7, 8 and 9 must stay the same in load, or a stored switch would come back as
    // another one.
    record.setFlag(7, ModController::wideValues());
    record.setFlag(8, ModController::transformDownloads());
    record.setFlag(9, ModController::debugMode());
  }
  void load(const SettingsRecord& record) override {
    if (Tab::current().isSecond()) return;
    // A flag absent from the record leaves the running value untouched; it is not read as off.
    if (auto on = record.flag(7)) net::Message::setLongAsInt(*on);
    if (auto on = record.flag(8)) DownloadTransform::setEnabled(*on);
    if (auto on = record.flag(9)) AutomationLog::setDebugMode(*on);
  }
  void clearSettings() override {
    if (Tab::current().isSecond()) return;
    // The running switches are reset here directly, and not all to off: long-as-int goes on, the
    // other two go off.
    net::Message::setLongAsInt(true);
    DownloadTransform::setEnabled(false);
    AutomationLog::setDebugMode(false);
  }
};

}  // namespace

// Built at the first call and kept for the whole process, so anything that belongs to one tab must
// live in that tab's state and not in this object.
AutomationBehaviour& hubActions() {
  static HubActions behaviour;
  return behaviour;
}

}  // namespace game::behaviours
