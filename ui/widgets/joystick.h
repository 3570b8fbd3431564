#pragma once

#include "core/image/image.h"

namespace game {

class DrawContext;
class InputState;

// The analog stick of the game screen's joystick layout: a press in the lower left part of the
// screen puts the stick's base under the finger, and moving the finger away from it holds the
// direction keys as the arrow keys would. Everything but the drawing does nothing while the
// layout is off.
class Joystick {
 public:
  static constexpr int kRadius = 28;
  static constexpr const char* kBasePath = "/mainImage/myTexture2danalog1.png";
  static constexpr const char* kKnobPath = "/mainImage/myTexture2danalog2.png";

  // The stick's pictures, one pair per tab, loaded on first use.
  struct Images {
    ImagePtr base;
    ImagePtr knob;
    Images();
  };
  static const Images& images();

  // Laid out for the screen's logical size; analogMode tells whether the layout is on.
  Joystick(int screenWidth, int screenHeight);

  // Once per frame from the game screen's input step.
  void updateJoystick(bool analogMode, InputState& input, bool desktop, int playerStatus);
  void paintJoystick(DrawContext& g) const;
  bool isInUse(bool analogMode) const { return analogMode && inUse; }
  // The pointer is where the stick or the right-hand buttons take it.
  bool holdsPointer(bool analogMode, const InputState& input) const;
  // The pointer moved little enough over the last trail entries (always while jumping).
  static bool isSteady(bool analogMode, const InputState& input, int playerStatus, int step);

  int baseX = 0;
  int baseY = 0;
  int knobX = 0;
  int knobY = 0;
  int rimX = 0;
  int rimY = 0;
  int radius = kRadius;
  int pressX = 0;
  int pressY = 0;
  int stickDX = 0;
  int stickDY = 0;
  int squaredLength = 0;
  int stickDistance = 0;
  int stickAngle = 0;
  int areaLeft = 0;
  int areaTop = 0;
  int areaRight = 0;
  int areaBottom = 0;
  bool inUse = false;
  bool sizeSmall = false;
  bool sizeMedium = false;
  bool sizeLarge = false;

 private:
  void rest();
  int screenWidth_ = 0;
  int screenHeight_ = 0;
};

}  // namespace game
