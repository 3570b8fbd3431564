// The region map with the project's pictures: the player's place label and a pointed place's
// label read over the picture, and the task's flare over the player's own place leaves the
// head marker under it in sight. The frames read are saved under
// $CLIENT_BUILD_DIR/test-frames/contrast/ for a look.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "engine/texture.h"
#include "tests/fixtures/text_contrast.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/canvas.h"
#include "ui/panel/pages/map_page.h"
#include "ui/panel/panel.h"
#include "world/game_records.h"
#include "world/items/map_item.h"
#include "world/map/tile_map.h"
#include "world/world.h"

namespace {

using game::Panel;

class MapPageContrastTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    canvas->viewport().isTouch = false;
    panel = &Panel::main();
    panel->type = Panel::TYPE_MAP;
    panel->listArea = {2, 20, 236, 120};
    Panel::State::Images& im = Panel::state().images;
    im.map = game::Canvas::loadImageZoomed("/img/map0.png");
    im.hand = game::Canvas::loadImageZoomed("/mainImage/myTexture2dhand.png");
    game::TileMap::State& map = game::TileMap::state();
    map.regionId = 0;
    map.mapId = 21;
    map.mapName = "Đồi Gió";
    map.mapNames.assign(50, "");
    map.mapNames[24] = "Suối Đỏ";
    panel->mapScrollX = 0;
    panel->mapScrollY = 0;
    panel->mapDragging = false;
    canvas->frameCount = 1;
  }
  Panel* panel = nullptr;
};

TEST_F(MapPageContrastTest, ThePlaceLabelsReadOverThePicture) {
  ASSERT_TRUE(Panel::state().images.map);
  // The player's label over the picture's light and its darker parts; a pointed place's too.
  const struct { int x, y; } places[] = {{120, 60}, {61, 88}, {200, 110}, {30, 30}};
  for (const auto& at : places) {
    SCOPED_TRACE(at.x * 1000 + at.y);
    panel->ownMapX = at.x;
    panel->ownMapY = at.y;
    // Map 24 is the planet's fifth place, at (61, 88) of the list.
    panel->cursorX = 2 + 61;
    panel->cursorY = 20 + 88;
    const auto readings = fixtures::readTexts(
        640, 360,
        [&](engine::Renderer& r) {
          game::DrawContext g(r);
          game::MapPage{}.paint(*panel, g);
        },
        "contrast/map_" + std::to_string(at.x) + "_" + std::to_string(at.y) + ".png");
    ASSERT_EQ(readings.size(), 2u);
    for (const auto& reading : readings)
      EXPECT_GE(fixtures::contrastRatio(reading.color, reading.beyond), 4.5)
          << fixtures::describe(reading);
  }
}

// The flare blinks over the task's place, which is the player's own place while the task is on
// this map: its middle is clear, so the head drawn there before it stays in sight.
TEST_F(MapPageContrastTest, TheFlareLeavesTheMarkerUnderItInSight) {
  const game::ImagePtr& flare = game::MapItem::images().flareImage;
  ASSERT_TRUE(flare && flare->texture());
  const engine::Texture& t = *flare->texture();
  const auto pixel = [&](int x, int y) {
    return t.pixels()[static_cast<std::size_t>(y * t.width() + x)];
  };
  const int c = t.width() / 2;
  int clear = 0;
  for (int dy = -c / 4; dy <= c / 4; ++dy)
    for (int dx = -c / 4; dx <= c / 4; ++dx) clear += pixel(c + dx, c + dy).a == 0 ? 1 : 0;
  const int side = 2 * (c / 4) + 1;
  EXPECT_EQ(clear, side * side);
  // It still glows around.
  EXPECT_GT(pixel(c, c - c * 7 / 10).a, 150);
}

}  // namespace
