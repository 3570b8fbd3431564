#pragma once

namespace game {

// The part of the map the world view shows: the camera's position (the view's top-left in map
// pixels), the view's size and the range of cells that the map's layers visit. One per tab.
struct Camera {
  static Camera& instance();

  // The view's size in logical pixels; the position is clamped again.
  void setView(int width, int height);
  // Puts the camera at (x, y), kept inside the map: x from 24 (the first column is never in
  // the normal view) up to maxCameraX, y from 0 up to the last row less the view; the lower
  // bound wins on a map smaller than the view. The visible range follows.
  void moveTo(int x, int y);

  int cameraX = 0;
  int cameraY = 0;
  // The point the camera moves towards, the followed character's place in the view and how
  // far ahead of its facing the camera looks; the camera's glide lands with the world screen.
  int cameraTargetX = 0;
  int cameraTargetY = 0;
  int centreX = 0;
  int centreY = 0;
  int lookAhead = 0;
  int viewWidth = 0;
  int viewHeight = 0;
  int halfViewWidth = 0;
  int maxCameraX = 0;
  int maxCameraY = 0;
  // Columns [firstVisibleCol, endVisibleCol) and rows [firstVisibleRow, endVisibleRow).
  int firstVisibleCol = 0;
  int endVisibleCol = 0;
  int firstVisibleRow = 0;
  int endVisibleRow = 0;
};

}  // namespace game
