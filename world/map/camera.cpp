/*
 * Keeps the camera inside the map and derives the cells to draw. moveTo depends on its order:
 * limits from the map and view, the clamp against them, then the cell range from the clamped
 * position. setView goes through moveTo with the old position, so a new size refreshes all three.
 */
#include "world/map/camera.h"

#include <algorithm>

#include "tab/tab.h"
#include "world/map/tile_map.h"

namespace game {

Camera& Camera::instance() { return Tab::current().get<Camera>(); }

void Camera::setView(int width, int height) {
  viewWidth = width;
  viewHeight = height;
  viewCenterX = width / 2;
  moveTo(cameraX, cameraY);
}

void Camera::updateLimits() {
  const TileMap::State& map = TileMap::state();
  const int tile = TileMap::kTileSize;
  // The last column stays out of view: 40 columns and a view 480 wide give 24 * 39 - 480 = 456,
  // and 456 + 480 is where column 39 starts.
  cameraMaxX = tile * (map.widthInTiles - 1) - viewWidth;
  cameraMaxY = tile * (map.heightInTiles - 1) - viewHeight;
  // A width of 500 gives 20 + 2 + 1 = 23 columns, the last one for the part tile.
  viewColumns = viewWidth / tile + 2 + (viewWidth % tile != 0 ? 1 : 0);
  viewRows = viewHeight / tile + 2;
}

void Camera::updateTilesInView() {
  const int tile = TileMap::kTileSize;
  firstTileX = std::max(0, cameraX / tile - 1);
  // Not held to the map's width, so loops over the range must cap it themselves.
  lastTileX = firstTileX + viewColumns;
  firstTileY = std::max(0, cameraY / tile);
  lastTileY = std::min(TileMap::state().heightInTiles - 1, firstTileY + viewRows);
}

void Camera::clampToMap(int& x, int& y) const {
  if (x < TileMap::kTileSize) x = TileMap::kTileSize;
  if (x > cameraMaxX) x = cameraMaxX;
  if (y < 0) y = 0;
  if (y > cameraMaxY) y = cameraMaxY;
}

void Camera::moveTo(int x, int y) {
  updateLimits();
  clampToMap(x, y);
  cameraX = x;
  cameraY = y;
  updateTilesInView();
}

}  // namespace game
