#include "ui/gamescreen/game_screen.h"

#include "tab/tab.h"
#include "world/map/bg_item.h"
#include "world/map/tile_map.h"

namespace game {

GameScreen::State& GameScreen::state() { return Tab::current().get<State>(); }

void GameScreen::paintBgItemsOfLayer(DrawContext& g, int layer) {
  for (const auto& item : TileMap::state().placedItems) {
    if (item && item->layer == layer && item->imageId != -1) item->paint(g);
  }
}

// Ground items are not kept on the map yet: none draws a mark.
void GameScreen::paintGroundItemsBehindTiles(DrawContext&) {}

}  // namespace game
