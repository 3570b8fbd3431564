// What the keys and the pointer do to a shown panel, frame by frame on the canvas.
#include <gtest/gtest.h>

#include <optional>

#include "core/device_info.h"
#include "net/bytes.h"
#include "protocol/commands.h"
#include "tests/ui/canvas_test_fixture.h"
#include "tests/ui/recording_automation_hooks.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/input_state.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/scroll_controller.h"
#include "ui/widgets/text_field.h"
#include "world/game_sound.h"
#include "world/world.h"

namespace {

using game::DeviceInfo;
using game::GameScreen;
using game::KeySlot;
using game::Panel;
using game::Request;

// A settled two-tab list panel on the left: frame 0..200 x 0..320, list from y 80, rows of
// 20 px (ten rows, 200 px of scrolling).
class PanelInputTest : public worldtest::WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    wasPC = DeviceInfo::state().isPC;
    DeviceInfo::state().isPC = true;
    canvas->viewport().isTouch = true;
    GameScreen::instance().switchTo();
    settle();
  }
  void settle() {
    canvas->input().clearPointer();
    Panel& p = panel();
    p.type = Panel::TYPE_ACHIEVEMENT;
    p.isShown = true;
    p.frameX = 0;
    p.frameY = 0;
    p.frameW = 200;
    p.frameH = 320;
    p.listArea = {0, 80, 200, 240};
    p.rowHeight = 20;
    p.rowCount = 22;
    p.scrollLimit = 200;
    p.tabCaptions = {{"Một"}, {"Hai"}};
    p.tabSelected = {-1, -1};
    p.tabScroll = {0, 0};
    p.tabsX = 0;
    p.tabWidth = 50;
    p.currentTab = 0;
    p.selectedRow = -1;
    p.slideOffset = p.slideTarget = 0;
    p.scrollTarget = p.scrollOffset = 0;
    p.flingSpeed = 0;
    p.fireDelay = 0;
    p.dragging = false;
    p.pressFrames = 0;
  }
  void TearDown() override {
    DeviceInfo::state().isPC = wasPC;
    WorldScreenTest::TearDown();
  }

  static Panel& panel() { return Panel::main(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) canvas->update();
  }
  void press(int x, int y) {
    canvas->input().pointerPressedAt(x, y, 0);
    frames(1);
  }
  void dragTo(int x, int y) {
    canvas->input().pointerDragged(x, y);
    frames(1);
  }
  void release(int x, int y) {
    canvas->input().pointerReleasedAt(x, y);
    frames(1);
  }
  void key(KeySlot slot) {
    canvas->input().keyPressed[slot] = true;
    frames(1);
  }

  bool wasPC = false;
};

TEST_F(PanelInputTest, GesturesOnTheList) {
  struct Case {
    const char* name;
    int pressY;
    int holdFrames;  // still updates between the press and any move
    std::vector<int> moves;
    int releaseY;
    int selected;
    int fireDelay;
    int flingSpeed;
    int scroll = 0;
    std::optional<int> targetAfter = std::nullopt;
  };
  const Case cases[] = {
      // y 125 - list 80 = 45: row 2.
      {"tap", 125, 0, {}, 125, 2, 10, 0},
      {"tap within 19 px", 125, 0, {}, 144, 3, 10, 0},
      {"held 5 updates is still a tap", 125, 5, {}, 125, 2, 10, 0},
      {"long press", 125, 6, {}, 125, 2, 1, 0},
      // Released just above the list: -10 / 20 truncates to row 0.
      {"tap ending above the list", 85, 0, {}, 70, 0, 10, 0},
      // Upward past 10 px in the last three positions: the list flings down.
      {"fling up", 200, 0, {180, 160}, 140, -1, 0, 1000},
      {"fling down", 140, 0, {160, 180}, 200, -1, 0, -1000, 100},
      // Two updates after the press the oldest position is the press itself.
      {"fling measured from the press", 200, 0, {180, 175}, 172, -1, 0, 1000, 0, 25},
      {"slow drag scrolls, no fling", 125, 0, {120, 115, 110, 105}, 105, -1, 0, 0, 0, 20},
      {"long press then drag drops it", 125, 6, {105}, 105, -1, 0, 1000, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settle();
    Panel& p = panel();
    p.scrollTarget = p.scrollOffset = c.scroll;
    press(100, c.pressY);
    frames(c.holdFrames);
    for (int y : c.moves) dragTo(100, y);
    release(100, c.releaseY);
    EXPECT_EQ(p.selectedRow, c.selected);
    EXPECT_EQ(p.fireDelay, c.fireDelay);
    EXPECT_EQ(p.flingSpeed, c.flingSpeed);
    if (c.targetAfter) {
      EXPECT_EQ(p.scrollTarget, *c.targetAfter);
    }
    EXPECT_FALSE(p.dragging);
    EXPECT_TRUE(p.isShown);
  }
}

// A touchpad's tap: its press and release both come before one update, which never sees the
// pointer down. On a row it is a tap; beside the list, or during a fling, it chooses nothing.
TEST_F(PanelInputTest, APressAndReleaseWithinOneUpdateAreATapOnTheList) {
  struct Case {
    const char* name;
    int x;
    int y;
    int flingSpeed;
    int selected;
    int fireDelay;
  };
  const Case cases[] = {
      {"on row 2", 100, 125, 0, 2, 10},
      {"on the first row", 100, 85, 0, 0, 10},
      {"over the tabs", 100, 60, 0, -1, 0},
      {"during a fling", 100, 125, 1000, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settle();
    Panel& p = panel();
    p.flingSpeed = c.flingSpeed;
    canvas->input().pointerPressedAt(c.x, c.y, 0);
    release(c.x, c.y);
    EXPECT_EQ(p.selectedRow, c.selected);
    EXPECT_EQ(p.fireDelay, c.fireDelay);
    EXPECT_FALSE(p.dragging);
    EXPECT_TRUE(p.isShown);
    // Taken once: the next updates start no second tap.
    frames(3);
    EXPECT_FALSE(p.dragging);
    EXPECT_EQ(p.pressFrames, 0);
  }
}

TEST_F(PanelInputTest, ADragDropsTheLongPressSelectionAndScrollsTheList) {
  Panel& p = panel();
  p.scrollTarget = p.scrollOffset = 100;
  press(100, 125);
  frames(6);
  EXPECT_EQ(p.selectedRow, 7);  // (125 - 80 + 100) / 20
  dragTo(100, 105);
  EXPECT_EQ(p.selectedRow, -1);
  EXPECT_EQ(p.scrollTarget, 120);
  dragTo(100, 85);
  EXPECT_EQ(p.scrollTarget, 140);
  release(100, 85);
  EXPECT_EQ(p.fireDelay, 0);
  EXPECT_TRUE(p.isShown);
}

TEST_F(PanelInputTest, APressDuringAFlingStopsItAndIsNoTap) {
  Panel& p = panel();
  p.flingSpeed = 1000;
  press(100, 125);
  EXPECT_EQ(p.flingSpeed, 0);
  release(100, 125);
  EXPECT_EQ(p.selectedRow, -1);
  EXPECT_EQ(p.fireDelay, 0);
}

TEST_F(PanelInputTest, UpAndDownKeysMoveAndRememberTheSelection) {
  Panel& p = panel();
  p.selectedRow = 0;
  key(KeySlot::kUp);
  EXPECT_EQ(p.selectedRow, 21);  // wraps to the last row
  EXPECT_EQ(p.tabSelected[0], 21);
  // Brought into view: 21 * 20 - 120, held to the limit.
  EXPECT_EQ(p.scrollTarget, 200);
  key(KeySlot::kDown);
  EXPECT_EQ(p.selectedRow, 0);
  EXPECT_EQ(p.scrollTarget, 0);
  key(KeySlot::kDown);
  EXPECT_EQ(p.selectedRow, 1);
  EXPECT_EQ(p.tabSelected[0], 1);

  // Three rows a key on the statistics page, stopping at the ends.
  p.type = Panel::TYPE_STATS;
  key(KeySlot::kUp);
  EXPECT_EQ(p.selectedRow, 0);
  p.selectedRow = 20;
  key(KeySlot::kDown);
  EXPECT_EQ(p.selectedRow, 21);
}

// Past either end of a paged shop tab the keys ask the server for the page beyond, wrapping.
TEST_F(PanelInputTest, KeysPastThePagedShopsEndsAskForTheNextPage) {
  canvas->noticeBox = std::make_shared<uitest::CountingNoticeBox>();
  Panel& p = panel();
  p.shopType = 2;
  game::ShopPages& pages = game::World::instance().shopPages;
  pages.reset(2);
  pages.setPage(0, 3, 0);
  pages.setPage(1, 1, 0);
  struct Case {
    KeySlot key;
    int selected;
    int index;
    int8_t page;
  };
  for (const Case& c : {Case{KeySlot::kUp, 0, 0, 2}, Case{KeySlot::kUp, 0, 2, 1},
                        Case{KeySlot::kDown, 21, 2, 0}, Case{KeySlot::kDown, 21, 0, 1}}) {
    canvas->noticeBox->hide();
    p.selectedRow = c.selected;
    pages.setPage(0, 3, c.index);
    sent.take();
    key(c.key);
    std::vector<net::Bytes> asked;
    for (auto& m : sent.take())
      if (m.command == static_cast<int>(Request::CONSIGNMENT)) asked.push_back(m.payload);
    EXPECT_EQ(asked, (std::vector<net::Bytes>{{4, 0, c.page}})) << c.index;
    EXPECT_EQ(p.selectedRow, c.selected);
  }
}

TEST_F(PanelInputTest, LeftAndRightSwitchTabsAndRememberThem) {
  Panel& p = panel();
  p.tabSelected = {4, 7};
  key(KeySlot::kRight);
  EXPECT_EQ(p.currentTab, 1);
  EXPECT_EQ(p.selectedRow, 7);
  EXPECT_EQ(p.lastTab[Panel::TYPE_ACHIEVEMENT], 1);
  key(KeySlot::kRight);  // wraps without a second panel
  EXPECT_EQ(p.currentTab, 0);
  EXPECT_EQ(p.selectedRow, 4);
  key(KeySlot::kLeft);
  EXPECT_EQ(p.currentTab, 1);
  EXPECT_EQ(p.lastTab[Panel::TYPE_ACHIEVEMENT], 1);

  // A tap on the open tab's button takes its list back to the top.
  p.scrollTarget = 150;
  press(60, 60);
  release(60, 60);
  EXPECT_EQ(p.currentTab, 1);
  EXPECT_EQ(p.scrollTarget, 0);
  EXPECT_EQ(p.selectedRow, -1);
  press(10, 60);
  release(10, 60);
  EXPECT_EQ(p.currentTab, 0);
  EXPECT_EQ(p.lastTab[Panel::TYPE_ACHIEVEMENT], 0);
}

TEST_F(PanelInputTest, ThePageBarHoldsTheTabKeys) {
  Panel& p = panel();
  p.itemPageCount = 2;
  p.selectedRow = 0;
  key(KeySlot::kRight);
  EXPECT_EQ(p.currentTab, 0);

  // The pet panel's bag tab pages like the bag.
  p.type = Panel::TYPE_PET;
  p.tabCaptions = {{"Một"}, {"Hai"}, {"Ba"}, {"Bốn"}};
  p.tabSelected = {0, 0, 0, 0};
  p.currentTab = 3;
  p.itemPage = 0;
  p.selectedRow = 0;
  key(KeySlot::kRight);
  EXPECT_EQ(p.currentTab, 3);
  EXPECT_EQ(p.itemPage, 1);
}

// The bag's page turn has an end: past its last page → goes on to the next tab and before its
// first ← to the one before, so that the keys reach every tab of the main panel.
TEST_F(PanelInputTest, TheArrowsLeaveTheBagAtItsLastAndFirstPage) {
  Panel& p = panel();
  p.type = Panel::TYPE_MAIN;
  p.tabCaptions = {{"Một"}, {"Hai"}, {"Ba"}, {"Bốn"}, {"Năm"}};
  p.tabSelected = {0, 0, 0, 0, 0};
  p.selectedRow = 0;
  key(KeySlot::kRight);
  ASSERT_EQ(p.currentTab, 1);
  p.itemPageCount = 2;  // as the bag's paint leaves it
  p.itemPage = 0;
  key(KeySlot::kRight);
  EXPECT_EQ(p.currentTab, 1);
  EXPECT_EQ(p.itemPage, 1);
  key(KeySlot::kRight);
  EXPECT_EQ(p.currentTab, 2);
  key(KeySlot::kRight);
  key(KeySlot::kRight);
  EXPECT_EQ(p.currentTab, 4);
  key(KeySlot::kRight);
  EXPECT_EQ(p.currentTab, 0);

  // Back into the bag from the tab after it, on its last page: ← pages back first.
  p.currentTab = 2;
  p.selectedRow = 0;
  key(KeySlot::kLeft);
  ASSERT_EQ(p.currentTab, 1);
  p.itemPageCount = 2;
  p.itemPage = 1;
  key(KeySlot::kLeft);
  EXPECT_EQ(p.currentTab, 1);
  EXPECT_EQ(p.itemPage, 0);
  key(KeySlot::kLeft);
  EXPECT_EQ(p.currentTab, 0);
}

TEST_F(PanelInputTest, TheFireKeyArmsTheSelection) {
  Panel& p = panel();
  p.selectedRow = 3;
  key(KeySlot::kEnter);
  EXPECT_EQ(p.fireDelay, 2);
}

TEST_F(PanelInputTest, TheBackKeyOnTheMapOpensTheMainPanel) {
  Panel& p = panel();
  p.type = Panel::TYPE_MAP;
  key(KeySlot::kBack);
  EXPECT_TRUE(p.isShown);
  EXPECT_EQ(p.type, Panel::TYPE_MAIN);
  EXPECT_EQ(p.slideOffset, 0);
}

// A release beside the panel on the automation's top button, while it is shown, opens the
// automation's menu with the click and keeps the panel; elsewhere, or on a hidden button, the
// release closes the panel.
TEST_F(PanelInputTest, TheAutomationsTopButtonTakesAReleaseBesideThePanel) {
  uitest::RecordingAutomationHooks& hooks = uitest::recordingHooks();
  canvas->viewport().screenWidth = 640;
  struct Case {
    bool shown;
    int x;
    bool opens;
  };
  frames(30);  // the player lands, with its own sound
  // The button spans x 300 to 340 and y 5 to 25.
  for (const Case& c : {Case{true, 320, true}, Case{true, 340, true}, Case{true, 360, false},
                        Case{false, 320, false}}) {
    settle();
    hooks.calls.clear();
    hooks.topButtonAnswer = {c.shown, 40, 20};
    press(c.x, 10);
    const int soundsBefore = game::GameSound::instance().playedSounds;
    release(c.x, 10);
    EXPECT_EQ(hooks.callsStartingWith("openAutomationMenu").size(), c.opens ? 1u : 0u) << c.x;
    EXPECT_EQ(game::GameSound::instance().playedSounds - soundsBefore, c.opens ? 1 : 0) << c.x;
    EXPECT_FALSE(canvas->input().pointerReleased);
    frames(30);
    EXPECT_EQ(panel().isShown, c.opens) << c.x;
    panel().isShown = true;
    panel().closing = false;
  }
  hooks.topButtonAnswer = {};
}

// A held key moves the task text and the map's hand 5 px every frame, not on the key's
// repeats alone (the canvas runs the main panel's input twice a frame).
TEST_F(PanelInputTest, AHeldKeyMovesTheTaskTextAndTheMapEveryFrame) {
  Panel& p = panel();
  game::InputState& in = canvas->input();
  for (const int type : {Panel::TYPE_MAIN, Panel::TYPE_MAP}) {
    settle();
    p.type = type;
    p.lineCount = 100;
    p.taskTextScroll = 100;
    p.cursorX = 100;
    p.cursorY = 200;
    in.keyPressed[KeySlot::kDown] = in.keyDown[KeySlot::kDown] = true;
    frames(3);
    in.keyDown[KeySlot::kDown] = false;
    frames(1);
    EXPECT_EQ(type == Panel::TYPE_MAP ? p.cursorY - 200 : p.taskTextScroll - 100, 15) << type;
  }
}

// The close button answers while the panel still slides in, though only a settled panel
// draws it.
TEST_F(PanelInputTest, TheCloseButtonClosesAPanelThatStillSlides) {
  Panel& p = panel();
  p.closeCommand->x = 150;
  p.closeCommand->y = 3;
  p.closeCommand->width = p.closeCommand->height = 30;
  p.slideOffset = 120;
  press(160, 10);
  ASSERT_NE(p.slideOffset, p.slideTarget);
  release(160, 10);
  EXPECT_TRUE(p.closing);
  frames(30);
  EXPECT_FALSE(p.isShown);
}

TEST_F(PanelInputTest, ATapOutsideHidesThePanelButADragEndingThereDoesNot) {
  Panel& p = panel();
  press(100, 125);
  dragTo(100, 200);
  dragTo(300, 200);
  release(300, 200);
  EXPECT_FALSE(p.closing);
  EXPECT_TRUE(p.isShown);

  press(300, 200);
  release(300, 200);
  frames(30);
  EXPECT_FALSE(p.isShown);
}

TEST_F(PanelInputTest, TheMapFollowsTheDragAndTheHandStopsAtItsEdges) {
  Panel& p = panel();
  p.type = Panel::TYPE_MAP;
  p.mapMaxX = 300;
  p.mapMaxY = 300;
  p.mapScrollX = p.mapScrollY = 100;
  press(100, 150);
  dragTo(80, 120);
  EXPECT_EQ(p.mapScrollX, 120);
  EXPECT_EQ(p.mapScrollY, 130);
  release(80, 120);
  EXPECT_EQ(p.touchX, 200);
  EXPECT_EQ(p.touchY, 250);
  EXPECT_FALSE(p.mapDragging);

  p.cursorX = 20;
  canvas->input().keyDown[KeySlot::kLeft] = true;
  frames(1);
  EXPECT_EQ(p.cursorX, 16);
  canvas->input().keyDown[KeySlot::kLeft] = false;
  p.cursorX = 248;
  canvas->input().keyDown[KeySlot::kRight] = true;
  frames(1);
  EXPECT_EQ(p.cursorX, 250);
}

// Which pages take a tap on their list: the pet panels' bag tab like the bag, the automation
// page nothing.
TEST_F(PanelInputTest, TheTypeAndTabChooseTheListInput) {
  struct Case {
    int type;
    int tab;
    int fireDelay;
  };
  for (const Case& c :
       {Case{Panel::TYPE_PET, 1, 10}, Case{Panel::TYPE_PET, 3, 10}, Case{Panel::TYPE_PET2, 3, 10},
        Case{Panel::TYPE_BAG, 0, 10}, Case{Panel::TYPE_AUTO, 0, 0}, Case{5, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " tab " << c.tab);
    settle();
    Panel& p = panel();
    p.type = c.type;
    p.tabCaptions = {{"Một"}, {"Hai"}, {"Ba"}, {"Bốn"}};
    p.tabSelected = {-1, -1, -1, -1};
    p.currentTab = c.tab;
    press(100, 125);
    release(100, 125);
    EXPECT_EQ(p.fireDelay, c.fireDelay);
  }
}

TEST_F(PanelInputTest, WithASecondPanelTheRightKeyOnTheLastTabMovesTheKeysThere) {
  canvas->secondPanel = std::make_shared<Panel>();
  Panel& p = panel();
  p.currentTab = 1;
  canvas->input().keyPressed[KeySlot::kRight] = true;
  p.updateTabs();
  EXPECT_EQ(p.currentTab, 1);
  EXPECT_EQ(canvas->activePanel, 1);
  canvas->input().keyPressed[KeySlot::kLeft] = true;
  p.updateTabs();
  EXPECT_EQ(p.currentTab, 0);
  EXPECT_EQ(canvas->activePanel, 0);
  canvas->secondPanel.reset();
}

TEST_F(PanelInputTest, ThePanelKeyArmsTheSelectionOfAShownPanelOnly) {
  Panel& p = panel();
  p.selectedRow = 4;
  Panel::itemAction();
  EXPECT_EQ(p.fireDelay, 2);
  p.fireDelay = 0;
  p.isShown = false;
  Panel::itemAction();
  EXPECT_EQ(p.fireDelay, 0);
}

TEST_F(PanelInputTest, AMapDragEndingBesideThePanelKeepsTheMap) {
  Panel& p = panel();
  p.type = Panel::TYPE_MAP;
  p.mapMaxX = p.mapMaxY = 300;
  // Wide enough for the canvas's own test of a release beside the panel.
  canvas->viewport().screenWidth = 640;
  press(100, 150);
  dragTo(150, 150);
  dragTo(p.frameW + 10, 150);
  release(p.frameW + 10, 150);
  frames(30);
  // A close from the map steps back to the main page.
  EXPECT_EQ(p.type, Panel::TYPE_MAP);
  EXPECT_TRUE(p.isShown);
}

// The text box's three commands answer to the select key, the back key and fire, or to a tap
// on their soft-key area; the keys are used up.
TEST_F(PanelInputTest, TheTextBoxRunsItsCommandsByKeyOrSoftKeyTap) {
  Panel& p = panel();
  uitest::RecordingListener heard;
  p.inputDialog = std::make_shared<game::InputDialog>();
  p.inputDialog->leftCommand = std::make_shared<game::UiCommand>("Trái", &heard, 1);
  p.inputDialog->rightCommand = std::make_shared<game::UiCommand>("Phải", &heard, 2);
  p.inputDialog->centerCommand = std::make_shared<game::UiCommand>("Giữa", &heard, 3);
  game::InputState& in = canvas->input();
  struct Case {
    KeySlot key;
    int action;
  };
  for (const Case& c :
       {Case{KeySlot::kLeftSoft, 1}, Case{KeySlot::kRightSoft, 2}, Case{KeySlot::kEnter, 3}}) {
    heard.actions.clear();
    canvas->currentDialog = p.inputDialog.get();
    in.keyPressed[c.key] = true;
    p.updateInputBox();
    EXPECT_EQ(heard.actions, std::vector<int>{c.action});
    EXPECT_FALSE(in.keyPressed[c.key]);
  }

  heard.actions.clear();
  canvas->currentDialog = p.inputDialog.get();
  in.pointerPressedAt(5, canvas->viewport().screenHeight - 2, 0);
  in.pointerReleasedAt(5, canvas->viewport().screenHeight - 2);
  p.updateInputBox();
  EXPECT_EQ(heard.actions, std::vector<int>{1});
  EXPECT_FALSE(in.pointerReleased);

  canvas->currentDialog = nullptr;
  in.keyPressed[KeySlot::kLeftSoft] = true;
  p.updateInputBox();
  EXPECT_EQ(heard.actions, std::vector<int>{1});
}

// The canvas gives the panel's open text box its input through the panel, once a frame: a key
// typed just before the box opened is typed into it, its OK runs once, and on a desktop Enter
// sends rather than clearing the field.
TEST_F(PanelInputTest, TheCanvasGivesThePanelsOpenTextBoxItsInputThroughThePanel) {
  Panel& p = panel();
  uitest::RecordingListener heard;
  // The box as every asking page makes it, its "Xóa" the panel's own.
  p.textBox().open("Nhập số", std::make_shared<game::UiCommand>("OK", &heard, 7),
                   game::TextField::NUMBER);
  ASSERT_TRUE(p.inputBoxOpen());
  game::InputState& in = canvas->input();
  in.lastCharKey = '5';
  frames(1);
  EXPECT_EQ(p.inputDialog->textField.text(), "5");
  EXPECT_EQ(in.lastCharKey, 0);

  key(KeySlot::kRightSoft);
  frames(1);
  EXPECT_EQ(heard.actions, std::vector<int>{7});
  key(KeySlot::kEnter);
  EXPECT_EQ(heard.actions, (std::vector<int>{7, 7}));
  EXPECT_EQ(p.inputDialog->textField.text(), "5");
  // The panel under the box took none of it.
  EXPECT_EQ(p.fireDelay, 0);
}

// The panel's update glides the task text; its input must not glide it again.
TEST_F(PanelInputTest, TheTaskTextGlidesOnceAFrame) {
  Panel& p = panel();
  p.type = Panel::TYPE_MAIN;
  p.taskScroller = std::make_shared<game::ScrollController>();
  p.taskScroller->setUp(60, 12, 0, 80, 200, 240, true, 1);
  p.taskScroller->targetY = 300;
  game::ScrollController once = *p.taskScroller;
  once.advance();
  ASSERT_GT(once.scrollY, 0);
  frames(1);
  EXPECT_EQ(p.taskScroller->scrollY, once.scrollY);
}

}  // namespace
