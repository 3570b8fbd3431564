#include "world/char.h"

namespace game {

// The body parts are not drawn yet: the figure painter lands with the characters' drawing.
void Char::paintParts(DrawContext&, int, int, int, int, bool) const {}

}  // namespace game
