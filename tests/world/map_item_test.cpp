#include "world/items/map_item.h"
#include "world/game_data.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "core/image/image_store.h"
#include "core/image/small.h"
#include "tests/world/world_fixture.h"
#include "world/char.h"
#include "world/effects/short_effect.h"
#include "world/items/item_template.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace worldtest {
namespace {

using game::MapItem;

constexpr int kPlainTemplate = 3;
constexpr int kSpecialTemplate = 4;
constexpr int kIconId = 510;

class MapItemTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    addPicture("mainImage/myTexture2dflare.png", 10, 4, {255, 255, 0, 255});
    addPicture("mainImage/myTexture2ditemaura1.png", 12, 12, {0, 0, 255, 255});
    addPicture("mainImage/myTexture2ditemaura2.png", 14, 14, {0, 0, 200, 255});
    addPicture("mainImage/myTexture2ditemaura3.png", 6, 6, {0, 0, 150, 255});
    addPicture("mainImage/myTexture2dmobHP.png", 24, 30, {255, 0, 0, 255});
    game::ItemTemplates::add(std::make_shared<game::ItemTemplate>(kPlainTemplate, 5, 3, "Moonstone",
                                                                  "", 1, 0, kIconId, -1, true));
    game::ItemTemplates::add(std::make_shared<game::ItemTemplate>(
        kSpecialTemplate, MapItem::kSpecialType, 3, "Star orb", "", 1, 0, kIconId, -1, false));
    auto& store = game::ImageStore::state();
    store.smallImages.resize(kIconId + 1);
    store.smallImages[kIconId] =
        std::make_shared<game::Small>(game::Image::createOfSize(8, 8), kIconId);
    // The ring's effect is entry 114 of the effect table.
    game::SmallAnimation ringEffect;
    ringEffect.frames = {{0, 0, kIconId}};
    game::GameData::state().effectTemplates.assign(MapItem::kRingEffect, ringEffect);
  }

  std::shared_ptr<MapItem> place(std::shared_ptr<MapItem> item) {
    game::World::instance().mapItems.push_back(item);
    return item;
  }
  const std::vector<std::shared_ptr<MapItem>>& items() { return game::World::instance().mapItems; }
  std::size_t ringEffects() { return game::ShortEffect::state().pointAnimations.size(); }

  // The texture draws of one paint, in output pixels.
  std::vector<Call> painted(const std::function<void(game::DrawContext&)>& paint) {
    renderer.clear();
    game::DrawContext g(renderer);
    paint(g);
    return renderer.callsOf(Kind::Texture);
  }
  const engine::Texture* textureOf(const game::ImagePtr& image) { return image->texture().get(); }
};

// Each step: the state, the position and where the icon stands after that many updates.
TEST_F(MapItemTest, ADroppedItemPopsUpThenFallsOrSnapsToItsTarget) {
  const struct {
    const char* name;
    int targetY;
    std::vector<std::array<int, 3>> steps;  // state, y, icon bottom
  } cases[] = {
      {"lower target: falls 5 a step",
       112,
       {{0, 100, 103},
        {-4, 100, 99},
        {-8, 100, 95},
        {-12, 100, 91},
        {1, 88, 91},
        {1, 93, 96},
        {1, 98, 101},
        {1, 103, 106},
        {1, 108, 111},
        {1, 112, 115},
        {1, 112, 115}}},
      {"higher target: snaps",
       80,
       {{0, 100, 103}, {-4, 100, 99}, {-8, 100, 95}, {-12, 100, 91}, {1, 88, 91}, {1, 80, 83}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = MapItem::dropped(7, kPlainTemplate, 50, 100, 61, c.targetY);
    EXPECT_EQ(item->stepX, 2);  // a quarter of 11, floored
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      if (i > 0) item->update();
      EXPECT_EQ(item->state, c.steps[i][0]);
      EXPECT_EQ(item->y, c.steps[i][1]);
      const auto calls = painted([&](game::DrawContext& g) { item->paint(g); });
      ASSERT_FALSE(calls.empty());
      const engine::RectF icon = calls.back().outputRect();
      EXPECT_EQ(icon.y + icon.h, c.steps[i][2]);
    }
  }
  EXPECT_EQ(MapItem::dropped(1, kPlainTemplate, 50, 0, 43, 0)->stepX, -2);  // -7 >> 2
}

TEST_F(MapItemTest, FlyingItemsLeaveTheListAndThePlayersFocusOnArrival) {
  auto near = place(MapItem::lying(0, 1, kPlainTemplate, 100, 60, 0));
  auto far = place(MapItem::lying(0, 2, kPlainTemplate, 100, 60, 0));
  auto rest = place(MapItem::lying(0, 3, kPlainTemplate, 100, 60, 0));
  game::Char::player().targetItem = near;
  near->flyTo(103, 50);
  EXPECT_EQ(near->state, MapItem::kFlying);
  EXPECT_EQ(near->stepX, 0);  // under 4 pixels: no step, it is there at the next update
  EXPECT_EQ(near->stepY, -3);
  far->flyTo(140, 60);
  EXPECT_EQ(far->stepX, 10);
  MapItem::updateAll();
  EXPECT_EQ(near->x, 103);
  EXPECT_EQ(near->y, 57);
  EXPECT_EQ(far->x, 110);
  for (int i = 0; i < 3; ++i) MapItem::updateAll();
  EXPECT_EQ(near->y, 50);  // the last step stops on the target
  EXPECT_EQ(far->x, 140);
  EXPECT_EQ(items().size(), 3u);
  // Both arrive in one walk of the list; neither makes the other miss its update.
  MapItem::updateAll();
  ASSERT_EQ(items().size(), 1u);
  EXPECT_EQ(items()[0], rest);
  EXPECT_TRUE(game::Char::player().targetItem.expired());
}

TEST_F(MapItemTest, ASpecialItemsRingCirclesItAndSparksEveryTenthPoint) {
  auto orb = place(MapItem::lying(9, 3, kSpecialTemplate, 200, 100, 0x10028));  // radius 40
  EXPECT_EQ(orb->ringRadius, 40);
  ASSERT_TRUE(orb->hasRingTable());
  const struct {
    int point, x, y;
  } points[] = {{0, 240, 100}, {30, 200, 60}, {60, 160, 100}, {90, 200, 140}, {15, 228, 72}};
  for (const auto& p : points) {
    SCOPED_TRACE(p.point);
    EXPECT_EQ(orb->ringX[p.point], p.x);
    EXPECT_EQ(orb->ringY[p.point], p.y);
  }
  // One point a frame: effects at 10, 20 ... 110 and at the wrap to 0.
  for (int i = 0; i < 119; ++i) orb->update();
  EXPECT_EQ(orb->ringIndex, 119);
  EXPECT_EQ(ringEffects(), 11u);
  orb->update();
  EXPECT_EQ(orb->ringIndex, 0);
  EXPECT_EQ(ringEffects(), 12u);
  EXPECT_EQ(orb->auraTick, 0);  // 120 frames are three aura cycles

  // The point of this frame: the aura point while the aura tick is at most 20, then the icon.
  orb->ringIndex = 30;
  auto calls = painted([&](game::DrawContext& g) { orb->paintRing(g); });
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].texture, textureOf(MapItem::images().auraImage3));
  EXPECT_EQ(calls[0].outputRect().x, 197);
  EXPECT_EQ(calls[0].outputRect().y + calls[0].outputRect().h, 63);
  orb->auraTick = 21;
  calls = painted([&](game::DrawContext& g) { orb->paintRing(g); });
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].outputRect().w, 8);

  // The screen's ground pass draws every item's ring point; a plain item has none.
  place(MapItem::lying(0, 4, kPlainTemplate, 10, 10, 40));
  calls = painted([&](game::DrawContext& g) { game::TileMap::paintGroundItemsBehindTiles(g); });
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(MapItemTest, LowGraphicsLeavesAnItemWithoutARingForGood) {
  view->low = true;
  auto orb = MapItem::lying(0, 3, kSpecialTemplate, 200, 100, 40);
  EXPECT_FALSE(orb->hasRingTable());
  EXPECT_EQ(orb->ringAngleStep, 0);
  for (int i = 0; i < 20; ++i) orb->update();
  EXPECT_EQ(ringEffects(), 0u);
  view->low = false;
  orb->update();
  EXPECT_TRUE(painted([&](game::DrawContext& g) { orb->paintRing(g); }).empty());
}

TEST_F(MapItemTest, PaintDrawsTheFlareTheIconAndTheFocusMark) {
  auto item = MapItem::lying(0, 1, kPlainTemplate, 60, 80, 0);
  view->frame = 4;  // the flare shows on every fourth frame
  game::Char::player().targetItem = item;
  auto calls = painted([&](game::DrawContext& g) { item->paint(g); });
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].texture, textureOf(MapItem::images().flareImage));
  EXPECT_EQ(calls[0].outputRect().y + calls[0].outputRect().h, 94);  // y + state + 13
  EXPECT_EQ(calls[1].outputRect().y + calls[1].outputRect().h, 83);  // the icon, y + 3
  const engine::RectF mark = calls[2].outputRect();
  EXPECT_EQ(calls[2].texture, textureOf(game::Monster::arrowSheet()));
  EXPECT_EQ(sourceOf(calls[2]), (Source{0, 24, 9, 6}));
  EXPECT_EQ(mark.x, 56);  // centred on (60, 63): 9 / 2 to the left
  EXPECT_EQ(mark.y, 60);

  tick();  // no flare; a flying item loses its mark
  item->flyTo(0, 0);
  calls = painted([&](game::DrawContext& g) { item->paint(g); });
  ASSERT_EQ(calls.size(), 1u);

  // A special item shows its shadow and its aura, never its icon.
  auto orb = MapItem::lying(0, 2, kSpecialTemplate, 30, 40, 10);
  orb->auraTick = 10;
  calls = painted([&](game::DrawContext& g) { orb->paint(g); });
  ASSERT_EQ(calls.size(), 1u);  // the map's shadow picture is not loaded here
  EXPECT_EQ(calls[0].texture, textureOf(MapItem::images().auraImage2));
}

}  // namespace
}  // namespace worldtest
