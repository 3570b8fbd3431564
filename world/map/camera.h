#pragma once

namespace game {

// The part of the map the world view shows: the camera's position (the view's top-left in map
// pixels), the view's size and the values derived from it, and the range of cells that the
// map's layers visit. One per tab; the game screen lays it out and moves it each frame.
struct Camera {
  static Camera& instance();

  // The view's size in logical pixels; the position is clamped again.
  void setView(int width, int height);
  // Keeps a camera point inside the map, in this order: x of 23 or less becomes 24 (the first
  // column is never in the normal view), x above cameraMaxX becomes cameraMaxX, y below 0
  // becomes 0, y above cameraMaxY becomes cameraMaxY. On a map smaller than the view the
  // upper bounds win, so its right and bottom edges meet the view's.
  void clampToMap(int& x, int& y) const;
  // Puts the camera at (x, y) kept inside the map (clampToMap, with the current limits). The
  // visible range follows.
  void moveTo(int x, int y);
  // The limits of the camera for the current map and view.
  void updateLimits();
  // The tiles in view for the camera's position.
  void updateTilesInView();

  int cameraX = 0;
  int cameraY = 0;
  // The point the camera moves towards; the followed point's place in the view and how far
  // ahead of its facing the camera looks on narrow screens.
  int cameraTargetX = 0;
  int cameraTargetY = 0;
  // Sixteenths of a pixel carried by the smoothing, 0..15.
  int cameraFracX = 0;
  int cameraFracY = 0;
  int viewWidth = 0;
  int viewHeight = 0;
  int viewCenterX = 0;
  int viewCenterY = 0;
  int playerAnchorY = 0;
  int lookAhead = 0;
  // Stands in for viewCenterX when the view is placed on a given point.
  int altAnchorX = 0;
  int viewColumns = 0;
  int viewRows = 0;
  // The band at the bottom left out when the player looks for monsters in view.
  int bottomMargin = 39;
  int cameraMaxX = 0;
  int cameraMaxY = 0;
  // The camera's y at the last layout, read by the background painter.
  int backgroundCameraY = 0;
  // Columns [firstTileX, lastTileX) and rows [firstTileY, lastTileY).
  int firstTileX = 0;
  int lastTileX = 0;
  int firstTileY = 0;
  int lastTileY = 0;
};

}  // namespace game
