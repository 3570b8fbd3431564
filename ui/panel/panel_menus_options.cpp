// The settings, account and automation option rows.
#include <string>

#include "core/draw_context.h"
#include "ui/panel/panel.h"

namespace game {

void Panel::selectOnSettingsPage() {}
void Panel::selectOnAccountPage() {}
void Panel::selectOnAutoOptionsPage() {}
bool Panel::performOptionRow(int, const ActionParam&) { return false; }

}  // namespace game
