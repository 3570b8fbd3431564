// Monsters drawn into headless frames on a small map and saved as PNGs to look at: walking,
// attacking, dying, and a large monster in the middle of its attack.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "tests/fixtures/headless_frame.h"
#include "tests/world/monster_fixture.h"
#include "world/game_data.h"
#include "world/map/tile_map.h"
#include "world/monsters/large_monster.h"

namespace worldtest {
namespace {

using engine::Rgba;
using game::Monster;

constexpr Rgba kGrass{40, 170, 60, 255};
constexpr Rgba kEarth{120, 80, 45, 255};
constexpr Rgba kBody{90, 200, 230, 255};
constexpr Rgba kAngry{230, 70, 60, 255};
constexpr Rgba kPale{200, 200, 200, 255};
constexpr Rgba kEye{20, 20, 30, 255};
constexpr Rgba kSky{24, 28, 48, 255};

// A round creature per frame: 0 to 3 standing and walking (its feet apart by the frame), 4 to 9
// attacking (red, its claw reaching further right), 10 and 11 hurt (pale, crossed eyes).
game::ImagePtr creatureSheet(int w, int h) {
  auto t = engine::Texture::create(16 * w, h, {0, 0, 0, 0});
  for (int n = 0; n < 16; ++n) {
    const Rgba body = n >= 10 ? kPale : n >= 4 ? kAngry : kBody;
    const int ox = n * w;
    const int cx = w / 2;
    const int cy = h / 2;
    const int rx = w / 2 - 3;
    const int ry = h / 2 - 4;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int dx = x - cx;
        const int dy = y - cy;
        if (dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry)
          t->setPixel(ox + x, y, body);
      }
    }
    // Feet: apart by the walking frame.
    const int spread = n <= 3 ? 2 + n * 2 : 4;
    for (int y = h - 4; y < h; ++y) {
      for (int k = 0; k < 3; ++k) {
        t->setPixel(ox + cx - spread - k, y, body);
        t->setPixel(ox + cx + spread + k, y, body);
      }
    }
    // Eyes, crossed when hurt.
    for (int e : {cx + 2, cx + 6}) {
      t->setPixel(ox + e, cy - 3, kEye);
      t->setPixel(ox + e, cy - 2, kEye);
      if (n >= 10) {
        t->setPixel(ox + e - 1, cy - 4, kEye);
        t->setPixel(ox + e + 1, cy - 1, kEye);
      }
    }
    // The claw of an attack frame.
    if (n >= 4 && n <= 9) {
      const int reach = (n - 3) * 2;
      for (int x = cx + rx - 2; x < std::min(w, cx + rx + reach); ++x) {
        t->setPixel(ox + x, cy + 2, {250, 230, 80, 255});
        t->setPixel(ox + x, cy + 3, {250, 230, 80, 255});
      }
    }
  }
  return std::make_shared<game::Image>(std::move(t));
}

game::ImagePtr solid(int w, int h, Rgba c) {
  return std::make_shared<game::Image>(engine::Texture::create(w, h, c));
}

class MonsterPictureTest : public MonsterWorld {
 protected:
  void SetUp() override {
    MonsterWorld::SetUp();
    addPicture("mainImage/tm-xanh.png", 24, 3, {60, 220, 60, 255});
    addPicture("mainImage/tm-vang.png", 24, 3, {240, 220, 40, 255});
    addPicture("mainImage/tm-do.png", 24, 3, {230, 40, 40, 255});
    addPicture("mainImage/tm-xam.png", 24, 3, {70, 70, 70, 255});
    addPicture("mainImage/shadowBig.png", 56, 10, {10, 10, 10, 150});
    auto tile = engine::Texture::create(24, 24, kEarth);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 24; ++x) tile->setPixel(x, y, kGrass);
    }
    auto& map = game::TileMap::state();
    map.tileImages = {std::make_shared<game::Image>(std::move(tile))};
    map.shadowImage = solid(16, 4, {10, 10, 10, 140});
  }

  std::shared_ptr<game::MonsterTemplate> creature(int id, int moveType, int w, int h) {
    auto t = addTemplate(id, moveType, 60, 2, w, h);
    t->data = frameData(w, h, creatureSheet(w, h));
    return t;
  }

  // The map's tiles, then whatever the scene paints, in the camera's view.
  void render(fixtures::HeadlessFrame& frame,
              const std::function<void(game::DrawContext&)>& paint) {
    frame.render(
        [&](engine::Renderer& r) {
          game::DrawContext g(r);
          const auto& cam = game::Camera::instance();
          g.translate(-cam.cameraX, -cam.cameraY);
          game::TileMap::paintTiles(g);
          paint(g);
        },
        engine::Color::fromRgb24(0x181C30));
  }
  // Pixels of the colour in the map rectangle (camera at x 24).
  static int countIn(const fixtures::HeadlessFrame& frame, int mapX, int mapY, int w, int h,
                     Rgba colour) {
    return frame.countColor({mapX - 24, mapY, w, h}, colour, 12);
  }
};

TEST_F(MonsterPictureTest, WalkingAttackingAndDying) {
  creature(5, 1, 24, 24);
  auto c = character(7, 150);

  // Walking: two walkers mid-stride, the left one focused with its bar.
  auto left = spawn(1, 5, 70);
  auto right = spawn(2, 5, 200);
  right->dir = -1;
  player().targetMonster = left;
  view->frame = 0;
  for (int t = 0; t < 6; ++t) {
    tick();
    left->update();
    right->update();
  }
  fixtures::HeadlessFrame walking(240, 144);
  render(walking, [&](game::DrawContext& g) {
    left->paint(g);
    right->paint(g);
  });
  ASSERT_TRUE(walking.savePng("world/monster_walking.png"));
  EXPECT_GT(countIn(walking, left->x - 12, kGroundY - 24, 24, 24, kBody), 150);
  EXPECT_GT(countIn(walking, right->x - 12, kGroundY - 24, 24, 24, kBody), 150);
  EXPECT_GT(countIn(walking, left->x - 12, kGroundY - 29, 24, 3, {60, 220, 60, 255}), 30);

  // Attacking: in its near attack on the character, its claw out on the hit's frame.
  auto attacker = spawn(3, 5, 130, kGroundY, Monster::kStanding);
  attacker->damage = 20;
  attacker->attackCharacter(c);
  for (int t = 0; t < 3; ++t) {
    tick();
    attacker->update();
  }
  EXPECT_EQ(attacker->frame, 6);
  EXPECT_EQ(c->hp, 980);
  fixtures::HeadlessFrame attacking(240, 144);
  render(attacking, [&](game::DrawContext& g) { attacker->paint(g); });
  ASSERT_TRUE(attacking.savePng("world/monster_attacking.png"));
  EXPECT_GT(countIn(attacking, 118, kGroundY - 24, 24, 24, kAngry), 150);
  EXPECT_GT(countIn(attacking, 136, kGroundY - 11, 8, 4, {250, 230, 80, 255}), 4);

  // Dying: thrown up and back, hurt, before its first bounce.
  auto dying = spawn(4, 5, 180);
  dying->die();
  for (int t = 0; t < 3; ++t) {
    tick();
    dying->update();
  }
  fixtures::HeadlessFrame falling(240, 144);
  render(falling, [&](game::DrawContext& g) { dying->paint(g); });
  ASSERT_TRUE(falling.savePng("world/monster_dying.png"));
  EXPECT_EQ(dying->y, kGroundY - 6);
  EXPECT_GT(countIn(falling, dying->x - 12, dying->y - 24, 24, 24, kPale), 150);
}

TEST_F(MonsterPictureTest, ALargeMonsterMidAttack) {
  creature(30, 1, 48, 40);
  std::vector<std::vector<int8_t>> rows(17, std::vector<int8_t>{0});
  rows[0] = {0, 1};
  rows[1] = {1, 2, 3};
  rows[2] = {4, 5, 6, 7, 8, 9};
  rows[15] = {4};
  rows[16] = {102};
  game::GameData::state().monsterFrameTable["30"] = rows;
  auto big = std::make_shared<game::LargeMonster>(0, 100, kGroundY, 30, 1000, 1000, 0);
  place(0, big);
  auto c = character(7, 170);
  tick();
  big->update();
  big->hp = 700;
  big->updateHpPercent();
  big->attack({c}, {300}, 1, 1);
  for (int t = 0; t < 3; ++t) {
    tick();
    big->update();
  }
  EXPECT_EQ(c->hp, 700);  // hit on the table's frame
  fixtures::HeadlessFrame frame(240, 144);
  render(frame, [&](game::DrawContext& g) { big->paint(g); });
  ASSERT_TRUE(frame.savePng("world/large_monster_attack.png"));
  EXPECT_EQ(big->kindFrame, 8);
  EXPECT_GT(countIn(frame, big->x - 24, kGroundY - 40, 48, 40, kAngry), 600);
  // The wide bar at 70 percent of two bars: all of the left one and 9 of the right one's 24,
  // with the white trail of the lost hit points beyond.
  constexpr Rgba kGreen{60, 220, 60, 255};
  const int top = kGroundY - 40 - 5;
  EXPECT_GE(countIn(frame, big->x - 24, top, 24, 3, kGreen), 70);
  EXPECT_GE(countIn(frame, big->x, top, 9, 3, kGreen), 25);
  EXPECT_EQ(countIn(frame, big->x + 10, top, 14, 3, kGreen), 0);
  EXPECT_GE(countIn(frame, big->x + 10, top, 14, 2, {255, 255, 255, 255}), 25);
}

}  // namespace
}  // namespace worldtest
