#pragma once

namespace game {

class DrawContext;

// The weather and background layers of the map. So far only what the tile map calls; the
// layers themselves land with the weather.
class WeatherLayer {
 public:
  // A sparkle layer along a water row at y, in the colour 0xRRGGBB.
  static void startSparkle(int colour, int y);
  static void paintAllSparkles(DrawContext& g);
  // A rain layer (kind 0) is live.
  static bool isRaining();

  // The background picture number of the layers, as the server set it (-1 none).
  struct State {
    int backgroundId = -1;
  };
  static State& state();
  static void setBackgroundId(int id);
};

}  // namespace game
