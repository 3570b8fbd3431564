// The overlay's texts that stand on the bars and on the sky read against what is behind them,
// past their outline, whatever that is: the frame rate, the player's HP and MP numbers and
// the map line, the focused character's line and its states, the boss notices and the zone's
// rows with their headers, on a dark and on a light ground. Each frame read is saved
// under $CLIENT_BUILD_DIR/test-frames/contrast/ for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/mod_controller.h"
#include "automation/xmap/boss_notice.h"
#include "core/draw_context.h"
#include "core/platform_services.h"
#include "tests/fixtures/text_contrast.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/map/tile_map.h"
#include "world/skill.h"
#include "world/world.h"

namespace {

using game::Char;
using game::ModController;

class OverlayContrastTest : public worldtest::WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    Char::clearPlayer();
    Char& p = Char::player();
    p.charId = 1;
    p.name = "Thảo Nguyên";
    p.hp = 195;
    p.maxHp = 1000;
    p.currentKi = 300;
    p.maxKi = 300;
    game::World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
        4, 0, "", "", std::vector<std::optional<std::string>>{}, std::vector<int16_t>{}, 0,
        std::vector<std::optional<std::string>>{}, 100);
    game::TileMap::state().mapName = "Đồi Gió";
    game::TileMap::state().zoneId = 1;
    game::GameScreen::state().hpTrail = 1000;
    game::GameScreen::state().mpTrail = 300;
    ModController::state().showZoneCharacters = true;
    ModController::state().bossNotices = true;
    ModController::state().bossNoticeList = {
        game::BossNotice("Mộc Lan", "Đồi Gió", game::PlatformServices::nowMillis()),
        game::BossNotice("Bá Hổ", "Suối Đỏ", game::PlatformServices::nowMillis())};
    game::GameScreen::state().skillBarY = 300;
    boss = std::make_shared<Char>();
    boss->charId = -7;
    boss->name = "Mộc Lan";
    boss->pkType = 5;
    boss->hp = boss->maxHp = 800;
    boss->stunned = true;
    game::World::instance().characters.push_back(boss);
    p.currentSkill = std::make_shared<game::Skill>();
    p.targetChar = boss;
  }

  std::shared_ptr<Char> boss;
};

TEST_F(OverlayContrastTest, TheNumbersOnTheBarsAndTheFocusedLineReadOnAnySky) {
  ASSERT_TRUE(Char::canTarget(boss.get()));
  for (const std::int32_t sky : {0x22544F, 0x9FD8FF}) {
    SCOPED_TRACE(sky);
    const auto readings = fixtures::readTexts(
        640, 360,
        [&](engine::Renderer& r) {
          game::DrawContext g(r);
          g.setColor(sky);
          g.fillRect(0, 0, 640, 360);
          ModController::paintOverlay(g);
        },
        "contrast/overlay_" + std::to_string(sky) + ".png");
    std::vector<std::string> read;
    for (const auto& reading : readings) {
      read.push_back(reading.text);
      EXPECT_GE(fixtures::contrastRatio(reading.color, reading.beyond), 4.5)
          << fixtures::describe(reading);
    }
    for (const char* text :
         {"195", "300", "Mộc Lan [800 / 800]", "Bị choáng", "Thông báo Boss", "Đồi Gió - K1"})
      EXPECT_NE(std::find(read.begin(), read.end(), text), read.end()) << text;
  }
}

}  // namespace
