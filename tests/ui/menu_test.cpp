#include "ui/widgets/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/text_font.h"
#include "engine/thread.h"
#include "tab/tab.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/ui/canvas_test_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "world/char.h"
#include "world/effects/short_effect.h"
#include "world/overlay.h"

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

// Tab steps on and Shift-Tab back, from the keys' own codes; Shift-Tab is a Tab as well for
// whatever takes any Tab.
TEST_F(MenuTest, TabAndShiftTabStepThroughTheChoices) {
  openSettled(4);
  menu->selected = 0;
  game::InputState& in = canvas->input();
  const auto typed = [&](int code) {
    in.keyPressedIn(code, {});
    menu->handleInput();
    in.keyReleasedIn(code, {});
  };
  typed(-26);
  EXPECT_EQ(menu->selected, 1);
  typed(-28);
  typed(-28);
  EXPECT_EQ(menu->selected, 3);  // wrapped back to the last
  in.keyPressedIn(-28, {});
  EXPECT_TRUE(in.keyPressed[game::KeySlot::kTab]);
  in.keyReleasedIn(-26, {});
  EXPECT_FALSE(in.keyDown[game::KeySlot::kTab] || in.keyDown[game::KeySlot::kBackTab]);
}

// A menu asked for near the right edge moves left until it ends inside the 240-pixel window; one
// wider than the window starts at its left edge and scrolls.
TEST_F(MenuTest, AMenuAtAPlaceEndsInsideTheWindow) {
  const struct {
    int count, x, itemsX;
  } cases[] = {{3, 20, 20}, {3, 120, 60}, {2, 230, 120}, {5, 100, 1}};
  for (const auto& c : cases) {
    menu->openAt(commands(c.count), c.x, 200);
    EXPECT_EQ(menu->itemsX, c.itemsX) << c.count << " at " << c.x;
    EXPECT_LE(menu->itemsX + menu->stripWidth, 239) << c.count << " at " << c.x;
    menu->finishClose();
  }
}

// At the game's zoom each line of a caption fits its 60-pixel button inside the button's
// border, in every font the caption takes as the selection moves (the music switch's the widest
// word of the other settings' menu).
TEST_F(MenuTest, CaptionLinesFitTheirButtonsAtTheGamesZoom) {
  game::DrawContext::setZoom(2);
  game::TextFont::createFonts();
  for (const char* caption : {"Bật nhạc", "Tắt nhạc", "Tạo\nTab 2", "Xoá cài đặt", "Lưu cài đặt",
                              "Load ô skill", "Tốc độ Game", "Luyện tập"}) {
    for (const std::string& line : Menu::captionLines(caption)) {
      for (int style : {6, 1, 5}) {
        EXPECT_LE(game::TextFont::font(style).getWidth(line), 60 - 2 * 4)
            << caption << ": " << line << " in font " << style;
      }
    }
  }
  game::DrawContext::setZoom(1);
  game::TextFont::createFonts();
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

// Through the canvas's frames: a press and its release that both come before one frame (a
// touchpad's tap) are a tap, taken once; a tap made while the strip still slid in is not.
TEST_F(MenuTest, APressAndReleaseWithinOneFrameAreOneTap) {
  enum Timing { kOneFrame, kFrameApart, kWhileSliding };
  struct Case {
    const char* name;
    Timing timing;
    std::vector<int> performed;
  };
  const Case cases[] = {
      {"press and release in one frame", kOneFrame, {2}},
      {"release a frame after the press", kFrameApart, {2}},
      {"tapped while sliding in", kWhileSliding, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    listener.actions.clear();
    auto shown = std::make_shared<Menu>();
    canvas->menu = shown;
    shown->open(commands(3));
    const int x = 30 + 60 + 10;
    const int y = shown->itemsY + 30;
    if (c.timing == kWhileSliding) {
      canvas->pointerPressedAt(x, y);
      canvas->pointerReleasedAt(x, y);
      canvas->update();
      ASSERT_TRUE(shown->isMoving());
    }
    while (shown->isMoving()) canvas->update();
    if (c.timing != kWhileSliding) {
      canvas->pointerPressedAt(x, y);
      if (c.timing == kFrameApart) canvas->update();
      canvas->pointerReleasedAt(x, y);
    }
    for (int frame = 0; frame < 60; ++frame) canvas->update();
    EXPECT_EQ(listener.actions, c.performed);
    EXPECT_EQ(shown->showing, c.performed.empty());
  }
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

// The dragon as the game screen keeps it: its appearing flash holds every input, and while it
// is present only a choice (fire) closes the menu.
TEST_F(MenuTest, TheDragonHoldsTheMenuOpen) {
  enum Input { kFire, kLeftSoft, kRightSoft, kTapOutside };
  struct Case {
    bool flashing, appearing, present;
    Input input;
    int selectDelay;
    bool cancelled;
  };
  const Case cases[] = {
      {false, false, false, kRightSoft, 0, true},  {false, false, false, kTapOutside, 0, true},
      {false, false, false, kLeftSoft, 2, false},  {false, false, true, kRightSoft, 0, false},
      {false, false, true, kTapOutside, 0, false}, {false, false, true, kLeftSoft, 0, false},
      {false, false, true, kFire, 2, false},       {true, true, true, kFire, 0, false},
      {true, true, true, kRightSoft, 0, false},    {true, false, false, kRightSoft, 0, true},
  };
  game::GameScreen::State& screen = game::GameScreen::state();
  for (const Case& c : cases) {
    screen.dragonTransitionPending = c.flashing;
    screen.dragonAppearing = c.appearing;
    screen.dragonSummoned = c.present;
    menu = std::make_unique<Menu>();
    openSettled(3);
    game::InputState& in = canvas->input();
    switch (c.input) {
      case kFire:
        key(game::directionKeys(true).fire);
        break;
      case kLeftSoft:
        key(game::KeySlot::kLeftSoft);
        break;
      case kRightSoft:
        key(game::KeySlot::kRightSoft);
        break;
      case kTapOutside:
        in.pointerX = 5;
        in.pointerY = 10;
        in.pointerReleased = true;
        menu->handleInput();
        break;
    }
    const int row = static_cast<int>(&c - cases);
    EXPECT_EQ(menu->selectDelay, c.selectDelay) << row;
    EXPECT_EQ(menu->cancelled, c.cancelled) << row;
    in.clearPointer();
    in.clearKeyPressedStates();
  }
  // The flash hides the strip too.
  fixtures::RecordingRenderer rec{{240, 320}};
  game::DrawContext g(rec);
  screen.dragonTransitionPending = screen.dragonAppearing = true;
  menu->paint(g);
  EXPECT_TRUE(rec.calls().empty());
  screen.dragonTransitionPending = false;
  menu->paint(g);
  EXPECT_FALSE(rec.texts().empty());
}

// Opening takes the world's shown pop-ups away and the paged conversation's place, freeing the
// controls it held.
TEST_F(MenuTest, OpeningEmptiesThePopupsAndTheConversation) {
  auto& popups = game::ShortEffect::state().popupEffects;
  popups[0].add(std::make_shared<game::ShortEffect>());
  popups[1].add(std::make_shared<game::ShortEffect>());
  game::TalkBox::sayPaged("Trang một\nTrang hai", game::TalkBox::kConversationDelay, nullptr);
  const std::shared_ptr<game::TalkBox> page = game::TalkBox::state().pagedBox;
  ASSERT_TRUE(game::Char::state().inputLocked);
  menu->open(commands(2));
  EXPECT_TRUE(popups[0].empty());
  EXPECT_TRUE(popups[1].empty());
  EXPECT_EQ(game::TalkBox::state().pagedBox, nullptr);
  EXPECT_EQ(game::TalkBox::active(), nullptr);
  const auto& overlays = game::Overlay::state().overlays;
  EXPECT_TRUE(std::none_of(overlays.begin(), overlays.end(),
                           [&](const auto& o) { return o.get() == page.get(); }));
  EXPECT_FALSE(game::Char::state().inputLocked);
}

// A server's menu arriving over one the player opened leaves that one as it was.
TEST_F(MenuTest, APinnedOpenOverAShowingMenuPinsNothing) {
  openSettled(2);
  menu->openPinned(commands(4));
  EXPECT_EQ(menu->items.size(), 2u);
  EXPECT_FALSE(menu->pinned);
  key(game::KeySlot::kRightSoft);
  EXPECT_TRUE(menu->cancelled);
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
