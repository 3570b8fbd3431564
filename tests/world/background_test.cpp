#include "ui/background.h"

#include <gtest/gtest.h>

#include <set>

#include "core/record_store.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/screen.h"
#include "world/map/bg_item.h"
#include "world/map/fireworks.h"
#include "world/map/weather_layer.h"

namespace worldtest {
namespace {

using game::Background;
using game::BgItem;
using game::TileMap;

// The map's background, its decorations and the fireworks on the world fixture. Layer
// pictures are packaged at the zoom's own folder ("/x1"), as the background loads them.
class BackgroundTest : public WorldScreenTest {
 protected:
  // The screens before play picked a random variant of the background as they were made.
  void SetUp() override {
    WorldScreenTest::SetUp();
    TileMap::state().bgVariant = 0;
  }
  void addLayer(const std::string& name, int w, int h, engine::Rgba fill,
                engine::Rgba top = {0, 0, 0, 0}) {
    addResource("x1/bg/" + name, pngOf(w, h, fill, top));
  }
  void setView(int w, int h) {
    canvas->viewport().screenWidth = w;
    canvas->viewport().screenHeight = h;
  }
  std::shared_ptr<BgItem> addTemplate(int id, int imageId, int layer) {
    auto t = std::make_shared<BgItem>();
    t->templateId = id;
    t->imageId = imageId;
    t->layer = layer;
    TileMap::state().templates.push_back(t);
    return t;
  }
};

TEST_F(BackgroundTest, LayersAreLaidOutFromTheBaseLineForEachScreenWidth) {
  const int heights[] = {40, 30, 20, 50, 60};
  for (int k = 0; k < 5; ++k) addLayer("b2" + std::to_string(k), 100, heights[k], {0, 0, 200, 255});
  addLayer("sun0", 20, 20, {255, 255, 0, 255});
  for (const int width : {240, 480}) {
    SCOPED_TRACE(width);
    setView(width, 144);
    TileMap::state().appliedBgId = -1;
    Background::loadBackground(2);
    const auto& s = Background::state();
    ASSERT_TRUE(s.bgReady);
    EXPECT_EQ(s.bgLayerCount, 5);
    const int base = 96;  // two thirds of 144
    EXPECT_EQ(s.bgLayerY[0], base - 40 + 150);
    EXPECT_EQ(s.bgLayerY[1], base - 70 + 90);
    EXPECT_EQ(s.bgLayerY[4], base - 200 + 40);
    EXPECT_EQ(s.bgSun.x, width / 2 + 50);
    EXPECT_EQ(s.bgSun.y, s.bgLayerY[4] - 40);
    EXPECT_EQ(s.bgSkyColour, 0x00A9E0);
  }
  // The same type and variant again keeps the pictures loaded.
  const auto first = Background::state().bgLayers[0];
  Background::loadBackground(2);
  EXPECT_EQ(Background::state().bgLayers[0], first);

  // Type 8 on map 103 places its nearest layer 100 pixels higher.
  for (int k = 0; k < 4; ++k) addLayer("b8" + std::to_string(k), 100, 30, {0, 90, 0, 255});
  Background::loadBackground(8);
  const int usual = Background::state().bgLayerY[0];
  TileMap::state().mapId = 103;
  TileMap::state().appliedBgId = -1;
  Background::loadBackground(8);
  EXPECT_EQ(Background::state().bgLayerY[0], usual - 100);

  // A type from 17 takes its sky from its far layer's top row, else the last table colour.
  addLayer("b203", 10, 10, {0, 0, 0, 255}, {0x12, 0x34, 0x56, 255});
  Background::loadBackground(20);
  EXPECT_EQ(Background::state().bgSkyColour, 0x123456);
  Background::loadBackground(21);
  EXPECT_EQ(Background::state().bgSkyColour, 0x3E3E3E);
}

TEST_F(BackgroundTest, PaintingDriftsBandsAndFlatSkies) {
  setView(240, 144);
  for (int k = 0; k < 5; ++k) addLayer("b2" + std::to_string(k), 100, 20, {0, 0, 200, 255});
  Background::loadBackground(2);
  auto& s = Background::state();
  game::DrawContext g(renderer);
  // Layer 2 drifts two pixels per paint while the camera stands still.
  const int scroll = s.bgScroll[2];
  Background::paintBackground(g);
  Background::paintBackground(g);
  EXPECT_EQ(s.bgScroll[2], scroll + 4);
  EXPECT_EQ(s.bgScroll[0], 0);

  // A negative band draws nothing.
  renderer.clear();
  Background::fillBand(g, 0x112233, 0, 10, 240, -5, 0);
  EXPECT_TRUE(renderer.calls().empty());

  // Map 138 on the world screen is a flat grey whatever the type.
  auto screen = std::make_shared<game::Screen>();
  canvas->world.gameScreen = screen.get();
  canvas->currentScreen = screen.get();
  TileMap::state().mapId = 138;
  renderer.clear();
  Background::paintBackground(g);
  // Fills are drawn as solid textures.
  const auto fills = renderer.callsOf(Kind::Texture);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].texture->pixel(0, 0), (engine::Rgba{0x67, 0x67, 0x67, 255}));
  canvas->currentScreen = nullptr;
  canvas->world.gameScreen = nullptr;
}

TEST_F(BackgroundTest, FireworksBurstAfterThirtyThreeStepsWithSeventyTwoSparks) {
  setView(240, 144);
  game::DrawContext g(renderer);
  auto& fw = game::Fireworks::state();
  fw.lastStepTime = clock.millis();
  int paints = 0;
  while (fw.bursts.empty() && paints < 100) {
    clock.advanceMillis(150);
    game::Fireworks::paint(g);
    ++paints;
  }
  EXPECT_EQ(paints, 34);  // launched in the first paint, then 33 steps: about five seconds
  ASSERT_EQ(fw.bursts.size(), 1u);
  const auto& burst = fw.bursts[0];
  ASSERT_EQ(burst.particles.size(), 72u);
  const std::set<int32_t> colours(game::FireworkBurst::colours.begin(),
                                  game::FireworkBurst::colours.end());
  for (std::size_t i = 0; i < burst.particles.size(); ++i) {
    const auto& p = burst.particles[i];
    EXPECT_EQ(p.angle, static_cast<int>(i) * 5);
    EXPECT_GE(p.speed, 3);
    EXPECT_LE(p.speed, 10);
    EXPECT_EQ(colours.count(p.colour), 1u);
  }
  EXPECT_TRUE(fw.launched);  // the next launch starts in the same paint
  // Sparks fall away and go once below -200.
  for (int i = 0; i < 200; ++i) {
    clock.advanceMillis(150);
    game::FireworkBurst& b = fw.bursts[0];
    b.paint(g);
  }
  EXPECT_TRUE(fw.bursts[0].particles.empty());
}

TEST_F(BackgroundTest, DecorationsArePlacedMirroredAndEvictedAsTheMapSays) {
  TileMap::state().mapId = 7;
  game::DrawContext::setZoom(2);
  addTemplate(3, 40, 1);
  addTemplate(4, 41, 3);
  addResource("x2/mapBackGround/40", pngOf(32, 16, {10, 120, 10, 255}));
  BgItem::beginPlacing();
  std::vector<int> transforms;
  for (int i = 0; i < 6; ++i) {
    const auto item = BgItem::place(3, i, 2, i);
    ASSERT_TRUE(item);
    transforms.push_back(item->transform);
  }
  EXPECT_FALSE(BgItem::place(99, 0, 0, 6));
  // Mirroring alternates only once three of the template are placed.
  EXPECT_EQ(transforms, (std::vector<int>{0, 0, 0, 2, 0, 2}));
  EXPECT_EQ(TileMap::state().placedItems[1]->x, 24);
  EXPECT_EQ(TileMap::state().placedItems[1]->y, 48);
  auto& table = BgItem::state().imageTable;
  // A layer-1 picture gets its tinted variant, stored for later runs.
  ASSERT_TRUE(table.count("40blend1"));
  EXPECT_NE(table["40blend1"], table["40"]);
  EXPECT_TRUE(game::RecordStore::loadData(BgItem::blendRecordName(40, 1)));
  // A picture still on its way is a placeholder that is never tinted; the server is asked.
  BgItem::place(4, 0, 0, 6);
  EXPECT_EQ(table["41"]->width(), 1);
  EXPECT_FALSE(table.count("41blend3"));
  game::BgItemBlender::refreshBlends(41, table["41"]);
  EXPECT_FALSE(table.count("41blend3"));
  BgItem::finishPlacing();

  // The next map uses only image 41: image 40 goes with its variants.
  BgItem::beginPlacing();
  BgItem::place(4, 1, 1, 0);
  BgItem::finishPlacing();
  EXPECT_FALSE(table.count("40"));
  EXPECT_FALSE(table.count("40blend1"));
  EXPECT_TRUE(table.count("41"));

  // At zoom 1 no variant is made or looked up.
  game::DrawContext::setZoom(1);
  BgItem plain;
  plain.imageId = 40;
  plain.layer = 1;
  EXPECT_TRUE(plain.skipsBlend());
  EXPECT_EQ(plain.imageKey(), "40");
  // On tile set 8 the stored variant is the plain picture.
  TileMap::state().tileSetId = 8;
  const auto image = game::Image::fromPixels(std::vector<int32_t>(25, 0x336699), 5, 5);
  EXPECT_EQ(game::BgItemBlender::blendFor(image, 1, 50), image);
  EXPECT_TRUE(game::RecordStore::loadData(BgItem::blendRecordName(50, 1)));
}

TEST_F(BackgroundTest, AMirroredMapShowsASecondCopyAboutItsCentreLine) {
  const fixtures::AsciiTileMap map{std::string(40, '.'), std::string(40, '.'), std::string(40, '.'),
                                   std::string(40, '.')};
  loadMap(map, 45, {});
  game::Camera::instance().setView(960, 96);
  game::Camera::instance().moveTo(0, 0);
  setView(960, 96);
  BgItem item;
  item.imageId = 200;
  item.layer = 1;
  item.x = 100;
  BgItem::state().imageTable["200"] = game::Image::fromPixels(std::vector<int32_t>(200, 1), 20, 10);
  game::DrawContext g(renderer);
  item.paint(g);
  const auto draws = renderer.callsOf(Kind::Texture);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].rect.x, 100);
  // A mirrored draw keeps its right edge and a negative width.
  EXPECT_EQ(std::max(draws[1].rect.x, draws[1].rect.x + draws[1].rect.w), 860);

  // Picture 96 is never drawn.
  renderer.clear();
  item.imageId = 96;
  BgItem::state().imageTable["96"] = BgItem::state().imageTable["200"];
  item.paint(g);
  EXPECT_TRUE(renderer.callsOf(Kind::Texture).empty());
}

TEST_F(BackgroundTest, AMapBackgroundWithRainLeavesAndDecorationsLooksRight) {
  setView(240, 144);
  const fixtures::AsciiTileMap map{std::string(20, '.'), std::string(20, '.'),
                                   std::string(20, '.'), std::string(20, '.'),
                                   std::string(20, '.'), std::string(20, '1')};
  loadMap(map, 7, {{TileMap::TILE_GROUND, {1}}});
  // Far hills, nearer hills, trees and clouds of type 7, each with bands of its own colours.
  addLayer("b70", 120, 30, {40, 130, 60, 255}, {40, 130, 60, 255});
  addLayer("b71", 120, 30, {70, 160, 90, 255}, {70, 160, 90, 255});
  addLayer("b72", 120, 24, {110, 170, 200, 255}, {110, 170, 200, 255});
  addLayer("b73", 120, 20, {180, 220, 250, 255}, {180, 220, 250, 255});
  addLayer("sun3", 16, 16, {250, 220, 60, 255});
  addPicture("bg/mua1.png", 2, 8, {220, 230, 255, 255});
  addPicture("bg/mua2.png", 2, 6, {160, 180, 220, 255});
  addPicture("bg/mua.png", 13, 20, {230, 240, 255, 255});
  addPicture("bg/lacay.png", 8, 40, {230, 120, 20, 255});
  Background::loadBackground(7);
  game::WeatherLayer::start(game::WeatherLayer::WEATHER_RAIN);
  game::WeatherLayer::start(game::WeatherLayer::WEATHER_LEAVES);
  auto tree = std::make_shared<BgItem>();
  tree->imageId = 30;
  tree->layer = 2;
  tree->x = 72;
  tree->y = 72;
  auto trunk = game::Image::fromPixels(std::vector<int32_t>(12 * 48, 0x6B4423), 12, 48);
  BgItem::state().imageTable["30"] = trunk;
  auto crown = std::make_shared<BgItem>(*tree);
  crown->imageId = 31;
  crown->x = 60;
  crown->y = 48;
  BgItem::state().imageTable["31"] =
      game::Image::fromPixels(std::vector<int32_t>(36 * 30, 0x1E7A2E), 36, 30);
  TileMap::state().placedItems = {tree, crown};
  TileMap::state().tileImages = {
      game::Image::fromPixels(std::vector<int32_t>(24 * 24, 0x8A5A2B), 24, 24)};
  for (int t = 0; t < 20; ++t) {
    tick();
    game::WeatherLayer::updateAll();
  }

  fixtures::HeadlessFrame frame(240, 144);
  frame.render([&](engine::Renderer& r) {
    game::DrawContext g(r);
    Background::paintBackground(g);
    const auto& cam = game::Camera::instance();
    g.translate(-cam.cameraX, -cam.cameraY);
    TileMap::paintTiles(g);
    game::TileMap::paintBgItemsOfLayer(g, 2);
    game::WeatherLayer::paintAllBack(g);
    game::WeatherLayer::paintAllFront(g);
  });
  ASSERT_TRUE(frame.savePng("pictures/map_background_weather.png"));
  // The sky band above the far layer, the two decorations and the leaves; drops and leaves
  // may cover a few pixels anywhere.
  EXPECT_GT(frame.countColor({0, 0, 240, 30}, {180, 220, 250, 255}, 6), 6000);
  EXPECT_GT(frame.countColor({36, 48, 36, 24}, {0x1E, 0x7A, 0x2E, 255}, 6), 600);
  EXPECT_GT(frame.countColor({48, 80, 12, 40}, {0x6B, 0x44, 0x23, 255}, 6), 360);
  EXPECT_GT(frame.countColor({0, 0, 240, 144}, {230, 120, 20, 255}, 6), 20);
}

}  // namespace
}  // namespace worldtest
