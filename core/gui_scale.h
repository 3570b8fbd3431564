#pragma once

namespace game {

// The screen size of the tab, recorded once at start-up: the tab's display picks its zoom and
// first logical size from it. Later sizes are not recorded here; the display follows a resized
// window itself, so that a desktop window's text boxes and canvas match the window.
class GuiScale {
 public:
  // Logs "Init Scale GUI: Screen.w=<w> Screen.h=<h>" (debug) and records the size; scaling of
  // drawn lengths is off.
  static void initScale(float width, float height);
  static void initGuiScale(float width, float height) { initScale(width, height); }

  // 0 until initScale ran.
  static float screenWidth();
  static float screenHeight();
  static float baseWidth() { return screenWidth(); }
  static float baseHeight() { return screenHeight(); }
  static bool scalingOn();

  // The length unchanged while scaling is off; otherwise scaled from the recorded width to the
  // current one.
  static float scaleX(float length, float currentScreenWidth);
};

}  // namespace game
