/*
 * Holds the hub's per-tab access, the tab 1 switches that tab 2 reads, and the slaughter-list
 * test.
 */
#include "automation/mod_controller.h"

#include <algorithm>

#include "core/automation_log.h"
#include "core/download_transform.h"
#include "net/message.h"
#include "tab/tab.h"
#include "tab/tab_root.h"

namespace game {

ModController::State& ModController::state() { return Tab::current().get<State>(); }

ModController& ModController::instance() { return Tab::current().get<ModController>(); }

ModController::ModController() { loadSettings(); }

bool ModController::tabTwoAllowed() {
  Tab& tab = Tab::current();
  if (!tab.isSecond()) return state().tabTwoAllowed;
  // Tab 2 uses tab 1's value, and gets false while tab 1 has no root.
  TabRoot* first = TabRoot::of(1);
  return first && first->tab().get<State>().tabTwoAllowed;
}
bool ModController::wideValues() { return net::Message::longAsInt(); }
bool ModController::transformDownloads() { return DownloadTransform::enabled(); }
bool ModController::debugMode() { return AutomationLog::debugMode(); }

// Rejects only while the switch is on and the list has entries: with {3, 5}, kind 7 is rejected
// and 3 is not; an empty list rejects nothing.
bool ModController::slaughterRejects(int templateId) {
  const State& s = state();
  return s.slaughterMonsters && !s.slaughterList.empty() &&
         std::find(s.slaughterList.begin(), s.slaughterList.end(), templateId) ==
             s.slaughterList.end();
}
}  // namespace game
