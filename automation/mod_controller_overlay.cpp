#include "automation/mod_controller.h"

namespace game {

// The overlay is not built yet: nothing is drawn and no notice is kept.
void ModController::paintOverlay(DrawContext&) {}
void ModController::showTickerText(const std::string&) {}
void ModController::paintQuickButtons(DrawContext&, int, int) {}
void ModController::stepTicker() {}

}  // namespace game
