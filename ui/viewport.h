#pragma once

namespace game {

class DrawContext;

// The tab's screen in logical pixels (the drawing context's zoom turns one into device pixels)
// and the layout flags that follow from its size.
class Viewport {
 public:
  Viewport(int logicalWidth, int logicalHeight);

  // No translation, clipped to the whole screen.
  void resetClip(DrawContext& g) const;

  int screenWidth = 0;
  int screenHeight = 0;
  int halfWidth = 0;
  int halfHeight = 0;
  // Touch layout: dialogs place their commands at the bottom centre.
  bool isTouch = true;
  bool isWide = false;
  bool isSmall = false;
  // The panel is as wide as a narrow screen.
  int panelWidth = 176;
};

}  // namespace game
