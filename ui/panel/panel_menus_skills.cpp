// The skill and clan pages' selections.
#include <string>

#include "core/draw_context.h"
#include "ui/panel/panel.h"

namespace game {

void Panel::selectOnSkillPage() {}
void Panel::selectOnClanPage() {}
bool Panel::performSkillOrClan(int, const ActionParam&) { return false; }

}  // namespace game
