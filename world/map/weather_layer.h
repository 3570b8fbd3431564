#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/image/image.h"

namespace game {

class DrawContext;
struct Camera;

// One kind of ambient particle over the world view: rain, leaves, snow or petals, twinkling
// stars, dots drifting across the sky, a ship crossing the sky, or sparkles on a water row.
// Kinds 3 and 14 only switch something (the thunder of the background, the fog band's scroll)
// and 13 carries nothing. The class keeps the tab's live layers and the fog band that every
// layer switches on. Main thread only.
class WeatherLayer {
 public:
  enum Kind {
    WEATHER_RAIN = 0,
    WEATHER_LEAVES = 1,
    WEATHER_LEAVES_2 = 2,
    WEATHER_THUNDER = 3,
    WEATHER_STARS = 4,
    WEATHER_LEAVES_3 = 5,
    WEATHER_LEAVES_4 = 6,
    WEATHER_LEAVES_5 = 7,
    WEATHER_SHIP = 8,
    WEATHER_DOTS = 9,
    WEATHER_SPARKLE = 10,
    WEATHER_SNOW = 11,
    WEATHER_LIGHT_RAIN = 12,
    WEATHER_CALM = 13,
    WEATHER_FOG = 14,
    WEATHER_PETALS = 15,
  };
  static constexpr int kPetalImage = 11120;
  static constexpr int kFogStep = 287;

  // A layer of the kind; a kind outside 0..15 neither moves nor draws.
  explicit WeatherLayer(int kind);

  // One tick; a failure inside ends this layer's tick without a message.
  void update();
  void paintSky(DrawContext& g);
  void paintShip(DrawContext& g) const;
  void paintSparkle(DrawContext& g) const;
  void paintBack(DrawContext& g);
  void paintFront(DrawContext& g);

  static bool isLeafKind(int kind);

  // Particles in parallel arrays, made once per layer.
  std::vector<int32_t> xs, ys, dxs, dys;
  int32_t dotCount = 0;
  int32_t shipX = 0, shipY = 0;
  int32_t shipDirection = 1;
  int32_t shipTransform = 0;
  int32_t flameFrame = 0, flameTicks = 0;
  int32_t shipPeriod = 1;
  int32_t shipSpeed = 0;
  bool shipMoving = false;
  std::vector<int32_t> depths;
  int32_t particleCount = 0;
  int32_t kind = 0;
  std::vector<int32_t> frames, ticks;
  std::vector<bool> landed;
  int32_t sparkleBaseY = 0;
  int32_t sparkleColour = 0;
  std::array<int32_t, 6> twinkleSequence{0, 1, 2, 1, 0, 0};
  std::vector<int32_t> twinklePos;

  struct State {
    std::vector<std::shared_ptr<WeatherLayer>> layers;
    // Shared by every dot and sparkle layer; each such construction replaces it.
    std::vector<int32_t> dotSpeeds;
    ImagePtr rainSplashImage, rainFrontImage, rainBackImage;
    ImagePtr starImage;
    // The strip of the leaf-like kind started last, which older layers draw too.
    ImagePtr leafImage;
    ImagePtr shipImage, flameImage;
    // Set by the thunder weather, cleared by every background load; the sun flashes while set.
    bool lightningOn = false;
    int32_t leafFrameHeight = 16;
    ImagePtr sparkleImage1, sparkleImage2;
    bool sparkleImagesLoaded = false;
    ImagePtr dotImage1, dotImage2;
    // A small image drawn over the first half of the sparkles, set by the server.
    int16_t sparkleExtraId = 0;
    ImagePtr sparkleExtraImage;
    bool fogOn = false;
    ImagePtr fogImage;
    int32_t fogX = 0;
    int32_t fogY = 0;
    int32_t fogStep = 0;
  };
  static State& state();

  // Unless graphics are low, a new layer of the kind joins the list.
  static void start(int kind);
  // A sparkle layer along a water row (no low-graphics test: its caller never runs then).
  static void startSparkle(int colour, int baseY);
  // A rain layer (kind 0 or 12) is live.
  static bool isRaining();
  // The water surface starts a new sparkle layer at the next set-up.
  static void resetWaterRow();
  static void setupFog();
  // A new map's information, or the return to the login screen: no layers, no fog band.
  static void clearAll();
  // The small image drawn over the sparkles; the server sends it after it loaded it.
  static void setSparkleExtraId(int id);

  static void updateAll();
  static void paintAllSky(DrawContext& g);
  static void paintAllShips(DrawContext& g);
  static void paintAllSparkles(DrawContext& g);
  static void paintAllBack(DrawContext& g);
  static void paintAllFront(DrawContext& g);
  static void paintFog(DrawContext& g);

 private:
  void resetShip();
  // Every particle list at n entries, zeroed; the count as a size.
  std::size_t sizeParticles(int n);
  // The constructor's set-up by kind.
  void setUpRain(State& s, const Camera& cam, int sw, int sh);
  void setUpLeaves(State& s);
  void setUpStars(State& s, int sw);
  void setUpDots(State& s, const Camera& cam, int sw);
  void respawnRain(std::size_t i);
  void respawnLeaf(std::size_t i);
  void paintLeaves(DrawContext& g, bool front);
  void updateRain();
  void updateLeaves();
};

}  // namespace game
