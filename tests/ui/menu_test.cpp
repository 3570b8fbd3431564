#include "ui/widgets/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/device_info.h"
#include "engine/thread.h"
#include "tab/tab.h"
#include "tests/ui/canvas_test_fixture.h"

namespace {

using game::Canvas;
using game::Menu;
using game::UiCommand;

// A 240 x 320 desktop canvas and commands 1..n for a recording listener.
class MenuTest : public uitest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    game::DeviceInfo::state().isPC = true;
    canvas->viewport().screenWidth = 240;
    canvas->viewport().screenHeight = 320;
    menu = std::make_unique<Menu>();
  }
  std::vector<game::UiCommandPtr> commands(int n) {
    std::vector<game::UiCommandPtr> out;
    for (int i = 1; i <= n; ++i)
      out.push_back(std::make_shared<UiCommand>("Lệnh " + std::to_string(i), &listener, i));
    return out;
  }
  void openSettled(int n) {
    menu->open(commands(n));
    while (menu->isMoving()) menu->update();
  }
  void key(game::KeySlot slot) {
    canvas->input().keyPressed[slot] = true;
    menu->handleInput();
  }
  // One frame of a finger at x on the strip (down), or its release.
  void finger(int x, bool release = false) {
    canvas->input().pointerX = x;
    canvas->input().pointerY = menu->itemsY + 30;
    canvas->input().pointerDown = !release;
    canvas->input().pointerReleased = release;
    menu->update();
    menu->handleInput();
  }
  // Frames until the chosen command runs; -1 when it never does.
  int framesUntilPerformed() {
    for (int frame = 1; frame < 100; ++frame) {
      menu->update();
      if (!listener.actions.empty()) return frame;
    }
    return -1;
  }
  Menu::State& state() { return Menu::state(); }

  uitest::RecordingListener listener;
  std::unique_ptr<Menu> menu;
};

TEST_F(MenuTest, OpenLaysTheStripOutForTheScreen) {
  struct Case {
    int count, itemsX, scrollMax, stripWidth;
  };
  for (const Case& c : {Case{3, 30, 0, 179}, Case{6, 1, 120, 238}}) {
    Menu m;
    m.open(commands(c.count));
    EXPECT_TRUE(m.showing);
    EXPECT_EQ(m.itemsX, c.itemsX);
    EXPECT_EQ(state().scrollMax, c.scrollMax);
    EXPECT_EQ(m.stripWidth, c.stripWidth);
    EXPECT_EQ(m.selected, 0);
  }
  // A second open while showing keeps the first commands.
  menu->open(commands(2));
  menu->open(commands(5));
  EXPECT_EQ(menu->items.size(), 2u);
}

TEST_F(MenuTest, ASingleTalkCommandRunsAtOnce) {
  auto notices = std::make_shared<uitest::CountingNoticeBox>();
  canvas->noticeBox = notices;
  menu->open({std::make_shared<UiCommand>(UiCommand::kTalkCaption, &listener, 7)});
  EXPECT_FALSE(menu->showing);
  EXPECT_EQ(listener.actions, std::vector<int>{7});
  EXPECT_EQ(notices->waits, std::vector<std::string>{"Xin chờ"});
}

TEST_F(MenuTest, ButtonsSlideUpOneMoreEachFrame) {
  menu->open(commands(3));
  menu->update();
  EXPECT_LT(state().itemY[0], 320);
  EXPECT_EQ(state().itemY[1], 320);
  EXPECT_TRUE(menu->isMoving());
  int frames = 1;
  while (menu->isMoving()) {
    menu->update();
    ++frames;
  }
  EXPECT_LT(frames, 20);
  for (int y : state().itemY) EXPECT_EQ(y, menu->itemsY);
}

TEST_F(MenuTest, KeysMoveTheSelectionWithWrapAndTheScrollFollows) {
  openSettled(6);
  key(game::KeySlot::kUp);
  EXPECT_EQ(menu->selected, 5);    // wrapped to the last
  EXPECT_EQ(state().scroll, 120);  // the last jumps at once
  key(game::KeySlot::kRight);
  EXPECT_EQ(menu->selected, 0);
  EXPECT_EQ(state().scroll, 0);
  for (int i = 0; i < 3; ++i) key(game::KeySlot::kDown);
  EXPECT_EQ(menu->selected, 3);
  EXPECT_EQ(state().scrollTarget, 120);  // 60 + 180 - 120
  key(game::KeySlot::kLeft);
  EXPECT_EQ(state().scrollTarget, 60);
  EXPECT_FALSE(
      canvas->input().keyPressed[game::KeySlot::kLeft]);  // the menu takes the frame's keys

  key(game::KeySlot::kEnter);
  const int frames = framesUntilPerformed();
  EXPECT_EQ(listener.actions, std::vector<int>{3});
  EXPECT_GT(frames, 2);
  EXPECT_FALSE(menu->showing);
}

TEST_F(MenuTest, ATapChoosesTheButtonAfterTenFramesAndTheSlideDown) {
  openSettled(3);
  finger(30 + 60 + 10);
  finger(30 + 60 + 12, true);
  EXPECT_EQ(menu->selected, 1);
  EXPECT_EQ(menu->selectDelay, 10);
  const int frames = framesUntilPerformed();
  EXPECT_EQ(listener.actions, std::vector<int>{2});
  EXPECT_GT(frames, 10);
  EXPECT_FALSE(menu->showing);
}

TEST_F(MenuTest, AHoldOfMoreThanFiveFramesChoosesTheButton) {
  openSettled(3);
  for (int i = 0; i < 7; ++i) finger(150);
  EXPECT_EQ(menu->selected, 2);
  finger(150, true);
  EXPECT_EQ(menu->selectDelay, 1);
  menu->update();
  EXPECT_TRUE(menu->closing);
  EXPECT_TRUE(listener.actions.empty());
  framesUntilPerformed();
  EXPECT_EQ(listener.actions, std::vector<int>{3});
}

TEST_F(MenuTest, ADragChoosesNothingAndAFastOneFlings) {
  openSettled(6);
  finger(200);
  finger(170);
  finger(150);
  finger(150, true);  // 20 pixels over the last two frames, 50 from the press
  EXPECT_EQ(menu->selected, -1);
  EXPECT_EQ(menu->selectDelay, 0);
  EXPECT_EQ(menu->flingSpeed, 1000);  // the finger went left: the strip glides on to the right
  const int target = state().scrollTarget;
  menu->update();
  EXPECT_EQ(menu->flingSpeed, 900);
  EXPECT_EQ(state().scrollTarget, target + 10);
  for (int i = 0; i < 40; ++i) menu->update();
  EXPECT_TRUE(menu->showing);
  EXPECT_TRUE(listener.actions.empty());
}

TEST_F(MenuTest, TapsOutsideAndTheRightSoftKeyCancelUnlessPinned) {
  for (bool pinned : {false, true}) {
    for (bool bySoftKey : {false, true}) {
      menu = std::make_unique<Menu>();
      if (pinned)
        menu->openPinned(commands(3));
      else
        menu->open(commands(3));
      while (menu->isMoving()) menu->update();
      if (bySoftKey) {
        key(game::KeySlot::kRightSoft);
      } else {
        canvas->input().pointerX = 5;
        canvas->input().pointerY = 10;
        canvas->input().pointerReleased = true;
        menu->handleInput();
      }
      EXPECT_EQ(menu->cancelled, !pinned) << pinned << bySoftKey;
      for (int i = 0; i < 30; ++i) menu->update();
      EXPECT_EQ(menu->showing, pinned);
    }
  }
  EXPECT_TRUE(listener.actions.empty());
}

TEST_F(MenuTest, AChoiceFromAnotherThreadIsCarriedOutOnTheMainThread) {
  openSettled(3);
  std::string performedOn;
  struct ThreadNote : game::ActionListener {
    std::string* out;
    void perform(int, const game::ActionParam&) override { *out = engine::currentThreadName(); }
  } note;
  note.out = &performedOn;
  menu->items[1]->listener = &note;
  const std::string testThread = engine::currentThreadName();
  engine::setCurrentThreadName("Main");

  tab_.startThread("automation", [] { Menu::chooseFromAnyThread(1); })->join();
  EXPECT_TRUE(performedOn.empty());
  menu->update();
  EXPECT_EQ(performedOn, "Main");
  EXPECT_FALSE(menu->showing);
  engine::setCurrentThreadName(testThread);

  // Out of range, or meant for a menu that has closed since: ignored.
  openSettled(3);
  Menu::chooseFromAnyThread(3);
  menu->update();
  EXPECT_TRUE(menu->showing);
  Menu::chooseFromAnyThread(0);
  menu->finishClose();
  openSettled(2);
  menu->update();
  EXPECT_TRUE(menu->showing);
  EXPECT_TRUE(listener.actions.empty());
}

}  // namespace
