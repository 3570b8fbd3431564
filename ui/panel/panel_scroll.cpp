// The panel's scrolling, sliding and closing.
#include "ui/panel/panel.h"

#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/ui_command.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/items/item.h"
#include "world/skill.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace game {

void Panel::updateScroll() {}
void Panel::clearCombineList() {}
void Panel::scrollByWheel(int steps) {}
void Panel::turnBagPage() {}
bool Panel::pageBarFocused() const { return false; }
void Panel::hide() {}
void Panel::closeNow() {}
void Panel::stepBackTo(int nextType) {}
void Panel::finishSlideOut() {}
void Panel::cleanUpForClose() {}

}  // namespace game
