#include "world/map/camera.h"

#include <algorithm>

#include "tab/tab.h"
#include "world/map/tile_map.h"

namespace game {

Camera& Camera::instance() { return Tab::current().get<Camera>(); }

void Camera::setView(int width, int height) {
  viewWidth = width;
  viewHeight = height;
  halfViewWidth = width / 2;
  moveTo(cameraX, cameraY);
}

void Camera::moveTo(int x, int y) {
  const TileMap::State& map = TileMap::state();
  const int tile = TileMap::kTileSize;
  maxCameraX = tile * (map.widthInTiles - 1) - viewWidth;
  maxCameraY = tile * (map.heightInTiles - 1) - viewHeight;
  cameraX = std::max(tile, std::min(x, maxCameraX));
  cameraY = std::max(0, std::min(y, maxCameraY));
  firstVisibleCol = std::max(0, cameraX / tile - 1);
  endVisibleCol = firstVisibleCol + viewWidth / tile + 2 + (viewWidth % tile != 0 ? 1 : 0);
  firstVisibleRow = std::max(0, cameraY / tile);
  endVisibleRow = std::min(map.heightInTiles - 1, firstVisibleRow + viewHeight / tile + 2);
}

}  // namespace game
