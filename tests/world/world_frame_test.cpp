// A small map with its layers and effects drawn into a headless frame, saved as a PNG to look at.
#include <gtest/gtest.h>

#include "tests/fixtures/headless_frame.h"
#include "tests/world/world_fixture.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/effects/short_effect.h"

namespace worldtest {
namespace {

using engine::Rgba;
using game::TileMap;

constexpr Rgba kGround{150, 100, 50, 255};
constexpr Rgba kGrass{40, 180, 40, 255};
constexpr Rgba kWall{110, 110, 120, 255};
constexpr Rgba kWater{40, 90, 220, 255};
constexpr Rgba kStar{250, 220, 40, 255};
constexpr Rgba kSpark{240, 60, 200, 255};
constexpr Rgba kPuff{235, 235, 225, 255};

// n tiles stacked 24 pixels apart, each filled with its colour; the ground tile has grass on top.
game::ImagePtr tileStrip() {
  auto t = engine::Texture::create(24, 24 * 3, kGround);
  for (int y = 0; y < 72; ++y) {
    for (int x = 0; x < 24; ++x) {
      Rgba c = y < 24 ? (y < 4 ? kGrass : kGround) : y < 48 ? kWall : kWater;
      if (y >= 24 && y < 48 && (x % 12 == 0 || y % 12 == 0)) c = {80, 80, 90, 255};  // bricks
      t->setPixel(x, y, c);
    }
  }
  return std::make_shared<game::Image>(std::move(t));
}

game::ImagePtr solid(int w, int h, Rgba c) {
  return std::make_shared<game::Image>(engine::Texture::create(w, h, c));
}

// Effect data with one square region of the sheet per frame, played in order.
std::shared_ptr<game::EffectData> squareEffect(int id, Rgba colour, int size) {
  auto data = std::make_shared<game::EffectData>();
  data->id = id;
  data->image = solid(size, size, colour);
  data->regions = {{0, 0, 0, size, size}};
  data->frames = {{{static_cast<int16_t>(-size / 2)}, {static_cast<int16_t>(-size)}, {0}}};
  data->sequence = {0, 0, 0};
  game::Effect::addData(data);
  return data;
}

class WorldFrameTest : public WorldTest {};

TEST_F(WorldFrameTest, ASmallMapWithEffectsAndAPuff) {
  const fixtures::AsciiTileMap map{
      "..........", "..........", "......2...", "...111.2..", "1111112333", "2222222222",
  };
  loadMap(map, 9,
          {{TileMap::TILE_GROUND, {1}},
           {TileMap::TILE_WALL_LEFT_FACE, {2}},
           {TileMap::TILE_WATER_SURFACE, {3}}});
  auto& s = TileMap::state();
  s.tileImages = {tileStrip()};
  s.waterSurfaceImage = solid(24, 48, {120, 190, 250, 255});
  squareEffect(301, kStar, 10);
  squareEffect(302, kSpark, 6);
  auto star = std::make_shared<game::Effect>(301, 96, 72, 1, -1, 5);
  auto spark = std::make_shared<game::Effect>(302, 150, 96, 2, -1, 5);
  game::EffectList::add(star);
  game::EffectList::add(spark);
  game::EffectList::updateAll();
  game::FootstepPuff::images().puffImage1 = solid(14, 8, kPuff);
  game::FootstepPuff::spawn(60, 95, 0, 600, true);

  fixtures::HeadlessFrame frame(240, 144);
  frame.render(
      [&](engine::Renderer& r) {
        game::DrawContext g(r);
        const auto& cam = game::Camera::instance();
        g.translate(-cam.cameraX, -cam.cameraY);
        game::EffectList::paintLayer(g, 1);
        TileMap::paintTiles(g);
        TileMap::paintWaterSurface(g);
        game::ShortEffect::state().footstepPuffs.paintAll(g);
        game::EffectList::paintLayer(g, 2);
      },
      engine::Color::fromRgb24(0x141828));
  ASSERT_TRUE(frame.savePng("world/small_map.png"));

  // The camera stands at x 24: map pixel (x, y) is frame pixel (x - 24, y).
  auto at = [&](int mapX, int mapY) { return frame.at(mapX - 24, mapY); };
  EXPECT_TRUE(fixtures::near(at(80, 73), kGrass, 8));  // the raised ledge's grass
  EXPECT_TRUE(fixtures::near(at(80, 90), kGround, 8));
  EXPECT_TRUE(fixtures::near(at(151, 57), kWall, 8));              // a wall tile standing alone
  EXPECT_TRUE(fixtures::near(at(30, 130), {20, 24, 40, 255}, 4));  // the last row is off view
  EXPECT_TRUE(fixtures::near(at(200, 110), kWater, 8));
  EXPECT_TRUE(fixtures::near(at(96, 67), kStar, 8));  // layer 1, drawn before the tiles
  EXPECT_TRUE(fixtures::near(at(150, 93), kSpark, 8));
  EXPECT_TRUE(fixtures::near(at(60, 91), kPuff, 8));
  EXPECT_TRUE(fixtures::near(at(120, 20), {20, 24, 40, 255}, 4));  // empty cells draw nothing
}

}  // namespace
}  // namespace worldtest
