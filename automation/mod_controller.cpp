#include "automation/mod_controller.h"

#include "tab/tab.h"

namespace game {

ModController::State& ModController::state() { return Tab::current().get<State>(); }

// The settings record is the hub's; until its settings exist there is nothing to write.
void ModController::saveSettings() {}

void ModController::paintOverlay(DrawContext&) {}
void ModController::paintQuickButtons(DrawContext&, int, int) {}

}  // namespace game
