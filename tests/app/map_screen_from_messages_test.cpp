// What the game screen does with the map's messages through the composed client: the map event's
// progress and the captcha creature's soft key.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "engine/texture.h"
#include "net/data_writer.h"
#include "tests/app/monster_world.h"
#include "ui/gamescreen/game_screen.h"

namespace incomingtest {
namespace {

using MapScreenFromMessagesTest = MonsterWorldTest;

// -117 EVENT_PROGRESS: every value ends a celebration under way; 100 starts one on the map, 101
// leaves it to the NPCs.
TEST_F(MapScreenFromMessagesTest, TheEventsEndCelebratesOnTheMapOnlyAtAHundred) {
  const auto progress = [&](int value) {
    receive(-117, [&](net::DataWriter& w) { w.writeByte(value); });
  };
  screen().celebrationFrames = 40;
  progress(60);
  EXPECT_EQ(screen().celebrationFrames, 0);
  EXPECT_FALSE(screen().celebrationActive);
  progress(101);
  EXPECT_FALSE(screen().celebrationActive);
  progress(100);
  EXPECT_TRUE(screen().celebrationActive);
}

// -85 MONSTER_CAPTCHA: the right soft key opens nothing while the creature asks and comes back
// when it leaves.
TEST_F(MapScreenFromMessagesTest, TheCaptchaCreatureTakesTheRightSoftKeyUntilItLeaves) {
  game::GameScreen& gameScreen = game::GameScreen::instance();
  const auto png = engine::Texture::create(8, 6, {200, 40, 40, 255})->encodePng();
  receive(-85, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeShort(static_cast<int>(png.size()));
    w.write(std::span<const uint8_t>(png));
    w.writeUTF("ăBc");
  });
  EXPECT_EQ(gameScreen.right, nullptr);
  receive(-85, [](net::DataWriter& w) { w.writeByte(2); });
  EXPECT_EQ(gameScreen.right, gameScreen.focusCommand);
}

}  // namespace
}  // namespace incomingtest
