#include <gtest/gtest.h>

#include <set>

#include "core/record_store.h"
#include "tests/world/world_fixture.h"
#include "world/map/bg_item.h"
#include "world/map/fireworks.h"

namespace worldtest {
namespace {

using game::BgItem;
using game::TileMap;

// The map's decorations and the fireworks on the world fixture.
class BackgroundTest : public WorldTest {
 protected:
  void setView(int w, int h) {
    view->width = w;
    view->height = h;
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

}  // namespace
}  // namespace worldtest
