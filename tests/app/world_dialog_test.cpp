// The village keeper's talk from the game screen, driven only through posted input against the
// fake game server's world session with her talk served on top: a tap on her and Enter bring
// her menu and speech; "Trò chuyện" has her talk page by page, "Việc làng" asks a question
// over the world that the letter y answers, and the answer reaches the server, which answers
// in turn; "Rương đồ" opens the storage box. Frames: test-frames/world_dialog_*.png.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "engine/event.h"
#include "protocol/commands.h"
#include "tests/app/world_entry_fixture.h"
#include "tests/incoming/world_dialog.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "ui/widgets/invitation_box.h"
#include "world/char.h"
#include "world/map/camera.h"
#include "world/npc.h"
#include "world/world.h"

namespace {

using engine::EventType;
using engine::Key;
using game::TalkBox;

class WorldDialogTest : public flow::WorldEntryTest {
 protected:
  void press(Key key) {
    eng().postEvent(roots::key(EventType::KeyDown, key));
    runFrames(1);
    eng().postEvent(roots::key(EventType::KeyUp, key));
    runFrames(1);
  }

  // Into the map with the keeper's talk served; a tap on her focuses her and Enter talks to
  // her: her menu slides up with her greeting beside it.
  void talkToTheKeeper() {
    const std::size_t asked = requestsOf(game::Request::OPEN_NPC_MENU).size();
    // Next to her.
    if (inTab([] { return game::Char::player().x > 95; })) {
      eng().postEvent(roots::key(EventType::KeyDown, Key::Left));
      ASSERT_TRUE(runUntil([] { return game::Char::player().x <= 95; }, 300))
          << "the left arrow did not walk the player";
      eng().postEvent(roots::key(EventType::KeyUp, Key::Left));
      ASSERT_TRUE(runUntil([] { return game::Char::player().status == game::Char::kStand; }, 300));
    }
    // Standing by her, the player's focus comes to her by itself.
    ASSERT_TRUE(runUntil(
        [] { return game::Char::player().targetNpc.lock() == game::World::instance().npcs.at(0); },
        200))
        << "the player's focus never came to the keeper";
    // Enter talks to her, once: after a talk the game asks for none for 50 updates.
    ASSERT_TRUE(runUntil([] { return game::GameScreen::state().npcTalkCooldown == 0; }, 100));
    press(Key::Return);
    ASSERT_TRUE(
        runUntil([&] { return requestsOf(game::Request::OPEN_NPC_MENU).size() > asked; }, 60))
        << "Enter did not talk to the keeper";
    ASSERT_EQ(menuCaptions(), incomingtest::keeperOptions());
    ASSERT_TRUE(runUntil([] {
      const auto box = TalkBox::active();
      return box && !box->lines.empty() && box->lines.front() == incomingtest::kKeeperGreeting;
    })) << "the keeper's greeting never showed";
  }

  static std::shared_ptr<TalkBox> pagedBox() { return TalkBox::state().pagedBox; }

  // A talk box takes no page turn in the 10 updates after it opened: the one press or click
  // that turns it comes after them. Call with ASSERT_NO_FATAL_FAILURE.
  void passThePageGuard() {
    ASSERT_TRUE(runUntil([] { return TalkBox::state().nextGuard == 0; }, 60))
        << "the talk box never took a page turn";
  }
};

TEST_F(WorldDialogTest, TheKeepersMenuLeadsToHerTalkHerQuestionAndTheStorageBox) {
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  incomingtest::serveKeeperTalk(server);

  ASSERT_NO_FATAL_FAILURE(talkToTheKeeper());
  save("world_dialog_menu.png");

  // Her talk, two pages: Enter turns the page, then closes the box.
  ASSERT_NO_FATAL_FAILURE(choose("Trò chuyện"));
  ASSERT_TRUE(runUntil([] { return pagedBox() && pagedBox()->pages.size() == 2; }))
      << "the keeper's talk never came";
  save("world_dialog_talk.png");
  ASSERT_NO_FATAL_FAILURE(passThePageGuard());
  press(Key::Return);
  ASSERT_TRUE(runUntil([] { return pagedBox() && pagedBox()->pageIndex == 1; }, 100))
      << "Enter did not turn the page";
  ASSERT_NO_FATAL_FAILURE(passThePageGuard());
  press(Key::Return);
  ASSERT_TRUE(runUntil([] { return !TalkBox::active(); }, 100)) << "the talk did not close";

  // Her question over the world: the letter y says yes, with the question's two numbers.
  ASSERT_NO_FATAL_FAILURE(talkToTheKeeper());
  ASSERT_NO_FATAL_FAILURE(choose("Việc làng"));
  ASSERT_TRUE(runUntil([] { return game::GameScreen::state().invitationBox != nullptr; }))
      << "the question never came";
  save("world_dialog_question.png");
  press(Key::Y);
  ASSERT_TRUE(runUntil([&] { return !requestsOf(game::Request::CLAN_INVITE).empty(); }, 100))
      << "the answer never reached the server";
  const fixtures::FakeGameServer::Bytes yes{
      1, 0, 0, 0, incomingtest::kKeeperQuestionFirst, 0, 0, 0, incomingtest::kKeeperQuestionSecond};
  EXPECT_EQ(requestsOf(game::Request::CLAN_INVITE).front(), yes);
  ASSERT_TRUE(runUntil([] {
    return pagedBox() && pagedBox()->pages.front() == incomingtest::kKeeperThanks;
  })) << "the server's thanks never showed";
  save("world_dialog_answered.png");
  ASSERT_NO_FATAL_FAILURE(passThePageGuard());
  press(Key::Return);
  ASSERT_TRUE(runUntil([] { return !TalkBox::active(); }, 100));

  // The first row still opens the storage box.
  ASSERT_NO_FATAL_FAILURE(talkToTheKeeper());
  ASSERT_NO_FATAL_FAILURE(choose("Rương đồ"));
  ASSERT_TRUE(runUntil([] {
    const game::Panel& p = game::Panel::main();
    return p.isShowing() && p.type == game::Panel::TYPE_BOX;
  })) << "the storage box never opened";
}

// The same talk by mouse: a quick click on "Tiếp tục" turns the page, a press held on it for a
// few frames ends the talk; each is made once.
TEST_F(WorldDialogTest, TheKeepersTalkTurnsAndClosesByMouse) {
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  incomingtest::serveKeeperTalk(server);
  ASSERT_NO_FATAL_FAILURE(talkToTheKeeper());
  ASSERT_NO_FATAL_FAILURE(choose("Trò chuyện"));
  ASSERT_TRUE(runUntil([] { return pagedBox() && pagedBox()->pages.size() == 2; }))
      << "the keeper's talk never came";
  const auto button = [&] {
    return inTab([] {
      const game::UiCommand& c = *pagedBox()->centreCommand;
      return std::array<int, 4>{c.x, c.y, c.width, c.height};
    });
  };
  ASSERT_NO_FATAL_FAILURE(passThePageGuard());
  const std::array<int, 4> first = button();
  tap(first[0], first[1], first[2], first[3]);
  ASSERT_TRUE(runUntil([] { return pagedBox() && pagedBox()->pageIndex == 1; }, 10))
      << "a click on the button did not turn the page";
  ASSERT_NO_FATAL_FAILURE(passThePageGuard());
  const std::array<int, 4> second = button();
  holdAndRelease(second[0] + second[2] / 2, second[1] + second[3] / 2);
  ASSERT_TRUE(runUntil([] { return !TalkBox::active(); }, 10)) << "a click did not close the talk";
}

}  // namespace
