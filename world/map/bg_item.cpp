#include "world/map/bg_item.h"

#include "core/draw_context.h"
#include "tab/tab.h"

namespace game {

// Decorations draw themselves once their pictures and blends are built.
void BgItem::paint(DrawContext&) const {}

BgItem::State& BgItem::state() { return Tab::current().get<State>(); }

void BgItem::makeBlendedLayers(int, const ImagePtr&) {}

std::string BgItem::recordName(int imageId) {
  return std::to_string(DrawContext::zoom()) + "bgItem" + std::to_string(imageId);
}

}  // namespace game
