// The item cells' marks and the item pages: the bag, the pet's equipment, the box, the
// combine list and the flag list.
#include "core/draw_context.h"
#include "core/text_font.h"
#include "ui/panel/panel.h"

namespace game {

int Panel::levelColourClass(int) { return 0; }
int32_t Panel::colourOfClass(int) { return -1; }
const TextFont& Panel::fontOfClass(int) { return TextFont::font(10); }
void Panel::paintOptionMark(DrawContext&, int, int, int, int) {}
void Panel::paintStarLights(DrawContext&, int, int, int, int, int, int) {}
void Panel::paintBag(DrawContext&) {}
void Panel::paintPetEquipment(DrawContext&) {}
void Panel::paintBoxPage(DrawContext&) {}
void Panel::paintCombineList(DrawContext&) {}
void Panel::paintFlagList(DrawContext&) {}

}  // namespace game
