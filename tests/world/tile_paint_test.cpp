// The map's tile and water layers drawn into the recording renderer, and the tile pictures.
#include <gtest/gtest.h>

#include "core/platform_services.h"
#include "tests/world/world_fixture.h"
#include "world/char.h"

namespace worldtest {
namespace {

using game::TileMap;

// Row 1: plain, hidden, waterfall, parallax, sunk and plain tiles; the last column repeats its
// neighbour because the view reaches past the map's right edge.
const fixtures::AsciiTileMap kRow{
    "........",
    ".623456.",
    "........",
};
const std::vector<fixtures::TileTypeEntry> kRowTypes{{TileMap::TILE_HIDDEN, {2}},
                                                     {TileMap::TILE_WATERFALL, {3}},
                                                     {TileMap::TILE_PARALLAX, {4}},
                                                     {TileMap::TILE_SUNK, {5}}};

struct Draw {
  const engine::Texture* texture;
  int x, y, srcY;
  friend bool operator==(const Draw&, const Draw&) = default;
};

class TilePaintTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    auto& s = TileMap::state();
    s.tileImages = {game::Image::createOfSize(24, 24 * 8)};
    s.waterfallImage = game::Image::createOfSize(24, 96);
    s.waterSurfaceImage = game::Image::createOfSize(24, 48);
  }
  std::vector<Draw> draws() const {
    std::vector<Draw> out;
    for (const Call& c : renderer.callsOf(Kind::Texture)) {
      out.push_back(
          {c.texture, static_cast<int>(c.rect.x), static_cast<int>(c.rect.y), sourceOf(c).y});
    }
    return out;
  }
  const engine::Texture* strip() const { return TileMap::state().tileImages[0]->texture().get(); }
};

TEST_F(TilePaintTest, EachKindOfCellDrawsAsItsFlagsSay) {
  loadMap(kRow, 4, kRowTypes);
  tick(5);  // waterfall frame (5 % 8) >> 1 = 2
  game::DrawContext g(renderer);
  TileMap::paintTiles(g);
  const auto* fall = TileMap::state().waterfallImage->texture().get();
  EXPECT_EQ(draws(), (std::vector<Draw>{
                         {strip(), 24, 24, 5 * 24},   // tile 6
                         {fall, 72, 24, 2 * 24},      // waterfall, third frame
                         {strip(), 98, 24, 3 * 24},   // parallax: 22/24 of the way from the centre
                         {strip(), 120, 24, 4 * 24},  // sunk: twice, one pixel apart
                         {strip(), 120, 25, 4 * 24},
                         {strip(), 144, 24, 5 * 24},
                         {strip(), 168, 24, 5 * 24},  // the border column repeats its neighbour
                     }));

  renderer.clear();
  game::Char::state().mapLoading = true;
  TileMap::paintTiles(g);
  EXPECT_TRUE(draws().empty());
}

TEST_F(TilePaintTest, OnTileSet13OnlyWaterfallsAreDrawn) {
  loadMap(kRow, 4, kRowTypes, 13);
  game::DrawContext g(renderer);
  TileMap::paintTiles(g);
  const auto d = draws();
  ASSERT_EQ(d.size(), 2u);  // the waterfall, and the border column (flags play no part there)
  EXPECT_EQ(d[0].texture, TileMap::state().waterfallImage->texture().get());
  EXPECT_EQ(d[1].x, 168);
}

TEST_F(TilePaintTest, WaterStartsOneSparkleRowAndShowsStillFramesWithoutIt) {
  const fixtures::AsciiTileMap water{
      "..........",
      ".77....77.",
      ".77....77.",
      "..........",
  };
  loadMap(water, 5, {{TileMap::TILE_WATER_SURFACE, {7}}});
  tick(4);  // the second frame of the surface
  game::DrawContext g(renderer);
  TileMap::paintWaterSurface(g);
  auto d = draws();
  ASSERT_EQ(d.size(), 8u);
  EXPECT_EQ(d[0], (Draw{TileMap::state().waterSurfaceImage->texture().get(), 24, 12, 24}));
  EXPECT_EQ(TileMap::state().waterRowY, 12);  // the first water cell met
  renderer.clear();
  TileMap::paintWaterSurface(g);
  EXPECT_EQ(TileMap::state().waterRowY, 12);

  // Without a sparkle every cell gets two still frames under the moving one.
  TileMap::state().waterRowY = 0;
  TileMap::state().mapId = 138;
  renderer.clear();
  TileMap::paintWaterSurface(g);
  d = draws();
  ASSERT_EQ(d.size(), 24u);
  EXPECT_EQ(d[0].y, 23);
  EXPECT_EQ(d[1].y, 21);
  EXPECT_EQ(d[2].y, 12);
  EXPECT_EQ(TileMap::state().waterRowY, 0);

  view->low = true;
  renderer.clear();
  TileMap::paintWaterSurface(g);
  EXPECT_TRUE(draws().empty());
}

TEST_F(TilePaintTest, TilePicturesByClientAndZoomLoadOncePerTileSet) {
  auto& s = TileMap::state();
  s.tileSetId = 2;
  addPicture("tx1/2/t_01.png", 24, 24, {255, 0, 0, 255});
  addPicture("tx1/2/t_12.png", 24, 24, {255, 0, 0, 255});
  TileMap::reloadTileImagesIfChanged();
  ASSERT_EQ(s.tileImages.size(), 100u);
  EXPECT_TRUE(s.tileImages[0]);
  EXPECT_TRUE(s.tileImages[11]);
  EXPECT_FALSE(s.tileImages[1]);  // missing: not drawn
  const auto first = s.tileImages[0];
  TileMap::reloadTileImagesIfChanged();  // the same tile set: nothing reloads
  EXPECT_EQ(s.tileImages[0], first);

  game::PlatformServices::setClientType(3);
  addPicture("tx1/2.png", 24, 240, {0, 255, 0, 255});
  TileMap::loadTileImages();
  ASSERT_EQ(s.tileImages.size(), 1u);  // one strip
  game::PlatformServices::setClientType(game::PlatformServices::kDefaultClientType);

  game::DrawContext::setZoom(2);
  addResource("x2/t/2.png", pngOf(48, 480, {0, 0, 255, 255}));
  TileMap::loadTileImages();
  ASSERT_EQ(s.tileImages.size(), 1u);
  EXPECT_EQ(s.tileImages[0]->logicalHeight(), 240);

  // A tile beyond the strip is not drawn.
  game::DrawContext g(renderer);
  TileMap::paintTileAt(g, 10, 0, 0, 24);
  TileMap::paintTileAt(g, 9, 0, 0, 24);
  game::DrawContext::setZoom(1);
  EXPECT_EQ(draws().size(), 1u);
}

TEST_F(TilePaintTest, CameraKeepsInsideTheMapAndSetsTheVisibleRange) {
  auto& map = TileMap::state();
  map.widthInTiles = 40;
  map.heightInTiles = 8;
  auto& cam = game::Camera::instance();
  cam.setView(100, 50);
  const struct {
    int toX, toY;
    int x, y, firstCol, endCol, firstRow, endRow;
  } cases[] = {
      {0, 0, 24, 0, 0, 7, 0, 4},  // the first column stays out of view
      {240, 30, 240, 30, 9, 16, 1, 5},
      {5000, 5000, 836, 118, 33, 40, 4, 7},  // 24 * 39 - 100 and 24 * 7 - 50
  };
  for (const auto& c : cases) {
    cam.moveTo(c.toX, c.toY);
    EXPECT_EQ(cam.cameraX, c.x);
    EXPECT_EQ(cam.cameraY, c.y);
    EXPECT_EQ(cam.firstTileX, c.firstCol);
    EXPECT_EQ(cam.lastTileX, c.endCol);
    EXPECT_EQ(cam.firstTileY, c.firstRow);
    EXPECT_EQ(cam.lastTileY, c.endRow);
  }
  // Narrower and lower than the view: the upper bounds win, as the game screen's own clamp
  // has them, so the map's right and bottom edges meet the view's.
  map.widthInTiles = 3;
  map.heightInTiles = 2;
  for (const int toX : {0, 500}) {
    cam.moveTo(toX, 0);
    EXPECT_EQ(cam.cameraX, 24 * 2 - 100) << toX;
    EXPECT_EQ(cam.cameraY, 24 - 50) << toX;
    EXPECT_EQ(cam.firstTileX, 0) << toX;
    EXPECT_EQ(cam.firstTileY, 0) << toX;
  }
}

}  // namespace
}  // namespace worldtest
