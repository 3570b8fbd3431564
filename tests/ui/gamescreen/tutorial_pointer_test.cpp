// The tutorial pointer's targets by task and step, and its tap cycle.
#include "ui/gamescreen/tutorial_pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/world.h"

namespace {

using game::Char;
using game::GameScreen;
using game::TutorialPointer;
using game::World;

class TutorialPointerTest : public worldtest::WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    loadMap({"..........", "..........", "1111111111"}, 7, {{game::TileMap::TILE_GROUND, {1}}});
    Char::clearPlayer();
    Char::player().currentKi = 100;
    GameScreen::show();
    auto& gs = GameScreen::state();
    gs.beanButtonX = 200;
    gs.beanButtonY = 100;
    GameScreen::instance().menuCommand->x = 0;
    GameScreen::instance().menuCommand->y = 50;
  }
  void onTask(int task, int step) {
    World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
        static_cast<int16_t>(task), step, "", "", std::vector<std::optional<std::string>>{},
        std::vector<int16_t>{}, 0, std::vector<std::optional<std::string>>{}, 100);
  }
};

TEST_F(TutorialPointerTest, TheTaskAndStepChooseTheTarget) {
  TutorialPointer::State& s = TutorialPointer::state();
  // Task 2, step 0, panel closed, the map not yet seen: the menu button, from the right.
  game::TileMap::state().mapId = 21;
  onTask(2, 0);
  TutorialPointer::retarget();
  EXPECT_TRUE(s.showHand);
  EXPECT_EQ(s.mirrored, 1);
  EXPECT_EQ((std::array{s.pointerX, s.pointerY}), (std::array{0, 63}));
  EXPECT_FALSE(s.inWorld);

  // Out of ki: the bean button, in screen coordinates, whatever the step pointed at.
  Char::player().currentKi = 0;
  TutorialPointer::retarget();
  EXPECT_EQ((std::array{s.pointerX, s.pointerY}), (std::array{205, 113}));
  EXPECT_FALSE(s.inWorld);
  Char::player().currentKi = 100;

  // A step the table does not hold hides the hand rather than leave it at an old target.
  const std::pair<int, int> outside[] = {{0, 7}, {1, 2}, {2, 3}, {3, 2}};
  for (const auto& [task, step] : outside) {
    SCOPED_TRACE(std::to_string(task) + "/" + std::to_string(step));
    onTask(0, 1);
    TutorialPointer::retarget();
    onTask(task, step);
    TutorialPointer::retarget();
    EXPECT_FALSE(s.showHand);
    EXPECT_FALSE(s.active);
  }

  // No task: nothing.
  World::instance().playerLists().task.reset();
  TutorialPointer::retarget();
  EXPECT_FALSE(s.active);
}

TEST_F(TutorialPointerTest, ATapEveryFiftyFramesAndTheHandComesBack) {
  TutorialPointer::State& s = TutorialPointer::state();
  s.doublePress = 0;
  s.mirrored = 0;
  s.pointerX = 50;
  s.pointerY = 60;
  for (int i = 0; i < 49; ++i) TutorialPointer::stepPress();
  EXPECT_FALSE(s.pressing);
  TutorialPointer::stepPress();  // the 50th idle frame starts the press
  EXPECT_TRUE(s.pressing);
  TutorialPointer::stepPress();
  TutorialPointer::stepPress();
  EXPECT_TRUE(s.pressed);
  EXPECT_EQ((std::array{s.pointerX, s.pointerY}), (std::array{54, 56}));
  TutorialPointer::stepPress();
  TutorialPointer::stepPress();
  EXPECT_FALSE(s.pressing);
  EXPECT_FALSE(s.pressed);
  EXPECT_EQ((std::array{s.pointerX, s.pointerY}), (std::array{50, 60}));
  EXPECT_EQ(s.animFrame, 0);
  // A mirrored hand moves the other way.
  s.mirrored = 1;
  s.pressing = true;
  TutorialPointer::stepPress();
  TutorialPointer::stepPress();
  EXPECT_EQ(s.pointerX, 46);
}

}  // namespace
