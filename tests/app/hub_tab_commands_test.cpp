/*
 * Drives the second-tab commands through a running client and checks the active scene and the tab
 * roots after each step. Commands and state reads run inside a TabScope, so they apply to the tab
 * named by the number passed in. The steps build on one another: a refused opening, a real one,
 * switches both ways, then the close.
 */
#include <gtest/gtest.h>

#include <string>

#include "automation/behaviours/music.h"
#include "automation/mod_controller.h"
#include "core/scene_loader.h"
#include "tab/tab.h"
#include "tests/app/tab_roots_fixture.h"
#include "ui/gamescreen/game_screen.h"

namespace {

using game::ModController;
using game::SceneLoader;

class HubTabCommandsTest : public roots::TabRootsTest {
 protected:
  // The hub's command as the tab's menu gives it, on that tab.
  void perform(int tab, int command) {
    game::TabScope scope(root(tab)->tab());
    ModController::instance().perform(command, {});
  }
  std::string lastMessage(int tab) {
    game::TabScope scope(root(tab)->tab());
    const auto& queue = game::GameScreen::state().noticeBubble.bubble.queue;
    // An empty queue yields an empty string, since back() needs at least one element.
    return queue.empty() ? std::string() : queue.back()->text;
  }
};

TEST_F(HubTabCommandsTest, TheOtherMenuMakesSwitchesAndClosesTheSecondTab) {
  runUntilStartedUp(1);
  {
    game::TabScope scope(root(1)->tab());
    ModController::state().tabTwoAllowed = false;
  }
  perform(1, ModController::kSecondTab);
  // Frames pass before the check, so that a tab opened late would still be caught.
  eng().runFrames(2);
  EXPECT_EQ(root(2), nullptr);

  {
    game::TabScope scope(root(1)->tab());
    ModController::state().tabTwoAllowed = true;
    // Switched on here so that the later false shows that opening tab 2 turned it off.
    game::music::state().musicOn = true;
  }
  perform(1, ModController::kSecondTab);
  runUntilStartedUp(2);
  EXPECT_EQ(SceneLoader::activeSceneName(), "Main2");
  {
    game::TabScope scope(root(1)->tab());
    EXPECT_FALSE(game::music::state().musicOn);
  }

  // Tab 2's own entry goes back; tab 1's shows tab 2 again.
  perform(2, ModController::kSecondTab);
  EXPECT_EQ(SceneLoader::activeSceneName(), "Main");
  perform(1, ModController::kSecondTab);
  EXPECT_EQ(SceneLoader::activeSceneName(), "Main2");

  // Tab 2 cannot close itself; tab 1 closes it and says so.
  perform(2, ModController::kCloseSecondTab);
  EXPECT_TRUE(SceneLoader::newSceneLoaded());
  perform(1, ModController::kCloseSecondTab);
  EXPECT_FALSE(SceneLoader::newSceneLoaded());
  EXPECT_EQ(lastMessage(1), SceneLoader::kClosedText);
  // The loaded flag drops at once; the root is checked only after a frame.
  eng().runFrames(1);
  EXPECT_EQ(root(2), nullptr);
  EXPECT_EQ(SceneLoader::activeSceneName(), "Main");
}

}  // namespace
