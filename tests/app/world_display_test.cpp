// The game screen of the scripted world session as the player sees it on the desktop: the
// portrait bars and the bottom display, no joystick, an invitation over the world and the
// player's speech bubble. Saved as test-frames/world_display.png; under a virtual X server the
// window's screen is saved as test-frames/window_world_display.png.
#include <gtest/gtest.h>

#include "tests/app/world_entry_fixture.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/widgets/invitation_box.h"
#include "world/char.h"

namespace {

using game::GameScreen;

class WorldDisplayTest : public flow::WorldEntryTest {};

TEST_F(WorldDisplayTest, TheGameScreenShowsItsDisplayAnInvitationAndABubble) {
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  inTab([] {
    GameScreen::askYesNo("Hoàng Lan mời bạn vào bang Sóng Bạc", 1, 2);
    game::Char::player().showChat("Chào cả nhà, hôm nay săn quái ở đâu?");
  });
  // The box takes its place at the top right and the bubble its size in the next frames.
  runFrames(10);
  inTab([] {
    const GameScreen::State& s = GameScreen::state();
    ASSERT_TRUE(s.invitationBox);
    EXPECT_TRUE(s.invitationBox->isShowing());
    ASSERT_TRUE(game::Char::player().chatBubble);
    // The desktop shows no joystick: the analog stick is off.
    EXPECT_FALSE(s.analogEnabled);
  });
  save("world_display.png");
}

}  // namespace
