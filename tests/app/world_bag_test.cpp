// The player's bag from the game screen, driven only through posted input against the fake
// game server's world session: the task brings the menu soft key, the key opens the main
// panel, its bag tab lists what the player wears and carries; a tap on a row opens the item's
// menu, whose choices wear the shirt and read a letter, and the requests reach the server. On
// the same list a long press chooses the row while held and opens its menu at the release, a drag
// scrolls and drops the selection, and a fling goes on scrolling after the release. Frames:
// test-frames/world_bag_*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/event.h"
#include "protocol/commands.h"
#include "tests/app/world_entry_fixture.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "world/char.h"

namespace {

using engine::EventType;
using game::Panel;

class WorldBagTest : public flow::WorldEntryTest {
 protected:
  // Into the map, then the main panel on its bag tab, settled.
  void openTheBag() {
    ASSERT_NO_FATAL_FAILURE(enterTheWorld());
    ASSERT_NO_FATAL_FAILURE(tapTheMenuKey());
    save("world_bag_main.png");
    ASSERT_NO_FATAL_FAILURE(openTab(1));
  }

  // A press, moves of dy each frame, and the release where the last move ended.
  void dragFrom(std::pair<int, int> at, int dy, int moves) {
    auto [x, y] = at;
    eng().postEvent(roots::mouse(EventType::MouseDown, devicePoint(x, y).x, devicePoint(x, y).y));
    runFrames(1);
    for (int i = 0; i < moves; ++i) {
      y += dy;
      eng().postEvent(roots::mouse(EventType::MouseDrag, devicePoint(x, y).x, devicePoint(x, y).y));
      runFrames(1);
    }
    eng().postEvent(roots::mouse(EventType::MouseUp, devicePoint(x, y).x, devicePoint(x, y).y));
    runFrames(1);
  }

  int scroll() {
    return inTab([] { return Panel::main().scrollOffset; });
  }
};

// Rows of the bag tab: 0 the page row, then the two worn items, then the bag from slot 0.
constexpr int kShirtRow = 3;
constexpr int kLetterRow = 4;

TEST_F(WorldBagTest, TheMenuKeyOpensTheBagWhereTheShirtIsWornAndALetterRead) {
  ASSERT_NO_FATAL_FAILURE(openTheBag());
  save("world_bag_tab.png");

  const auto [sx, sy] = rowPoint(kShirtRow);
  tap(sx, sy, 1, 1);
  ASSERT_EQ(menuCaptions(), (std::vector<std::string>{"Sử dụng", "Bỏ ra"}));
  save("world_bag_shirt_menu.png");
  ASSERT_NO_FATAL_FAILURE(choose("Sử dụng"));
  // Worn from bag slot 0.
  ASSERT_TRUE(runUntil([this] { return !requestsOf(game::Request::ITEM_MOVE).empty(); }, 300));
  EXPECT_EQ(requestsOf(game::Request::ITEM_MOVE).back(), (fixtures::FakeGameServer::Bytes{4, 0}));

  const auto [lx, ly] = rowPoint(kLetterRow);
  tap(lx, ly, 1, 1);
  ASSERT_FALSE(menuCaptions().empty());
  ASSERT_NO_FATAL_FAILURE(choose("Sử dụng"));
  // Used from the bag (list 1), slot 1.
  ASSERT_TRUE(runUntil([this] { return !requestsOf(game::Request::USE_ITEM).empty(); }, 300));
  EXPECT_EQ(requestsOf(game::Request::USE_ITEM).back(), (fixtures::FakeGameServer::Bytes{0, 1, 1}));
}

TEST_F(WorldBagTest, TheBagListTakesALongPressADragAndAFling) {
  ASSERT_NO_FATAL_FAILURE(openTheBag());
  ASSERT_GT(inTab([] { return Panel::main().scrollLimit; }), 0) << "the bag fits: nothing scrolls";

  // A long press on the letter chooses its row while held, and its menu opens at the release.
  const auto [lx, ly] = rowPoint(kLetterRow);
  eng().postEvent(roots::mouse(EventType::MouseDown, devicePoint(lx, ly).x, devicePoint(lx, ly).y));
  runFrames(10);
  EXPECT_EQ(inTab([] { return Panel::main().selectedRow; }), kLetterRow);
  EXPECT_EQ(openMenu(), nullptr);
  eng().postEvent(roots::mouse(EventType::MouseUp, devicePoint(lx, ly).x, devicePoint(lx, ly).y));
  EXPECT_TRUE(runUntil([this] { return openMenu() != nullptr; }, 60)) << "no menu on a long press";
  save("world_bag_long_press.png");
  eng().postEvent(roots::key(EventType::KeyDown, engine::Key::Escape));
  runFrames(2);
  eng().postEvent(roots::key(EventType::KeyUp, engine::Key::Escape));
  ASSERT_TRUE(runUntil(
      [this] {
        return openMenu() == nullptr && !inTab([] {
                 return game::Canvas::instance().menu && game::Canvas::instance().menu->isShowing();
               });
      },
      120));

  // A slow drag upwards scrolls the list down with the pointer, drops the selection and opens
  // no menu.
  const int before = scroll();
  dragFrom(rowPoint(kLetterRow + 4), -4, 10);
  runFrames(15);
  EXPECT_GT(scroll(), before) << "the drag did not scroll";
  EXPECT_EQ(inTab([] { return Panel::main().selectedRow; }), -1);
  EXPECT_EQ(openMenu(), nullptr);
  save("world_bag_dragged.png");

  // Back to the top by a drag downwards, then a fast flick upwards: the list goes on after the
  // release.
  dragFrom(rowPoint(2), 8, 30);
  ASSERT_TRUE(runUntil([this] { return scroll() == 0; }, 120));
  dragFrom(rowPoint(kLetterRow + 4), -25, 3);
  const int atRelease = scroll();
  runFrames(10);
  EXPECT_GT(scroll(), atRelease) << "the fling stopped at the release";
  EXPECT_EQ(openMenu(), nullptr);
}

}  // namespace
