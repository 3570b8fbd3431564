#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/image/image.h"

namespace game {

class DrawContext;
struct Camera;

// The sky behind every map and behind the screens before play: up to five horizontally tiled
// layers (hills, trees, clouds) that scroll with parallax against the camera, their colour
// bands, the sun, moon and a few special decorations, chosen by the background type the map
// gives. One set per tab. Tab 2 runs in low graphics, so it always shows the plain sky.
class Background {
 public:
  static constexpr int kMaxLayers = 5;
  static constexpr std::array<int32_t, 17> skyColours{
      0x18B0F8, 0x1D92B6, 0x00A9E0, 0xF8F870, 0x18D89C, 0x31E8F7, 0x369493, 0x6ACEAD, 0xDEB06B,
      0x82A7B8, 0xF48B8C, 0x101010, 0xD4E6EB, 0xE8F8F8, 0x18D89C, 0x282848, 0x3E3E3E};
  // The plain sky of low graphics and of the time before the first load.
  static constexpr int32_t kPlainSky = 0x235653;
  static constexpr int32_t kPlainGround = 0x4D9677;
  static constexpr std::array<int, 3> rainTypes{1, 4, 11};

  struct Decoration {
    ImagePtr image;
    int x = 0;
    int y = 0;
  };

  struct State {
    int bgType = -1;
    int bgLayerCount = 0;
    // Index 0 is the nearest (lowest, fastest) layer.
    std::vector<ImagePtr> bgLayers;
    std::vector<int> bgLayerWidth;
    std::vector<int> bgLayerHeight;
    std::array<int, kMaxLayers> bgLayerY{};
    // A layer moves by cameraX shifted right by this many bits.
    std::array<int, kMaxLayers> bgLayerShift{1, 2, 3, 7, 8};
    // A layer whose scroll is not 0 drifts by its speed at every paint.
    std::array<int, kMaxLayers> bgScroll{};
    std::array<int, kMaxLayers> bgScrollSpeed{};
    std::vector<int32_t> bgTopColour;
    std::vector<int32_t> bgBottomColour;
    int32_t bgSkyColour = skyColours[0];
    bool bgReady = false;
    // The last layered load found none of its layer pictures: the plain sky stands in.
    bool layersMissing = false;
    bool bgEnabled = true;
    int characterYOffset = 12;
    Decoration bgSun;
    Decoration bgMoon;
    ImagePtr bgPillar;
    ImagePtr bgStrip;
    std::array<ImagePtr, 7> cloudImages;
    std::array<int, 7> cloudX{};
    std::array<int, 7> cloudY{};
    // A flash runs ten sun paints.
    bool flashing = false;
    int flashCounter = 0;
    // Maps whose sky is dark (set by the map information).
    bool darkMap = false;
    // Drawn stretched over the screen when the paint fails.
    ImagePtr failureImage;
  };
  static State& state();

  // Loads the background of the type: images, colours, scroll speeds and decorations. The same
  // type and variant as the last load only retries the rain chance.
  static void loadBackground(int type);
  // The layers' top edges from their heights and the base line.
  static void layoutBackground(int type);
  // Rain (weather kind 0) on about half of the loads of a rain type.
  static void weatherChance(int type);

  // The whole background of the current type; screens call it first in their paint.
  static void paintBackground(DrawContext& g);
  // Layer b (1 the nearest) with its colour bands (-1 no band), lifted by the camera's y
  // shifted by c bits.
  static void paintLayer(DrawContext& g, int b, int c, int32_t top, int32_t bottom);
  static void fillBand(DrawContext& g, int32_t colour, int x, int y, int w, int h, int shift);
  // The sun and the lightning flash; the moon.
  static void paintSun(DrawContext& g);
  static void paintMoon(DrawContext& g);
  static bool isZoomed();

  // A screen before play being built: a random variant of the map's background and the
  // camera placed; then each frame the camera slides one pixel, wrapping after three screens.
  static void setUpNow();
  static void slideNow();

  // The base line of the layers: two thirds of the view's height.
  static int baseLine();

 private:
  // The steps of loadBackground, in its order.
  static void resetForType(State& s, int type, int variant);
  // The type's layer shifts, scrolls and offsets; returns its layer count.
  static int typeSettings(State& s, int type, int variant);
  static void pickSkyColours(State& s, int type, int variant);
  static void loadLayers(State& s, int type, int variant, int count);
  // The sun, moon, clouds and water surface of the type.
  static void placeDecorations(State& s, int type, int variant);
  // The steps of paintBackground.
  static void paintPlainSky(DrawContext& g, const State& s, const Camera& cam, int vw, int vh);
  // The plain sky in place of missing layers, with what the type draws on its sky.
  static void paintStandInSky(DrawContext& g, State& s, const Camera& cam, int vw, int vh);
  // The map's own plain sky instead of the layers; true when painted.
  static bool paintBlankMap(DrawContext& g, const State& s);
  static void paintTypeLayers(DrawContext& g, const State& s, const Camera& cam, int vw);
  static void paintFailure(DrawContext& g, State& s, int vw, int vh);
};

}  // namespace game
