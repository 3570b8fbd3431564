/*
 * Loads and paints a parallax sky of tiled layers, colour bands, sun, moon and clouds for a
 * numbered background type. A load records the type and variant, picks settings, loads the
 * pictures, derives each layer's top edge from the picture heights and then places the decorations
 * from those edges, so the steps depend on their order. Painting reads the same per-tab state and
 * either shows a plain or blank sky or picks a per-type sequence from a table. Each sequence calls
 * the layer, band, sun and moon painters from far to near. Painting also changes state: layer
 * scrolls and the lightning flash advance by paint calls, not by time.
 */
#include "ui/background.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "core/debug_log.h"
#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/platform_services.h"
#include "core/util.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "world/effects/effect_list.h"
#include "world/map/camera.h"
#include "world/map/fireworks.h"
#include "world/map/tile_map.h"
#include "world/map/weather_layer.h"

namespace game {

namespace {

// Without a canvas both sizes are 0, so fills cover nothing and the tiling loops, which run while
// x is below the width, have no view to cross.
int viewWidth() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->viewport().screenWidth : 0;
}
int viewHeight() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->viewport().screenHeight : 0;
}
bool lowGraphics() {
  const Canvas* c = Canvas::instanceOrNull();
  return c && c->settings().lowGraphics;
}
bool onGameScreen() {
  const Canvas* c = Canvas::instanceOrNull();
  return c && c->onGameScreen();
}
bool onLoginScreen() {
  const Canvas* c = Canvas::instanceOrNull();
  return c && c->loginScreen && c->currentScreen == c->loginScreen.get();
}

// "/bg/<name>.png", or "/bg/<name>-<v>.png" with a map variant.
std::string variantPath(const std::string& name, int variant) {
  // Type 8, layer 2 gives "/bg/b82.png" for variant 0 and "/bg/b82-1.png" for variant 1.
  return "/bg/" + name + (variant != 0 ? "-" + std::to_string(variant) : std::string()) + ".png";
}

ImagePtr loadZoomed(const std::string& path) { return ImageLoader::loadImageZoomed(path); }

// The remainder with the sign of the dividend, or the dividend for a zero divisor.
int remainder(int a, int b) { return b == 0 ? a : a % b; }

// The rectangle goes through the context's current translation, so it covers exactly the view only
// while the translation is zero.
void fillScreen(DrawContext& g, int32_t colour) {
  g.setColor(colour);
  g.fillRect(0, 0, viewWidth(), viewHeight());
}

}  // namespace

Background::State& Background::state() { return Tab::current().get<State>(); }

// Must run before loadBackground for the chosen variant to take effect, since the load reads
// bgVariant from the map state. The remainder is 0 to 8; 5 and 6 are folded into 4, so 4 comes up
// for three of the nine values.
void Background::setUpNow() {
  int variant = static_cast<int>(PlatformServices::nowMillis() % 9);
  if (variant == 5 || variant == 6) variant = 4;
  TileMap::state().bgVariant = variant;
  Camera& cam = Camera::instance();
  cam.cameraX = 100;
  cam.cameraY = 200;
}

void Background::slideNow() {
  Camera& cam = Camera::instance();
  // With a view 320 wide the limit is 1060: the camera counts from 100 up to 1060 and the next
  // step puts it back at 100.
  if (++cam.cameraX > 3 * viewWidth() + 100) cam.cameraX = 100;
}

// Integer division rounds down: a view 320 high gives 640 / 3 = 213.
int Background::baseLine() { return viewHeight() * 2 / 3; }

bool Background::isZoomed() { return DrawContext::zoom() > 1; }

void Background::weatherChance(int type) {
  if (std::find(rainTypes.begin(), rainTypes.end(), type) == rainTypes.end()) return;
  if (Util::randomRange(0, 2) == 0) WeatherLayer::start(WeatherLayer::WEATHER_RAIN);
}

void Background::loadBackground(int type) {
  State& s = state();
  TileMap::State& map = TileMap::state();
  // Clears the mark of an earlier failed load, which would otherwise keep blacking out the screen
  // at the start of each paint.
  s.bgEnabled = true;
  WeatherLayer::state().fogY = map.pixelHeight - (s.bgType == 12 ? 100 : 160);
  WeatherLayer::resetWaterRow();
  // Called ahead of the early return below, so loading the same background again still gives rain
  // another chance.
  weatherChance(type);
  // Type -1 and an unchanged type and variant leave the loaded pictures and the scroll positions
  // as they are.
  if (type == -1 || (type == map.appliedBgId && map.bgVariant == map.appliedBgVariant)) return;
  try {
    const int variant = map.bgVariant;
    resetForType(s, type, variant);
    const int count = typeSettings(s, type, variant);
    s.bgLayerCount = count;
    // What the world's drawing reads of the background.
    if (Canvas* canvas = Canvas::instanceOrNull()) {
      canvas->backgroundType = type;
      canvas->groundOffset = s.characterYOffset;
    }
    // Fills the colour tables from the fixed palette, which is what low graphics is left with;
    // loadLayers replaces them with one entry per layer.
    pickSkyColours(s, type, variant);
    // Low graphics needs just the strip that paintPlainSky tiles. The layer count and character
    // offset are already set by now, so the world's drawing gets the same values in both modes.
    if (lowGraphics()) {
      s.bgStrip = loadZoomed("/bg/b63.png");
      return;
    }
    // The order matters: the layout needs the picture heights loaded here, and the decorations are
    // placed relative to the top edges the layout computes.
    loadLayers(s, type, variant, count);
    layoutBackground(type);
    placeDecorations(s, type, variant);
    // The layer pictures are not among the bundled resources and come only when a server
    // sends them: without one the plain sky stays, as layers drawn from nothing would leave
    // the sky unpainted.
    s.layersMissing =
        std::none_of(s.bgLayers.begin(), s.bgLayers.end(), [](const ImagePtr& i) { return i; });
    // One loaded picture is enough to be ready, because paintLayer skips the layers that have
    // none.
    s.bgReady = !s.layersMissing;
  } catch (const std::exception& e) {
    // The exception stops here, so a failed load does not reach the caller; paintBackground then
    // starts from a black screen until the next load call sets the flag again.
    s.bgEnabled = false;
    DebugLog::logError(std::string("background not loaded: ") + e.what());
  }
}

void Background::resetForType(State& s, int type, int variant) {
  TileMap::State& map = TileMap::state();
  s.characterYOffset = 12;
  // These two values are what loadBackground compares to decide whether a later call has anything
  // to load.
  map.appliedBgId = type;
  map.appliedBgVariant = variant;
  // Larger shifts mean slower, farther layers: a camera move of 256 pixels moves these five by
  // 128, 64, 32, 2 and 1 pixels.
  s.bgLayerShift = {1, 2, 3, 7, 8};
  s.bgScroll = {};
  s.bgScrollSpeed = {};
  s.bgType = type;
  WeatherLayer::state().lightningOn = false;
  s.flashing = false;
  // An empty list also makes paintLayer return before it reads the widths and heights, which still
  // hold the sizes of the earlier type until loadLayers resizes them.
  s.bgLayers.clear();
  s.bgSun = {};
  s.bgPillar = nullptr;
  // The moon stays from an earlier load until a type sets or clears it.
}

int Background::typeSettings(State& s, int type, int variant) {
  // Types that do not set a count have four layers. The count also tells paintLayer which layer is
  // the farthest, so it has to agree with the highest layer number the type's paint sequence uses
  // for its sky.
  int count = 4;
  switch (type) {
    case 0:
      s.bgLayerShift = {1, 3, 5, 7, 8};
      s.bgPillar = loadZoomed("/bg/caycot.png");
      if (variant == 2) s.characterYOffset = 8;
      break;
    case 1:
      s.characterYOffset = 7;
      break;
    case 2:
      count = 5;
      // The start value 1 is what sets the layer drifting, as paintLayer adds the speed only to a
      // scroll that is not 0. The scroll is added before the shift, so speed 2 with shift 3 moves
      // the picture one pixel every four paints.
      s.bgScroll[2] = 1;
      s.bgScrollSpeed[2] = 2;
      break;
    case 3:
      count = 3;
      break;
    case 4:
      if (!lowGraphics()) WeatherLayer::start(WeatherLayer::WEATHER_THUNDER);
      s.bgScroll[1] = 1;
      s.bgScrollSpeed[1] = 1;
      break;
    case 5:
    case 7:
      break;
    case 6:
      count = 5;
      s.bgScroll[0] = 1;
      s.bgScrollSpeed[0] = 2;
      break;
    case 8:
      s.characterYOffset = 8;
      break;
    case 9:
      if (!lowGraphics()) WeatherLayer::start(WeatherLayer::WEATHER_DOTS);
      break;
    case 10:
    case 13:
      count = 2;
      break;
    case 11:
      count = 3;
      s.characterYOffset = 7;
      // A shift of 0 pins the layer: paintLayer then starts its tiles at x 0 whatever the camera
      // does.
      s.bgLayerShift[2] = 0;
      break;
    case 12:
      count = 3;
      // Two layers drift at different rates: speed 2 with shift 1 gives one pixel per paint, speed
      // 1 with shift 2 one pixel every four paints.
      s.bgScroll[0] = 1;
      s.bgScroll[1] = 1;
      s.bgScrollSpeed[0] = 2;
      s.bgScrollSpeed[1] = 1;
      break;
    case 15:
      count = 2;
      DebugLog::logInfo("background 15 has two layers");
      break;
    case 19:
      count = 5;
      s.bgScroll[1] = 2;
      s.bgScroll[2] = 1;
      s.bgScrollSpeed[1] = 2;
      s.bgScrollSpeed[2] = 1;
      break;
    default:
      s.bgLayerShift = {1, 3, 5, 7, 8};
      break;
  }
  return count;
}

void Background::pickSkyColours(State& s, int type, int variant) {
  // The palette covers types 0 to 16. For others the colour is sampled from the top middle pixel
  // of the picture of layer index 3, for example "/bg/b173.png" for type 17, with the last palette
  // entry if that picture is absent.
  if (type >= 0 && type < static_cast<int>(skyColours.size())) {
    s.bgSkyColour = skyColours[static_cast<std::size_t>(type)];
  } else {
    const ImagePtr far = loadZoomed(variantPath("b" + std::to_string(type) + "3", variant));
    s.bgSkyColour =
        far && far->width() > 0 ? far->pixelRgb(far->width() / 2, 0) & 0xFFFFFF : skyColours.back();
  }
  // These copies have one entry per palette colour, not per layer, so here an index does not stand
  // for a layer.
  s.bgTopColour.assign(skyColours.begin(), skyColours.end());
  s.bgBottomColour.assign(skyColours.begin(), skyColours.end());
}

void Background::loadLayers(State& s, int type, int variant, int count) {
  const auto n = static_cast<std::size_t>(count);
  // All five lists are resized together, so an index valid for bgLayers is valid for the sizes and
  // colours too.
  s.bgLayers.assign(n, nullptr);
  s.bgLayerWidth.assign(n, 0);
  s.bgLayerHeight.assign(n, 0);
  s.bgTopColour.assign(n, 0);
  s.bgBottomColour.assign(n, 0);
  for (std::size_t k = 0; k < n; ++k) {
    ImagePtr image;
    // Variant 100 uses the same four pictures whatever the type is. A fifth layer gets none from
    // the table and goes on to the substitute below.
    if (variant == 100) {
      static constexpr const char* kVariant100[] = {"/bg/b100.png", "/bg/b100.png", "/bg/b82-1.png",
                                                    "/bg/b93.png"};
      if (k < 4) image = loadZoomed(kVariant100[k]);
    } else {
      image = loadZoomed(variantPath("b" + std::to_string(type) + std::to_string(k), variant));
    }
    if (image && image->width() > 0 && image->height() > 0) {
      // The edge pixels of the middle column give the band colours, so a band above or below the
      // picture continues its edge. The mask drops the alpha byte and keeps 24-bit RGB.
      s.bgTopColour[k] = image->pixelRgb(image->width() / 2, 0) & 0xFFFFFF;
      s.bgBottomColour[k] = image->pixelRgb(image->width() / 2, image->height() - 1) & 0xFFFFFF;
    } else if (count > 1) {
      // A layer without a usable picture borrows the nearest layer's picture, without the variant
      // suffix. Its two colours stay 0, which paintLayer takes as black and not as the -1 that
      // means no band.
      image = loadZoomed("/bg/b" + std::to_string(type) + "0.png");
    }
    s.bgLayers[k] = image;
    // Layout and tiling work with the logical size, while the sampling above needs the real pixel
    // size; the two must not be mixed when the pictures are zoomed.
    s.bgLayerWidth[k] = image ? image->logicalWidth() : 0;
    s.bgLayerHeight[k] = image ? image->logicalHeight() : 0;
  }
}

void Background::placeDecorations(State& s, int type, int variant) {
  TileMap::State& map = TileMap::state();
  const int vw = viewWidth();
  // Two thirds across the view: a width of 320 gives 320 - 106 = 214.
  const int t = vw - vw / 3;
  const auto& ly = s.bgLayerY;
  s.cloudX = {vw / 2 - 40, vw / 2 + 40, vw / 2 - 100, vw / 2 - 80, vw / 2 - 120, 0, 0};
  s.cloudY = {130, 100, 150, 140, 80, 0, 0};
  // Dropping the old pictures keeps the clouds of an earlier type 16 load from lingering.
  s.cloudImages = {};
  auto sunImage = [&](int k) {
    return loadZoomed(variantPath("sun" + std::to_string(k), variant));
  };
  // Suns and moons both come from the one numbered "sun" series, so k is a picture number and not
  // the background type.
  auto sun = [&](int k, int x, int y) { s.bgSun = {sunImage(k), x, y}; };
  auto moon = [&](int k, int x, int y) { s.bgMoon = {sunImage(k), x, y}; };
  switch (type) {
    case 0:
      break;
    case 2:
      s.bgSun = {loadZoomed("/bg/sun0.png"), vw / 2 + 50, ly[4] - 40};
      map.waterSurfaceImage = loadZoomed("/tWater/wts.png");
      break;
    case 19:
      map.waterSurfaceImage = loadZoomed("/tWater/water_flow_32.png");
      break;
    case 4:
      s.bgSun = {loadZoomed("/bg/sun2.png"), vw / 2 + 30, ly[3]};
      break;
    case 7:
      sun(3, t, ly[3] - 80);
      moon(4, vw - 100, ly[3] - 30);
      break;
    case 6:
      sun(5, t, ly[4]);
      moon(6, vw - 100, ly[4] + 20);
      break;
    case 5:
      sun(8, vw / 2 - 50, ly[3] + 20);
      moon(7, vw / 2 + 20, ly[3] - 30);
      break;
    case 9:
      sun(11, t, ly[4] + 20);
      moon(12, vw - 80, ly[4] + 40);
      break;
    case 10:
      sun(13, t, ly[1] - 30);
      moon(14, vw - 80, ly[1]);
      break;
    case 11:
      sun(15, vw / 2 - 30, ly[2] - 30);
      // The position is left at 0 because paintLayer draws this picture itself, at a place that
      // follows the camera along with the nearest layer.
      s.bgMoon = {loadZoomed(variantPath("b113", variant)), 0, 0};
      break;
    case 12:
      s.cloudY = {200, 170, 220, 150, 250, 0, 0};
      break;
    case 16: {
      // Cloud heights hang on the top edge of layer 3, so they move with the layout; the x
      // positions are fixed and do not depend on the view's width.
      const int c = ly[2];
      s.cloudX = {90, 170, 250, 320, 400, 450, 500};
      s.cloudY = {c + 5, c - 20, c - 50, c - 30, c - 50, c, c - 40};
      for (std::size_t i = 0; i < s.cloudImages.size(); ++i) {
        const bool first = i == 0 || i == 2 || i == 3 || i == 6;
        s.cloudImages[i] = loadZoomed(first ? "/bg/sun160.png" : "/bg/sun161.png");
      }
      break;
    }
    default:
      // Type 8 has its own sun and moon just on the maps named by hasMoonSky; on others it goes on
      // to the general sun below.
      if (type == 8 && TileMap::hasMoonSky(map.mapId)) {
        sun(9, vw / 2 - 30, ly[3] + 60);
        moon(10, vw / 2 + 20, ly[3] + 10);
        break;
      }
      // Needed because resetForType keeps the moon: without this, a moon from an earlier type
      // would still be painted.
      s.bgMoon = {};
      s.bgSun = {loadZoomed(variantPath("sun" + std::to_string(type), variant)), t, ly[2] - 30};
      break;
  }
}

void Background::layoutBackground(int type) {
  State& s = state();
  const int base = baseLine();
  // Layers the type lacks count as height 0, so the sums below stay valid for any number of
  // layers.
  std::array<int, kMaxLayers> h{};
  for (std::size_t k = 0; k < h.size() && k < s.bgLayerHeight.size(); ++k)
    h[k] = s.bgLayerHeight[k];
  auto& y = s.bgLayerY;
  // Stacks the layers upwards from the base line, each offset pushing its layer down so that it
  // overlaps the one below. With base 213, heights 100, 80, 60 and 50 and the offsets of type 0,
  // the tops are 183, 123, 93 and 93.
  auto general = [&](int f, int d, int c, int b) {
    y[0] = base - h[0] + f;
    y[1] = base - h[0] - h[1] + d;
    y[2] = base - h[0] - h[1] - h[2] + c;
    y[3] = base - h[0] - h[1] - h[2] - h[3] + b;
  };
  auto five = [&](int r, int m, int l, int hh, int g) {
    general(r, m, l, hh);
    y[4] = base - h[0] - h[1] - h[2] - h[3] - h[4] + g;
  };
  switch (type) {
    case 0:
      general(70, 90, 120, 170);
      break;
    case 5:
      general(40, 50, 65, 115);
      break;
    case 9:
      general(100, 122, 172, 172);
      break;
    case 2:
    case 19:
      five(150, 90, 50, 40, 40);
      break;
    case 6:
      five(100, 70, 80, 95, 110);
      break;
    case 1:
      y[0] = base - h[0] + 120;
      y[1] = y[0] - h[1] + 40;
      // The two far layers are placed from the top of layer 2 without their own heights, so a
      // taller picture reaches further down instead of starting higher.
      y[2] = y[0] - h[1] - 50;
      y[3] = y[0] - h[1] - 75;
      break;
    case 3:
      y[0] = base - h[0] + 10;
      // Layer 2 sits a fixed 80 pixels below the top of layer 1, whatever its own height.
      y[1] = base - h[0] + 90;
      y[2] = base - h[0] - h[2] + 80;
      break;
    case 4:
      y[0] = base - h[0] + 130;
      y[1] = y[0] - h[1];
      y[2] = y[1] - h[2] - 20;
      y[3] = y[1] - h[2] - 80;
      break;
    case 7:
      y[0] = base - h[0] + 20;
      y[1] = y[0] - h[1] + 15;
      y[2] = y[0] - h[1] - h[2] + 35;
      y[3] = y[0] - h[1] - h[2] + 5;
      break;
    case 8:
      // The raised maps start 100 pixels higher, and since the other three tops are derived from
      // this one, the whole backdrop rises with it.
      y[0] = TileMap::hasRaisedBackdrop(TileMap::state().mapId) ? base - 53 : base + 47;
      y[1] = y[0] - h[1] - 10;
      y[2] = y[1] - h[2] + 40;
      y[3] = y[1] - h[2] - h[3] + 50;
      break;
    case 10:
      y[0] = base - h[0] - 45;
      y[1] = base - h[0] - h[1] - 55;
      break;
    case 11:
      y[0] = base - h[0] + 60;
      y[1] = y[0] - h[1] + 5;
      y[2] = y[0] - h[1] - h[2] - 10;
      break;
    case 12:
      // Fixed steps of 40 pixels that ignore the picture heights.
      y[0] = base + 40;
      y[1] = base;
      y[2] = base - 40;
      break;
    case 13:
      y[0] = base - 80;
      y[1] = base - 80;
      break;
    case 15:
      y[0] = base - 20;
      y[1] = base - 100;
      break;
    default:
      general(75, 125, 175, 265);
      break;
  }
}

// ---- Painting.

void Background::fillBand(DrawContext& g, int32_t colour, int x, int y, int w, int h, int shift) {
  // The top edge is lifted but the bottom stays, because the height grows by the same amount. With
  // y 100, h 50, cameraY 64 and shift 3 the lift is 8, so the band runs from 92 to 150. Shift 0
  // means no lift at all, not the full camera y.
  const int off = shift == 0 ? 0 : std::min(viewHeight(), Camera::instance().cameraY) >> shift;
  // Callers pass the plain difference of two edges, which is negative where layers overlap; such a
  // band is dropped unless the lift makes up for it.
  if (w < 0 || h + off < 0) return;
  g.setColor(colour);
  g.fillRect(x, y - off, w, h + off);
}

void Background::paintSun(DrawContext& g) {
  State& s = state();
  if (s.bgSun.image) g.drawImage(s.bgSun.image, s.bgSun.x, s.bgSun.y, 0);
  // From here on the method runs the lightning, even for a type that has no sun picture, so a
  // sequence that leaves out paintSun shows no flash.
  if (!WeatherLayer::state().lightningOn) return;
  const Canvas* c = Canvas::instanceOrNull();
  // A flash can start on every 200th frame, and the flashing flag keeps a second sun paint in that
  // frame from restarting it.
  if (!s.flashing && c && c->frameCount % 200 == 0) {
    s.flashing = true;
    s.flashCounter = 0;
  }
  if (!s.flashing) return;
  if (s.flashCounter == 9) {
    s.flashCounter = 0;
    s.flashing = false;
  } else {
    // The counter goes 1 to 9 over nine paints and back to 0 on the tenth. The even values fill
    // the screen white, so the second, fourth, sixth, eighth and tenth paints flicker.
    ++s.flashCounter;
  }
  if (s.flashCounter % 2 == 0) fillScreen(g, 0xFFFFFF);
}

void Background::paintMoon(DrawContext& g) {
  const State& s = state();
  if (s.bgMoon.image) g.drawImage(s.bgMoon.image, s.bgMoon.x, s.bgMoon.y, 0);
}

void Background::paintLayer(DrawContext& g, int b, int c, int32_t top, int32_t bottom) {
  State& s = state();
  try {
    const int i = b - 1;
    const GameScreen::State& screen = GameScreen::state();
    // The farthest layer gives way to a plain sky in the game screen's colour while either
    // override is on. This is tested before the picture is looked up, so it also works for a
    // background whose pictures are missing.
    if (b == s.bgLayerCount && (screen.dragonShown || screen.serverTicker.highlight)) {
      fillScreen(g, screen.dragonSkyColor);
      // The paint sequences of these three types do not call paintSun or paintMoon, so their sun
      // and moon appear through this branch.
      if (s.bgType == 2 || s.bgType == 4 || s.bgType == 7) {
        paintSun(g);
        paintMoon(g);
      }
      if (screen.serverTicker.highlight && !lowGraphics()) Fireworks::paint(g);
      return;
    }
    if (i < 0 || i >= static_cast<int>(s.bgLayers.size()) ||
        !s.bgLayers[static_cast<std::size_t>(i)]) {
      return;
    }
    const auto k = static_cast<std::size_t>(i);
    const ImagePtr& image = s.bgLayers[k];
    const Camera& cam = Camera::instance();
    const int vw = viewWidth();
    // Advances once per call, so a sequence that paints the same layer several times in a frame
    // would also drift it several times.
    if (s.bgScroll[k] != 0) s.bgScroll[k] += s.bgScrollSpeed[k];
    // Capping the camera's y at the view height bounds the lift on tall maps; fillBand uses the
    // same cap so that bands and pictures stay together.
    const int cy = std::min(cam.cameraY, viewHeight());
    const int f = cy >> c;
    // With c at 0 the picture is not lifted, matching fillBand's rule for shift 0, while f holds
    // the whole capped camera y.
    const int lift = c >= 1 ? f : 0;
    const int width = s.bgLayerWidth[k];
    const int shift = s.bgLayerShift[k];
    // Starts the tiling at or left of the view's edge. With cameraX 500, no scroll, shift 1 and
    // width 120, 250 leaves 10 after whole tiles, so they are drawn at -10, 110, 230 and so on.
    const int x0 = shift != 0 ? -remainder((cam.cameraX + s.bgScroll[k]) >> shift, width) : 0;
    // A width of 0 would never advance x and the loop would not end.
    if (width > 0) {
      for (int x = x0; x < vw; x += width) g.drawImage(image, x, s.bgLayerY[k] - lift, 0);
    }
    if (top != -1) {
      if (b == s.bgLayerCount) {
        // The band ends exactly at the lifted picture. With a layer top of 120 and f of 10,
        // fillBand turns this into a rectangle from -20 with height 130, ending at 110, which is
        // 120 - 10.
        fillBand(g, top, 0, -f, vw, s.bgLayerY[k], c);
      } else {
        // Reads the next nearer layer, so layer 1 must be given a top of -1 unless it is also the
        // farthest.
        const int above = s.bgLayerY[k - 1] + s.bgLayerHeight[k - 1];
        fillBand(g, top, 0, above, vw, s.bgLayerY[k] - above, c);
      }
    }
    if (bottom != -1) {
      const int below = s.bgLayerY[k] + s.bgLayerHeight[k];
      if (b == 1) {
        // The nearest layer has nothing in front of it, so its band runs down to the bottom of the
        // view.
        fillBand(g, bottom, 0, below, vw, viewHeight() - below, c);
      } else {
        // Reaches 80 pixels past the nearer layer's top edge, so transparent pixels in the upper
        // part of that picture show this colour.
        fillBand(g, bottom, 0, below, vw, s.bgLayerY[k - 1] - below + 80, c);
      }
    }
    if (onGameScreen()) {
      const TileMap::State& map = TileMap::state();
      // Pillar copies are stacked in whole pieces over the map's height and move sideways at the
      // rate of layer 3, behind the two nearer layers painted later.
      if (b == 3 && TileMap::hasPillarBackdrop(map.mapId) && s.bgPillar) {
        const int ph = s.bgPillar->logicalHeight();
        // Guards the division against a picture with no height.
        const int n = ph == 0 ? 0 : map.pixelHeight / ph;
        for (int j = 0; j < n; ++j) {
          g.drawImage(s.bgPillar, 300 - (cam.cameraX >> s.bgLayerShift[2]), j * ph - (cy >> 3), 0);
        }
      }
      // Anchored 400 pixels into the map and shifted like the nearest layer, so the two stay
      // together; it is painted after that layer and therefore in front of it.
      if (b == 1 && s.bgType == 11 && s.bgMoon.image) {
        g.drawImage(s.bgMoon.image, 400 - (cam.cameraX >> s.bgLayerShift[0]),
                    s.bgLayerY[0] - (cy >> 2) + 30, DrawContext::HCENTER | DrawContext::BOTTOM);
      }
      // paintType13 asks for layer 1 alone, so the second picture is drawn here: once as it is and
      // once mirrored, beginning where the first ends.
      if (b == 1 && s.bgType == 13 && s.bgLayers.size() > 1 && s.bgLayers[1]) {
        const int y1 = s.bgLayerY[0] + 30 - (cy >> 3);
        const ImagePtr& second = s.bgLayers[1];
        const int x1 = 200 - (cam.cameraX >> s.bgLayerShift[0]);
        g.drawImage(second, x1, y1, 0);
        g.drawRegion(second, 0, 0, second->logicalWidth(), second->logicalHeight(),
                     DrawContext::TRANS_MIRROR, x1 + s.bgLayerWidth[1], y1, 0);
      }
    }
    // Effects get the layer's offset without the wrap to one tile, so they keep one place on the
    // layer instead of repeating with it. i is the zero-based layer index.
    EffectList::paintBackgroundLayer(g, -((cam.cameraX + s.bgScroll[k]) >> shift),
                                     s.bgLayerY[k] + s.bgLayerHeight[k] - f, i);
  } catch (const std::exception& e) {
    // Caught per layer, so one that fails leaves the rest of the sequence running and does not
    // bring up the failure picture.
    DebugLog::logInfo(std::string("background paint: ") + e.what());
  }
}

void Background::paintBackground(DrawContext& g) {
  State& s = state();
  if (!s.bgEnabled) fillScreen(g, 0);
  const Canvas* canvas = Canvas::instanceOrNull();
  if (canvas && canvas->waiting) return;
  // Clears whatever translation the context arrives with, because everything below is placed in
  // screen coordinates.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  const Camera& cam = Camera::instance();
  const int vw = viewWidth();
  const int vh = viewHeight();
  try {
    // Not ready covers two cases: a load that found no layer pictures, and no completed layered
    // load, as in low graphics.
    if (!s.bgReady) {
      if (s.layersMissing) {
        paintStandInSky(g, s, cam, vw, vh);
      } else {
        paintPlainSky(g, s, cam, vw, vh);
      }
      return;
    }
    if (paintBlankMap(g, s)) return;
    paintTypeLayers(g, s, cam, vw);
  } catch (const std::exception& e) {
    // Layer errors are handled in paintLayer, so what arrives here comes from the other steps,
    // such as the empty strip in paintPlainSky.
    DebugLog::logInfo(std::string("background paint: ") + e.what());
    paintFailure(g, s, vw, vh);
  }
}

void Background::paintPlainSky(DrawContext& g, const State& s, const Camera& cam, int vw, int vh) {
  fillScreen(g, kPlainSky);
  int stripHeight = 0;
  if (s.bgStrip) {
    const int w = s.bgStrip->logicalWidth();
    stripHeight = s.bgStrip->logicalHeight();
    // A tile width of 0 would keep the loop below from ending; the exception leads paintBackground
    // to the failure picture.
    if (w <= 0) throw std::runtime_error("empty strip");
    // Strip and ground share this offset so that they meet. With a view 320 high and cameraY 200
    // the strip starts at 25 + 160 - 50 = 135 and the ground at 135 plus the strip's height, or at
    // 135 when there is no strip.
    const int y = (cam.cameraY >> 3) + vh / 2 - 50;
    for (int x = -remainder(cam.cameraX >> 2, w); x < vw; x += w) g.drawImage(s.bgStrip, x, y, 0);
  }
  g.setColor(kPlainGround);
  g.fillRect(0, (cam.cameraY >> 3) + vh / 2 + stripHeight - 50, vw, vh);
}

void Background::paintStandInSky(DrawContext& g, State& s, const Camera& cam, int vw, int vh) {
  if (paintBlankMap(g, s)) return;
  paintPlainSky(g, s, cam, vw, vh);
  // What the type draws on its sky besides its layers: the farthest layer's sky override
  // with the fireworks of a "!" notice, and the weather of the sky.
  paintLayer(g, s.bgLayerCount, 0, -1, -1);
  // These are the types whose own sequences call paintAllSky, so the list has to follow them.
  if (s.bgType == 6 || s.bgType == 9) WeatherLayer::paintAllSky(g);
}

bool Background::paintBlankMap(DrawContext& g, const State& s) {
  // Blank skies belong to the map being played; on other screens the map id is not consulted and
  // the layers are shown.
  if (onGameScreen()) {
    const int id = TileMap::state().mapId;
    if (TileMap::hasBlackSky(id) || s.darkMap) {
      fillScreen(g, 0);
      return true;
    }
    if (TileMap::hasGreySky(id)) {
      fillScreen(g, 0x676767);
      return true;
    }
  }
  return false;
}

namespace {

// What a type's sequence reads besides the drawing context.
struct Sky {
  // The members refer to live state and own nothing, so a Sky is built for one paint and must not
  // be kept after it.
  const Background::State& s;
  const Camera& cam;
  int vw;
  const GameScreen::State& screen;
  // The camera's y plus the layers' base line: the lifted horizon of types 3 and 10.
  int line;

  // A colour or height the type did not load reads 0.
  int32_t top(int k) const {
    return k < static_cast<int>(s.bgTopColour.size()) ? s.bgTopColour[static_cast<std::size_t>(k)]
                                                      : 0;
  }
  int32_t bottom(int k) const {
    return k < static_cast<int>(s.bgBottomColour.size())
               ? s.bgBottomColour[static_cast<std::size_t>(k)]
               : 0;
  }
  // k has to be 0 to 4; unlike the colours and heights, this fixed array is read without a range
  // check.
  int layerY(int k) const { return s.bgLayerY[static_cast<std::size_t>(k)]; }
  int layerH(int k) const {
    return k < static_cast<int>(s.bgLayerHeight.size())
               ? s.bgLayerHeight[static_cast<std::size_t>(k)]
               : 0;
  }
};

// Each type's sequence of layers, bands and decorations, back to front.
void paintType0(DrawContext& g, const Sky& sky) {
  // The arguments are layer number, lift shift, top colour and bottom colour. The shift falls
  // towards the viewer, so a cameraY of 64 lifts these layers by 1, 4, 8 and 16 pixels. Only the
  // farthest has a top band, which fills the sky above it.
  Background::paintLayer(g, 4, 6, sky.top(3), sky.bottom(3));
  Background::paintLayer(g, 3, 4, -1, sky.bottom(2));
  Background::paintLayer(g, 2, 3, -1, sky.bottom(1));
  Background::paintLayer(g, 1, 2, -1, sky.bottom(0));
}

void paintType1(DrawContext& g, const Sky& sky) {
  Background::paintLayer(g, 4, 6, -1, -1);
  Background::paintLayer(g, 3, 3, -1, -1);
  // Layer 3's bands are painted separately because they use lifts of their own: 5 bits for the sky
  // above, and a lower band that starts at the lifted bottom of the picture and is 70 pixels deep.
  Background::fillBand(g, sky.top(2), 0, -(sky.cam.cameraY >> 5), sky.vw, sky.layerY(2), 5);
  Background::fillBand(g, sky.bottom(2), 0, sky.layerY(2) + sky.layerH(2) - (sky.cam.cameraY >> 3),
                       sky.vw, 70, 3);
  Background::paintLayer(g, 2, 2, -1, -1);
  Background::paintLayer(g, 1, 1, -1, sky.bottom(0));
}

void paintType2(DrawContext& g, const Sky& sky) {
  Background::paintLayer(g, 5, 10, sky.top(4), sky.bottom(4));
  // The band under layer 4 takes the top colour of layer 3, so it runs into the picture in front
  // of it.
  Background::paintLayer(g, 4, 8, -1, sky.top(2));
  Background::paintLayer(g, 3, 5, -1, sky.bottom(2));
  Background::paintLayer(g, 2, 2, -1, sky.bottom(1));
  Background::paintLayer(g, 1, 1, -1, sky.bottom(0));
}

// The horizon lifted with the camera, its sky band in the game screen's colour while either
// override is on.
void paintType3(DrawContext& g, const Sky& sky) {
  // The override fill in paintLayer is moved by the translation below and may leave the top of the
  // view bare, so this band takes the same colour.
  const bool overridden = sky.screen.dragonShown || sky.screen.serverTicker.highlight;
  const int line = sky.line;
  // With a base line of 213, cameraY 112 gives a line of 325 and no move; cameraY 200 gives 413
  // and lifts the whole scene by 88.
  g.translate(0, 325 - line);
  // The line terms cancel the translation: on screen the band starts at -(cameraY >> 3), before
  // fillBand's own lift, and ends 100 pixels below the top of layer 3, behind that picture.
  Background::fillBand(g, overridden ? sky.screen.dragonSkyColor : sky.top(2), 0,
                       line - (sky.cam.cameraY >> 3) - 325, sky.vw,
                       sky.layerY(2) + (sky.cam.cameraY >> 3) - line + 425, 2);
  Background::paintLayer(g, 3, 2, -1, sky.bottom(2));
  Background::paintLayer(g, 2, 0, -1, -1);
  Background::paintLayer(g, 1, 0, -1, sky.bottom(0));
  g.translate(0, -(325 - line));
}

void paintType4(DrawContext& g, const Sky& sky) {
  Background::paintLayer(g, 4, 7, sky.top(3), -1);
  // The band takes either the layer's own bottom colour or, without zoom, the top colour of the
  // next nearer layer.
  Background::paintLayer(g, 3, 3, -1, Background::isZoomed() ? sky.bottom(2) : sky.top(1));
  Background::paintLayer(g, 2, 2, sky.top(1), sky.bottom(1));
  Background::paintLayer(g, 1, 1, -1, sky.bottom(0));
}

// Two suns and the nearest layer three times, each lower than the last.
void paintType5(DrawContext& g, const Sky& sky) {
  Background::paintLayer(g, 4, 15, sky.top(3), -1);
  // The sun is painted twice per frame, so a running flash also advances two steps per frame here.
  Background::paintSun(g);
  g.translate(100, 10);
  Background::paintSun(g);
  g.translate(-100, -10);
  Background::paintMoon(g);
  Background::paintLayer(g, 3, 10, -1, -1);
  Background::paintLayer(g, 2, 6, -1, -1);
  Background::paintLayer(g, 1, 4, -1, -1);
  // The copies sit 27 and then 47 pixels below the first. Just the last one has a bottom band, as
  // an earlier band would be painted over by the later copies anyway.
  g.translate(0, 27);
  Background::paintLayer(g, 1, 2, -1, -1);
  g.translate(0, 20);
  Background::paintLayer(g, 1, 2, -1, sky.bottom(0));
  g.translate(-g.getTranslateX(), -g.getTranslateY());
}

// Two moons, and the weather's sky behind the three nearest layers.
void paintType6(DrawContext& g, const Sky& sky) {
  Background::paintLayer(g, 5, 10, sky.top(4), sky.bottom(4));
  // A lightning flash in paintSun whitens just what is painted so far; the nearer layers come
  // afterwards and stay visible.
  Background::paintSun(g);
  Background::paintMoon(g);
  g.translate(60, 40);
  Background::paintMoon(g);
  // Each shift is undone before the next layer, since paintLayer and fillBand work relative to the
  // current translation.
  g.translate(-60, -40);
  Background::paintLayer(g, 4, 7, -1, sky.bottom(3));
  WeatherLayer::paintAllSky(g);
  Background::paintLayer(g, 3, 4, -1, -1);
  Background::paintLayer(g, 2, 3, -1, sky.bottom(1));
  Background::paintLayer(g, 1, 2, -1, sky.bottom(0));
}

void paintType7(DrawContext& g, const Sky& sky) {
  Background::paintLayer(g, 4, 6, sky.top(3), sky.bottom(3));
  Background::paintLayer(g, 3, 5, -1, -1);
  Background::paintLayer(g, 2, 4, -1, -1);
  Background::paintLayer(g, 1, 3, -1, sky.bottom(0));
}

// The login backdrop's maps show their nearest layer on the login screen alone.
void paintType8(DrawContext& g, const Sky& sky) {
  Background::paintLayer(g, 4, 8, sky.top(3), sky.bottom(3));
  Background::paintSun(g);
  Background::paintMoon(g);
  Background::paintLayer(g, 3, 4, -1, sky.bottom(2));
  Background::paintLayer(g, 2, 2, -1, sky.bottom(1));
  const bool loginOnly = TileMap::isLoginBackdropMap(TileMap::state().mapId);
  if (!loginOnly || onLoginScreen()) Background::paintLayer(g, 1, 1, -1, sky.bottom(0));
}

// Two moons, and the weather's sky behind the three nearest layers.
void paintType9(DrawContext& g, const Sky& sky) {
  Background::paintLayer(g, 4, 8, sky.top(3), sky.bottom(3));
  Background::paintSun(g);
  Background::paintMoon(g);
  g.translate(-80, 20);
  Background::paintMoon(g);
  g.translate(80, -20);
  WeatherLayer::paintAllSky(g);
  Background::paintLayer(g, 3, 5, -1, -1);
  Background::paintLayer(g, 2, 3, -1, -1);
  Background::paintLayer(g, 1, 2, -1, sky.bottom(0));
}

// The horizon lifted with the camera, its sky band in the game screen's colour while the first
// override is on.
void paintType10(DrawContext& g, const Sky& sky) {
  const int line = sky.line;
  // Works like type 3 with 380 in place of 325; the band again ends 100 pixels below the top of
  // the farthest layer.
  g.translate(0, 380 - line);
  Background::fillBand(g, sky.screen.dragonShown ? sky.screen.dragonSkyColor : sky.top(1), 0,
                       line - (sky.cam.cameraY >> 2) - 380, sky.vw,
                       sky.layerY(1) + (sky.cam.cameraY >> 2) - line + 480, 2);
  Background::paintLayer(g, 2, 2, -1, sky.bottom(1));
  Background::paintSun(g);
  Background::paintMoon(g);
  // Shift 0 gives this layer no lift of its own; it moves up and down with the translation alone.
  Background::paintLayer(g, 1, 0, -1, -1);
  g.translate(0, -(380 - line));
}

void paintType11(DrawContext& g, const Sky& sky) {
  Background::paintLayer(g, 3, 6, sky.top(2), sky.bottom(2));
  // No moon is asked for here: paintLayer adds it with layer 1, on the game screen.
  Background::paintSun(g);
  Background::paintLayer(g, 2, 3, -1, sky.bottom(1));
  Background::paintLayer(g, 1, 2, -1, sky.bottom(0));
}

void paintType12(DrawContext& g, const Sky&) {
  // The fill comes first so that the override sky, painted with layer 3, can still cover it.
  fillScreen(g, 0x8BCAFF);
  Background::paintLayer(g, 3, 4, -1, 0xDBFFFF);
  Background::paintLayer(g, 2, 3, -1, 0xDBFFFF);
  Background::paintLayer(g, 1, 2, -1, 0xDBFFFF);
}

void paintType13(DrawContext& g, const Sky&) {
  fillScreen(g, 0xE8F8F8);
  Background::paintLayer(g, 1, 5, -1, 0xE8F8F8);
}

void paintType15(DrawContext& g, const Sky& sky) {
  fillScreen(g, 0x282848);
  Background::paintLayer(g, 2, 3, -1, sky.bottom(1));
  Background::paintLayer(g, 1, 2, -1, sky.bottom(0));
}

// The clouds between the farthest layer and the rest.
void paintType16(DrawContext& g, const Sky& sky) {
  const Background::State& s = sky.s;
  Background::paintLayer(g, 4, 6, sky.top(3), sky.bottom(3));
  for (std::size_t i = 0; i < s.cloudImages.size(); ++i) {
    // Clouds keep fixed screen positions and ignore the camera; the anchor makes cloudX the middle
    // and cloudY the bottom edge of the picture.
    if (s.cloudImages[i]) {
      g.drawImage(s.cloudImages[i], s.cloudX[i], s.cloudY[i],
                  DrawContext::HCENTER | DrawContext::BOTTOM);
    }
  }
  Background::paintLayer(g, 3, 4, -1, sky.bottom(2));
  Background::paintLayer(g, 2, 3, -1, sky.bottom(1));
  Background::paintLayer(g, 1, 2, -1, sky.bottom(0));
}

// Every type without a sequence of its own.
void paintOtherType(DrawContext& g, const Sky& sky) {
  // Laid down first as a backing below layer 4. Its height is the bottom edge of layer 3 taken as
  // a length, so it reaches well behind the nearer layers.
  Background::fillBand(g, sky.bottom(3), 0, sky.layerY(3) + sky.layerH(3), sky.vw,
                       sky.layerY(2) + sky.layerH(2), 6);
  Background::paintLayer(g, 4, 6, sky.top(3), sky.bottom(3));
  Background::paintSun(g);
  Background::paintLayer(g, 3, 4, -1, sky.bottom(2));
  Background::paintLayer(g, 2, 3, -1, sky.bottom(1));
  Background::paintLayer(g, 1, 2, -1, sky.bottom(0));
}

using TypePainter = void (*)(DrawContext&, const Sky&);

// By type; 19 is painted as 2.
constexpr std::array<TypePainter, 20> kTypePainters{
    paintType0,  paintType1,  paintType2,     paintType3,     paintType4,
    paintType5,  paintType6,  paintType7,     paintType8,     paintType9,
    paintType10, paintType11, paintType12,    paintType13,    paintOtherType,
    paintType15, paintType16, paintOtherType, paintOtherType, paintType2};

TypePainter typePainter(int type) {
  // Types outside the table, including the initial -1, get the general sequence. The position in
  // the table is the type number, so a new type needs its entry at that index.
  if (type < 0 || type >= static_cast<int>(kTypePainters.size())) return paintOtherType;
  return kTypePainters[static_cast<std::size_t>(type)];
}

}  // namespace

void Background::paintTypeLayers(DrawContext& g, const State& s, const Camera& cam, int vw) {
  // The line uses the camera's y without the cap that the layers' lift has, so the scenes of types
  // 3 and 10 follow the camera all the way.
  const Sky sky{s, cam, vw, GameScreen::state(), cam.cameraY + baseLine()};
  typePainter(s.bgType)(g, sky);
}

void Background::paintFailure(DrawContext& g, State& s, int vw, int vh) {
  // The exception may have left a sequence between a shift and its undoing, so the translation is
  // cleared before the screen is covered.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  fillScreen(g, 0);
  // Kept in the state so that repeated failures do not load it each frame; a load that gives
  // nothing is tried again at the next failed paint.
  if (!s.failureImage) s.failureImage = ImageLoader::loadImagePlain("/logo/bg.png");
  if (s.failureImage) g.drawImageStretched(s.failureImage, 0, 0, vw, vh, false);
}

}  // namespace game
