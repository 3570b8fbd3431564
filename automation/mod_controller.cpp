#include "automation/mod_controller.h"

#include <algorithm>

#include "tab/tab.h"

namespace game {

ModController::State& ModController::state() { return Tab::current().get<State>(); }

// The hub has no menus, chat commands or prompts: no command is its own, no line is a chat
// command and the prompts' answers change nothing.
void ModController::perform(int, const ActionParam&) {}
bool ModController::chat(const std::string&) { return false; }
void ModController::setGameSpeed(const std::string&) {}
void ModController::setStatRaiseTarget(const std::string&) {}
void ModController::setBeanThreshold(const std::string&, bool) {}

void ModController::handleShortcutKey(int) {}

bool ModController::slaughterRejects(int templateId) {
  const State& s = state();
  return s.slaughterMonsters && !s.slaughterList.empty() &&
         std::find(s.slaughterList.begin(), s.slaughterList.end(), templateId) ==
             s.slaughterList.end();
}

// The hub keeps no settings, so there is nothing to write.
void ModController::saveSettings() {}

void ModController::paintOverlay(DrawContext&) {}
void ModController::paintQuickButtons(DrawContext&, int, int) {}
// The hub has no per-frame driver.
void ModController::update() {}

}  // namespace game
