#include "ui/background.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/headless_frame.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/screen.h"
#include "world/map/bg_item.h"
#include "world/map/weather_layer.h"

namespace worldtest {
namespace {

using game::Background;
using game::BgItem;
using game::TileMap;

// The sky behind the map, as the canvas lays it out and paints it. Layer pictures are packaged
// at the zoom's own folder ("/x1"), as the background loads them.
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

TEST_F(BackgroundTest, TypesWithoutASequenceOfTheirOwnPaintTheSharedOne) {
  setView(240, 144);
  for (int k = 0; k < 5; ++k) {
    const auto c = static_cast<uint8_t>(40 * k);
    addLayer("b2" + std::to_string(k), 60 + 10 * k, 20 + 4 * k, {c, 90, 200, 255},
             {90, c, 30, 255});
  }
  Background::loadBackground(2);
  auto& s = Background::state();
  const auto scroll = s.bgScroll;
  game::DrawContext g(renderer);
  // The draws of the loaded layers under another type's sequence, from the same drift.
  auto paintAs = [&](int type) {
    s.bgType = type;
    s.bgScroll = scroll;
    renderer.clear();
    Background::paintBackground(g);
    std::vector<std::string> draws;
    for (const auto& c : renderer.calls()) {
      draws.push_back(std::to_string(static_cast<int>(c.kind)) + " " + std::to_string(c.rect.x) +
                      "," + std::to_string(c.rect.y) + " " + std::to_string(c.rect.w) + "x" +
                      std::to_string(c.rect.h) + " " +
                      (c.texture ? std::to_string(c.texture->pixel(0, 0).g) : "-"));
    }
    return draws;
  };
  EXPECT_EQ(paintAs(19), paintAs(2));
  const auto shared = paintAs(14);
  EXPECT_NE(shared, paintAs(0));
  for (const int type : {17, 18, 20}) EXPECT_EQ(paintAs(type), shared) << type;
}

// Without its layer pictures a type keeps the plain sky, also after a type that had them; the
// world's black and grey map skies still show.
TEST_F(BackgroundTest, ATypeWithoutItsLayerPicturesKeepsThePlainSky) {
  setView(240, 144);
  for (int k = 0; k < 5; ++k) addLayer("b2" + std::to_string(k), 100, 20, {0, 0, 200, 255});
  Background::loadBackground(2);
  ASSERT_TRUE(Background::state().bgReady);
  Background::loadBackground(7);
  EXPECT_FALSE(Background::state().bgReady);
  game::DrawContext g(renderer);
  const auto firstFill = [&] {
    renderer.clear();
    Background::paintBackground(g);
    const auto fills = renderer.callsOf(Kind::Texture);
    return fills.empty() ? engine::Rgba{} : fills[0].texture->pixel(0, 0);
  };
  EXPECT_EQ(firstFill(), (engine::Rgba{0x23, 0x56, 0x53, 255}));
  auto screen = std::make_shared<game::Screen>();
  canvas->world.gameScreen = screen.get();
  canvas->currentScreen = screen.get();
  TileMap::state().mapId = 115;
  EXPECT_EQ(firstFill(), (engine::Rgba{0, 0, 0, 255}));
  canvas->currentScreen = nullptr;
  canvas->world.gameScreen = nullptr;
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
