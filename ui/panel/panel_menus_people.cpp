// The menus of the people and list pages, and the disciple's stat raise and orders.
#include <string>

#include "core/draw_context.h"
#include "ui/panel/panel.h"

namespace game {

void Panel::selectOnMessagePage() {}
void Panel::selectOnFriendPage() {}
void Panel::selectOnTopPage() {}
void Panel::selectOnEnemyPage() {}
void Panel::selectOnFlagPage() {}
void Panel::selectOnStatChoicePage() {}
void Panel::showStatRaiseMenu() {}
void Panel::selectOnDiscipleStatus() {}
bool Panel::performPeopleMenu(int, const ActionParam&) { return false; }

}  // namespace game
