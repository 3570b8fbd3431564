// A frame of the game screen on the desktop, drawn headless with the project's own pictures:
// the portrait bars, the bottom display, an invitation over the world and a speech bubble; a
// hit's spark.
#include <gtest/gtest.h>

#include "core/device_info.h"
#include "core/text_table.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/widgets/invitation_box.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/map/camera.h"

namespace {

using game::Char;
using game::GameScreen;

class PaintPictureTest : public uitest::CanvasTest {};

TEST_F(PaintPictureTest, TheDesktopFrameShowsTheDisplayTheInvitationAndTheBubble) {
  game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
  game::DeviceInfo::state().isPC = true;
  canvas->viewport().isTouch = false;
  GameScreen::show();
  ASSERT_TRUE(canvas->onGameScreen());
  game::Camera::instance().setView(640, 360);
  Char& p = Char::player();
  p.name = "Minh Khoa";
  p.x = 320;
  p.y = 250;
  p.hp = 700;
  p.maxHp = 1000;
  p.currentKi = 120;
  p.maxKi = 500;
  p.levelPercent = 4200;
  game::World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
      5, 1, "", "", std::vector<std::optional<std::string>>{}, std::vector<int16_t>{}, 0,
      std::vector<std::optional<std::string>>{}, 100);
  GameScreen::State& s = GameScreen::state();
  s.tutorialStage = 1;
  s.hpTrail = 850;
  s.mpTrail = 200;
  s.beanCount = 7;
  p.showChat("Chào cả nhà, hôm nay săn quái ở đâu?");
  GameScreen::askYesNo("Hoàng Lan mời bạn vào bang", 1, 2);
  // The game screen's update places the box by the screen's width.
  GameScreen::state().invitationBox->updateNotice();

  fixtures::HeadlessFrame frame(640, 360);
  paintCanvas(frame);
  EXPECT_TRUE(frame.savePng("game_screen_desktop.png"));
  // The portrait frame at the top left, the invitation box at the top right, the experience
  // strip's grey along the bottom.
  EXPECT_GT(frame.countColor({0, 0, 150, 34}, {0x2B, 0x1A, 0x0C, 255}, 8), 50);
  EXPECT_GT(frame.countColor({640 - 120 - 78, 5, 120, 29}, {255, 255, 255, 255}, 4), 500);
  EXPECT_GT(frame.countColor({0, 358, 640, 2}, {0x80, 0x80, 0x80, 255}, 4), 100);
}

TEST_F(PaintPictureTest, AHitShowsItsSpark) {
  game::DeviceInfo::state().isPC = true;
  canvas->viewport().isTouch = false;
  GameScreen::show();
  ASSERT_TRUE(canvas->onGameScreen());
  game::Camera::instance().setView(640, 360);
  // No map: the camera stands where a map's first column ends, as on a map the view fits.
  game::Camera::instance().cameraX = 24;
  game::Camera::instance().cameraY = 0;
  GameScreen::loadSparkleImages();
  Char& p = Char::player();
  p.x = 320;
  p.y = 250;
  // The spark's flame orange appears nowhere else in the frame.
  constexpr engine::Rgba kFlame{0xFF, 0xB5, 0x2E, 255};
  fixtures::HeadlessFrame before(640, 360);
  paintCanvas(before);
  const int plain = before.countColor({0, 0, 640, 360}, kFlame, 40);
  ASSERT_TRUE(GameScreen::addHitSpark(360, 220, -1));
  fixtures::HeadlessFrame hit(640, 360);
  paintCanvas(hit);
  EXPECT_GT(hit.countColor({0, 0, 640, 360}, kFlame, 40), plain + 20);
}

}  // namespace
