/*
 * Simulates and draws the weather of the current tab's map: rain, leaves, snow, petals, stars, a
 * passing ship, drifting dots, water sparkles and fog. A layer is built for one kind, and its
 * constructor loads the pictures and fills parallel arrays in which one index is one particle. The
 * layers sit in a per-tab State together with what they share: pictures, fog position and dot
 * speeds. updateAll moves them one step, and the separate paint passes let a layer draw at the
 * depth that suits its kind. Stars and dots live in screen coordinates, the other particles and
 * the ship in world coordinates.
 */
#include "world/map/weather_layer.h"

#include <exception>

#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/image/image_store.h"
#include "core/image/small.h"
#include "core/platform_services.h"
#include "core/util.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/landing_ship.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"

namespace game {

namespace {

int rnd(int a, int b) { return Util::randomRange(a, b); }

ImagePtr load(const char* path) { return ImageLoader::loadImageX4(path); }
// An image that is still null is tried again by the next layer that asks for it; one already
// loaded is shared by later layers of the tab.
void loadOnce(ImagePtr& image, const char* path) {
  if (!image) image = load(path);
}

// Tests a world point against the camera's view, edges included. The size of the picture drawn
// there plays no part.
bool visible(int x, int y) {
  const Camera& cam = Camera::instance();
  return x >= cam.cameraX && x <= cam.cameraX + canvasView::screenWidth() && y >= cam.cameraY &&
         y <= cam.cameraY + canvasView::screenHeight();
}

// Asked on each fog step and each fog paint, so a switch to low graphics takes effect at once,
// even while the fog picture is still held.
bool fogDisabled() { return PlatformServices::clientType() == 1 || canvasView::lowGraphics(); }

// Null while the store has no entry for the petals or the entry has no picture yet, so callers
// must test the result.
ImagePtr petalImage() {
  const std::shared_ptr<Small> s = ImageStore::smallImage(WeatherLayer::kPetalImage);
  return s ? s->image : nullptr;
}

}  // namespace

WeatherLayer::State& WeatherLayer::state() { return Tab::current().get<State>(); }

bool WeatherLayer::isLeafKind(int k) {
  return k == WEATHER_LEAVES || k == WEATHER_LEAVES_2 || k == WEATHER_LEAVES_3 ||
         k == WEATHER_LEAVES_4 || k == WEATHER_LEAVES_5 || k == WEATHER_SNOW || k == WEATHER_PETALS;
}

WeatherLayer::WeatherLayer(int kind_) : kind(kind_) {
  State& s = state();
  // Must come before setupFog, which loads the picture only while this flag is set. It also brings
  // the fog back after clearAll, whatever kind of layer is built.
  s.fogOn = true;
  setupFog();
  const Camera& cam = Camera::instance();
  const int sw = canvasView::screenWidth();
  const int sh = canvasView::screenHeight();
  if (kind == WEATHER_RAIN || kind == WEATHER_LIGHT_RAIN) {
    setUpRain(s, cam, sw, sh);
  } else if (isLeafKind(kind)) {
    setUpLeaves(s);
  } else if (kind == WEATHER_THUNDER) {
    // Thunder has no particles: the layer raises this shared flag, and its own update and paint
    // passes do nothing.
    s.lightningOn = true;
  } else if (kind == WEATHER_STARS) {
    setUpStars(s, sw);
  } else if (kind == WEATHER_SHIP) {
    // The number of frames between departures: the ship waits outside the map until the frame
    // counter is a multiple of it.
    shipPeriod = rnd(100, 300);
    loadOnce(s.shipImage, "/bg/ship.png");
    loadOnce(s.flameImage, "/bg/fire1.png");
    shipMoving = false;
    resetShip();
  } else if (kind == WEATHER_DOTS || kind == WEATHER_SPARKLE) {
    setUpDots(s, cam, sw);
  }
}

// Gives the common arrays one length, which lets the loops run to xs.size() and index the others
// unchecked. A negative n counts as 0. Depths and twinkle positions are sized apart, by the kinds
// that use them.
std::size_t WeatherLayer::sizeParticles(int n) {
  const auto count = static_cast<std::size_t>(n < 0 ? 0 : n);
  particleCount = static_cast<int32_t>(count);
  xs.assign(count, 0);
  ys.assign(count, 0);
  dxs.assign(count, 0);
  dys.assign(count, 0);
  frames.assign(count, 0);
  ticks.assign(count, 0);
  landed.assign(count, false);
  return count;
}

void WeatherLayer::setUpRain(State& s, const Camera& cam, int sw, int sh) {
  loadOnce(s.rainSplashImage, "/bg/mua.png");
  loadOnce(s.rainFrontImage, "/bg/mua1.png");
  loadOnce(s.rainBackImage, "/bg/mua2.png");
  // The drop count follows the screen width: 320 pixels give a range of 106 to 160.
  const std::size_t n = sizeParticles(rnd(sw / 3, sw / 2));
  depths.assign(n, 1);
  for (std::size_t i = 0; i < n; ++i) {
    ys[i] = rnd(-10, sh + 100) + cam.cameraY;
    // Drops move 12 left for each 12 down, so the range reaches 300 pixels past the right edge;
    // without that the lower right of the view would stay dry.
    xs[i] = rnd(-10, sw + 300) + cam.cameraX;
    dxs[i] = -12;
    dys[i] = 12;
    depths[i] = rnd(1, 3);
    frames[i] = 1;
  }
}

void WeatherLayer::setUpLeaves(State& s) {
  const TileMap::State& map = TileMap::state();
  // Loaded anew instead of through loadOnce, because leafImage and leafFrameHeight are shared by
  // the leaf kinds and may still hold another kind's picture.
  switch (kind) {
    case WEATHER_LEAVES:
      s.leafImage = load("/bg/lacay.png");
      s.leafFrameHeight = 10;
      break;
    case WEATHER_LEAVES_2:
      s.leafImage = load("/bg/lacay2.png");
      s.leafFrameHeight = 18;
      break;
    case WEATHER_LEAVES_3:
      s.leafImage = load("/bg/lacay3.png");
      s.leafFrameHeight = 14;
      break;
    case WEATHER_LEAVES_4:
      s.leafImage = load("/bg/lacay4.png");
      s.leafFrameHeight = 14;
      break;
    case WEATHER_LEAVES_5:
      s.leafImage = load("/bg/lacay5.png");
      s.leafFrameHeight = 12;
      break;
    case WEATHER_SNOW:
      s.leafImage = load("/bg/tuyet.png");
      break;
    default:  // petals: the small image, taken when drawing
      if (!ImageStore::smallImage(kPetalImage)) ImageStore::loadSmallImage(kPetalImage);
      // May be null here; paintLeaves asks the store again on each paint and picks the petals up
      // once they are there.
      s.leafImage = petalImage();
      s.leafFrameHeight = 16;
      break;
  }
  const std::size_t n = sizeParticles(kind == WEATHER_SNOW ? 100 : rnd(15, 25));
  for (std::size_t i = 0; i < n; ++i) {
    xs[i] = rnd(-10, map.pixelWidth + 10);
    ys[i] = rnd(0, map.pixelHeight);
    dxs[i] = rnd(-3, 3);
    dys[i] = rnd(1, 4);
    // Snow and petals replace the speeds drawn above: they drift to the right only, and their
    // random frame stays fixed while they fall.
    if (kind == WEATHER_SNOW || kind == WEATHER_PETALS) {
      frames[i] = rnd(0, 2);
      dxs[i] = Util::abs(rnd(1, 3));
      dys[i] = Util::abs(rnd(1, 3));
    }
  }
}

void WeatherLayer::setUpStars(State& s, int sw) {
  const std::size_t n = sizeParticles(rnd(5, 10));
  loadOnce(s.starImage, "/bg/sao.png");
  twinklePos.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    xs[i] = rnd(0, sw);
    ys[i] = rnd(0, 50);
    // Spreads the starting points so that neighbours do not twinkle together: stars 0 to 5 begin
    // at 0, 3, 0, 1, 0, 3. The random ticks below shift them further.
    twinklePos[i] = i % 2 == 0 ? 0 : i % 3 == 0 ? 1 : 3;
    ticks[i] = rnd(0, 10);
  }
}

void WeatherLayer::setUpDots(State& s, const Camera& cam, int sw) {
  const bool dots = kind == WEATHER_DOTS;
  if (dots) {
    loadOnce(s.dotImage1, "/bg/cham-tron1.png");
    loadOnce(s.dotImage2, "/bg/cham-tron2.png");
  } else if (!s.sparkleImagesLoaded) {
    // Once, with the first sparkle layer: the screens before play touch this state too.
    s.sparkleImagesLoaded = true;
    s.sparkleImage1 = load("/mainImage/myTexture2dwater1.png");
    s.sparkleImage2 = load("/mainImage/myTexture2dwater2.png");
  }
  dotCount = dots ? 20 : 30;
  const auto n = static_cast<std::size_t>(dotCount);
  // Only these arrays are sized. Frames, ticks and landed stay empty, so code for dots and
  // sparkles must not index them.
  xs.assign(n, 0);
  ys.assign(n, 0);
  dxs.assign(n, 0);
  s.dotSpeeds.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    if (dots) {
      xs[i] = Util::abs(rnd(0, sw));
      ys[i] = Util::abs(rnd(10, 80));
      s.dotSpeeds[i] = Util::abs(rnd(1, 3));
      dxs[i] = s.dotSpeeds[i];
    } else {
      xs[i] = Util::abs(rnd(0, sw)) + cam.cameraX;
      // The first 15 sparkles form the upper band and the rest the lower one. The 15 must stay
      // half of dotCount, since paintSparkle chooses the picture by that half.
      const bool first = i < 15;
      ys[i] = first ? Util::abs(rnd(0, 20)) : Util::abs(rnd(20, 60));
      s.dotSpeeds[i] = first ? 7 : 10;
      // Integer division: speed 7 gives a step of 3 - 2 = 1 pixel, speed 10 gives 5 - 2 = 3, so
      // the lower band moves faster.
      dxs[i] = s.dotSpeeds[i] / 2 - 2;
    }
  }
}

// Takes or drops the shared fog picture to suit the client type, the graphics setting and fogOn.
// The step is set along with the picture, and paintFog needs both.
void WeatherLayer::setupFog() {
  State& s = state();
  if (PlatformServices::clientType() == 1) {
    s.fogImage = nullptr;
  } else if (!canvasView::lowGraphics() && s.fogOn) {
    if (!s.fogImage) s.fogImage = load("/bg/fog0.png");
    s.fogStep = kFogStep;
  } else {
    s.fogImage = nullptr;
  }
}

// Parks the ship 50 pixels outside the map on the side it will start from, with a new speed and a
// height within the present view. Direction 1 flies right; any other value flies left with the
// picture mirrored.
void WeatherLayer::resetShip() {
  const Camera& cam = Camera::instance();
  shipDirection = rnd(1, 3);
  shipMoving = false;
  shipSpeed = rnd(3, 5);
  if (shipDirection == 1) {
    shipX = -50;
    shipTransform = 0;
  } else {
    shipX = TileMap::state().pixelWidth + 50;
    shipTransform = DrawContext::TRANS_MIRROR;
  }
  shipY = rnd(cam.cameraY, cam.cameraY + canvasView::screenHeight() - 100);
}

// ---- Class operations.

void WeatherLayer::start(int k) {
  if (canvasView::lowGraphics()) return;
  state().layers.push_back(std::make_shared<WeatherLayer>(k));
}

void WeatherLayer::startSparkle(int colour, int baseY) {
  auto layer = std::make_shared<WeatherLayer>(WEATHER_SPARKLE);
  // Colour and base are set after construction because the constructor takes just the kind; they
  // must be in place before the layer is painted.
  layer->sparkleColour = colour;
  layer->sparkleBaseY = baseY;
  state().layers.push_back(std::move(layer));
}

bool WeatherLayer::isRaining() {
  for (const auto& l : state().layers) {
    if (l->kind == WEATHER_RAIN || l->kind == WEATHER_LIGHT_RAIN) return true;
  }
  return false;
}

// Zero is the map's mark for no sparkle row met yet.
void WeatherLayer::resetWaterRow() { TileMap::state().waterRowY = 0; }

// Drops the layers but keeps the loaded pictures for the next ones. Fog stays off until another
// layer is built.
void WeatherLayer::clearAll() {
  State& s = state();
  s.layers.clear();
  s.fogOn = false;
}

void WeatherLayer::setSparkleExtraId(int id) {
  ImageStore::loadSmallImage(id);
  // Kept as 16 bits, so an id above 32767 would not come through unchanged. Zero means no extra
  // picture.
  state().sparkleExtraId = static_cast<int16_t>(id);
}

void WeatherLayer::updateAll() {
  // A copy: nothing a layer does may shift the walk.
  const auto layers = state().layers;
  for (const auto& l : layers) l->update();
}

void WeatherLayer::paintAllSky(DrawContext& g) {
  for (const auto& l : state().layers) l->paintSky(g);
}
void WeatherLayer::paintAllShips(DrawContext& g) {
  for (const auto& l : state().layers) l->paintShip(g);
}
void WeatherLayer::paintAllSparkles(DrawContext& g) {
  for (const auto& l : state().layers) l->paintSparkle(g);
}
void WeatherLayer::paintAllBack(DrawContext& g) {
  for (const auto& l : state().layers) l->paintBack(g);
}
void WeatherLayer::paintAllFront(DrawContext& g) {
  for (const auto& l : state().layers) l->paintFront(g);
}

void WeatherLayer::paintFog(DrawContext& g) {
  const State& s = state();
  // The step test also guards the loop below, which would not end with a step of 0.
  if (fogDisabled() || !s.fogOn || !s.fogImage || s.fogStep <= 0) return;
  const int cameraX = Camera::instance().cameraX;
  for (int x = s.fogX; x < TileMap::state().pixelWidth; x += s.fogStep) {
    // Leaves out pieces more than one step left of the camera. With a step of 100, fogX 0 and the
    // camera at 250, the pieces at 0 and 100 are skipped and 200 is the first drawn.
    if (x >= cameraX - s.fogStep) g.drawImage(s.fogImage, x, s.fogY, 0);
  }
}

// ---- Update.

void WeatherLayer::respawnRain(std::size_t i) {
  const Camera& cam = Camera::instance();
  xs[i] = rnd(-10, canvasView::screenWidth() + 300) + cam.cameraX;
  // Above the view, so that a drop falls into sight instead of appearing in it.
  ys[i] = rnd(-100, 0) + cam.cameraY;
}

void WeatherLayer::respawnLeaf(std::size_t i) {
  xs[i] = rnd(-10, TileMap::state().pixelWidth + 50);
  ys[i] = rnd(-50, 0);
}

void WeatherLayer::updateRain() {
  const Camera& cam = Camera::instance();
  const int bottom = cam.cameraY + canvasView::screenHeight();
  for (std::size_t i = 0; i < xs.size(); ++i) {
    // Every third drop ignores the ground and falls through to the bottom of the view. The others
    // can land, in full rain only.
    if (i % 3 == 0) {
      if (ys[i] > bottom) respawnRain(i);
    } else if (kind == WEATHER_RAIN &&
               TileMap::hasFlags(xs[i], ys[i] - canvasView::groundOffset(), TileMap::TILE_GROUND)) {
      landed[i] = true;
    }
    if (landed[i]) {
      // A splash frame lasts three updates. Drops start with frame 1, so their first splash ends
      // after three updates; later ones begin at frame 0 and take six. The respawn moves the drop
      // off the ground, or it would land again at once.
      if (++ticks[i] > 2) {
        ++frames[i];
        ticks[i] = 0;
        if (frames[i] > 1) {
          frames[i] = 0;
          landed[i] = false;
          respawnRain(i);
        }
      }
    } else {
      ys[i] += dys[i];
      xs[i] += dxs[i];
    }
  }
}

void WeatherLayer::updateLeaves() {
  const TileMap::State& map = TileMap::state();
  // With tile set 15 the ground is tested 10 pixels lower, so leaves come to rest that much
  // higher.
  const int below = map.tileSetId == 15 ? 10 : 0;
  // The count must exceed this number, so the frame changes on every third update, or every fifth
  // for the second leaf kind.
  const int frameTicks = kind == WEATHER_LEAVES_2 ? 4 : 2;
  const bool animated = kind != WEATHER_SNOW && kind != WEATHER_PETALS;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    if (i % 3 == 0) {
      if (ys[i] > map.pixelHeight) {
        respawnLeaf(i);
      } else if (TileMap::hasFlags(xs[i], ys[i] + below, TileMap::TILE_GROUND)) {
        landed[i] = true;
      }
    }
    if (landed[i]) {
      // The counter now measures rest: a leaf that lands with 0 ticks lies for 100 updates and
      // then starts again above the map. The continue keeps resting leaves from drifting, turning
      // or being blown away.
      if (ticks[i]++ >= 99) {
        ticks[i] = 0;
        respawnLeaf(i);
        landed[i] = false;
      }
      continue;
    }
    // A leaf in the way of a ship coming down is blown aside.
    for (const auto& ship : LandingShip::state().ships) {
      if (!ship || !ship->falling) continue;
      // Within 80 pixels on both axes the leaf is pushed 10 pixels away on each update, on top of
      // its drift: with the ship at 200, a leaf at 190 goes to 180. Several ships add up.
      if (Util::abs(xs[i] - ship->x) < 80 && Util::abs(ys[i] - ship->y) < 80) {
        xs[i] += xs[i] < ship->x ? -10 : 10;
      }
    }
    ys[i] += dys[i];
    xs[i] += dxs[i];
    if (++ticks[i] > frameTicks) {
      if (animated) ++frames[i];
      ticks[i] = 0;
      if (frames[i] > 3) frames[i] = 0;
    }
  }
}

void WeatherLayer::update() {
  try {
    State& s = state();
    switch (kind) {
      case WEATHER_RAIN:
      case WEATHER_LIGHT_RAIN:
        updateRain();
        break;
      case WEATHER_STARS:
        for (std::size_t i = 0; i < xs.size(); ++i) {
          if (++ticks[i] > 10) {
            // Runs through positions 0 to 5, one step per 11 updates, so twinkleSequence needs six
            // entries.
            if (++twinklePos[i] > 5) twinklePos[i] = 0;
            ticks[i] = 0;
            frames[i] = twinkleSequence[static_cast<std::size_t>(twinklePos[i])];
          }
        }
        break;
      case WEATHER_SHIP:
        if (++flameTicks >= 3) {
          flameFrame = flameFrame == 0 ? 1 : 0;
          flameTicks = 0;
        }
        // The zero test protects the remainder from a division by zero. Once moving, the ship goes
        // on until it is past the far edge, where resetShip stops it.
        if (shipPeriod != 0 && canvasView::frameCounter() % shipPeriod == 0) shipMoving = true;
        if (!shipMoving) break;
        if (shipDirection == 1) {
          shipX += shipSpeed;
          if (shipX > TileMap::state().pixelWidth + 50) resetShip();
        } else {
          shipX -= shipSpeed;
          if (shipX < -50) resetShip();
        }
        break;
      case WEATHER_DOTS:
        for (std::size_t i = 0; i < xs.size(); ++i) {
          xs[i] -= dxs[i];
          // The speeds belong to the tab, and another dot or sparkle layer may have resized them,
          // hence the index test. A dot that has left the screen comes back at the right with a
          // new speed, which also decides its picture.
          if (xs[i] < -dxs[i] && i < s.dotSpeeds.size()) {
            s.dotSpeeds[i] = Util::abs(rnd(1, 3));
            dxs[i] = s.dotSpeeds[i];
            xs[i] = s.dotSpeeds[i] + canvasView::screenWidth();
          }
        }
        break;
      case WEATHER_SPARKLE: {
        const int cameraX = Camera::instance().cameraX;
        for (std::size_t i = 0; i < xs.size(); ++i) {
          xs[i] -= dxs[i];
          // The wrap is measured from the camera, so sparkles that a moving view leaves behind on
          // the left come back at its right edge.
          if (xs[i] < cameraX - dxs[i]) xs[i] = dxs[i] + canvasView::screenWidth() + cameraX;
        }
        break;
      }
      case WEATHER_FOG:
        if (fogDisabled() || !s.fogOn) break;
        // The position is shared by the tab. The fog repeats at every step, so -fogStep looks the
        // same as 0 and the jump back does not show.
        if (--s.fogX < -s.fogStep) s.fogX = 0;
        break;
      default:
        if (isLeafKind(kind)) updateLeaves();
        break;
    }
  } catch (const std::exception&) {
    // The next tick tries again.
  }
}

// ---- Painting.

void WeatherLayer::paintSky(DrawContext& g) {
  const State& s = state();
  if (kind != WEATHER_STARS && kind != WEATHER_DOTS) return;
  // Cancels the camera shift, since stars and dots keep their place on the screen. The translation
  // is not restored, so later drawing with g starts from zero.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  if (kind == WEATHER_STARS) {
    for (std::size_t i = 0; i < xs.size(); ++i) {
      g.drawRegion(s.starImage, 0, frames[i] * 16, 16, 16, 0, xs[i], ys[i], 0);
    }
    return;
  }
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const bool slow = i < s.dotSpeeds.size() && s.dotSpeeds[i] == 1;
    g.drawImage(slow ? s.dotImage1 : s.dotImage2, xs[i], ys[i],
                DrawContext::HCENTER | DrawContext::VCENTER);
  }
}

void WeatherLayer::paintShip(DrawContext& g) const {
  if (kind != WEATHER_SHIP) return;
  const State& s = state();
  constexpr int centre = DrawContext::HCENTER | DrawContext::VCENTER;
  // The picture's own size is read here, so it must be present; the flame uses fixed sizes.
  if (s.shipImage) {
    g.drawRegion(s.shipImage, 0, 0, s.shipImage->logicalWidth(), s.shipImage->logicalHeight(),
                 shipTransform, shipX, shipY, centre);
  }
  g.drawRegion(s.flameImage, 0, flameFrame * 8, 20, 8, shipTransform,
               shipTransform == 0 ? shipX - 25 : shipX + 25, shipY + 5, centre);
}

void WeatherLayer::paintSparkle(DrawContext& g) const {
  if (kind != WEATHER_SPARKLE) return;
  State& s = state();
  g.setColor(sparkleColour);
  const std::size_t half = static_cast<std::size_t>(dotCount / 2);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    g.drawImage(i < half ? s.sparkleImage2 : s.sparkleImage1, xs[i], sparkleBaseY + ys[i], 0);
  }
  // Asks the store on each paint until the extra picture arrives, then keeps it. It is drawn over
  // the first half of the sparkles.
  if (s.sparkleExtraId != 0 && !s.sparkleExtraImage) {
    if (const auto small = ImageStore::smallImage(s.sparkleExtraId)) {
      s.sparkleExtraImage = small->image;
    }
  }
  if (!s.sparkleExtraImage) return;
  for (std::size_t i = 0; i < half && i < xs.size(); ++i) {
    g.drawImage(s.sparkleExtraImage, xs[i], sparkleBaseY + ys[i], 0);
  }
}

void WeatherLayer::paintLeaves(DrawContext& g, bool front) {
  State& s = state();
  if (kind == WEATHER_PETALS) {
    if (ImagePtr petals = petalImage()) s.leafImage = std::move(petals);
  }
  if (!s.leafImage) return;
  const int w = s.leafImage->logicalWidth();
  for (std::size_t i = 0; i < xs.size(); ++i) {
    // The front pass draws every third leaf, the same ones that can land in updateLeaves; the back
    // pass draws the others.
    if ((i % 3 == 0) != front || !visible(xs[i], ys[i])) continue;
    g.drawRegion(s.leafImage, 0, frames[i] * s.leafFrameHeight, w, s.leafFrameHeight, 0, xs[i],
                 ys[i], 0);
  }
}

void WeatherLayer::paintBack(DrawContext& g) {
  if (kind == WEATHER_RAIN) {
    const State& s = state();
    for (std::size_t i = 0; i < xs.size(); ++i) {
      // Depth 2 belongs to the front pass. Light rain has no back drops, and a landed back drop
      // keeps its falling picture until it respawns.
      if (depths[i] != 2 && visible(xs[i], ys[i])) g.drawImage(s.rainBackImage, xs[i], ys[i], 0);
    }
  } else if (isLeafKind(kind)) {
    paintLeaves(g, false);
  }
}

void WeatherLayer::paintFront(DrawContext& g) {
  if (kind == WEATHER_RAIN || kind == WEATHER_LIGHT_RAIN) {
    const State& s = state();
    for (std::size_t i = 0; i < xs.size(); ++i) {
      if (depths[i] != 2 || !visible(xs[i], ys[i])) continue;
      if (landed[i]) {
        // Frames are 10 pixels high, so frame 1 is cut from row 10 of the strip. Drawing 10 pixels
        // up puts the foot of the splash where the drop hit.
        g.drawRegion(s.rainSplashImage, 0, frames[i] * 10, 13, 10, 0, xs[i], ys[i] - 10, 0);
      } else {
        g.drawImage(s.rainFrontImage, xs[i], ys[i], 0);
      }
    }
  } else if (isLeafKind(kind)) {
    paintLeaves(g, true);
  }
}

}  // namespace game
