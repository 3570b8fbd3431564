// The game screen's input: the movement keys by state and device, repeated firing, typed keys
// and the chat box, the prompt's links, the on-screen controls, dragging the camera, the object
// under a tap, the walk to a tapped point and the double tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/device_info.h"
#include "tests/ui/gamescreen/fight_fixture.h"
#include "tests/ui/recording_automation_hooks.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/gamescreen/top_notice.h"
#include "ui/ui_command.h"
#include "ui/widgets/chat_box.h"
#include "ui/widgets/invitation_box.h"
#include "ui/widgets/scroll_controller.h"
#include "world/items/map_item.h"
#include "world/monsters/captcha_companion.h"
#include "world/npc.h"
#include "world/world.h"

namespace {

using fighttest::FightTest;
using game::Char;
using game::GameScreen;
using game::KeySlot;

class InputTest : public FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    desktop(true);
    GameScreen::instance();
    canvas->currentScreen = &GameScreen::instance();
  }
  void TearDown() override {
    desktop(false);
    FightTest::TearDown();
  }
  static void desktop(bool on) { game::DeviceInfo::state().isPC = on; }
  game::InputState& input() { return canvas->input(); }

  // A press and release at one screen point, as the canvas reports a tap.
  void tapAt(int x, int y) {
    game::InputState& in = input();
    in.pointerX = in.pressX = x;
    in.pointerY = in.pressY = y;
    in.pointerDown = false;
    in.pointerPressed = true;
    in.pointerReleased = true;
  }
  void press(int x, int y) {
    game::InputState& in = input();
    in.pointerX = in.pressX = x;
    in.pointerY = in.pressY = y;
    in.pointerDown = true;
    in.pointerActive = true;
    in.pointerPressed = true;
    in.pointerReleased = false;
  }
};

// One row of the movement table: the player's state before, the keys held and pressed, the
// device, and what the state, speeds, facing and frame counter become.
TEST_F(InputTest, MovementTableByStateKeyAndDevice) {
  struct Row {
    const char* name;
    int status;
    bool isPC;
    std::vector<KeySlot> heldKeys;
    int direction = 1;
    int stateTick = 0;
    int vy = 0;
    int runBonus = 0;
    int64_t ki = 1000;
    // After.
    int wantStatus;
    int wantVx;
    int wantVy;
    int wantDirection;
    int wantTick;
  };
  const Row rows[] = {
      // Standing: a first sideways press turns only; facing that way it runs.
      {"stand left turns", 1, true, {KeySlot::kLeft}, 1, 0, 0, 0, 1000, 1, 0, 0, -1, 0},
      {"stand left runs", 1, true, {KeySlot::kLeft}, -1, 0, 0, 0, 1000, 2, -4, 0, -1, 0},
      {"stand up jumps", 1, true, {KeySlot::kUp}, 1, 0, 0, 0, 1000, 3, 0, -10, 1, 0},
      // The keypad's diagonal keys 1 and 3 jump sideways; on a desktop they are digits.
      {"keypad 3 jumps right", 1, false, {KeySlot::kDigit3}, -1, 0, 0, 0, 1000, 3, 4, -10, 1, 0},
      {"keypad 1 jumps left", 1, false, {KeySlot::kDigit1}, 1, 0, 0, 0, 1000, 3, -4, -10, -1, 0},
      {"desktop 3 stands", 1, true, {KeySlot::kDigit3}, 1, 0, 0, 0, 1000, 1, 0, 0, 1, 0},
      // Fire held after its press was used is no jump (keypad fire is 5).
      {"keypad fire held stands", 1, false, {KeySlot::kDigit5}, 1, 0, 0, 0, 1000, 1, 0, 0, 1, 0},
      // Running: the run bonus adds to the speed; the diagonals jump on keypads only.
      {"run right with bonus", 2, true, {KeySlot::kRight}, 1, 0, 0, 2, 1000, 2, 6, 0, 1, 0},
      {"run left with bonus", 2, true, {KeySlot::kLeft}, -1, 0, 0, 2, 1000, 2, -2, 0, -1, 0},
      {"keypad run 1 jumps", 2, false, {KeySlot::kDigit1}, 1, 0, 0, 0, 1000, 3, -4, -10, -1, 0},
      {"desktop run 1 stays", 2, true, {KeySlot::kDigit1}, 1, 0, 0, 0, 1000, 2, 0, 0, 1, 0},
      // Jumping: up boosts while the counter is at most 7 and vy has risen to -3.
      {"jump boost", 3, true, {KeySlot::kUp}, 1, 7, -3, 0, 1000, 3, 0, -7, 1, 8},
      // The diagonals steer and boost a jump on keypads; on a desktop 1 is a digit.
      {"keypad jump 1 left", 3, false, {KeySlot::kDigit1}, -1, 0, -3, 0, 1000, 3, -4, -7, -1, 1},
      {"desktop jump 1 on", 3, true, {KeySlot::kDigit1}, -1, 0, -3, 0, 1000, 3, 0, -3, -1, 0},
      {"jump boost spent", 3, true, {KeySlot::kUp}, 1, 8, -3, 0, 1000, 3, 0, -3, 1, 8},
      {"jump still rising", 3, true, {KeySlot::kUp}, 1, 0, -4, 0, 1000, 3, 0, -4, 1, 0},
      {"jump no ki", 3, true, {KeySlot::kUp}, 1, 0, -3, 0, 0, 3, 0, -3, 1, 0},
      // Falling sideways: the sixth frame at vy above 6 glides into flight.
      {"fall glides", 4, true, {KeySlot::kRight}, 1, 5, 7, 0, 1000, 10, 4, 0, 1, 0},
      {"fall too slow", 4, true, {KeySlot::kRight}, 1, 5, 6, 0, 1000, 4, 4, 6, 1, 6},
      {"fall up flies again", 4, true, {KeySlot::kUp}, 1, 3, 5, 0, 1000, 3, 0, -10, 1, 0},
      // Flying sideways is a pixel faster; slowed two slower.
      {"fly right", 10, true, {KeySlot::kRight}, 1, 0, 0, 0, 1000, 10, 5, 0, 1, 0},
      {"fly without ki", 10, true, {KeySlot::kRight}, 1, 0, 0, 0, 0, 10, 0, 0, 1, 0},
      {"slowed left", 7, true, {KeySlot::kLeft}, -1, 0, 0, 0, 1000, 7, -2, 0, -1, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    desktop(r.isPC);
    canvas->clearKeyDownStates();
    for (KeySlot k : r.heldKeys) input().keyDown[k] = true;
    player->status = r.status;
    player->vx = 0;
    player->vy = r.vy;
    player->direction = r.direction;
    player->stateTick = r.stateTick;
    player->runBonus = r.runBonus;
    player->currentKi = r.ki;
    game::World::instance().fight.autoFightArmed = true;
    GameScreen::applyMovementKeys();
    EXPECT_EQ(player->status, r.wantStatus);
    EXPECT_EQ(player->vx, r.wantVx);
    EXPECT_EQ(player->vy, r.wantVy);
    EXPECT_EQ(player->direction, r.wantDirection);
    EXPECT_EQ(player->stateTick, r.wantTick);
  }
}

// Sideways keys disarm the automatic fight in every state that reads them, flying right too.
TEST_F(InputTest, SidewaysKeysDisarmTheFight) {
  for (int status : {1, 2, 3, 4, 10, 7}) {
    SCOPED_TRACE(status);
    canvas->clearKeyDownStates();
    input().keyDown[KeySlot::kRight] = true;
    player->status = status;
    player->currentKi = 1000;
    game::World::instance().fight.autoFightArmed = true;
    GameScreen::applyMovementKeys();
    EXPECT_FALSE(game::World::instance().fight.autoFightArmed);
  }
}

TEST_F(InputTest, SecondFirePressWithin799MsStartsRepeatedFiring) {
  GameScreen::State& s = GameScreen::state();
  player->targetMonster = addMonster(520, kGroundY);
  for (int gap : {799, 800}) {
    SCOPED_TRACE(gap);
    game::World::instance().fight.autoFireTicks = 0;
    s.lastFirePressTime = clock.millis() - gap;
    input().keyPressed[KeySlot::kEnter] = true;
    canvas->frameCount = 1;
    GameScreen::updateAutoFire();
    // Set to 10 and counted down once in the same pass.
    EXPECT_EQ(game::World::instance().fight.autoFireTicks, gap == 799 ? 9 : 0);
    // The second press is used up only when it started the repeat.
    EXPECT_EQ(input().keyPressed[KeySlot::kEnter], gap != 799);
    EXPECT_EQ(s.lastFirePressTime, clock.millis());
  }
  // While it runs a single press stops it; so does a direction press.
  game::World::instance().fight.autoFireTicks = 10;
  input().keyPressed[KeySlot::kEnter] = true;
  GameScreen::updateAutoFire();
  EXPECT_EQ(game::World::instance().fight.autoFireTicks, 0);
  game::World::instance().fight.autoFireTicks = 10;
  input().keyPressed[KeySlot::kEnter] = false;
  input().keyPressed[KeySlot::kLeft] = true;
  GameScreen::updateAutoFire();
  EXPECT_EQ(game::World::instance().fight.autoFireTicks, 0);
}

TEST_F(InputTest, RepeatedFiringCountsDownAndWaitsForAWalk) {
  GameScreen::State& s = GameScreen::state();
  player->targetMonster = addMonster(520, kGroundY);
  game::World::instance().fight.autoFireTicks = 3;
  canvas->frameCount = 1;
  GameScreen::updateAutoFire();
  GameScreen::updateAutoFire();
  GameScreen::updateAutoFire();
  EXPECT_EQ(game::World::instance().fight.autoFireTicks, 1);  // stays at 1 until something stops it
  const int before = s.attackCount;
  player->currentMove.emplace(900, kGroundY);
  canvas->frameCount = 5;
  GameScreen::updateAutoFire();
  EXPECT_EQ(s.attackCount, before);
  player->currentMove.reset();
  GameScreen::updateAutoFire();
  EXPECT_EQ(s.attackCount, before + 1);
}

TEST_F(InputTest, ChatBoxEatsTypedKeys) {
  game::ChatBox::instance().open(&GameScreen::state().textInput, "");
  // Every key of a frame reaches the box as it is typed, a letter outside ASCII as well; none
  // of them is a hot key or moves the player.
  for (const int code : {0xE0, int{'a'}, 0x1EA1}) canvas->keyPressedIn(code);
  input().keyDown[KeySlot::kLeft] = true;
  player->direction = -1;
  GameScreen::updateInput();
  EXPECT_EQ(input().lastCharKey, 0);
  EXPECT_EQ(player->status, Char::kStand);
  EXPECT_EQ(player->vx, 0);
  EXPECT_EQ(game::ChatBox::instance().textField.text(), "àaạ");
}

// The map's name after an arrival leaves the keys to the player; the wait notice holds them.
TEST_F(InputTest, OnlyTheWaitNoticeHoldsTheMovementKeys) {
  game::TopNotice& notice = game::TopNotice::instance();
  for (const bool wait : {false, true}) {
    SCOPED_TRACE(wait ? "wait notice" : "map name");
    notice.clearTopNotice();
    if (wait)
      notice.showWaitNotice();
    else
      notice.showNotice(std::string("Làng Mây"), std::string("Khu vực 3"), 30);
    player->status = Char::kStand;
    player->direction = -1;
    player->vx = 0;
    input().keyDown[KeySlot::kLeft] = true;
    GameScreen::updateInput();
    EXPECT_EQ(player->status, wait ? Char::kStand : Char::kRun);
    EXPECT_EQ(player->vx, wait ? 0 : -player->speed);
  }
}

// A talk box over the world takes fire and the taps on its commands before the chat box and
// the screen's own soft keys: the server's words close on fire instead of a strike.
TEST_F(InputTest, TheTalkBoxsCommandComesFirstAndOnlyOnce) {
  uitest::RecordingListener screenKeys;
  GameScreen& screen = GameScreen::instance();
  screen.centre = std::make_shared<game::UiCommand>("Giữa", &screenKeys, 7);
  screen.left = std::make_shared<game::UiCommand>("Trái", &screenKeys, 8);
  player->targetMonster = addMonster(460, kGroundY);
  const int attacks = GameScreen::state().attackCount;

  // A box that leaves the controls free (the server's scrolling words lock them and take
  // their own keys): fire closes it rather than striking.
  const std::shared_ptr<game::TalkBox> box =
      game::TalkBox::open("Máy chủ nghỉ lúc 2h", game::TalkBox::kConversationDelay, nullptr);
  box->leftCommand = std::make_shared<game::UiCommand>("Đóng", box.get(), game::TalkBox::kClose);
  ASSERT_TRUE(game::TalkBox::active());
  input().keyPressed[KeySlot::kEnter] = true;
  input().keyPressed[KeySlot::kLeftSoft] = true;
  GameScreen::updateInput();
  EXPECT_FALSE(game::TalkBox::active());
  EXPECT_EQ(GameScreen::state().attackCount, attacks);
  EXPECT_TRUE(screenKeys.actions.empty());

  // A conversation the map arrival unlocked: its own update pages it on a tap in the centre
  // key's place, and the screen's input neither pages it again nor performs its own centre,
  // also when that tap ended the conversation.
  game::TalkBox::sayPaged("Trang một\nTrang hai", game::TalkBox::kConversationDelay, nullptr);
  Char::state().inputLocked = false;
  for (const int page : {1, 2}) {
    SCOPED_TRACE(page);
    game::TalkBox::state().nextGuard = 0;
    tapAt(canvas->viewport().screenWidth / 2, canvas->viewport().screenHeight - 12);
    canvas->talkBox->update();
    GameScreen::updateInput();
    if (page == 1) {
      ASSERT_TRUE(game::TalkBox::state().pagedBox);
      EXPECT_EQ(game::TalkBox::state().pagedBox->pageIndex, 1);
    } else {
      EXPECT_FALSE(game::TalkBox::state().pagedBox);
    }
    EXPECT_TRUE(screenKeys.actions.empty());
    EXPECT_EQ(GameScreen::state().attackCount, attacks);
    EXPECT_FALSE(player->currentMove);
  }
}

TEST_F(InputTest, AnyKeyCancelsAWalkAndAnEmptyDigitSlotDoesNothing) {
  player->currentMove.emplace(900, kGroundY);
  input().keyPressed[KeySlot::kDigit4] = true;
  input().lastCharKey = '4';
  GameScreen::updateInput();
  EXPECT_FALSE(player->currentMove);
  EXPECT_EQ(input().lastCharKey, 0);
}

TEST_F(InputTest, LetterChallengeTakesTypedLetters) {
  game::CaptchaCompanion::State& s = game::CaptchaCompanion::state();
  s.letterChallenge = std::make_shared<game::Monster>();
  s.typedLetters = "-----";
  input().lastCharKey = 'k';
  sent();
  GameScreen::updateInput();
  EXPECT_EQ(s.typedLetters, "----K");
  EXPECT_EQ(sentOf(game::Request::CAPTCHA_CHAR).size(), 1u);
}

// "#" and "y" accept the yes/no box over the world; without one they open the message page
// for another character's chat line; a plain notice leaves "#" unused and "y" a shortcut key.
TEST_F(InputTest, HashAndYAcceptTheDialogOrOpenTheChatLinesMessages) {
  enum class Shown { kDialog, kChatLine, kNotice };
  const struct {
    const char* name;
    bool hash;
    Shown shown;
    bool accepted;
    bool messages;
  } cases[] = {
      {"hash dialog", true, Shown::kDialog, true, false},
      {"hash chat line", true, Shown::kChatLine, false, true},
      {"hash notice", true, Shown::kNotice, false, false},
      {"y dialog", false, Shown::kDialog, true, false},
      {"y chat line", false, Shown::kChatLine, false, true},
      {"y notice", false, Shown::kNotice, false, false},
  };
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  GameScreen::State& s = GameScreen::state();
  auto speaker = std::make_shared<Char>();
  speaker->charId = 41;
  speaker->name = "Vân Khê";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game::Panel& panel = game::Panel::main();
    panel.hide();
    panel.type = game::Panel::TYPE_MAIN;
    hub.calls.clear();
    s.secondNoticeBubble.clear();
    s.secondNoticeBubble.bubble.current.reset();
    s.invitationBox.reset();
    uitest::RecordingListener listener;
    if (c.shown == Shown::kDialog) {
      s.invitationBox = std::make_shared<game::InvitationBox>();
      s.invitationBox->acceptCommand = std::make_shared<game::UiCommand>("", &listener, 77);
    } else if (c.shown == Shown::kChatLine) {
      GameScreen::addWorldChat("Ai đi săn không?", speaker, false);
    } else {
      s.secondNoticeBubble.showMessage("Đã nhặt Ngọc Trăng", 0);
    }
    if (c.hash) {
      input().keyPressed[KeySlot::kHash] = true;
    } else {
      input().lastCharKey = 'y';
    }
    GameScreen::updateInput();
    EXPECT_EQ(listener.actions == std::vector<int>{77}, c.accepted);
    EXPECT_EQ(panel.isShowing() && panel.type == game::Panel::TYPE_MESSAGE, c.messages);
    // An unused "y" goes on to the shortcut keys.
    EXPECT_EQ(hub.callsStartingWith("shortcutKey").size(),
              !c.hash && c.shown == Shown::kNotice ? 1u : 0u);
  }
  s.invitationBox.reset();
}

TEST_F(InputTest, PromptLineOffersLinkOrName) {
  const struct {
    const char* line;
    std::string name;
    bool link;
  } cases[] = {
      {"> @abc def", "abc", false},
      {"> text @", "", false},
      {"> @ abc", "", false},
      {"> @Lam hi", "", false},  // the player's own name
      {"> @abc http://x.example/a", "", true},
      {"> plain", "", false},
  };
  GameScreen::State& s = GameScreen::state();
  s.promptOpen = true;
  desktop(false);
  canvas->viewport().isTouch = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    s.promptLines = {c.line};
    s.promptLine = -1;
    input().keyPressed[KeySlot::kDigit8] = true;
    GameScreen::updatePromptLinks();
    EXPECT_EQ(s.promptLine, 0);
    EXPECT_EQ(s.linkName, c.name);
    EXPECT_EQ(!s.linkUrl.empty(), c.link);
    const game::UiCommandPtr& centre = GameScreen::instance().centre;
    if (c.link) {
      ASSERT_TRUE(centre);
      EXPECT_EQ(centre->actionId, GameScreen::kOpenLink);
    } else if (!c.name.empty()) {
      ASSERT_TRUE(centre);
      EXPECT_EQ(centre->caption, "Chọn");
      EXPECT_EQ(game::ChatBox::instance().centreCommand->actionId, GameScreen::kChooseName);
    } else {
      EXPECT_FALSE(centre);
    }
  }
}

// Key 8 moves the chosen line; the lines glide to it a quarter of the rest per frame.
TEST_F(InputTest, ThePromptsLinesGlideToTheChosenLine) {
  std::string message = "Dòng 1";
  for (int i = 2; i <= 20; ++i) message += "\nDòng " + std::to_string(i);
  GameScreen::showPromptDialog("Có", "Không", {}, "Câu hỏi", message);
  GameScreen::State& s = GameScreen::state();
  game::ScrollController& scroller = s.chatScroller;
  ASSERT_EQ(s.promptLines.size(), 20u);
  ASSERT_GT(scroller.limitY, 0);
  for (int i = 0; i < 10; ++i) {
    input().keyPressed[KeySlot::kDigit8] = true;
    GameScreen::updateInput();
  }
  EXPECT_EQ(s.promptLine, 9);
  const int target = std::clamp(
      9 * scroller.itemSize - (scroller.viewHeight - scroller.itemSize) / 2, 0, scroller.limitY);
  ASSERT_GT(target, 0);
  EXPECT_EQ(scroller.targetY, target);
  EXPECT_EQ(scroller.scrollY, 0);
  GameScreen::stepCamera();
  EXPECT_EQ(scroller.scrollY, (4 * target) >> 4);
  for (int frame = 0; frame < 40; ++frame) GameScreen::stepCamera();
  EXPECT_EQ(scroller.scrollY, target);

  // The form holds the keys; shown again, the screen forgets that hold and the prompt's place.
  player->direction = -1;
  const auto walkLeft = [&] {
    input().keyDown[KeySlot::kLeft] = true;
    GameScreen::updateInput();
    return player->status == Char::kRun;
  };
  EXPECT_FALSE(walkLeft());
  GameScreen::show();
  EXPECT_FALSE(s.promptBlocksInput);
  EXPECT_EQ(s.promptLine, -1);
  EXPECT_EQ(scroller.scrollY, 0);
  EXPECT_EQ(scroller.limitY, 0);
  EXPECT_TRUE(walkLeft());
}

class TouchTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    desktop(false);
    canvas->viewport().isTouch = true;
    GameScreen::State& s = GameScreen::state();
    s.controlsEnabled = true;
    s.beanButtonX = 500;
    s.beanButtonY = 300;
    s.skillSlotSize = 40;
    s.skillBarX = 17;
    for (int j = 0; j < 10; ++j) {
      s.skillSlotX[static_cast<std::size_t>(j)] = 40 * (j % 5);
      s.skillSlotY[static_cast<std::size_t>(j)] = j < 5 ? 320 : 288;
    }
    for (int j = 0; j < 10; ++j) {
      auto skill = makeSkill(10 + j, 1, 40, 40);
      s.screenSkillSlots[static_cast<std::size_t>(j)] = skill;
      s.keySkillSlots[static_cast<std::size_t>(j)] = skill;
    }
  }
};

// The bean button answers on its right and bottom edges and not a pixel beyond; it is 34
// pixels square with the analog stick and 40 without.
TEST_F(TouchTest, BeanButtonEdgesAreInclusive) {
  const struct {
    bool analog;
    int dx;
    bool hit;
  } cases[] = {{false, 40, true}, {false, 41, false}, {true, 34, true}, {true, 35, false}};
  GameScreen::State& s = GameScreen::state();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    s.analogEnabled = c.analog;
    input().keyPressed[KeySlot::kStar] = false;
    tapAt(s.beanButtonX + c.dx, s.beanButtonY + c.dx);
    GameScreen::updateTouchControls();
    EXPECT_EQ(input().keyPressed[KeySlot::kStar], c.hit);
  }
  // A dead player's bean button does not react.
  s.analogEnabled = false;
  player->status = Char::kDead;
  input().keyPressed[KeySlot::kStar] = false;
  tapAt(s.beanButtonX + 5, s.beanButtonY + 5);
  GameScreen::updateTouchControls();
  EXPECT_FALSE(input().keyPressed[KeySlot::kStar]);
}

// The bean's square lies under the bar's right key ("menu", drawn over it): a tap or the mouse
// on the key is the key's, the bean keeps its uncovered part, and with no key in the bar the
// whole square is the bean's again.
TEST_F(TouchTest, TheMenuKeyInTheBarTakesItsPartOfTheBeansSquare) {
  GameScreen& screen = GameScreen::instance();
  GameScreen::State& s = GameScreen::state();
  const int w = canvas->viewport().screenWidth;
  const int h = canvas->viewport().screenHeight;
  // Where the layout puts them on a touch screen.
  s.beanButtonX = w - 45;
  s.beanButtonY = h - 45;
  const game::Screen::KeyArea key = game::Screen::softKeyArea(2);
  ASSERT_GT(s.beanButtonY + 40, key.y) << "the square and the key do not overlap";
  const struct {
    bool menuInBar;
    int x, y;
    bool bean;
  } cases[] = {
      {true, w - 35, h - 13, false},    // the label's centre
      {true, w - 10, key.y, false},     // the key's top edge, inside the square
      {true, w - 10, key.y - 1, true},  // just above the key
      {false, w - 35, h - 13, true},    // no key in the bar
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.menuInBar << " at " << c.x << "," << c.y);
    screen.right = c.menuInBar ? screen.menuCommand : nullptr;
    input().keyPressed[KeySlot::kStar] = false;
    tapAt(c.x, c.y);
    GameScreen::updateTouchControls();
    EXPECT_EQ(input().keyPressed[KeySlot::kStar], c.bean);
    // The mouse resting there lights what the tap would take.
    desktop(true);
    input().pointerPressed = input().pointerReleased = false;
    input().hoverX = c.x;
    input().hoverY = c.y;
    GameScreen::updateHover();
    EXPECT_EQ(game::Screen::state().hoveredWorldButton, c.bean ? 10 : 1);
    desktop(false);
  }
  screen.right = nullptr;
}

// The automation's rows are asked first: a row that takes the tap leaves the corner and the
// buttons under it untouched.
TEST_F(TouchTest, AnOverlayRowTakesTheTapBeforeTheCornerAndTheButtons) {
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  GameScreen::State& s = GameScreen::state();
  for (const bool rowTakes : {true, false}) {
    SCOPED_TRACE(rowTakes);
    hub.overlayRowTakesTap = rowTakes;
    hub.overlayTapChecks = 0;
    s.menuPressMark = false;
    tapAt(10, 10);
    GameScreen::updateTouchControls();
    input().keyPressed[KeySlot::kStar] = false;
    tapAt(s.beanButtonX + 5, s.beanButtonY + 5);
    GameScreen::updateTouchControls();
    EXPECT_EQ(hub.overlayTapChecks, 2);
    EXPECT_EQ(s.menuPressMark, !rowTakes);
    EXPECT_EQ(input().keyPressed[KeySlot::kStar], !rowTakes);
  }
  hub.overlayRowTakesTap = false;
}

TEST_F(TouchTest, SkillBarSlotFromTheTapPoint) {
  GameScreen::State& s = GameScreen::state();
  // The first row spans x 17 - 20 + 12 = 9 to 209, y 312 to 352; the second row y 280 to 320.
  const struct {
    int x;
    int y;
    int slot;
  } cases[] = {
      {10, 330, 0},  {89, 330, 2}, {89, 319, 7},  // above the first row's y: the slot 5 further
      {209, 330, 5},                              // the right edge is in; (209 + 20 - 29) / 40 = 5
      {209, 319, 9},                              // 10 is past the last slot
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    tapAt(c.x, c.y);
    GameScreen::updateTouchControls();
    EXPECT_EQ(s.highlightedSlot, c.slot == 9 ? 10 : c.slot);
    EXPECT_EQ(player->currentSkill, s.screenSkillSlots[static_cast<std::size_t>(c.slot)].lock());
  }
}

// A finger lifted while the stick holds a direction is no tap, and the held directions go.
TEST_F(TouchTest, ReleaseWhileADirectionIsHeldIsNoTap) {
  input().keyDown[KeySlot::kDigit4] = true;
  tapAt(300, 100);
  GameScreen::updateTouchControls();
  EXPECT_FALSE(input().pointerReleased);
  EXPECT_FALSE(input().keyDown[KeySlot::kDigit4]);
}

// A tap on a line of the prompt chooses it and offers that line's command.
TEST_F(TouchTest, ATapOnAPromptLineChoosesIt) {
  GameScreen::showPromptDialog("Có", "Không", {}, "Câu hỏi",
                               "> @abc def\n> xem http://x.example/a");
  GameScreen::State& s = GameScreen::state();
  const game::ScrollController& scroller = s.chatScroller;
  ASSERT_EQ(s.promptLines.size(), 2u);
  const int x = scroller.viewX + 20;
  const int y = scroller.viewY + scroller.itemSize + scroller.itemSize / 2;
  press(x, y);
  GameScreen::updateInput();
  EXPECT_EQ(s.promptLine, -1);
  tapAt(x, y);
  GameScreen::updateInput();
  EXPECT_EQ(s.promptLine, 1);
  ASSERT_TRUE(GameScreen::instance().centre);
  EXPECT_EQ(GameScreen::instance().centre->actionId, GameScreen::kOpenLink);
  // The tap was the prompt's: it walks nowhere.
  EXPECT_FALSE(player->currentMove);
}

TEST_F(TouchTest, NarrowScreenHasNoTouchControls) {
  canvas->viewport().screenWidth = 239;
  tapAt(GameScreen::state().beanButtonX + 1, GameScreen::state().beanButtonY + 1);
  EXPECT_TRUE(GameScreen::areTouchControlsOff());
}

class DragTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    game::Camera& cam = game::Camera::instance();
    cam.cameraX = 200;
    cam.cameraY = 0;
    cam.cameraMaxX = 400;
    cam.cameraMaxY = 0;
  }
  void moveTo(int x, int y) {
    input().pointerX = x;
    input().pointerY = y;
    GameScreen::updateWorldDrag();
  }
};

// The finger moves 5 px a frame. At 15 px nothing scrolls and the release is a tap; at 20 px
// the drag starts with that frame's 5 px (the first 15 are not caught up) and the release is
// no tap.
TEST_F(DragTest, FifteenPixelsNeitherScrollsNorCancelsTheTap) {
  game::Camera& cam = game::Camera::instance();
  for (int d : {15, 20}) {
    SCOPED_TRACE(d);
    cam.cameraX = 200;
    press(300, 100);
    GameScreen::updateWorldDrag();
    for (int x = 295; x >= 300 - d; x -= 5) moveTo(x, 100);
    EXPECT_EQ(cam.cameraX, d == 15 ? 200 : 205);
    EXPECT_EQ(cam.cameraTargetX, d == 15 ? 0 : 205);
    EXPECT_EQ(player->cameraFollows, d == 15);
    input().pointerReleased = true;
    GameScreen::updateWorldDrag();
    EXPECT_EQ(input().pointerReleased, d == 15);
  }
  // 16 px in one frame start the drag and move the camera by all of them.
  cam.cameraX = 200;
  press(300, 100);
  GameScreen::updateWorldDrag();
  moveTo(284, 100);
  EXPECT_EQ(cam.cameraX, 216);
}

TEST_F(DragTest, EdgesHoldTheCameraAtTwentyFourAndZero) {
  game::Camera& cam = game::Camera::instance();
  cam.cameraX = 40;
  press(100, 100);
  GameScreen::updateWorldDrag();
  for (int x = 120; x <= 400; x += 20) {
    moveTo(x, 100 + (x - 100));
    EXPECT_GE(cam.cameraX, 24);
    EXPECT_GE(cam.cameraY, 0);
  }
  EXPECT_EQ(cam.cameraX, 24);
  EXPECT_EQ(cam.cameraTargetX, 24);
  EXPECT_EQ(cam.cameraY, 0);
}

// A command performed in the middle of a drag ends it: the next touch moves the camera only
// once it passes the threshold again.
TEST_F(DragTest, ACommandTakenMidDragEndsTheDrag) {
  game::Camera& cam = game::Camera::instance();
  press(300, 100);
  GameScreen::updateWorldDrag();
  moveTo(270, 100);
  ASSERT_EQ(cam.cameraX, 230);
  game::UiCommand("", 0).performAction();
  EXPECT_FALSE(GameScreen::state().dragPending);
  EXPECT_FALSE(GameScreen::state().dragging);
  press(100, 100);
  GameScreen::updateWorldDrag();
  moveTo(95, 100);
  EXPECT_EQ(cam.cameraX, 230);
}

TEST_F(InputTest, ObjectAtPrefersNearestButTakesAnNpcAtOnce) {
  game::World& world = game::World::instance();
  auto npc = std::make_shared<game::Npc>(0, 0, 503, kGroundY, 1, 0);
  auto item = game::MapItem::lying(-1, 1, 1, 498, kGroundY, 0);
  world.npcs.push_back(npc);
  world.mapItems.push_back(item);
  // No monster hit: the npc answers although the item lies right under the finger.
  EXPECT_EQ(GameScreen::objectAt(498, kGroundY), npc);
  // A monster hit competes by distance; a tie keeps the monster found first.
  auto monster = addMonster(500, kGroundY);
  monster->width = 20;
  monster->height = 20;
  EXPECT_EQ(GameScreen::objectAt(500, kGroundY), monster);
  EXPECT_EQ(GameScreen::objectAt(499, kGroundY), monster);
  EXPECT_EQ(GameScreen::objectAt(498, kGroundY), item);
  // 30 px beyond the drawn width still hits; 31 does not.
  world.npcs.clear();
  world.mapItems.clear();
  EXPECT_EQ(GameScreen::objectAt(500 - 10 - 30, kGroundY), monster);
  EXPECT_EQ(GameScreen::objectAt(500 - 10 - 31, kGroundY), nullptr);
  EXPECT_EQ(GameScreen::objectAt(500, kGroundY + 30), monster);
  EXPECT_EQ(GameScreen::objectAt(500, kGroundY + 31), nullptr);
  // The player's own pet is never under the finger.
  monster->isPet = true;
  player->ownMonster = monster;
  EXPECT_EQ(GameScreen::objectAt(500, kGroundY), nullptr);
}

TEST_F(InputTest, WalkToMapEdgesAndGroundSearch) {
  const int mapWidth = game::TileMap::state().pixelWidth;
  GameScreen::walkTo(10, 100);
  ASSERT_TRUE(player->currentMove);
  EXPECT_EQ(player->currentMove->x, 0);
  EXPECT_FALSE(GameScreen::state().tapPending);
  GameScreen::walkTo(mapWidth - 40, 100);
  EXPECT_EQ(player->currentMove->x, mapWidth);
  // The ground row is y 192. A flying player with KI searches 2 tiles down from the tap and
  // stays in the air above that; a player without KI finds the ground far below.
  const struct {
    int64_t ki;
    int tapY;
    int wantY;
  } cases[] = {{1000, 150, 192}, {1000, 100, 100}, {0, 24, 192}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tapY);
    player->currentKi = c.ki;
    GameScreen::walkTo(700, c.tapY);
    ASSERT_TRUE(player->currentMove);
    EXPECT_EQ(player->currentMove->y, c.wantY);
    EXPECT_EQ(player->direction, 1);
  }
  // A tap just below the player within 12 px does nothing.
  player->currentMove.reset();
  GameScreen::walkTo(player->x + 11, player->y + 10);
  EXPECT_FALSE(player->currentMove);
}

// A tapped character out of the skill's reach stays the focus while it stays in view: the
// automatic search keeps the player's own choice, on every frame after the tap.
TEST_F(InputTest, ATappedCharacterStaysTheFocusWhileInView) {
  game::Camera& cam = game::Camera::instance();
  cam.cameraY = 0;
  auto other = addCharacter(7, 640, kGroundY);
  tapAt(640 - cam.cameraX, kGroundY - 10 - cam.cameraY);
  GameScreen::updateWorldTap();
  input().pointerPressed = input().pointerReleased = false;
  GameScreen::updateWorldTap();
  ASSERT_EQ(player->targetChar.lock(), other);
  for (int frame = 1; frame <= 6; ++frame) {
    canvas->frameCount = frame;
    player->updateFocus();
    EXPECT_EQ(player->targetChar.lock(), other) << "frame " << frame;
  }
  // Out of view, the automatic search takes over again.
  other->x = cam.cameraX + canvas->viewport().screenWidth + 40;
  canvas->frameCount = 7;
  player->updateFocus();
  EXPECT_FALSE(player->targetChar.lock());
}

TEST_F(InputTest, SecondTapWithin299MsActsOnTheObject) {
  desktop(false);
  canvas->viewport().isTouch = true;
  GameScreen::State& s = GameScreen::state();
  game::Camera& cam = game::Camera::instance();
  for (int gap : {299, 300}) {
    SCOPED_TRACE(gap);
    game::World::instance().monsters.clear();
    auto monster = addMonster(700, kGroundY);
    player->targetMonster.reset();
    player->currentMove.reset();
    s.doubleTapWindowOpen = false;
    s.releaseTime = 0;
    // First tap on the ground: resolved on the next frame, which opens the window.
    tapAt(600 - cam.cameraX, kGroundY - 10 - cam.cameraY);
    GameScreen::updateWorldTap();
    input().pointerPressed = input().pointerReleased = false;
    GameScreen::updateWorldTap();
    EXPECT_TRUE(s.doubleTapWindowOpen);
    // The monster moved under the finger's next point.
    clock.advanceMillis(gap);
    tapAt(700 - cam.cameraX, kGroundY - 10 - cam.cameraY);
    s.releaseCameraX = cam.cameraX;
    s.releaseCameraY = cam.cameraY;
    GameScreen::updateWorldTap();
    if (gap == 299) {
      EXPECT_EQ(game::World::instance().fight.autoFireTicks, 10);  // acted on it
    } else {
      EXPECT_EQ(player->targetMonster.lock(), monster);  // only focused
      EXPECT_EQ(game::World::instance().fight.autoFireTicks, 0);
    }
  }
}

// A tap on the box of another character's chat line presses it instead of walking there; a
// pixel beside the box is a tap on the ground.
TEST_F(InputTest, ATapOnTheChatLinesBoxPressesItAndDoesNotWalk) {
  desktop(false);
  canvas->viewport().isTouch = true;
  GameScreen::State& s = GameScreen::state();
  game::MessageBubble& second = s.secondNoticeBubble;
  auto speaker = std::make_shared<Char>();
  speaker->charId = 41;
  speaker->name = "Vân Khê";
  GameScreen::addWorldChat("Ai đi săn không?", speaker, false);
  second.x = 300;
  second.y = 60;
  const int left = 300 + second.bubble.boxX - 40;
  const int top = 60 + second.bubble.boxY;
  for (const auto& [dx, pressed] : {std::pair{0, true}, std::pair{-1, false}}) {
    SCOPED_TRACE(dx);
    player->currentMove.reset();
    second.panelCountdown = 0;
    s.releaseTime = 0;
    tapAt(left + dx, top);
    GameScreen::updateWorldTap();
    input().pointerPressed = input().pointerReleased = false;
    GameScreen::updateWorldTap();
    EXPECT_EQ(second.panelCountdown, pressed ? game::MessageBubble::kPressFrames : 0);
    EXPECT_EQ(player->currentMove.has_value(), !pressed);
  }
}

}  // namespace
