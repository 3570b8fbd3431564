#pragma once

#include <cstdint>
#include <functional>

namespace game {

class DrawContext;

// The sliding map background behind the screens before play (login, registration, character
// choice and creation). The world installs the painter and the set-up; until it does, the
// screens clear to the sky colour.
struct PregameBackground {
  std::function<void(DrawContext&)> paint;
  // Picks a background variant and places the camera for a screen that is being built.
  std::function<void()> setUp;
  // The game screen's slow camera slide, one step per frame.
  std::function<void()> slide;
  // The sky colour of the background in use.
  int32_t skyColour = 0x18B0F8;

  static PregameBackground& instance();
  static void paintOn(DrawContext& g);
  static void setUpNow();
  static void slideNow();
};

}  // namespace game
