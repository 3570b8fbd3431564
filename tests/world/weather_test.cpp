/*
 * Runs the weather layers through their shared static state: a test starts a kind, writes particle
 * or ship fields by hand, advances with updateAll and then reads the state or counts the textures
 * a painting pass recorded. Placing particles by hand makes landing and drawing independent of
 * where start puts them. Layers pile up in one list, so a test clears it before it relies on
 * layers[0] being the kind just started. References into a layer are used only until that clear.
 */
#include "world/map/weather_layer.h"

#include <gtest/gtest.h>

#include "tests/world/world_fixture.h"
#include "world/landing_ship.h"

namespace worldtest {
namespace {

using game::WeatherLayer;

constexpr engine::Rgba kLeaf{200, 120, 20, 255};

// Weather on a map 20 tiles wide whose bottom row is ground, with every weather picture
// packaged; the camera shows the whole 240 x 144 view from the map's top-left.
class WeatherTest : public WorldTest {
 protected:
  // The base fixture is set up first, then the pictures are registered, all before any test starts
  // a layer that may want them.
  void SetUp() override {
    WorldTest::SetUp();
    for (const char* p : {"bg/mua1.png", "bg/mua2.png", "bg/sao.png", "bg/ship.png",
                          "bg/cham-tron1.png", "bg/cham-tron2.png", "bg/fog0.png",
                          "mainImage/myTexture2dwater1.png", "mainImage/myTexture2dwater2.png"}) {
      addPicture(p, 8, 8, {250, 250, 250, 255});
    }
    addPicture("bg/mua.png", 13, 20, {200, 200, 255, 255});
    addPicture("bg/fire1.png", 20, 16, {255, 120, 0, 255});
    for (const char* p : {"bg/lacay.png", "bg/lacay2.png", "bg/lacay3.png", "bg/lacay4.png",
                          "bg/lacay5.png", "bg/tuyet.png"}) {
      addPicture(p, 12, 72, kLeaf);
    }
    loadMap(kMap, 5, {{game::TileMap::TILE_GROUND, {1}}});
  }
  // The layer list is static, so layers left in it would still be updated and painted in the next
  // test.
  void TearDown() override {
    WeatherLayer::clearAll();
    WorldTest::TearDown();
  }

  // The textures drawn by one painting pass.
  int drawsOf(void (*pass)(game::DrawContext&)) {
    // Dropping earlier calls first makes the count belong to this pass alone.
    renderer.clear();
    game::DrawContext g(renderer);
    pass(g);
    return static_cast<int>(renderer.callsOf(Kind::Texture).size());
  }

  // Six rows of 24 pixels make 144, the view's height; the ground row starts at y 120 and the map
  // is 480 pixels wide.
  const fixtures::AsciiTileMap kMap{
      "....................", "....................", "....................",
      "....................", "....................", "11111111111111111111",
  };
};

TEST_F(WeatherTest, EveryKindConstructsUpdatesAndPaintsInItsOwnPass) {
  struct Case {
    int kind;
    int sky, ship, sparkle, back, front;  // whether the pass draws
  };
  // Kinds 3 and 13 to 16 draw in no pass, yet each must still construct exactly one layer.
  const Case cases[] = {
      {0, 0, 0, 0, 1, 1},  {1, 0, 0, 0, 1, 1},  {2, 0, 0, 0, 1, 1},  {3, 0, 0, 0, 0, 0},
      {4, 1, 0, 0, 0, 0},  {5, 0, 0, 0, 1, 1},  {6, 0, 0, 0, 1, 1},  {7, 0, 0, 0, 1, 1},
      {8, 0, 1, 0, 0, 0},  {9, 1, 0, 0, 0, 0},  {10, 0, 0, 1, 0, 0}, {11, 0, 0, 0, 1, 1},
      {12, 0, 0, 0, 0, 1}, {13, 0, 0, 0, 0, 0}, {14, 0, 0, 0, 0, 0}, {15, 0, 0, 0, 0, 0},
      {16, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    WeatherLayer::clearAll();
    WeatherLayer::start(c.kind);
    ASSERT_EQ(WeatherLayer::state().layers.size(), 1u);
    auto& layer = *WeatherLayer::state().layers[0];
    // Enough particles on view: rain and leaves are put in the camera's view.
    for (std::size_t i = 0; i < layer.xs.size() && c.kind != 9 && c.kind != 10; ++i) {
      // x runs from 20 to 200 in steps of 20, inside the 240-pixel view: particle 13 gets 20 + 3 *
      // 20 = 80. At y 30 the particles start 90 pixels above the ground.
      layer.xs[i] = 20 + static_cast<int>(i % 10) * 20;
      layer.ys[i] = 30;
      // Depths alternate 1, 2, 1, 2, so both values are present when passes are chosen by depth.
      // Kinds without depths have an empty array that must not be indexed.
      if (!layer.depths.empty()) layer.depths[i] = 1 + static_cast<int>(i % 2);
    }
    // Puts a ship under way and in view at once, since it would otherwise wait for its period and
    // three updates might show nothing.
    layer.shipMoving = true;
    layer.shipX = 100;
    for (int t = 0; t < 3; ++t) WeatherLayer::updateAll();
    EXPECT_EQ(drawsOf(WeatherLayer::paintAllSky) > 0, c.sky != 0);
    EXPECT_EQ(drawsOf(WeatherLayer::paintAllShips) > 0, c.ship != 0);
    EXPECT_EQ(drawsOf(WeatherLayer::paintAllSparkles) > 0, c.sparkle != 0);
    EXPECT_EQ(drawsOf(WeatherLayer::paintAllBack) > 0, c.back != 0);
    EXPECT_EQ(drawsOf(WeatherLayer::paintAllFront) > 0, c.front != 0);
  }
  // Thunder lights the background's flashes; every layer switches the fog band on.
  EXPECT_TRUE(WeatherLayer::state().lightningOn);
  EXPECT_TRUE(WeatherLayer::state().fogOn);
  EXPECT_GT(drawsOf(WeatherLayer::paintFog), 0);

  // Low graphics: the map's weather entries start nothing.
  WeatherLayer::clearAll();
  // Set after the clear and before start, so an empty list can only mean that start added nothing.
  view->low = true;
  WeatherLayer::start(WeatherLayer::WEATHER_RAIN);
  EXPECT_TRUE(WeatherLayer::state().layers.empty());
  EXPECT_FALSE(WeatherLayer::isRaining());
}

TEST_F(WeatherTest, LightRainKeepsItsFrontDropsAndNeverSplashes) {
  WeatherLayer::start(WeatherLayer::WEATHER_LIGHT_RAIN);
  auto& rain = *WeatherLayer::state().layers[0];
  EXPECT_TRUE(WeatherLayer::isRaining());
  for (std::size_t i = 0; i < rain.xs.size(); ++i) rain.ys[i] = 100;  // just above the ground
  for (int t = 0; t < 5; ++t) WeatherLayer::updateAll();
  for (std::size_t i = 0; i < rain.xs.size(); ++i) EXPECT_FALSE(rain.landed[i]);

  WeatherLayer::clearAll();
  WeatherLayer::start(WeatherLayer::WEATHER_RAIN);
  auto& heavy = *WeatherLayer::state().layers[0];
  // The column is 50 / 24 = 2 and the row 126 / 24 = 5, the ground row, so a single update is
  // enough to land the drop.
  heavy.xs[1] = 50;
  heavy.ys[1] = 126;  // in the ground row
  WeatherLayer::updateAll();
  EXPECT_TRUE(heavy.landed[1]);
}

TEST_F(WeatherTest, LandedLeavesLieAHundredTicksThenFallAgainFromAboveTheMap) {
  WeatherLayer::start(WeatherLayer::WEATHER_LEAVES);
  auto& leaves = *WeatherLayer::state().layers[0];
  leaves.xs[0] = 60;
  leaves.ys[0] = 125;
  WeatherLayer::updateAll();
  ASSERT_TRUE(leaves.landed[0]);
  // Remembered to show that a landed leaf stays where it lies.
  const int x = leaves.xs[0];
  // With the landing update this makes 99, and the leaf must still be lying; the next update is
  // the hundredth and releases it.
  for (int t = 0; t < 98; ++t) WeatherLayer::updateAll();
  EXPECT_TRUE(leaves.landed[0]);
  EXPECT_EQ(leaves.xs[0], x);
  WeatherLayer::updateAll();
  EXPECT_FALSE(leaves.landed[0]);
  EXPECT_LE(leaves.ys[0], 0);

  // A leaf near a ship coming down is blown 10 pixels aside before its own step.
  auto ship = std::make_shared<game::LandingShip>(100, 40, 0, 1, 1, false, 0);
  // The ship is 10 pixels to the right of the leaf at the same height, so the leaf goes left. With
  // its own dx at 0 the whole move is the push: 90 - 10 = 80.
  game::LandingShip::state().ships.push_back(ship);
  leaves.xs[1] = 90;
  leaves.ys[1] = 40;
  leaves.dxs[1] = 0;
  leaves.landed[1] = false;
  WeatherLayer::updateAll();
  EXPECT_EQ(leaves.xs[1], 80);
  // The ship list is shared too; a ship left there would go on pushing leaves in later updates.
  game::LandingShip::state().ships.clear();

  // The strip of the leaf kind started last is the one every leaf layer draws.
  WeatherLayer::start(WeatherLayer::WEATHER_LEAVES_2);
  // The frame height lies in the shared state, not in a layer, which is why the layer started
  // first is checked as well. A 72-pixel strip holds four frames of 18.
  EXPECT_EQ(WeatherLayer::state().leafFrameHeight, 18);
  for (auto& layer : WeatherLayer::state().layers) {
    for (std::size_t i = 0; i < layer->xs.size(); ++i) {
      layer->xs[i] = 50;
      layer->ys[i] = 50;
      // Frame 1 starts at 1 * 18 = 18 in the strip, the source y expected of every draw below.
      layer->frames[i] = 1;
    }
  }
  renderer.clear();
  game::DrawContext g(renderer);
  WeatherLayer::paintAllFront(g);
  const auto draws = renderer.callsOf(Kind::Texture);
  // Without this the loop over the draws would pass when nothing was drawn.
  ASSERT_FALSE(draws.empty());
  for (const Call& c : draws) EXPECT_EQ(sourceOf(c), (Source{0, 18, 12, 18}));
}

TEST_F(WeatherTest, AShipWaitsForItsPeriodCrossesAndWaitsAgain) {
  WeatherLayer::start(WeatherLayer::WEATHER_SHIP);
  auto& ship = *WeatherLayer::state().layers[0];
  ship.shipPeriod = 100;
  // The updates in the loop see frames 1 to 98 and leave the counter at 99, so the wait is checked
  // without reaching the period of 100.
  view->frame = 1;
  const int start = ship.shipX;
  for (int t = 0; t < 98; ++t) {
    WeatherLayer::updateAll();
    tick();
  }
  EXPECT_FALSE(ship.shipMoving);
  EXPECT_EQ(ship.shipX, start);
  tick();  // frame 100
  WeatherLayer::updateAll();
  EXPECT_TRUE(ship.shipMoving);
  EXPECT_NE(ship.shipX, start);
  // Caps the crossing at 1000 updates, so a ship that never arrives fails the check below instead
  // of hanging the test.
  int guard = 0;
  while (ship.shipMoving && guard++ < 1000) {
    tick();
    WeatherLayer::updateAll();
  }
  EXPECT_FALSE(ship.shipMoving);  // reset at the far edge, waiting again
  // Both edges are accepted, as the ship may end on either side: -50, or 480 + 50 = 530.
  EXPECT_TRUE(ship.shipX == -50 || ship.shipX == game::TileMap::state().pixelWidth + 50);
}

}  // namespace
}  // namespace worldtest
