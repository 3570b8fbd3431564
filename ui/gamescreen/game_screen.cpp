#include "ui/gamescreen/game_screen.h"

#include "tab/tab.h"
#include "ui/canvas.h"
#include "world/char_move.h"
#include "world/map/bg_item.h"
#include "world/map/map_waypoint.h"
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

// There is no automatic attack yet.
void GameScreen::stopAutoAttack() {}

void GameScreen::addInfoLine(std::string_view) {}

void GameScreen::resetSelection() {}

void GameScreen::clearNpcAnimations() {}

void GameScreen::sendPlayerPosition() {
  // Nothing holds messages back before the dispatcher exists.
  CharMove::instance().sendMove(false, TileMap::kTileSize,
                                [](int col, int row) { return TileMap::cellAt(col, row); });
}

void GameScreen::showWaitNotice() {
  Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas || !canvas->noticeBox) return;
  canvas->noticeBox->showWait(MapWaypoint::kWaitText, Tab::current().isSecond() ? 1000 : 100);
}

}  // namespace game
