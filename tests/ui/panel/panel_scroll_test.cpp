// The panel's slide and list glide, the paged shop's pulls, the end of a slide-out, the wheel,
// the bag's key paging and the two ways of closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/text_table.h"
#include "net/bytes.h"
#include "protocol/commands.h"
#include "tests/fixtures/one_cached_text.h"
#include "tests/ui/canvas_test_fixture.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/world.h"

namespace {

using game::Char;
using game::GameScreen;
using game::KeySlot;
using game::Panel;
using game::Request;

// Steps the shared main panel by calling `updateScroll` once per update and reads back its
// offsets, the captured requests and the counted notices. The panel starts out shown, with a list
// 200 wide and a generous scroll limit. The fields a case depends on are set in the test itself,
// because several tests run many cases on this same panel.
class PanelScrollTest : public worldtest::WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    // The revival test compares a caption with its Vietnamese text, which comes from this table.
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    notices = std::make_shared<uitest::CountingNoticeBox>();
    canvas->noticeBox = notices;
    Char& p = Char::player();
    p.hp = 100;
    p.status = Char::kStand;
    panel().isShown = true;
    panel().listArea = {0, 80, 200, 240};
    panel().scrollLimit = 1000;
    panel().tabScroll = {0, 0};
    // Discards whatever the setup sent, so the first look in a test finds that test's requests
    // alone.
    sent.take();
  }

  static Panel& panel() { return Panel::main(); }

  // The payloads sent of one request since the last look.
  std::vector<net::Bytes> sentOf(Request r) {
    // Taking the messages empties the whole capture, not just the wanted kind. Asking for a second
    // kind right afterwards would find nothing, and calling this between two steps separates what
    // each of them sent.
    std::vector<net::Bytes> out;
    for (auto& m : sent.take())
      if (m.command == static_cast<int>(r)) out.push_back(m.payload);
    return out;
  }

  // A panel slid out to its end, to be hidden by its next update.
  static void slidOut(Panel& p) {
    // With offset and target both at the list width there is no distance left to ease, so a single
    // update reaches the end of the slide.
    p.slideTarget = p.listW();
    p.slideOffset = p.listW();
  }

  std::shared_ptr<uitest::CountingNoticeBox> notices;
};

// ---- The slide and the list glide.

TEST_F(PanelScrollTest, TheSlideHalvesTheDistanceAndSnapsWithinNinePixels) {
  Panel& p = panel();
  p.position = 1;
  // Sliding in from the list width: half the way each update, the carry keeping the odd bits.
  p.slideOffset = 200;
  p.slideTarget = 0;
  std::vector<int> offsets;
  // Half of 25 is not whole, so that step moves 12 and leaves 13. The next halving comes within
  // nine pixels of the target and the same update snaps to 0, which is why no 6 or 7 appears in
  // the list.
  for (int i = 0; i < 5; ++i) {
    p.updateScroll();
    offsets.push_back(p.slideOffset);
  }
  EXPECT_EQ(offsets, (std::vector<int>{100, 50, 25, 13, 0}));

  // Ten pixels away: moves by 5 (carry 40 shifted by 3), then snaps; the carry keeps 8.
  p.slideOffset = 10;
  // Emptied because the first part leaves a remainder that would alter the figures. The speed is
  // four times the distance, -10 * 4 = -40, and -40 shifted right by 3 is the move of -5.
  p.slideCarry = 0;
  p.updateScroll();
  EXPECT_EQ(p.slideOffset, 0);
  EXPECT_EQ(p.slideSpeed, -40);
  EXPECT_EQ(p.slideCarry, 8);

  // While dragging there is no easing: nine pixels still snap, ten stay.
  p.dragging = true;
  // Nine is the last distance that snaps. From ten on, the finger's position stands for as long as
  // the drag lasts.
  p.slideOffset = 9;
  p.updateScroll();
  EXPECT_EQ(p.slideOffset, 0);
  p.slideOffset = 10;
  p.updateScroll();
  EXPECT_EQ(p.slideOffset, 10);
}

TEST_F(PanelScrollTest, AFlingRunsDownByTenthsAndStopsBelowOneHundredAndTwelve) {
  Panel& p = panel();
  // The move is a hundredth of the speed before it decays, and the speed then keeps nine tenths,
  // rounded down: 1000 moves 10 and becomes 900, 900 moves 9 and becomes 810. Near the end 117 is
  // still above the threshold and becomes 105; 105 moves one last pixel and is then set to 0
  // because it is below 112.
  p.flingSpeed = 1000;
  std::vector<int> moves;
  std::vector<int> speeds;
  // The bound of 50 moves turns a fling that never ends into a failed comparison instead of a
  // hanging test.
  while (p.flingSpeed != 0 && moves.size() < 50) {
    const int before = p.scrollTarget;
    p.updateScroll();
    moves.push_back(p.scrollTarget - before);
    speeds.push_back(p.flingSpeed);
    EXPECT_EQ(p.scrollOffset, p.scrollTarget) << "a fling inside the list moves it at once";
  }
  EXPECT_EQ(moves,
            (std::vector<int>{10, 9, 8, 7, 6, 5, 5, 4, 4, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(p.scrollTarget, 81);
  ASSERT_GE(speeds.size(), 4u);
  EXPECT_EQ(std::vector<int>(speeds.end() - 4, speeds.end()), (std::vector<int>{131, 117, 105, 0}));
  // The tab's remembered scroll follows the list, so a return to the tab finds the position the
  // fling reached.
  EXPECT_EQ(p.tabScroll[0], 81);

  // Past the top the target stops at 0 and the list glides there by quarters.
  p.flingSpeed = -20000;
  p.updateScroll();
  EXPECT_EQ(p.scrollTarget, 0);
  EXPECT_EQ(p.scrollOffset, 60);
}

TEST_F(PanelScrollTest, DraggingHoldsTheGlideAndTheFlingButNotTheSnap) {
  Panel& p = panel();
  // The values are chosen so that each motion would show: a target 50 away, a live fling and a
  // slide five pixels off. Only the slide changes, since five is within the snapping distance.
  p.dragging = true;
  p.flingSpeed = 1000;
  p.scrollTarget = 50;
  p.slideTarget = 0;
  p.slideOffset = 5;
  p.updateScroll();
  EXPECT_EQ(p.scrollOffset, 0);
  EXPECT_EQ(p.scrollTarget, 50);
  EXPECT_EQ(p.flingSpeed, 1000);
  EXPECT_EQ(p.slideOffset, 0);
}

// ---- The paged shop.

TEST_F(PanelScrollTest, APullPastAnEndOfAPagedShopAsksForTheNextPageRoundTheEnds) {
  struct Case {
    int page;
    int offset;
    int asked;  // -1 nothing
  };
  const int limit = 300;
  // The pull must exceed 50 pixels: -51 and 351 ask, -50 and 350 do not. Pages count from 0 and
  // wrap, so a pull above page 0 of three asks for 2, and a pull below page 2 asks for 0.
  const std::vector<Case> cases{
      {1, -51, 0},        {0, -51, 2},  {2, limit + 51, 0},
      {0, limit + 51, 1}, {1, -50, -1}, {1, limit + 50, -1},
  };
  for (const Case& c : cases) {
    Panel& p = panel();
    p.shopType = 2;
    p.currentTab = 1;
    game::ShopPages& pages = game::World::instance().shopPages;
    pages.reset(2);
    pages.setPage(0, 1, 0);
    pages.setPage(1, 3, c.page);
    p.scrollLimit = limit;
    p.scrollOffset = p.scrollTarget = c.offset;
    // A drag holds the glide, so the list is not drawn back inside its ends and both updates below
    // see the same pull.
    p.dragging = true;
    p.pageRequestArmed = true;
    notices->waits.clear();
    // The first update sends the request and disarms it; the second, with the list still pulled,
    // must stay silent. Without the flag a held pull would ask again at every update.
    p.updateScroll();
    p.updateScroll();
    const std::vector<net::Bytes> asked = sentOf(Request::CONSIGNMENT);
    if (c.asked < 0) {
      EXPECT_TRUE(asked.empty()) << c.offset;
      // A pull that was too short must not use up the request, or pulling further in the same drag
      // would do nothing.
      EXPECT_TRUE(p.pageRequestArmed);
      continue;
    }
    // Action 4, the tab, the page: once per pull.
    EXPECT_EQ(asked, (std::vector<net::Bytes>{{4, 1, static_cast<int8_t>(c.asked)}}))
        << "page " << c.page << " offset " << c.offset;
    EXPECT_FALSE(p.pageRequestArmed);
    EXPECT_EQ(notices->waits.size(), 1u);
  }

  // A tab of one page, or a shop whose pages are all here, asks nothing.
  Panel& p = panel();
  // Armed again and pulled far enough, so that the silence comes from the page count in the first
  // update and from the shop type in the second. The tab and the drag are still those of the last
  // case.
  p.pageRequestArmed = true;
  p.scrollOffset = p.scrollTarget = -51;
  game::ShopPages& pages = game::World::instance().shopPages;
  pages.setCount(1, 1);
  p.updateScroll();
  pages.setCount(1, 3);
  p.shopType = 0;
  p.updateScroll();
  EXPECT_TRUE(sentOf(Request::CONSIGNMENT).empty());
}

// ---- The end of a slide-out.

TEST_F(PanelScrollTest, AClosedZoneListHidesAndChangesZoneOnceUnlessThePlayerIsDown) {
  struct Case {
    int64_t hp;
    int status;
    bool sends;
    int row = 3;
  };
  // Zero health or the dead status is enough by itself to hold the request back, and so is having
  // no row selected. In all four cases the panel must still hide and clean up.
  for (const Case& c : {Case{100, Char::kStand, true}, Case{0, Char::kStand, false},
                        Case{100, Char::kDead, false}, Case{100, Char::kStand, false, -1}}) {
    Char::player().hp = c.hp;
    Char::player().status = c.status;
    Panel& p = panel();
    p.isShown = true;
    p.position = 0;
    p.type = Panel::TYPE_ZONE;
    p.selectedRow = c.row;
    p.actOnClose = true;
    p.slideTarget = p.slideOffset = 0;
    // The slide starts from the open position, so hiding takes several updates. The loop's cap of
    // 20 keeps a panel that never hides from blocking the run.
    p.closing = true;
    auto item = std::make_shared<game::Item>();
    // Items carry their own mark of lying in the combine list. Hiding has to clear the mark along
    // with the list, even on a page that is not the combine page, or the item would stay marked
    // with no list holding it.
    item->inCombine = true;
    p.combineList.add(item);
    int updates = 0;
    while (p.isShown && updates < 20) {
      p.updateScroll();
      ++updates;
    }
    EXPECT_FALSE(p.isShown);
    EXPECT_FALSE(p.actOnClose);
    EXPECT_FALSE(item->inCombine);
    EXPECT_EQ(p.combineList.count(), 0);
    // One update more on the hidden panel: the zone request must not go out a second time. Its
    // payload is the selected row itself, here 3.
    p.updateScroll();
    const std::vector<net::Bytes> zones = sentOf(Request::ZONE_CHANGE);
    if (c.sends) {
      EXPECT_EQ(zones, (std::vector<net::Bytes>{{3}}));
    } else {
      EXPECT_TRUE(zones.empty()) << "hp " << c.hp << " status " << c.status;
    }
  }
}

TEST_F(PanelScrollTest, APanelAtTheRightIsNotHiddenBySlidingOut) {
  Panel& p = panel();
  // The same slide-out as on the left, yet at position 1 reaching the list width leaves the panel
  // shown.
  p.position = 1;
  slidOut(p);
  p.updateScroll();
  EXPECT_TRUE(p.isShown);
}

TEST_F(PanelScrollTest, TheChosenRowsCommandRunsAtTheEndWithItsValueOnTheTarget) {
  auto target = std::make_shared<Char>();
  target->charId = 9;
  // A mark that is neither 0 nor one of the values. After the run, 0 means a row without a value
  // wrote zero, and 77 means nothing was written.
  target->menuValue = 77;
  Char::player().targetChar = target;
  uitest::RecordingListener listener;

  struct Case {
    int row;
    std::vector<std::string> values;
    int menuValue;
    int performed;  // -1 none
  };
  // Three rows, the values belonging to the last ones.
  const std::vector<Case> cases{
      {0, {"7", "-3"}, 0, 100},
      {2, {"7", "-3"}, -3, 102},
      {1, {"32767", "1"}, 32767, 101},
      // A value that is no 16-bit number: nothing runs and the lists still empty.
      {1, {"4x", "1"}, 77, -1},
      {1, {"40000", "1"}, 77, -1},
      {1, {"", "1"}, 77, -1},
  };
  for (const Case& c : cases) {
    target->menuValue = 77;
    listener.actions.clear();
    Panel& p = panel();
    p.isShown = true;
    p.type = Panel::TYPE_CHARACTER_MENU;
    // Adding three per case is enough because each run must leave both lists empty. The action ids
    // are 100 plus the row, which lets the listener tell which command ran.
    for (int i = 0; i < 3; ++i)
      p.commandList.add(std::make_shared<game::UiCommand>("Lệnh", &listener, 100 + i));
    for (const std::string& v : c.values) p.commandValues.add(v);
    p.targetCharacter = target;
    p.selectedRow = c.row;
    // Must be set before the update that ends the slide, which consumes it and clears the lists
    // and the target whether or not a command ran.
    p.runCommandOnClose = true;
    slidOut(p);
    p.updateScroll();
    EXPECT_FALSE(p.isShown);
    EXPECT_FALSE(p.runCommandOnClose);
    EXPECT_EQ(target->menuValue, c.menuValue) << "row " << c.row << " " << c.values[0];
    EXPECT_EQ(listener.actions,
              c.performed < 0 ? std::vector<int>{} : std::vector<int>{c.performed});
    EXPECT_EQ(p.commandList.count(), 0);
    EXPECT_EQ(p.commandValues.count(), 0);
    EXPECT_FALSE(p.targetCharacter);
  }
}

// ---- The wheel and the key paging.

TEST_F(PanelScrollTest, TheWheelStepsTwelvePixelsFromTheSelectedRow) {
  Panel& p = panel();
  canvas->input().hoverX = 150;
  // No selection: one step up starts from -1 and stops at the top.
  p.selectedRow = -1;
  // A count of -1 makes the next turn of the wheel start from the selected row. Here that is -1
  // too, and one step up would give -2, which is held at 0.
  p.wheelSteps = -1;
  p.scrollTarget = 40;
  p.scrollByWheel(1);
  EXPECT_EQ(p.wheelSteps, 0);
  EXPECT_EQ(p.scrollTarget, 0);
  // Down from the selected row 2: three steps give row 5.
  p.wheelSteps = -1;
  p.selectedRow = 2;
  p.scrollByWheel(-3);
  EXPECT_EQ(p.wheelSteps, 5);
  EXPECT_EQ(p.scrollTarget, 60);
  // The target stays inside the list.
  p.scrollLimit = 100;
  // The turn goes on from the count of 5 and not from the selected row: 5 + 20 = 25. Only the
  // pixel target is cut to the limit; the count keeps its 25.
  p.scrollByWheel(-20);
  EXPECT_EQ(p.scrollTarget, 100);
  // A mouse right of the list does not scroll it.
  canvas->input().hoverX = 201;
  p.scrollByWheel(5);
  EXPECT_EQ(p.wheelSteps, 25);
  EXPECT_EQ(p.scrollTarget, 100);
}

TEST_F(PanelScrollTest, TheBagsKeysTurnPagesAndPassTheFocusBetweenThePanels) {
  struct Layout {
    bool desktop;
    KeySlot left;
    KeySlot right;
  };
  // Keypad digits without a desktop, arrows with one; the paging and the passing of the focus must
  // be the same for both.
  for (const Layout& l : {Layout{false, KeySlot::kDigit4, KeySlot::kDigit6},
                          Layout{true, KeySlot::kLeft, KeySlot::kRight}}) {
    game::DeviceInfo::state().isPC = l.desktop;
    auto other = std::make_shared<Panel>();
    other->selectedRow = 4;
    canvas->secondPanel = other;
    canvas->activePanel = 0;
    Panel& p = panel();
    // Two pages have the indices 0 and 1, so the second press to the right already stands at the
    // end.
    p.itemPageCount = 2;
    p.itemPage = 0;
    p.selectedRow = 3;
    auto press = [&](KeySlot k) {
      canvas->input().keyPressed.fill(false);
      canvas->input().keyPressed[k] = true;
      p.turnBagPage();
    };
    press(l.right);
    EXPECT_EQ(p.itemPage, 1);
    EXPECT_EQ(canvas->activePanel, 0);
    // Past the last page the focus goes to the second panel.
    press(l.right);
    EXPECT_EQ(p.itemPage, 1);
    EXPECT_EQ(canvas->activePanel, 1);
    // The panel that receives the focus starts at its first row, whatever row it had before.
    EXPECT_EQ(other->selectedRow, 0);
    // A page that can still turn does so without touching the focus, even while the second panel
    // holds it. The focus moves just when there is no page left in that direction.
    press(l.left);
    EXPECT_EQ(p.itemPage, 0);
    EXPECT_EQ(canvas->activePanel, 1);
    // Before the first page it comes back.
    p.selectedRow = 5;
    press(l.left);
    EXPECT_EQ(p.itemPage, 0);
    EXPECT_EQ(canvas->activePanel, 0);
    EXPECT_EQ(p.selectedRow, 0);
    // Without a selection the keys do nothing.
    p.selectedRow = -1;
    press(l.right);
    EXPECT_EQ(p.itemPage, 0);
  }
  // The flag is shared state and the loop ends with it on, so it is put back for the tests that
  // follow.
  game::DeviceInfo::state().isPC = false;
}

TEST_F(PanelScrollTest, ThePageBarHoldsTheSelectionOnItsRow) {
  Panel& p = panel();
  p.itemPageCount = 2;
  p.tabCaptions = {{"Rương"}, {"Túi"}};
  p.selectedRow = 0;
  EXPECT_TRUE(p.pageBarFocused());
  p.selectedRow = 1;
  EXPECT_FALSE(p.pageBarFocused());
  // With a single tab the page bar sits on row 1 instead of row 0, so the unchanged selection now
  // counts as being on it. Without pages there is no bar, and the last check finds none even on
  // row 0.
  p.tabCaptions = {{"Túi"}};
  EXPECT_TRUE(p.pageBarFocused());
  p.selectedRow = -1;
  EXPECT_FALSE(p.pageBarFocused());
  p.selectedRow = 0;
  p.itemPageCount = 0;
  EXPECT_FALSE(p.pageBarFocused());
}

// ---- Closing.

TEST_F(PanelScrollTest, AClosePanelIsRefusedForTwentyUpdatesAfterItOpened) {
  Panel& p = panel();
  p.type = Panel::TYPE_RANK;
  // Nineteen updates leave the guard at 1, and both ways of closing must still be refused. The
  // update after them brings it to 0.
  p.openGuard = 20;
  for (int i = 0; i < 19; ++i) p.updateScroll();
  // Set beforehand to show that a refusal also clears a closing already under way; the panel stays
  // shown and no request leaves.
  p.closing = true;
  p.hide();
  p.closeNow();
  EXPECT_FALSE(p.closing);
  EXPECT_TRUE(p.isShown);
  EXPECT_TRUE(sentOf(Request::CHALLENGE).empty());
  p.updateScroll();
  // Closing the ranking withdraws the challenge, either way.
  p.hide();
  // From here `hide` merely starts the slide-out, while `closeNow` takes the panel off at once.
  // Either one sends the withdrawal, and since each look empties the capture, the two checks count
  // separate requests.
  EXPECT_TRUE(p.closing);
  EXPECT_EQ(sentOf(Request::CHALLENGE), (std::vector<net::Bytes>{{-1, -1, -1, -1}}));
  p.closeNow();
  EXPECT_FALSE(p.isShown);
  EXPECT_EQ(sentOf(Request::CHALLENGE), (std::vector<net::Bytes>{{-1, -1, -1, -1}}));
}

// A close lets the engine drop the textures the panel's pictures held; a refused one keeps them.
TEST_F(PanelScrollTest, AClosingPanelReleasesWhatNothingUsesAnyMore) {
  fixtures::OneCachedText text;
  ASSERT_TRUE(text.ready());
  Panel& p = panel();
  p.type = Panel::TYPE_ACHIEVEMENT;
  for (const bool viaCloseNow : {false, true}) {
    // The previous round may have closed the panel, so it is shown again and one texture is cached
    // anew before the next way of closing is tried.
    p.isShown = true;
    ASSERT_EQ(text.cache(), 1u);
    // Any guard above 0 refuses the close. The texture must then survive, because the panel goes
    // on drawing.
    p.openGuard = 1;
    viaCloseNow ? p.closeNow() : p.hide();
    EXPECT_EQ(text.cached(), 1u) << viaCloseNow;
    p.openGuard = 0;
    viaCloseNow ? p.closeNow() : p.hide();
    EXPECT_EQ(text.cached(), 0u) << viaCloseNow;
  }
}

TEST_F(PanelScrollTest, HideStepsBackToThePageAPageWasOpenedFrom) {
  struct Case {
    int type;
    bool actOnClose;
    int typeAfter;
    bool closing;
    bool slideReset;
  };
  // Three outcomes: a real close sets `closing` and keeps the type; a step back changes the type
  // and sets the slide to 0; the two notice pages step back but leave the slide alone. The zone
  // list appears twice, since `actOnClose` turns its step back into a close.
  const std::vector<Case> cases{
      {Panel::TYPE_ZONE, true, Panel::TYPE_ZONE, true, false},
      {Panel::TYPE_TRAVEL, true, Panel::TYPE_TRAVEL, true, false},
      {Panel::TYPE_ZONE, false, Panel::TYPE_MAIN, false, true},
      {Panel::TYPE_MAP, false, Panel::TYPE_MAIN, false, true},
      {Panel::TYPE_ITEM_LIST, false, Panel::TYPE_MAIN, false, true},
      {Panel::TYPE_SETTINGS, false, Panel::TYPE_MAIN, false, true},
      {Panel::TYPE_ACCOUNT, false, Panel::TYPE_MAIN, false, true},
      {Panel::TYPE_PET, false, Panel::TYPE_MAIN, false, true},
      {Panel::TYPE_AUTO_SETTINGS, false, Panel::TYPE_MAIN, false, true},
      {Panel::TYPE_STATS, false, Panel::TYPE_MAIN, false, true},
      {Panel::TYPE_PET2, false, Panel::TYPE_MAIN, false, true},
      {Panel::TYPE_MESSAGE, false, Panel::TYPE_ACCOUNT, false, true},
      {Panel::TYPE_FRIEND, false, Panel::TYPE_ACCOUNT, false, true},
      {Panel::TYPE_ENEMY, false, Panel::TYPE_ACCOUNT, false, true},
      {Panel::TYPE_NOTICE, false, Panel::TYPE_MAIN, false, false},
      {Panel::TYPE_NOTICE_TEXT, false, Panel::TYPE_NOTICE, false, false},
      {Panel::TYPE_MAIN, false, Panel::TYPE_MAIN, true, false},
      {Panel::TYPE_BOX, false, Panel::TYPE_BOX, true, false},
      {Panel::TYPE_CHARACTER_MENU, false, Panel::TYPE_CHARACTER_MENU, true, false},
      {Panel::TYPE_COMBINE, false, Panel::TYPE_COMBINE, true, false},
  };
  for (const Case& c : cases) {
    Panel& p = panel();
    p.type = c.type;
    p.actOnClose = c.actOnClose;
    p.closing = false;
    // Offset and target are both away from 0, so a slide that was reset can be told from one that
    // was left as it was.
    p.slideTarget = 7;
    p.slideOffset = 30;
    p.subMenuOpen = true;
    p.dragging = true;
    p.pressFrames = 6;
    // The second panel goes and the focus returns to the main one in all cases, also when `hide`
    // merely steps back to an earlier page.
    canvas->secondPanel = std::make_shared<Panel>();
    canvas->activePanel = 1;
    p.hide();
    EXPECT_EQ(p.type, c.typeAfter) << c.type;
    EXPECT_EQ(p.closing, c.closing) << c.type;
    EXPECT_EQ(p.slideOffset == 0 && p.slideTarget == 0, c.slideReset) << c.type;
    EXPECT_FALSE(p.subMenuOpen);
    EXPECT_FALSE(p.dragging);
    EXPECT_EQ(p.pressFrames, 0);
    EXPECT_FALSE(canvas->secondPanel);
    EXPECT_EQ(canvas->activePanel, 0);
    EXPECT_TRUE(GameScreen::state().sceneActive);
  }
}

// A page's tab scrolls come back with a step back to it, and only then: a fresh opening, or one
// after the panel closed, starts at the top.
TEST_F(PanelScrollTest, OnlyAStepBackFindsThePagesScrollAsItWasLeft) {
  Panel& p = panel();
  const auto open = [&p](int type, bool back) {
    // The flag has to be up while `setType` runs, as that is where the remembered scrolls are
    // taken or ignored. It is lowered again so that the next opening counts as fresh.
    p.steppingBack = back;
    p.type = type;
    p.setType(0);
    p.steppingBack = false;
    return p.tabScroll;
  };
  // Opens the main page afresh, scrolls its tabs to 30 and moves on to the settings, which leaves
  // the main page's scrolls remembered and the settings' own at 0.
  const auto leftScrolled = [&] {
    open(Panel::TYPE_MAIN, false);
    p.tabScroll.assign(p.tabScroll.size(), 30);
    open(Panel::TYPE_SETTINGS, false);
  };
  leftScrolled();
  EXPECT_EQ(p.tabScroll, std::vector<int>(p.tabScroll.size(), 0)) << "the settings' own";
  const std::vector<int> back = open(Panel::TYPE_MAIN, true);
  EXPECT_EQ(back, std::vector<int>(back.size(), 30));
  leftScrolled();
  const std::vector<int> fresh = open(Panel::TYPE_MAIN, false);
  EXPECT_EQ(fresh, std::vector<int>(fresh.size(), 0));
  leftScrolled();
  // A guard left above 0 would refuse the close, and the remembered scrolls would then still be
  // there.
  p.openGuard = 0;
  p.closeNow();
  // Even a step back finds nothing after a close: the panel must forget its remembered pages when
  // it closes, not just when a page is opened afresh.
  const std::vector<int> afterClose = open(Panel::TYPE_MAIN, true);
  EXPECT_EQ(afterClose, std::vector<int>(afterClose.size(), 0));
}

TEST_F(PanelScrollTest, TheSecondPanelClosingItselfOutlivesItsOwnClose) {
  auto other = std::make_shared<Panel>();
  other->type = Panel::TYPE_BAG;
  canvas->secondPanel = other;
  const std::weak_ptr<Panel> watch = other;
  Panel* self = other.get();
  // Leaves the canvas as the owner known to this test. `hide` clears that pointer while it is
  // still running on the same object, so the panel has to be kept alive by something else until
  // the call is done.
  other.reset();
  self->hide();
  EXPECT_FALSE(canvas->secondPanel);
  // Stops the test if the panel is gone, because the next line reads it through a raw pointer.
  ASSERT_FALSE(watch.expired());
  EXPECT_TRUE(self->closing);
}

TEST_F(PanelScrollTest, ClosingATradeCancelsItUnlessItWasAccepted) {
  // Four runs: each way of closing, with and without an accepted trade. A cancel is the single
  // byte 3; once the trade was accepted, closing must send nothing that could undo it.
  for (const bool accepted : {false, true}) {
    for (const bool byHide : {false, true}) {
      Panel& p = panel();
      p.isShown = true;
      p.type = Panel::TYPE_TRADE;
      p.tradeAccepted = accepted;
      if (byHide) {
        p.hide();
      } else {
        p.closeNow();
      }
      const std::vector<net::Bytes> trades = sentOf(Request::TRADE);
      if (accepted) {
        EXPECT_TRUE(trades.empty()) << byHide;
      } else {
        EXPECT_EQ(trades, (std::vector<net::Bytes>{{3}})) << byHide;
      }
    }
  }
}

TEST_F(PanelScrollTest, CloseNowHidesAtOnceAndUndoesTheShopsTryOn) {
  Char& player = Char::player();
  player.head = 10;
  // Saved after the head is set to 10 and before the try-on changes it to 55. In any other order
  // the restore would bring back the wrong head.
  player.savePartsForRestore();
  player.setParts(55, -1, -1, -1);
  Panel& p = panel();
  p.type = Panel::TYPE_SHOP;
  auto item = std::make_shared<game::Item>();
  item->inCombine = true;
  p.combineList.add(item);
  canvas->secondPanel = std::make_shared<Panel>();
  p.closeNow();
  EXPECT_FALSE(p.isShown);
  // `closeNow` leaves this flag set although the panel is already hidden.
  EXPECT_TRUE(p.closing);
  EXPECT_FALSE(item->inCombine);
  EXPECT_FALSE(canvas->secondPanel);
  EXPECT_EQ(player.head, 10);
}

TEST_F(PanelScrollTest, ClosingOverADownedPlayerOffersTheRevival) {
  struct Case {
    bool awaiting;
    int64_t hp;
    int status;
    bool offered;
  };
  // The player must be awaiting revival and also be down, by zero health or by the dead or dying
  // status. Standing with 40 health offers nothing, and neither does a dead player who is not
  // awaiting revival.
  for (const Case& c : {Case{true, 0, Char::kStand, true}, Case{true, 40, Char::kDead, true},
                        Case{true, 40, Char::kDying, true}, Case{true, 40, Char::kStand, false},
                        Case{false, 0, Char::kDead, false}}) {
    for (const bool byHide : {false, true}) {
      Char& player = Char::player();
      player.awaitingRevival = c.awaiting;
      player.hp = c.hp;
      player.status = c.status;
      GameScreen& screen = GameScreen::instance();
      // The command from the previous case would otherwise still be there and pass for a new
      // offer.
      screen.centre.reset();
      Panel& p = panel();
      p.type = Panel::TYPE_MAIN;
      if (byHide) {
        p.hide();
      } else {
        p.closeNow();
      }
      if (!c.offered) {
        EXPECT_FALSE(screen.centre) << c.hp << " " << c.status;
        EXPECT_EQ(player.hp, c.hp);
        continue;
      }
      ASSERT_TRUE(screen.centre);
      EXPECT_EQ(screen.centre->caption, "Kiệt sức");
      EXPECT_EQ(screen.centre->actionId, GameScreen::kExhausted);
      EXPECT_EQ(screen.centre->listener, &GameScreen::state().actions);
      // The offer also settles the health: a player marked dead with 40 left ends at 0. Where
      // nothing is offered, the health keeps its value.
      EXPECT_EQ(player.hp, 0);
    }
  }
}

}  // namespace
