/*
 * Keeps the current map's grid of tile numbers and flags, fills it, answers questions about it and
 * draws the tiles, water and light band. Filling goes in steps: a layout sets the size and the
 * cells and zeroes the flags, then applyTileTypes turns tile numbers into flags with the table
 * that readTileTypes stored. The flags then choose how a cell is drawn. Lookups share one checked
 * index, so a cell outside the grid never touches the arrays. The paint methods walk the camera's
 * cell range, and the placed decorations and the height of the water row live in the same state.
 */
#include "world/map/tile_map.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/debug_log.h"
#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "net/data_reader.h"
#include "world/battlefield_event.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/items/map_item.h"
#include "world/map/bg_item.h"
#include "world/map/camera.h"
#include "world/map/weather_layer.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

constexpr int T = TileMap::kTileSize;

bool idIn(int id, std::initializer_list<int> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool mapIdIn(std::initializer_list<int> ids) { return idIn(TileMap::state().mapId, ids); }

bool mapIdInList(const std::vector<int>& ids) {
  return std::find(ids.begin(), ids.end(), TileMap::state().mapId) != ids.end();
}

// The cell index of (col, row), or -1 outside the grid or the arrays. Column and row are
// checked apart: a column past the width never reaches into the next row.
int cellIndex(const TileMap::State& s, int col, int row) {
  if (col < 0 || row < 0 || col >= s.widthInTiles || row >= s.heightInTiles) return -1;
  // Widened before the multiplication so that it cannot overflow. The size can count more cells
  // than the arrays hold, as after a resource layout that ended early, hence the second check.
  const long long i = static_cast<long long>(row) * s.widthInTiles + col;
  return i < static_cast<long long>(s.flags.size()) ? static_cast<int>(i) : -1;
}

int pixelIndex(const TileMap::State& s, int x, int y) { return cellIndex(s, x / T, y / T); }

}  // namespace

TileMap::State::State() = default;

TileMap::State& TileMap::state() { return World::instance().map; }

// --- Filling the map ---------------------------------------------------------------------

void TileMap::loadLayout(int mapId) {
  // The resource holds two size bytes and then one byte for each cell, row by row.
  std::optional<net::DataReader> r =
      net::DataReader::fromResource("/mymap/" + std::to_string(mapId));
  // Thrown before the state is touched, so a map without a resource leaves the old layout in
  // place.
  if (!r) throw net::ReadError("no layout for map " + std::to_string(mapId));
  State& s = state();
  s.widthInTiles = r->readUnsignedByte();
  s.heightInTiles = r->readUnsignedByte();
  // The arrays are sized by the bytes left after the two size bytes. If there are more of those
  // than cells, the extra elements stay 0 and the loop below does not reach them.
  const auto n = static_cast<std::size_t>(r->available());
  s.cells.assign(n, 0);
  s.flags.assign(n, 0);
  const int count = s.widthInTiles * s.heightInTiles;
  for (int i = 0; i < count; ++i) {
    // Read first: a layout shorter than its cells fails here, never past the array.
    const int n = r->readUnsignedByte();
    s.cells[static_cast<std::size_t>(i)] = n;
  }
}

// The sizes are signed bytes here: 200 arrives as -56 and is refused. A resource layout reads its
// sizes unsigned and so can be up to 255 cells each way.
void TileMap::readServerLayout(net::DataReader& r) {
  const int wide = r.readByte();
  const int high = r.readByte();
  // Sizes that fail leave the old layout whole: the map in view never has sizes without the
  // cells they count.
  if (wide < 0 || high < 0) {
    throw net::ReadError("map size " + std::to_string(wide) + " x " + std::to_string(high));
  }
  State& s = state();
  s.cells = {};
  s.flags = {};
  PlatformServices::freeMemory();
  s.widthInTiles = wide;
  s.heightInTiles = high;
  const auto n = static_cast<std::size_t>(wide * high);
  DebugLog::logError("map size " + std::to_string(n));
  s.cells.assign(n, 0);
  s.flags.assign(n, 0);
  // The sizes and both arrays already agree at this point, so a message that ends early leaves a
  // consistent grid whose remaining cells are 0.
  for (int& cell : s.cells) cell = r.readUnsignedByte();
}

void TileMap::readTileTypes(net::DataReader& r) {
  // Every set carries its count byte, every entry its flag value and count byte. A count below
  // one is an empty list with nothing to read for it.
  const auto countOf = [&r](std::size_t minBytesEach) {
    const int count = r.readByte();
    return count < 1 ? 0 : r.checkCount(count, minBytesEach);
  };
  const int sets = countOf(1);
  // Everything is read into local lists and moved into the state at the end, so a message that
  // fails half way leaves the old table whole. The two lists run in parallel: entry k of a set
  // pairs one flag value with the tile numbers that carry it.
  std::vector<std::vector<int>> flagValues(static_cast<std::size_t>(sets));
  std::vector<std::vector<std::vector<int>>> numbers(static_cast<std::size_t>(sets));
  for (int t = 0; t < sets; ++t) {
    // An entry takes at least 5 bytes, 4 for the flag value and 1 for its count.
    const int entries = countOf(5);
    auto& values = flagValues[static_cast<std::size_t>(t)];
    auto& tiles = numbers[static_cast<std::size_t>(t)];
    values.resize(static_cast<std::size_t>(entries));
    tiles.resize(static_cast<std::size_t>(entries));
    for (int k = 0; k < entries; ++k) {
      values[static_cast<std::size_t>(k)] = r.readInt();
      const int count = countOf(1);
      auto& list = tiles[static_cast<std::size_t>(k)];
      list.resize(static_cast<std::size_t>(count));
      // Signed: numbers above 127 never equal a cell's number.
      for (int& n : list) n = r.readByte();
    }
  }
  State& s = state();
  s.tileTypeFlags = std::move(flagValues);
  s.tileTypeNumbers = std::move(numbers);
}

// Flags are only added here, never cleared, so the layout must have been loaded afresh first; a
// second run with another set on the same layout would mix the flags of both. Returns false when
// the player is being sent back to the server list, and then no flags were added.
bool TileMap::applyTileTypes(int tileSetId) {
  State& s = state();
  s.pixelWidth = s.widthInTiles * T;
  s.pixelHeight = s.heightInTiles * T;
  DebugLog::logInfo("load tile ID= " + std::to_string(tileSetId));
  // Set ids count from 1. An id of 0 wraps round to a huge index here, but the test for ids below
  // 1 comes first in the condition, before the index is used on either table.
  const auto set = static_cast<std::size_t>(tileSetId - 1);
  const auto count = static_cast<std::size_t>(s.widthInTiles * s.heightInTiles);
  if (tileSetId < 1 || set >= s.tileTypeFlags.size() || set >= s.tileTypeNumbers.size() ||
      s.tileTypeFlags[set].size() != s.tileTypeNumbers[set].size() || count > s.cells.size() ||
      count > s.flags.size()) {
    // A map that cannot be marked cannot be walked on: leave it for the server list rather
    // than play on a map without ground, or quit.
    DebugLog::logMarked(kErrorLoadMap);
    World::instance().events().returnToServerList();
    return false;
  }
  // Both lists are walked with the one index k, which is why their lengths were compared above.
  const auto& values = s.tileTypeFlags[set];
  const auto& numbers = s.tileTypeNumbers[set];
  for (std::size_t i = 0; i < count; ++i) {
    const int cell = s.cells[i];
    for (std::size_t k = 0; k < values.size(); ++k) {
      const auto& list = numbers[k];
      // A tile number may stand in several entries, and the flags add up: a cell listed under the
      // values 2 and 8 ends with 10.
      if (std::find(list.begin(), list.end(), cell) != list.end()) s.flags[i] |= values[k];
    }
  }
  return true;
}

// The loaded id is written after the load, so a load that throws is tried again at the next call.
// Maps that share a tile set keep its pictures.
void TileMap::reloadTileImagesIfChanged() {
  State& s = state();
  if (s.tileSetId == s.loadedTileSetId) return;
  loadTileImages();
  s.loadedTileSetId = s.tileSetId;
}

// The list ends up in one of two forms, either one picture per tile or a single strip with the
// tiles below each other. paintTileAt tells them apart by the list's length alone, so a list of
// one picture always means a strip.
void TileMap::loadTileImages() {
  State& s = state();
  const std::string t = std::to_string(s.tileSetId);
  const int zoom = DrawContext::zoom();
  const int clientType = PlatformServices::clientType();
  // Fills the form with one picture per tile. Picture n goes to index n - 1, which is why the
  // painters pass a cell's number less one. A picture that is not found leaves an empty place and
  // keeps the others at their index.
  auto hundred = [&](auto&& load) {
    s.tileImages.assign(kTileImageCount, nullptr);
    for (int n = 1; n <= kTileImageCount; ++n)
      s.tileImages[static_cast<std::size_t>(n - 1)] = load(n);
  };
  if (clientType == 3 || clientType == 5) {
    if (zoom == 1) {
      s.tileImages = {ImageLoader::loadImageX4("/tx1/" + t + ".png")};
    } else {
      hundred([&](int n) {
        return ImageLoader::loadImageX4("/tx1/" + t + "/" + std::to_string(n) + ".png");
      });
    }
  } else if (zoom == 1) {
    // The old pictures are let go before freeMemory is called and before the new ones load, so
    // that two tile sets are not held together.
    s.tileImages.clear();
    PlatformServices::freeMemory();
    hundred([&](int n) {
      return ImageLoader::loadImageX4("/tx1/" + t + (n < 10 ? "/t_0" : "/t_") + std::to_string(n));
    });
  } else if (ImagePtr first = ImageLoader::loadImageZoomed("/t/" + t + "$1.png")) {
    RecordStore::deleteRecord("x" + std::to_string(zoom) + "t" + t);
    hundred([&](int n) {
      // The first picture was loaded to find out whether this form exists, and it is used again
      // for tile 1 instead of being loaded twice.
      return n == 1 ? first
                    : ImageLoader::loadImageZoomed("/t/" + t + "$" + std::to_string(n) + ".png");
    });
  } else if (ImagePtr strip = ImageLoader::loadImageZoomed("/t/" + t + ".png")) {
    s.tileImages = {std::move(strip)};
  }
}

void TileMap::loadSharedImages() {
  state().shadowImage = ImageLoader::loadImageX4("/mainImage/myTexture2dbong.png");
}

void TileMap::loadWaterImages() {
  State& s = state();
  const struct {
    ImagePtr* image;
    const char* path;
  } water[] = {{&s.waterfallImage, "/tWater/wtf.png"},
               {&s.waterfallTopImage, "/tWater/twtf.png"},
               {&s.waterSurfaceImage, "/tWater/wts.png"},
               {&s.waterSurfaceImageN, "/tWater/wtsN.png"},
               {&s.waterSurfaceImageN2, "/tWater/wtsN2.png"}};
  for (const auto& w : water) {
    // Pictures that are already there are kept, so the method can be called for each map; one that
    // failed to load is tried again at the next call.
    if (!*w.image) *w.image = ImageLoader::loadImageZoomed(w.path);
  }
  PlatformServices::freeMemory();
}

// Clears only what is named here: the cells, flags, templates and pictures stay as they were.
void TileMap::clearForLogin() {
  State& s = state();
  s.placedItems.clear();
  s.bgVariant = 0;
  s.appliedBgVariant = 0;
}

// --- Queries ----------------------------------------------------------------------------

int TileMap::flagsAt(int col, int row) {
  const State& s = state();
  const int i = cellIndex(s, col, row);
  return i < 0 ? kOutside : s.flags[static_cast<std::size_t>(i)];
}

int TileMap::flagsAtPixel(int x, int y) { return flagsAt(x / T, y / T); }

// Outside the grid this gives 0, the number of an empty cell that the painters skip, whereas
// flagsAt gives kOutside there.
int TileMap::cellAt(int col, int row) {
  const State& s = state();
  const int i = cellIndex(s, col, row);
  return i < 0 || static_cast<std::size_t>(i) >= s.cells.size()
             ? 0
             : s.cells[static_cast<std::size_t>(i)];
}

// Every bit of the mask has to be set: flags of 6 satisfy the masks 2 and 6 but not 3. A cell
// outside the grid fails even a mask of 0.
bool TileMap::hasFlags(int x, int y, int mask) {
  const State& s = state();
  const int i = pixelIndex(s, x, y);
  return i >= 0 && (s.flags[static_cast<std::size_t>(i)] & mask) == mask;
}

// A cell outside the grid is ignored without notice. The change lasts until the next layout is
// loaded, which zeroes the flags.
void TileMap::setFlagsAtPixel(int x, int y, int mask) {
  State& s = state();
  if (const int i = pixelIndex(s, x, y); i >= 0) s.flags[static_cast<std::size_t>(i)] |= mask;
}

void TileMap::clearFlagsAtPixel(int x, int y, int mask) {
  State& s = state();
  if (const int i = pixelIndex(s, x, y); i >= 0) s.flags[static_cast<std::size_t>(i)] &= ~mask;
}

// The first template with the id wins. The result is the template itself and not a copy, so a
// caller that wants to change something has to copy it first, as BgItem::fromTemplate does.
std::shared_ptr<BgItem> TileMap::findTemplate(int templateId) {
  for (const auto& t : state().templates) {
    if (t && t->templateId == templateId) return t;
  }
  return nullptr;
}

bool TileMap::alternatesMirror(int templateId) {
  if (templateId == 156 || templateId == 330 || templateId == 334 || templateId == 345)
    return false;
  if (mapIdIn({54, 55, 56, 57, 58, 59, 103})) return false;
  const auto& placed = state().placedItems;
  const auto same = std::count_if(placed.begin(), placed.end(), [&](const auto& item) {
    return item && item->templateId == templateId;
  });
  // Three of the template must already be on the list, so the first three never alternate and the
  // fourth is the first that can.
  return same > 2;
}

bool TileMap::isEventMap() {
  const auto& event = World::instance().battlefieldEvent;
  // Without an event no map counts as an event map.
  return event && event->isOnMap(state().mapId);
}

bool TileMap::isMirroredMap() {
  return state().mirroredFlag ||
         mapIdIn({45, 46, 48, 51, 52, 103, 112, 113, 115, 117, 118, 119, 120, 121, 125, 129, 130});
}

bool TileMap::hasWaterSparkle() { return !mapIdIn({54, 55, 56, 57, 138, 167}); }
bool TileMap::isNoSkillMap() { return mapIdInList(state().noSkillMaps); }
bool TileMap::hidesChatButton() { return mapIdInList(state().noChatButtonMaps); }

bool TileMap::isDuelMap(int id) { return idIn(id, {51, 103, 112, 113, 129, 130}); }
bool TileMap::isHomeMap(int id) { return isRaceHomeMap(id) || isSpecialExitMap(id); }
bool TileMap::isRaceHomeMap(int id) { return id >= 21 && id <= 23; }
// Maps 0, 7 and 14 give 0, 1 and 2. Any other map gives -1, so callers test for a negative value
// before they compare with a player's race.
int TileMap::villageRace(int id) { return idIn(id, {0, 7, 14}) ? id / 7 : -1; }
bool TileMap::isSpecialExitMap(int id) { return id >= 39 && id <= 41; }
bool TileMap::isLowCutMap(int id) { return idIn(id, {45, 46, 48}); }
// Takes in map 47, which isLowCutMap leaves out; MapWaypoint::create uses both and drops low areas
// only on the maps that are in the two.
bool TileMap::isTallExitMap(int id) { return id >= 45 && id <= 48; }
bool TileMap::isDuelFreeMap(int id) { return idIn(id, {1, 10, 17, 22, 27, 32, 38, 43, 48, 72}); }
bool TileMap::isFightModeMap(int id) { return id == 112 || id == 113; }
bool TileMap::isSpectatedDuelMap(int id) { return id == 130; }
bool TileMap::isMenuFreeMap(int id) { return id == 51 || id == 52; }
bool TileMap::isFocusedNpcWalkMap(int id) { return id == 51; }
bool TileMap::isNamelessMap(int id) { return id == 113; }
bool TileMap::isGrumoMap(int id) { return id == 127 || id == 128; }
bool TileMap::isGrumoCaptiveMap(int id) { return id == 128; }
bool TileMap::isUnclippedShadowMap(int id) { return (id >= 114 && id <= 120) || isGrumoMap(id); }
bool TileMap::isPacingMap(int id) { return id == 50; }
bool TileMap::isLongDartMap(int id) { return id == 0; }
bool TileMap::hasFrontStrip(int id) { return id == 48; }
bool TileMap::hasStillWaterStrip(int id) { return id == 122; }
bool TileMap::isUnmirroredDecorMap(int id) { return id == 45; }
bool TileMap::hasBlackSky(int id) { return idIn(id, {115, 117, 118, 120, 137}); }
bool TileMap::hasGreySky(int id) { return id == 138; }
bool TileMap::hasMoonSky(int id) { return id < 90; }
bool TileMap::hasRaisedBackdrop(int id) { return id == 103; }
bool TileMap::hasPillarBackdrop(int id) { return id == 1; }
bool TileMap::isLoginBackdropMap(int id) { return id == 51 || id == 52 || (id >= 92 && id <= 96); }
bool TileMap::locksTaskTab(int id) { return id >= 53 && id <= 62; }
bool TileMap::isBeyondRegionMap(int id) { return id > 62; }

// --- Drawing ----------------------------------------------------------------------------

void TileMap::paintTileAt(DrawContext& g, int tileIndex, int x, int y, int size) {
  const auto& images = state().tileImages;
  if (images.empty() || tileIndex < 0) return;
  if (images.size() == 1) {
    const ImagePtr& strip = images.front();
    // A tile beyond the strip is not drawn.
    if (!strip || static_cast<long long>(tileIndex) * size >= strip->logicalHeight()) return;
    g.drawRegion(strip, 0, tileIndex * size, size, size, DrawContext::TRANS_NONE, x, y, 0);
  } else if (static_cast<std::size_t>(tileIndex) < images.size()) {
    g.drawImage(images[static_cast<std::size_t>(tileIndex)], x, y, 0);
  }
}

void TileMap::paintTile(DrawContext& g, int tileIndex, int col, int row) {
  paintTileAt(g, tileIndex, col * T, row * T, T);
}

// Draws in the order of placement, so within a layer a later decoration covers an earlier one.
void TileMap::paintBgItemsOfLayer(DrawContext& g, int layer) {
  for (const auto& item : state().placedItems) {
    if (item && item->layer == layer && item->imageId != -1) item->paint(g);
  }
}

void TileMap::paintGroundItemsBehindTiles(DrawContext& g) {
  for (const auto& item : World::instance().mapItems)
    if (item) item->paintRing(g);
}

// Draws from back to front: the decorations of layer 1, the rings of the items on the ground, then
// the tiles over both.
void TileMap::paintTiles(DrawContext& g) {
  if (Char::state().mapLoading) return;
  paintBgItemsOfLayer(g, 1);
  paintGroundItemsBehindTiles(g);

  const State& s = state();
  const Camera& cam = Camera::instance();
  const int w = s.widthInTiles;
  // The visible range may run past the grid's edge; cells outside it are never read.
  const int firstCol = std::max(0, cam.firstTileX);
  const int endCol = std::min(w, cam.lastTileX);
  const int firstRow = std::max(0, cam.firstTileY);
  const int endRow = std::min(s.heightInTiles, cam.lastTileY);
  // Four frames, each held for two counts of the frame counter: a counter of 5 gives frame 2,
  // which starts 48 pixels down the waterfall picture.
  const int step = (canvasView::frameCounter() % 8) >> 1;
  for (int c = firstCol; c < endCol; ++c) {
    // The first and last columns are left to the second loop below, which draws them only when the
    // camera reaches them.
    if (c == 0 || c == w - 1) continue;
    for (int r = firstRow; r < endRow; ++r) {
      const int n = cellAt(c, r);
      const int f = flagsAt(c, r);
      const int x = c * T;
      const int y = r * T;
      // The first case that matches decides. A hidden cell draws nothing whatever else it carries,
      // and the waterfall flags come ahead of the tile number, so waterfalls show on set 13
      // although its numbered tiles do not.
      if (f & TILE_HIDDEN) continue;
      if (f & TILE_WATERFALL) {
        g.drawRegion(s.waterfallImage, 0, step * T, T, T, 0, x, y, 0);
      } else if (f & TILE_WATERFALL_TOP) {
        g.drawRegion(s.waterfallTopImage, 0, step * T, T, T, 0, x, y, 0);
      } else if (s.tileSetId == 13 && n != 0) {
        // Numbered tiles of this set are not drawn.
      } else if (f & TILE_PARALLAX) {
        const int centre = cam.cameraX + cam.viewCenterX;
        // Pulls the tile towards the centre of the view by a twelfth of its distance: a tile 48
        // pixels to the right of the centre is drawn 22 * 48 / 24 = 44 to the right of it.
        paintTileAt(g, n - 1, centre + 22 * (x - centre) / 24, y, T);
      } else if ((f & TILE_SUNK) && n != 0) {
        paintTileAt(g, n - 1, x, y, T);
        // The second copy sits one pixel lower, so the tile reaches one pixel row further down
        // than its cell.
        paintTileAt(g, n - 1, x, y + 1, T);
      } else if (n != 0) {
        paintTile(g, n - 1, c, r);
      }
    }
  }
  // The border columns lie outside the normal view; near an edge they repeat their neighbour.
  if (w >= 2) {
    for (int r = firstRow; r < endRow; ++r) {
      // Column 0 ends at pixel 24, so it shows only while the camera is at 23 or less.
      if (cam.cameraX <= 23) {
        if (const int n = cellAt(1, r); n != 0) paintTile(g, n - 1, 0, r);
      }
      // The last column starts at cameraMaxX plus the width of the view, so it comes into view
      // only beyond that limit.
      if (cam.cameraX > cam.cameraMaxX) {
        if (const int n = cellAt(w - 2, r); n != 0) paintTile(g, n - 1, w - 1, r);
      }
    }
  }
}

// With low graphics neither the water nor its sparkles are painted, and no sparkle is started.
void TileMap::paintWaterSurface(DrawContext& g) {
  if (canvasView::lowGraphics()) return;
  State& s = state();
  const Camera& cam = Camera::instance();
  const int firstCol = std::max(0, cam.firstTileX);
  const int endCol = std::min(s.widthInTiles, cam.lastTileX);
  const int firstRow = std::max(0, cam.firstTileY);
  const int endRow = std::min(s.heightInTiles, cam.lastTileY);
  const ImagePtr& image = s.tileSetId == 5   ? s.waterSurfaceImageN
                          : s.tileSetId == 8 ? s.waterSurfaceImageN2
                                             : s.waterSurfaceImage;
  const bool sparkle = hasWaterSparkle();
  // Two frames, each held for four counts, so the source starts at 0 or at 24 in the picture.
  const int frameTop = ((canvasView::frameCounter() % 8) >> 2) * T;
  for (int c = firstCol; c < endCol; ++c) {
    for (int r = firstRow; r < endRow; ++r) {
      if (!(flagsAt(c, r) & TILE_WATER_SURFACE)) continue;
      const int x = c * T;
      const int y = r * T;
      // The moving copy is drawn 12 pixels up and so reaches only half way down the cell. On maps
      // without sparkles two still copies of the first frame go in beforehand and fill the rest.
      if (!sparkle) {
        g.drawRegion(image, 0, 0, T, T, 0, x, y - 1, 0);
        g.drawRegion(image, 0, 0, T, T, 0, x, y - 3, 0);
      }
      g.drawRegion(image, 0, frameTop, T, T, 0, x, y - 12, 0);
      // A row's y less 12 is never 0, so 0 can mean that no water row was found yet. The sparkle
      // is therefore started once, for the first surface cell met, which is the topmost in the
      // leftmost column in view that has one, and not again while the value stays set.
      if (s.waterRowY == 0 && sparkle) {
        s.waterRowY = y - 12;
        int colour = 0xFFFFFF;
        switch (canvasView::backgroundType()) {
          case 2:
            colour = 0xA5E1F7;
            break;
          case 4:
            colour = 0x7BC56E;
            break;
          case 7:
            colour = 0x56DEC5;
            break;
          case 19:
            colour = 0xFF0000;
            break;
          default:
            break;
        }
        // The water row lies 12 above the cell, so 15 more puts the sparkle 3 pixels below the
        // cell's top.
        WeatherLayer::startSparkle(colour, s.waterRowY + 15);
      }
    }
  }
  // Outside the loop, so sparkles that were started earlier are painted even when no surface cell
  // is in view.
  WeatherLayer::paintAllSparkles(g);
}

void TileMap::paintLightBand(DrawContext& g) {
  State& s = state();
  // Loaded when first drawn, so that the screens before play, which touch the map's state,
  // never look for it.
  if (!s.lightImage && !s.lightImageTried) {
    // Set before the load, so a picture that is not found is looked for once and not again in each
    // frame.
    s.lightImageTried = true;
    s.lightImage = ImageLoader::loadImageX4("/bg/light.png");
  }
  // The handheld builds that skip the band do not exist here.
  if (DrawContext::zoom() <= 1 || WeatherLayer::isRaining() || s.summonSceneActive ||
      s.tileSetId == 28 || !s.lightImage) {
    return;
  }
  const Camera& cam = Camera::instance();
  const int w = s.lightImage->logicalWidth();
  const int h = s.lightImage->logicalHeight();
  const int step = w + 50;
  // Copies stand one picture width plus 50 pixels apart. A picture 150 wide on a map of 1000
  // pixels gives 1000 / 200 = 5 copies, and a map narrower than one step still gets one.
  const int copies = std::max(1, s.pixelWidth / step);
  const int screenW = canvasView::screenWidth();
  const int screenH = canvasView::screenHeight();
  for (int k = 0; k < copies; ++k) {
    // The same shift as for decorations of layer 4: at cameraX 300 the first copy stands at -150 +
    // 100 = -50.
    const int x = k * step - cam.cameraX / 2 + 100;
    const int y = -20;
    // The band hangs from 20 pixels above the top of the map, so it is out of view once the
    // camera's y passes h - 20.
    if (x + w >= cam.cameraX && x <= cam.cameraX + screenW && h - 20 >= cam.cameraY &&
        cam.cameraY + screenH >= -20) {
      g.drawImage(s.lightImage, x, y, 0);
    }
  }
}

}  // namespace game
