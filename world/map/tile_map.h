#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/image/image.h"

namespace net {
class DataReader;
}

namespace game {

class DrawContext;
struct BgItem;
class MapWaypoint;

// The map the player is on: its identity, its grid of tiles with a flag word per cell, the
// pictures of its tile set, its exits and decorations, and the shared shadow, light and water
// pictures. It answers the walking and collision queries of everything on the map and draws
// the tile and water layers. Class-wide state only, one set per tab; main thread only.
class TileMap {
 public:
  static constexpr int kTileSize = 24;
  // What flagsAt and flagsAtPixel give outside the grid. Its bits read as
  // WALL_RIGHT_FACE | WATERFALL | WATER_SURFACE | WATERFALL_TOP | HIDDEN | SUNK, which is why
  // hasFlags never tests it.
  static constexpr int kOutside = 1000;

  // Cell flags.
  static constexpr int TILE_GROUND = 0x2;
  static constexpr int TILE_WALL_LEFT_FACE = 0x4;
  static constexpr int TILE_WALL_RIGHT_FACE = 0x8;
  static constexpr int TILE_PARALLAX = 0x10;
  static constexpr int TILE_WATERFALL = 0x20;
  static constexpr int TILE_WATER_SURFACE = 0x40;
  static constexpr int TILE_WATERFALL_TOP = 0x80;
  static constexpr int TILE_HIDDEN = 0x100;
  static constexpr int TILE_SUNK = 0x200;
  static constexpr int TILE_BRIDGE = 0x400;
  static constexpr int TILE_HEAD_BLOCK = 0x2000;

  static constexpr int kTileImageCount = 100;
  static constexpr const char* kErrorLoadMap = "the map's tiles cannot be marked";

  struct State {
    State();

    int widthInTiles = 0;
    int heightInTiles = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    // Tile number per cell (0 empty, n the set's tile n) and flag word per cell, index
    // column + row * widthInTiles.
    std::vector<int> cells;
    std::vector<int> flags;
    int tileSetId = 0;
    int loadedTileSetId = -1;
    // One strip of tiles stacked 24 pixels apart, or kTileImageCount separate tiles; an entry
    // that could not be loaded stays empty.
    std::vector<ImagePtr> tileImages;

    int mapId = 0;
    std::string mapName;
    int zoneId = 0;
    std::int8_t regionId = 0;
    std::int8_t loadedRegionId = -1;
    // The map information's map-type byte.
    std::int8_t mapKind = 0;
    int bgId = 0;
    int bgVariant = 0;
    int appliedBgId = -1;
    int appliedBgVariant = -1;
    bool mirroredFlag = false;
    // The map information's last byte.
    bool specialMapFlag = false;
    // The background effect the map's contents started, 0 none.
    int backgroundEffectKind = 0;

    std::vector<std::shared_ptr<MapWaypoint>> waypoints;
    std::vector<std::shared_ptr<BgItem>> templates;
    std::vector<std::shared_ptr<BgItem>> placedItems;
    // Names of all maps by map id.
    std::vector<std::string> mapNames;
    // The server's map lists: the task places' names, the maps without skills and the maps
    // that hide the chat button.
    std::vector<std::string> taskPlaceNames;
    std::vector<int> noSkillMaps;
    std::vector<int> noChatButtonMaps;

    // The tile type table: for tile set t, entry t - 1 lists flag values, and for each of them
    // the tile numbers that carry it.
    std::vector<std::vector<int>> tileTypeFlags;
    std::vector<std::vector<std::vector<int>>> tileTypeNumbers;

    ImagePtr shadowImage;
    ImagePtr lightImage;
    bool lightImageTried = false;
    // A summoning scene covers the view: the light band and the talk boxes are not drawn.
    bool summonSceneActive = false;
    ImagePtr waterfallImage;
    ImagePtr waterfallTopImage;
    ImagePtr waterSurfaceImage;
    ImagePtr waterSurfaceImageN;
    ImagePtr waterSurfaceImageN2;
    // The water row that carries the sparkle layer; 0 while none has been met.
    int waterRowY = 0;
    // The window of map objects around the player, in tiles (the game screen's camera sets it).
    int objectWindowWidth = 0;
    int objectWindowHeight = 0;
    int objectWindowLeft = 0;
    int objectWindowRight = 0;
    int objectWindowTop = 0;
    int objectWindowBottom = 0;
  };
  // The map of the tab's world.
  static State& state();

  // --- Filling the map ---
  // The packaged layout "/mymap/<id>": width, height, a tile number per cell. Throws
  // net::ReadError when it is missing or shorter than its cells; what was set stays set.
  static void loadLayout(int mapId);
  // The layout the server sends instead: width and height bytes, then one byte per cell (0 to
  // 255). A negative size fails with net::ReadError before anything changes.
  static void readServerLayout(net::DataReader& r);
  // The tile type table message: a byte count of tile sets, for each a byte count of entries,
  // each an int flag value, a byte count and that many signed-byte tile numbers. Counts the
  // bytes left cannot hold fail with net::ReadError and leave the table as it was.
  static void readTileTypes(net::DataReader& r);
  // Sets the pixel size and ORs each cell's flags from the table of tile set t. A table that
  // does not fit the map is reported, and the tab leaves the map for the server list.
  static bool applyTileTypes(int tileSetId);
  static void reloadTileImagesIfChanged();
  static void loadTileImages();
  static void loadSharedImages();
  static void loadWaterImages();
  // Back at the login screen: no decorations and the first background variant.
  static void clearForLogin();

  // --- Queries ---
  // The flag word of a cell; kOutside for a column or row outside the grid.
  static int flagsAt(int col, int row);
  static int flagsAtPixel(int x, int y);
  // The tile number of a cell; 0 outside the grid.
  static int cellAt(int col, int row);
  // Every bit of mask is set under the pixel; false outside the grid.
  static bool hasFlags(int x, int y, int mask);
  static void setFlagsAtPixel(int x, int y, int mask);
  static void clearFlagsAtPixel(int x, int y, int mask);
  // The top or left edge of the tile holding v (truncating, so -23..23 give 0).
  static int snapToTile(int v) { return v / kTileSize * kTileSize; }

  static std::shared_ptr<BgItem> findTemplate(int templateId);
  // Whether a newly placed decoration of the template takes part in the alternating mirror.
  static bool alternatesMirror(int templateId);

  static bool isEventMap();
  static bool isMirroredMap();
  static bool hasWaterSparkle();
  static bool isNoSkillMap();
  static bool hidesChatButton();

  // --- What a map id is; each a fixed set of ids, whatever map is loaded ---
  // The duel maps: no flying mount comes, and low graphics keep their decorations.
  static bool isDuelMap(int id);
  // The player's home maps; nobody attacks there and the chat button is hidden.
  static bool isHomeMap(int id);
  // The races' own homes (21 + race), a part of the home maps.
  static bool isRaceHomeMap(int id);
  // The race whose village the map is (the villages are 7 * race), or -1.
  static int villageRace(int id);
  // Maps 39 to 41, the home maps left by their own request.
  static bool isSpecialExitMap(int id);
  // The maps whose bottom 48 pixels cut characters short and lead out, and whose pop-ups near
  // the top give way to a fight.
  static bool isLowCutMap(int id);
  // The low-cut maps and 47: exits reach up from their areas.
  static bool isTallExitMap(int id);
  // The maps on which a duel partner named through the second duel field is spared.
  static bool isDuelFreeMap(int id);
  // The duel maps whose skills need the player's fight mode.
  static bool isFightModeMap(int id);
  // The duel map whose two fighters others watch.
  static bool isSpectatedDuelMap(int id);
  // Maps without the character menu.
  static bool isMenuFreeMap(int id);
  // The map where tapping the focused non-player character walks to it instead of fighting.
  static bool isFocusedNpcWalkMap(int id);
  // The map where others' names and a non-player character's marks are left out.
  static bool isNamelessMap(int id);
  // The boss Grumo's maps, with his red progress bar.
  static bool isGrumoMap(int id);
  // Grumo's map where a captured character shows only its head.
  static bool isGrumoCaptiveMap(int id);
  // Maps whose shadows are drawn without the ground clip.
  static bool isUnclippedShadowMap(int id);
  // The map whose pacing character walks beside the player.
  static bool isPacingMap(int id);
  // The map whose darts fly ten times as long before they vanish.
  static bool isLongDartMap(int id);
  // The map whose layer-3 decorations add the repeated front picture.
  static bool hasFrontStrip(int id);
  // The map whose water strips lack the moving surface.
  static bool hasStillWaterStrip(int id);
  // The map whose alternating decorations stay unmirrored.
  static bool isUnmirroredDecorMap(int id);
  // Sky and background: a black or a grey sky, a moon with background type 8, the raised
  // nearest layer of type 8, the pillar layer, and a nearest layer shown on the login only.
  static bool hasBlackSky(int id);
  static bool hasGreySky(int id);
  static bool hasMoonSky(int id);
  static bool hasRaisedBackdrop(int id);
  static bool hasPillarBackdrop(int id);
  static bool isLoginBackdropMap(int id);
  // Maps 53 to 62 lock the task tab; maps above 62 lie beyond the regions of the map view.
  static bool locksTaskTab(int id);
  static bool isBeyondRegionMap(int id);

  // --- Drawing; g holds minus the camera position ---
  static void paintTiles(DrawContext& g);
  // The placed decorations of a layer whose picture is set.
  static void paintBgItemsOfLayer(DrawContext& g, int layer);
  // The rings that special items on the ground draw under the tiles.
  static void paintGroundItemsBehindTiles(DrawContext& g);
  static void paintWaterSurface(DrawContext& g);
  // The light band over the world view, at half the camera's speed.
  static void paintLightBand(DrawContext& g);
  static void paintTile(DrawContext& g, int tileIndex, int col, int row);
  static void paintTileAt(DrawContext& g, int tileIndex, int x, int y, int size);
};

}  // namespace game
