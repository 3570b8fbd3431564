// Every text of the game screen stands out from what lies behind it: past its outline or
// shadow, not only against it. The portrait's target line and numbers, the key bean count,
// and the names over the world on its ground and on a light sky. Each frame read is saved under
// $CLIENT_BUILD_DIR/test-frames/contrast/ for a look.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "tests/fixtures/text_contrast.h"
#include "tests/ui/gamescreen/fight_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/map/camera.h"
#include "world/monster_template.h"
#include "world/npc.h"
#include "world/npc_template.h"
#include "world/world.h"

namespace {

using game::Char;
using game::GameScreen;

class GameScreenContrastTest : public fighttest::FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    game::DeviceInfo::state().isPC = true;
    canvas->viewport().isTouch = false;
    GameScreen::show();
    ASSERT_TRUE(canvas->onGameScreen());
    GameScreen::state().tutorialStage = 1;
    player->hp = 730;
    player->currentKi = 300;
    GameScreen::state().hpTrail = 1000;
    GameScreen::state().mpTrail = 1000;
  }

  // Reads the frame's texts; every one must read against what is behind it.
  void read(const std::string& name) {
    const auto readings = fixtures::readTexts(
        640, 360,
        [&](engine::Renderer& r) {
          game::DrawContext g(r);
          canvas->paint(g);
        },
        "contrast/game_" + name + ".png");
    EXPECT_FALSE(readings.empty()) << name;
    for (const auto& reading : readings) {
      EXPECT_GE(fixtures::contrastRatio(reading.color, reading.beyond), 4.5)
          << name << ": " << fixtures::describe(reading);
    }
  }
};

TEST_F(GameScreenContrastTest, AFocusedMonsterAndItsLineRead) {
  auto m = addMonster(520, kGroundY, 3, 1);
  game::GameData::state().monsterTemplates[3]->name = "Sên Đá";
  m->hp = 50;
  player->targetMonster = m;
  read("monster");
}

TEST_F(GameScreenContrastTest, AFocusedBossAndItsLineRead) {
  auto boss = addCharacter(-7, 560, kGroundY);
  boss->name = "Mộc Lan";
  boss->pkType = 5;
  boss->hp = 800;
  boss->maxHp = 800;
  player->targetChar = boss;
  read("boss");
}

// A boss's red name, another character's white one and a keeper's yellow one, on the meadow's
// mid green and on a light sky: each reads on its plate.
TEST_F(GameScreenContrastTest, TheNamesOverTheWorldReadOnAnyGround) {
  auto keeper = std::make_shared<game::NpcTemplate>();
  keeper->templateId = 1;
  keeper->name = "Bà Tư Lúa";
  game::GameData::state().npcTemplates = {nullptr, keeper};
  auto npc = std::make_shared<game::Npc>(0, 1, 80, 150, 1, 12);
  game::Camera::instance().setView(640, 360);
  game::Camera::instance().cameraX = 0;
  game::Camera::instance().cameraY = 0;
  auto boss = addCharacter(-7, 200, 150);
  boss->name = "Mộc Lan";
  boss->pkType = 5;
  auto other = addCharacter(-8, 320, 150);
  other->name = "Vinh Hòa";
  other->nameVisible = true;
  for (const std::int32_t ground : {0x4D9577, 0xFFFFFF, 0x9FD8FF}) {
    SCOPED_TRACE(ground);
    const auto readings = fixtures::readTexts(
        640, 360,
        [&](engine::Renderer& r) {
          game::DrawContext g(r);
          g.setColor(ground);
          g.fillRect(0, 0, 640, 360);
          boss->paintNameLine(g);
          other->paintNameLine(g);
          npc->drawNameLayer(g);
        },
        "contrast/game_names_" + std::to_string(ground) + ".png");
    ASSERT_EQ(readings.size(), 3u);
    for (const auto& reading : readings)
      EXPECT_GE(fixtures::contrastRatio(reading.color, reading.beyond), 4.5)
          << fixtures::describe(reading);
  }
}

}  // namespace
