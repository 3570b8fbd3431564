// The functions, zone, icon list and map pages, and the combine scene's character.
#include <memory>

#include "core/draw_context.h"
#include "ui/panel/panel.h"
#include "world/char.h"

namespace game {

void Panel::paintFunctionsPage(DrawContext&) {}
void Panel::paintZonePage(DrawContext&) {}
void Panel::paintIconListPage(DrawContext&) {}
void Panel::paintMapPage(DrawContext&) {}
void Panel::paintCombineNpc(DrawContext&) {}

}  // namespace game
