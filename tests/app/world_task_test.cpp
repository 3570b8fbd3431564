// The player's task and disciple from the game screen, driven only through posted input against
// the fake game server's world session with its task and disciple: the task's progress shows
// on the main panel's task tab; the functions tab's disciple row asks for the disciple, whose
// page opens with the server's answer; on its information tab a raise of the HP goes to the
// server and comes back raised. Frames: test-frames/world_task_*.png.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "protocol/commands.h"
#include "tests/app/world_entry_fixture.h"
#include "tests/incoming/world_task.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "world/char.h"

namespace {

using game::Char;
using game::Panel;

// The functions page's disciple row: notices, automation, player information, collection.
constexpr int kDiscipleRow = 4;

class WorldTaskTest : public flow::WorldEntryTest {};

TEST_F(WorldTaskTest, TheTaskShowsItsProgressAndTheDisciplesHpIsRaised) {
  ASSERT_NO_FATAL_FAILURE(reachTheServerList());
  incomingtest::serveWorldTask(server);
  ASSERT_NO_FATAL_FAILURE(logIn("co.may", "GioNam7"));
  ASSERT_TRUE(listCommand("Chơi TK: co.may"));
  tap(*listCommand("Chơi TK: co.may"));
  ASSERT_NO_FATAL_FAILURE(chooseTheCharacter());
  ASSERT_TRUE(runUntil(
      [] {
        const game::GameScreen& s = game::GameScreen::instance();
        const Char& p = Char::player();
        return s.right && s.right == s.menuCommand && p.hasDisciple &&
               game::World::instance().playerLists().task &&
               game::World::instance().playerLists().task->count ==
                   incomingtest::kWorldTaskProgress;
      },
      300))
      << "the task's progress or the disciple's flag never came";

  ASSERT_NO_FATAL_FAILURE(tapTheMenuKey());
  EXPECT_EQ(inTab([] { return Panel::main().currentTab; }), 0);
  save("world_task_tab.png");

  // The functions page is the last tab.
  const int functionsTab = inTab([] { return Panel::main().tabCount() - 1; });
  ASSERT_NO_FATAL_FAILURE(openTab(functionsTab));
  const auto [dx, dy] = rowPoint(kDiscipleRow);
  tap(dx, dy, 1, 1);
  ASSERT_TRUE(runUntil(
      [] {
        return settled() && Panel::main().type == Panel::TYPE_PET &&
               !game::Canvas::instance().waiting;
      },
      600))
      << "the disciple page never opened";
  EXPECT_EQ(requestsOf(game::Request::DISCIPLE_INFO).size(), 1u);
  EXPECT_EQ(inTab([] { return Char::disciple().name; }), "Bé Mít");
  save("world_task_disciple.png");

  ASSERT_NO_FATAL_FAILURE(openTab(1));
  save("world_task_disciple_info.png");
  const auto [hx, hy] = rowPoint(0);
  tap(hx, hy, 1, 1);
  const std::vector<std::string> captions = menuCaptions();
  ASSERT_EQ(captions.size(), 3u) << "one raise, ten raises and the automation's entry";
  save("world_task_raise_menu.png");
  ASSERT_NO_FATAL_FAILURE(choose(captions[0]));
  ASSERT_TRUE(runUntil(
      [] {
        return Char::disciple().baseHp == incomingtest::kWorldDiscipleRaisedHp &&
               !game::Canvas::instance().waiting;
      },
      600))
      << "the raised HP never came back";
  const auto raises = requestsOf(game::Request::PLAYER);
  ASSERT_FALSE(raises.empty());
  // The disciple's target, the HP row, one raise.
  EXPECT_EQ(raises.back(),
            (fixtures::FakeGameServer::Bytes{incomingtest::kWorldDiscipleRaise, 0, 0, 1}));
  save("world_task_raised.png");
}

}  // namespace
