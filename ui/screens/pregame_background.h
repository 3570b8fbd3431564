#pragma once

#include <cstdint>

namespace game {

class DrawContext;

// The background behind the screens before play (login, registration, character choice and
// creation). The sliding map of the world (a variant picked and the camera placed for a screen
// being built, then one slow step per frame) takes its place once the world draws maps; until
// then the screens clear to the sky colour.
struct PregameBackground {
  // The sky colour of the background in use.
  int32_t skyColour = 0x18B0F8;

  static PregameBackground& instance();
  static void paintOn(DrawContext& g);
  // A screen being built and each frame of one: nothing to place or slide without the map.
  static void setUpNow();
  static void slideNow();
};

}  // namespace game
