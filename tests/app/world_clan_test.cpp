// The player's clan and friends from the game screen, driven only through posted input against
// the fake game server's world session with its clan: the clan comes with the arrival, the
// main panel's clan tab lists its two messages and, on its members button, its three members;
// the functions tab's account page asks for the friend list, which opens the friend page.
// Frames: test-frames/world_clan_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "protocol/commands.h"
#include "tests/app/world_entry_fixture.h"
#include "tests/incoming/world_clan.h"
#include "tests/incoming/world_session.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/world.h"

namespace {

using game::Panel;

constexpr int kClanTab = 3;
constexpr int kFunctionsTab = 4;

class WorldClanTest : public flow::WorldEntryTest {
 protected:
  // Into the map, the clan coming with the arrival.
  void enterWithTheClan() {
    ASSERT_NO_FATAL_FAILURE(reachTheServerList());
    std::vector<incomingtest::ScriptedReply> replies = incomingtest::worldScenario();
    incomingtest::addClanAndFriends(replies);
    incomingtest::serveReplies(server, std::move(replies));
    ASSERT_NO_FATAL_FAILURE(logIn("co.may", "GioNam7"));
    ASSERT_TRUE(listCommand("Chơi TK: co.may"));
    tap(*listCommand("Chơi TK: co.may"));
    ASSERT_NO_FATAL_FAILURE(chooseTheCharacter());
    ASSERT_TRUE(runUntil([] { return game::Char::player().clan != nullptr; }, 300))
        << "the clan never came";
  }

  // Into the map with the clan, then the main panel, settled.
  void openTheMainPanel() {
    ASSERT_NO_FATAL_FAILURE(enterWithTheClan());
    ASSERT_NO_FATAL_FAILURE(tapTheMenuKey());
  }
};

TEST_F(WorldClanTest, TheClanTabShowsTheClansMessagesAndMembers) {
  ASSERT_NO_FATAL_FAILURE(openTheMainPanel());
  ASSERT_NO_FATAL_FAILURE(openTab(kClanTab));
  ASSERT_TRUE(runUntil([] { return Panel::main().clanMessagesView; }, 60));
  inTab([] {
    EXPECT_EQ(game::ClanMessage::state().messages.size(), 2u);
    // The buttons, the title and one row per message.
    EXPECT_EQ(Panel::main().rowCount, 4);
  });
  save("world_clan_messages.png");

  // Row 0's last button (of three: chat, beans, members) shows the members.
  const auto [x, y] = inTab([] {
    const Panel& p = Panel::main();
    const int buttons = static_cast<int>(p.clanButtons.size());
    const int left = p.listX() + p.listW() / 2 - p.tabWidth * buttons / 2;
    return std::pair{left + p.tabWidth * (buttons - 1) + p.tabWidth / 2,
                     p.listY() + p.rowHeight / 2 - p.scrollOffset};
  });
  tap(x, y, 1, 1);
  ASSERT_TRUE(runUntil([] { return Panel::main().clanMembersView; }, 120))
      << "the members button did not show the members";
  inTab([] { EXPECT_EQ(Panel::main().rowCount, 5); });
  save("world_clan_members.png");
}

TEST_F(WorldClanTest, TheFriendListOpensFromTheAccountPage) {
  ASSERT_NO_FATAL_FAILURE(openTheMainPanel());
  ASSERT_NO_FATAL_FAILURE(openTab(kFunctionsTab));
  const int account = inTab([] {
    const auto& rows = Panel::state().functionCaptions;
    return static_cast<int>(std::find(rows.begin(), rows.end(), "Tài khoản") - rows.begin());
  });
  const auto [ax, ay] = rowPoint(account);
  tap(ax, ay, 1, 1);
  ASSERT_TRUE(runUntil([] { return settled() && Panel::main().type == Panel::TYPE_ACCOUNT; }, 120))
      << "the account row did not open the account page";
  const auto [fx, fy] = rowPoint(1);  // "Bạn bè"
  tap(fx, fy, 1, 1);
  ASSERT_TRUE(runUntil([] { return Panel::main().type == Panel::TYPE_FRIEND; }, 300))
      << "the friend list never came";
  inTab([] { EXPECT_EQ(game::World::instance().social.friends().count(), 2); });
  runFrames(20);
  save("world_clan_friends.png");
}

}  // namespace
