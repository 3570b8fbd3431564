// The end of the resource download as the display takes it: the list shows afresh and the game
// screen's view starts clean.
#include <gtest/gtest.h>

#include "tests/ui/canvas_test_fixture.h"
#include "ui/game_ui_impl.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/screens/server_list_state.h"

namespace {

using game::GameScreen;

class ResourceDownloadDoneTest : public uitest::CanvasTest {};

TEST_F(ResourceDownloadDoneTest, TheEndShowsTheListAndResetsTheGameView) {
  game::CanvasGameUi ui;
  game::ServerListState& list = game::ServerListState::instance();
  canvas->ensureServerSelectScreen()->switchTo();
  ui.resourceDownloadStarted(4);
  ui.resourceFileArrived();
  EXPECT_EQ(list.downloadPercent, 25);
  GameScreen::instance().listChoiceIndex = 3;
  GameScreen::state().dialogLine = 2;
  list.downloading = true;
  ui.resourceDownloadDone();
  EXPECT_FALSE(list.downloading);
  EXPECT_TRUE(list.firstShow);
  EXPECT_EQ(GameScreen::instance().listChoiceIndex, -1);
  EXPECT_EQ(GameScreen::state().dialogLine, 0);
}

}  // namespace
