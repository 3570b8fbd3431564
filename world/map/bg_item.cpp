#include "world/map/bg_item.h"

namespace game {

// Decorations draw themselves once their pictures and blends are built.
void BgItem::paint(DrawContext&) const {}

}  // namespace game
