/*
 * Presses the hub's shortcut keys and taps its logo and quick buttons, then checks the requests
 * sent, the notices shown and the state left behind. A case calls ModController, then drains the
 * recorded connection with commands(), which returns the command codes, refills moves and appends
 * the other payloads. So moves has to be read after commands(), and anything left undrained would
 * be counted in the next check. TouchTest puts the same fixture on a touch phone with a logo, a
 * menu and a task, because the touch areas depend on all of these.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/behaviours/auto_attack.h"
#include "automation/mod_controller.h"
#include "automation/training_settings.h"
#include "core/device_info.h"
#include "core/image/image.h"
#include "protocol/commands.h"
#include "tests/automation/keys_fixture.h"
#include "tests/fixtures/counting_root.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/world.h"

namespace keystest {
namespace {

using game::ModController;
using game::Request;
using uitest::code;

TEST_F(KeysTest, AStepReportsThreePointsAndEndsOnTheTarget) {
  ModController::stepMoveTo(300, 200);
  EXPECT_EQ(commands(), (std::vector<int>{kMove, kMove, kMove}));
  // From (480, 300) both coordinates change, so the first report carries y. The middle one lies
  // one pixel below the target, 201 for 200, which makes the third differ from what was sent just
  // before.
  EXPECT_EQ(moves, (std::vector<Move>{{300, 200}, {300, 201}, {300, 200}}));

  // A step sideways leaves y out of the first report.
  ModController::stepMoveTo(100, 200);
  // Called for its effect: it drains the connection and refills moves. The returned codes are not
  // needed here.
  commands();
  EXPECT_EQ(moves, (std::vector<Move>{{100, std::nullopt}, {100, 201}, {100, 200}}));

  // Where the server already has the player, the first report is skipped and the middle point
  // still brings the last one out.
  ModController::stepMoveTo(100, 200);
  commands();
  EXPECT_EQ(moves, (std::vector<Move>{{100, 201}, {100, 200}}));
  // The last sent y must end on the target and not on the 201 of the middle report, or the next
  // step would be compared with a point the player has left.
  EXPECT_EQ(game::Char::player().lastSentY, 200);
}

TEST_F(KeysTest, DirectionKeysJumpAHundredAndEachJumpIsReportedThreeTimes) {
  struct Case {
    int key;
    int x;
    int y;
  };
  for (const Case& c :
       {Case{'a', 380, 300}, Case{'d', 580, 300}, Case{'w', 480, 200}, Case{'s', 480, 400}}) {
    // Puts the player and the last sent position back, so each key is measured from the same
    // point.
    place(480, 300);
    EXPECT_TRUE(ModController::handleShortcutKey(c.key));
    // For 'a' the three reports are x 380 without y, then (380, 301), then (380, 300). The last
    // one therefore carries a y even after a sideways jump.
    EXPECT_EQ(commands().size(), 3u) << char(c.key);
    EXPECT_EQ(moves.back(), (Move{c.x, c.y})) << char(c.key);
    EXPECT_EQ(game::Char::player().x, c.x);
    EXPECT_EQ(game::Char::player().y, c.y);
  }

  place(480, 300);
  // Three presses with no draining between them. Reports 2, 5 and 8 close the jumps, at 480 - 100
  // = 380, then 280, then 180, so each jump starts where the one before ended.
  for (int i = 0; i < 3; ++i) ModController::handleShortcutKey('a');
  commands();
  ASSERT_EQ(moves.size(), 9u);
  EXPECT_EQ(moves[2].x, 380);
  EXPECT_EQ(moves[5].x, 280);
  EXPECT_EQ(moves[8], (Move{180, 300}));
}

TEST_F(KeysTest, TheOtherShortcutKeys) {
  // sent is the exact list of commands, so an empty one means that nothing may go out. An empty
  // lastPayload or said, or a null after, skips that check instead of asking for silence.
  struct Case {
    int key;
    std::function<void()> before;
    std::vector<int> sent;
    std::vector<int8_t> lastPayload;
    std::string said;
    std::function<bool()> after;
  };
  const int useItem = code(Request::USE_ITEM);
  const Case cases[] = {
      {'c', [] { addBagItem(194, 7); }, {useItem}, {0, 1, 7}, "", nullptr},
      {'t', [] { addBagItem(521, 3); }, {useItem}, {0, 1, 3}, "", nullptr},
      {'c', [] { addBagItem(521, 3); }, {}, {}, "Không tìm thấy vật phẩm", nullptr},
      {'e', nullptr, {code(Request::FRIEND)}, {0}, "", nullptr},
      {'g', nullptr, {}, {}, "", nullptr},
      {'g',
       [this] {
         auto other = std::make_shared<game::Char>();
         other->charId = 77;
         other->name = "Lâm Vũ";
         // other is local to this lambda, so the fixture holds it until the key has read the
         // target. Its charId 77 is the last byte of the expected payload.
         keep = other;
         game::Char::player().targetChar = other;
       },
       {code(Request::TRADE)},
       {0, 0, 0, 0, 77},
       "Đã gửi lời mời giao dịch đến Lâm Vũ",
       nullptr},
      {'m',
       nullptr,
       {code(Request::ZONE_LIST)},
       {},
       "",
       [] { return ModController::state().openZoneListOnArrival; }},
      {'n',
       [] { game::TrainingSettings::state().autoPick = true; },
       {},
       {},
       "Tự động nhặt: Tắt",
       [] { return !game::TrainingSettings::state().autoPick; }},
      {'n',
       [] { game::TrainingSettings::state().autoPick = false; },
       {},
       {},
       "Tự động nhặt: Bật",
       [] { return game::TrainingSettings::state().autoPick; }},
      {'u',
       [] { game::autoattack::state().autoAttack = false; },
       {},
       {},
       "",
       [] { return game::autoattack::state().autoAttack; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, char(c.key)) + " " + c.said);
    // Bag, target and notices outlive a case, so they are emptied before c.before() sets up its
    // own. payloads needs it too, because commands() only appends to it.
    game::World::instance().playerLists().bag.clear();
    game::Char::player().targetChar.reset();
    game::GameScreen::state().noticeBubble.bubble.queue.clear();
    payloads.clear();
    if (c.before) c.before();
    EXPECT_TRUE(ModController::handleShortcutKey(c.key));
    EXPECT_EQ(commands(), c.sent);
    if (!c.lastPayload.empty()) {
      // Stops the case here, since back() on an empty vector is undefined.
      ASSERT_FALSE(payloads.empty());
      EXPECT_EQ(payloads.back(), net::Bytes(c.lastPayload.begin(), c.lastPayload.end()));
    }
    if (!c.said.empty()) {
      ASSERT_FALSE(messages().empty());
      EXPECT_EQ(messages().back(), c.said);
    }
    if (c.after) {
      EXPECT_TRUE(c.after());
    }
  }
  // The capital 'A' is refused although 'a' is bound, so letter case matters. int{} gives the list
  // one element type, which lets the 0 stand among the letters.
  for (int key : {int{'q'}, int{'A'}, int{'1'}, 0})
    EXPECT_FALSE(ModController::handleShortcutKey(key)) << key;
  EXPECT_TRUE(commands().empty());
}

// The bag holds 1556 before 921, yet 921 at index 9 is used: the order of the hub's list decides,
// not the order of the bag. The key then sends two companion requests after the item.
TEST_F(KeysTest, TheEarringIsTheFirstOfTheListThatTheBagHolds) {
  addBagItem(1556, 4);
  addBagItem(921, 9);
  ModController::handleShortcutKey('f');
  EXPECT_EQ(commands(), (std::vector<int>{code(Request::USE_ITEM), code(Request::DISCIPLE_STATUS),
                                          code(Request::SECOND_PET)}));
  EXPECT_EQ(payloads, (std::vector<net::Bytes>{{0, 1, 9}, {3}, {1, 3}}));

  game::World::instance().playerLists().bag.clear();
  addBagItem(1177, 2);  // only the second tab knows it
  ModController::useEarring();
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(messages().back(), "Bạn không có bông tai");
}

TEST_F(KeysTest, TheSecondTabKnowsMoreEarringsAndLeavesTheSecondCompanionAlone) {
  game::Tab second{2};
  // The tab is declared first, then its scope, then its root. They are destroyed in reverse, so
  // the root goes while its tab is still current.
  game::TabScope scope{second};
  fixtures::CountingRoot secondRoot{second, exits};
  makePlainApp();
  game::Requests::instance().useConnections({&sent, &sent});
  addBagItem(1344, 2);
  ModController::useEarring();
  EXPECT_EQ(commands(),
            (std::vector<int>{code(Request::USE_ITEM), code(Request::DISCIPLE_STATUS)}));
  EXPECT_EQ(payloads, (std::vector<net::Bytes>{{0, 1, 2}, {3}}));
  // The pointers to sent are withdrawn while the second tab's scope is still in force, as it was
  // when they were set.
  game::Requests::instance().useConnections({});
}

class TouchTest : public KeysTest {
 protected:
  void SetUp() override {
    KeysTest::SetUp();
    game::DeviceInfo::state().isIPhone = true;
    canvas->viewport().isTouch = true;
    canvas->world.gameScreen = &screen;
    menu = std::make_shared<uitest::CountingMenu>();
    canvas->menu = menu;
    // With this size, a tap at the middle of the width and y 6 lands on the logo, and one at y 200
    // misses it.
    ModController::state().logoFrames[0] = game::Image::createOfSize(160, 40);
    giveTask(5);
  }
  // The quick buttons show from the first task's end on.
  static void giveTask(int taskId) {
    game::World::instance().playerLists().task = std::make_shared<game::TaskRecord>(
        static_cast<int16_t>(taskId), 1, "", "", std::vector<std::optional<std::string>>{},
        std::vector<int16_t>{}, 0, std::vector<std::optional<std::string>>{}, 100);
  }
  void TearDown() override {
    // Taken out before the base class tears down, so the canvas no longer points at the screen by
    // then.
    canvas->world.gameScreen = nullptr;
    KeysTest::TearDown();
  }
  // A press alone fires nothing, so both events are fed in before the hub looks at the touch once.
  void tap(int x, int y) {
    canvas->pointerPressedAt(x, y);
    canvas->pointerReleasedAt(x, y);
    ModController::handleButtonTouches();
  }
  int top() const { return canvas->viewport().screenWidth / 2; }

  std::shared_ptr<uitest::CountingMenu> menu;
};

TEST_F(TouchTest, ATapOnTheLogoOpensTheMenuOnceAndIsUsedUp) {
  tap(top(), 6);
  EXPECT_TRUE(menu->shows);
  EXPECT_FALSE(menu->commands.empty());
  // The hub clears the release it has acted on, so code that looks at the pointer later does not
  // see the same tap again.
  EXPECT_FALSE(canvas->input().pointerReleased);

  // The open menu keeps the touch areas quiet.
  menu->commands.clear();
  tap(top(), 6);
  EXPECT_TRUE(menu->commands.empty());

  // Held without a release, or away from the logo, opens nothing.
  menu->shows = false;
  // One check at the end covers this press and the tap below, because shows would stay true if
  // either opened the menu.
  canvas->pointerPressedAt(top(), 6);
  ModController::handleButtonTouches();
  tap(top(), 200);
  EXPECT_FALSE(menu->shows);

  // Off touch devices nothing is tested.
  game::DeviceInfo::state().isIPhone = false;
  tap(top(), 6);
  EXPECT_FALSE(menu->shows);
}

TEST_F(TouchTest, QuickButtonsFireOnATapInTheirSquare) {
  ModController::State& s = ModController::state();
  s.quickButtonAnchorX = 300;
  s.quickButtonAnchorY = 200;
  s.buttonSize = 20;

  // The zone-list button, centred at (236, 264), edges of its square included.
  tap(236 - 10, 264 + 10);
  EXPECT_EQ(commands(), (std::vector<int>{code(Request::ZONE_LIST)}));
  EXPECT_TRUE(s.openZoneListOnArrival);
  // With a side of 20 the square reaches 10 from its centre, to x 226 on the left. This tap at 225
  // is one pixel outside.
  tap(236 - 11, 264);
  EXPECT_TRUE(commands().empty());

  // The next-map button, centred at (261, 202), sends the player to the right.
  tap(261, 202);
  commands();
  ASSERT_EQ(moves.size(), 3u);
  // The map has no waypoints, so the walk ends 60 short of its right edge, at x 900.
  EXPECT_EQ(moves.back().x, 960 - 60);

  s.showShortcutButtons = false;
  tap(236, 264);
  EXPECT_TRUE(commands().empty());
}

// Hidden by the paint, a button keeps its last square; a tap there must not use a capsule or
// start a walk to an exit.
TEST_F(TouchTest, HiddenQuickButtonsIgnoreTapsOnTheirLastSquare) {
  ModController::State& s = ModController::state();
  s.quickButtonAnchorX = 300;
  s.quickButtonAnchorY = 200;
  s.buttonSize = 20;
  // Gives the first button a capsule to use; without one, an ignored tap could not be told from a
  // tap with nothing to use.
  addBagItem(194, 4);
  const auto one = ModController::quickButtonSquare(0);
  const auto four = ModController::quickButtonSquare(3);
  const auto tapBoth = [&] {
    tap(one.x + 1, one.y + 1);
    tap(four.x + 1, four.y + 1);
    return commands();
  };

  game::World::instance().playerLists().task = nullptr;
  EXPECT_TRUE(tapBoth().empty());
  giveTask(0);
  EXPECT_TRUE(tapBoth().empty());
  EXPECT_EQ(game::Char::player().x, 480);

  giveTask(1);
  // The same two taps now work, in order: the item from square 0, then the three reports of the
  // walk from square 3. This shows that the taps above did hit the squares.
  EXPECT_EQ(tapBoth(), (std::vector<int>{code(Request::USE_ITEM), kMove, kMove, kMove}));
}

}  // namespace
}  // namespace keystest
