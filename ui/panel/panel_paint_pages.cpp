// The task, skill and clan pages.
#include <memory>

#include "core/draw_context.h"
#include "ui/panel/panel.h"
#include "world/char.h"

namespace game {

void Panel::paintTaskPage(DrawContext&) {}
void Panel::paintSkillPage(DrawContext&) {}
void Panel::paintClanPage(DrawContext&) {}

}  // namespace game
