#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/draw_context.h"
#include "core/image/image.h"
#include "core/record_store.h"
#include "engine/thread.h"
#include "net/data_session.h"
#include "net/message.h"
#include "net/session.h"
#include "tests/fixtures/fake_clock.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/fixtures/sound_output_fixture.h"
#include "tests/ui/canvas_test_fixture.h"
#include "tests/ui/game_wiring.h"
#include "tests/ui/recording_automation_hooks.h"
#include "ui/canvas_puffs.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/screens/server_list_state.h"
#include "ui/ui_command.h"
#include "ui/widgets/message_dialog.h"
#include "world/char.h"
#include "world/effects/effect.h"
#include "world/effects/effect_data.h"
#include "world/effects/effect_list.h"
#include "world/game_ui.h"
#include "world/map/tile_map.h"
#include "world/world.h"

namespace {

using game::Canvas;
using uitest::CanvasTest;

TEST(CanvasTexts, ThousandsAreGroupedWithPoints) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},        {999, "999"},           {1000, "1.000"},
      {1005, "1.005"}, {1234567, "1.234.567"}, {1000000, "1.000.000"},
      {-5, "-5"},      {-999, "-999"},         {-1000, ""},
  };
  for (const auto& [n, want] : cases) EXPECT_EQ(Canvas::formatThousands(n), want) << n;
}

TEST(CanvasTexts, StripPngRemovesEveryPngAndLeavesOtherPathsAlone) {
  EXPECT_EQ(Canvas::stripPng("/mainImage/a.png"), "/mainImage/a");
  EXPECT_EQ(Canvas::stripPng("/a.png/b.png"), "/a/b");
  EXPECT_EQ(Canvas::stripPng("/mainImage/a.jpg"), "/mainImage/a.jpg");
}

// The tab's root hears, as each canvas is made, whether the stored version is missing or
// another; it closes the keyboard for the dialogs.
TEST_F(CanvasTest, TheRootGuardsTheStoredDataAndClosesTheKeyboard) {
  EXPECT_EQ(root_.versionChecks, std::vector<bool>{true});
  game::RecordStore::saveString("GameVersion", game::AppObject::kGameVersion);
  makeApp(false);
  game::RecordStore::saveString("GameVersion", "4.9.0");
  makeApp(false);
  EXPECT_EQ(root_.versionChecks, (std::vector<bool>{true, false, true}));
  const int closes = root_.keyboardCloses;
  canvas->showMessage("?");
  EXPECT_EQ(root_.keyboardCloses, closes + 1);
}

class CanvasCoreTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    canvas->world.gameScreen = &screen;
  }
};

// A notice enters at the right, stops beside the badge, stays 150 frames and is gone at the
// 151st; the next one starts on the following frame.
TEST_F(CanvasCoreTest, NoticesScrollStopHoldAndMakeWayForTheNext) {
  canvas->notices().noticeQueue = {"Thông báo một", "Thông báo hai"};
  canvas->update();
  ASSERT_EQ(canvas->notices().noticeText, "Thông báo một");
  EXPECT_EQ(canvas->notices().noticeX, canvas->viewport().screenWidth - 60 - 2);
  int moving = 1;
  while (canvas->notices().noticeSpeed != 0 && moving < 1000) {
    canvas->update();
    ++moving;
  }
  ASSERT_NE(canvas->panel, nullptr);
  const int badge = canvas->panel->newBadgeWidth();
  EXPECT_GT(badge, 0);
  EXPECT_LT(canvas->notices().noticeX - badge, 61);
  EXPECT_GE(canvas->notices().noticeX - badge, 59);
  int held = 0;
  while (canvas->notices().noticeText == "Thông báo một" && held < 1000) {
    canvas->update();
    ++held;
  }
  EXPECT_EQ(held, 150);
  EXPECT_FALSE(canvas->notices().noticeText);
  canvas->update();
  EXPECT_EQ(canvas->notices().noticeText, "Thông báo hai");
}

TEST_F(CanvasCoreTest, NoticesWaitWhileTheWorldScreenIsNotShown) {
  canvas->world.gameScreen = nullptr;
  canvas->startNotice("x");
  canvas->update();
  EXPECT_EQ(canvas->notices().noticeX, canvas->viewport().screenWidth - 60);
}

TEST_F(CanvasCoreTest, AnIdleLoginScreenIsToldTheServerIsDownAtTheFrameWrapOnly) {
  canvas->ensureLoginScreen()->switchTo();
  canvas->input().lastInputTime = 0;
  canvas->frameCount = 9999;
  canvas->update();
  EXPECT_EQ(canvas->frameCount, 10000);
  EXPECT_EQ(canvas->currentDialog, nullptr);
  canvas->update();
  EXPECT_EQ(canvas->frameCount, 0);
  ASSERT_EQ(canvas->currentDialog, canvas->messageDialog.get());
  EXPECT_EQ(canvas->messageDialog->lines.at(0), Canvas::kServerDownText);
}

TEST_F(CanvasCoreTest, ATickIsTrueForOneFrameOnly) {
  canvas->update();
  EXPECT_TRUE(canvas->buffTick);
  EXPECT_TRUE(canvas->regenTick);
  canvas->update();
  EXPECT_FALSE(canvas->buffTick);
  EXPECT_FALSE(canvas->regenTick);
}

// The task notice a handler starts counts down one a frame and rests at 0; a new start
// begins again from its own count.
TEST_F(CanvasCoreTest, TheTaskNoticeCountsDownOneAFrameToZero) {
  game::World::instance().gameUi().startTaskNotice(3);
  EXPECT_EQ(canvas->taskNoticeFrames, 3);
  std::vector<int> left;
  for (int frame = 0; frame < 5; ++frame) {
    canvas->update();
    left.push_back(canvas->taskNoticeFrames);
  }
  EXPECT_EQ(left, (std::vector<int>{2, 1, 0, 0, 0}));
  game::World::instance().gameUi().startTaskNotice(150);
  canvas->update();
  EXPECT_EQ(canvas->taskNoticeFrames, 149);
}

TEST_F(CanvasCoreTest, TheWaitingScreenChecksTheScreenAtOnceAndCountsDown) {
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  canvas->ensureLoginScreen()->switchTo();
  canvas->showWaiting();
  EXPECT_TRUE(canvas->isBusy());
  canvas->paint(g);
  EXPECT_TRUE(canvas->returnToServerList);
  EXPECT_EQ(canvas->waitSeconds, 14);
  EXPECT_THAT(rec.texts(), testing::Contains("Xin chờ"));
  canvas->returnToServerList = false;
  canvas->paint(g);
  EXPECT_FALSE(canvas->returnToServerList);  // next check in 30 s
}

// On the game's clock: the wait counts one a second however often it paints, 0 comes back as
// 15, and the screen is checked again only once 30 s have passed.
TEST_F(CanvasCoreTest, TheWaitingScreensCountAndCheckRunOnTheGamesClock) {
  fixtures::FakeClock clock;
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  canvas->ensureLoginScreen()->switchTo();
  canvas->showWaiting();
  canvas->waitSeconds = 2;
  canvas->lastCountTime = clock.millis();
  canvas->nextStatusCheck = clock.millis() + 30000;
  std::vector<int> counts;
  std::vector<int> checkedAt;
  for (int step = 1; step <= 130; ++step) {  // 250 ms a paint, 32.5 s in all
    clock.advanceMillis(250);
    canvas->paint(g);
    if (step % 4 == 0) counts.push_back(canvas->waitSeconds);
    if (canvas->returnToServerList) {
      checkedAt.push_back(step * 250);
      canvas->returnToServerList = false;
    }
  }
  EXPECT_EQ(std::vector<int>(counts.begin(), counts.begin() + 4),
            (std::vector<int>{1, 15, 14, 13}));
  EXPECT_EQ(checkedAt, std::vector<int>{30250});
}

// On the game screen a request's wait holds until its answer; the check that ends it without one
// says so, and an answered wait leaves nothing due for a later plain wait's check at once.
TEST_F(CanvasCoreTest, AGameScreenRequestsWaitSaysWhenItsAnswerNeverCame) {
  fixtures::FakeClock clock;
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  const auto noAnswerShown = [&] {
    auto* dialog = dynamic_cast<game::MessageDialog*>(canvas->currentDialog);
    if (!dialog) return false;
    for (const std::string& line : dialog->lines)
      if (line.find("không trả lời") != std::string::npos) return true;
    return false;
  };
  canvas->currentScreen = &screen;
  // Unanswered: the first paint past 30 s says it, none before.
  canvas->waitForAnswer();
  int saidAt = -1;
  for (int step = 1; step <= 130 && saidAt < 0; ++step) {  // 250 ms a paint
    clock.advanceMillis(250);
    canvas->paint(g);
    if (noAnswerShown()) saidAt = step * 250;
  }
  EXPECT_EQ(saidAt, 30250);

  // Answered at 10 s, then a plain wait a minute later, checked at once: nothing is said.
  canvas->closeDialog();
  canvas->waitForAnswer();
  clock.advanceMillis(10000);
  canvas->paint(g);
  canvas->waiting = false;
  canvas->paint(g);
  clock.advanceMillis(60000);
  canvas->showWaiting();
  canvas->paint(g);
  EXPECT_FALSE(noAnswerShown());
}

// The automatic login cycles its accounts behind the waiting screen while the server list is
// the screen; off, or on another screen, the list is drawn as it is.
TEST_F(CanvasCoreTest, TheAutomaticLoginWaitsBehindTheWaitingScreenOnTheServerList) {
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  auto& switches = uitest::recordingHooks().switches;
  using Switch = game::AutomationHooks::Switch;
  const struct {
    bool autoLogin;
    bool onList;
    bool waits;
  } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.autoLogin) + " " + std::to_string(c.onList));
    switches[Switch::kAutoLogin] = c.autoLogin;
    canvas->waiting = false;
    if (c.onList)
      canvas->ensureServerSelectScreen()->switchTo();
    else
      canvas->currentScreen = &screen;
    rec.clear();
    canvas->paint(g);
    const auto texts = rec.texts();
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Xin chờ") != texts.end(), c.waits);
  }
}

// The effects of the global layer are drawn over every dialog, in screen pixels, and the
// return to the server list takes them away.
TEST_F(CanvasCoreTest, GlobalLayerEffectsDrawOverTheDialogUntilTheReset) {
  auto data = std::make_shared<game::EffectData>();
  data->id = 301;
  data->image = game::Image::createOfSize(16, 16);
  data->sequence = {0, 0};
  data->regions = {{0, 0, 0, 4, 4}};
  data->frames = {game::EffectFrame{{0}, {0}, {0}}};
  game::Effect::addData(data);
  game::EffectList::add(std::make_shared<game::Effect>(301, 50, 40, 4, -1, 1));
  canvas->showMessage("Xong");
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  canvas->paint(g);
  using Kind = fixtures::RecordingRenderer::Kind;
  const auto& calls = rec.calls();
  std::size_t lastText = 0;
  std::optional<std::size_t> effect;
  const float zoom = static_cast<float>(game::DrawContext::zoom());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].kind == Kind::Text && calls[i].text == "Xong") lastText = i;
    const engine::RectF r = calls[i].outputRect();
    if (calls[i].kind == Kind::Texture && r.x == 50 * zoom && r.y == 40 * zoom && r.w == 4 * zoom &&
        r.h == 4 * zoom)
      effect = i;
  }
  ASSERT_TRUE(effect);
  EXPECT_GT(lastText, 0u);
  EXPECT_GT(*effect, lastText);
  canvas->doResetToLoginScr(canvas->ensureServerSelectScreen());
  EXPECT_EQ(game::EffectList::state().effects.size(), 0u);
}

TEST_F(CanvasCoreTest, BusyCoversTheWaitMessageAndTheLoginWait) {
  EXPECT_FALSE(canvas->isBusy());
  canvas->showCancelable("Xin chờ");
  EXPECT_TRUE(canvas->isBusy());
  canvas->showMessage("Xong");
  EXPECT_FALSE(canvas->isBusy());
  canvas->login.waitingForServer = true;
  EXPECT_TRUE(canvas->isBusy());
}

// What the last session said does not greet the next one: both bubbles, the chat line's
// command and a conversation in progress go with the reset.
TEST_F(CanvasCoreTest, TheSessionResetEmptiesTheBubblesAndEndsTheConversation) {
  game::GameScreen::State& gs = game::GameScreen::state();
  gs.noticeBubble.showMessage("Bạn nhận được 3 viên ngọc", 0);
  gs.secondNoticeBubble.showMessage("Lan Anh: ai đi săn không?", 1);
  gs.secondNoticeBubble.panelCountdown = 4;
  game::ChatBubble::state().chatCommand = std::make_shared<game::UiCommand>("Chat", nullptr, 1);
  game::TalkBox::sayPaged("Trang một\nTrang hai", game::TalkBox::kConversationDelay, nullptr);
  ASSERT_TRUE(game::TalkBox::active());
  canvas->doResetToLoginScr(canvas->ensureServerSelectScreen());
  for (const game::MessageBubble* b : {&gs.noticeBubble, &gs.secondNoticeBubble}) {
    EXPECT_TRUE(b->bubble.queue.empty());
    EXPECT_FALSE(b->bubble.current);
  }
  EXPECT_EQ(gs.secondNoticeBubble.panelCountdown, 0);
  EXPECT_FALSE(game::ChatBubble::state().chatCommand);
  EXPECT_FALSE(game::TalkBox::active());
  EXPECT_FALSE(game::TalkBox::state().pagedBox);
  EXPECT_FALSE(game::Char::state().inputLocked);
  EXPECT_FALSE(canvas->talkBox);
}

TEST_F(CanvasCoreTest, TheSessionResetStopsTheMusicOfTheFirstTabOnly) {
  engine::setCurrentThreadName(game::Tab::kMainThreadName);
  sounds::Log music;
  music.looping = true;
  game::SoundFunc::setOutput(std::make_unique<sounds::RecordingOutput>(music));
  auto panel = std::make_shared<uitest::CountingPanel>();
  panel->shows = true;
  canvas->panel = panel;
  canvas->secondPanel = std::make_shared<uitest::CountingPanel>();
  // Requests the closed connections never sent are not kept for the next ones.
  net::Session::instance().sendMessage(net::Message(-101));
  net::DataSession::instance().sendMessage(net::Message(-74));
  // A map still loading is not entered after the reset.
  game::World& world = game::World::instance();
  world.leaveMap(5'000);
  world.pendingMapMessage = net::Message(-24);
  canvas->doResetToLoginScr(canvas->ensureServerSelectScreen());
  EXPECT_FALSE(world.pendingMapMessage);
  EXPECT_FALSE(world.mapLoadDeadline);
  EXPECT_FALSE(game::Char::state().mapLoading);
  EXPECT_EQ(net::Session::instance().queuedToSend(), 0u);
  EXPECT_EQ(net::DataSession::instance().queuedToSend(), 0u);
  EXPECT_FALSE(music.looping);
  EXPECT_EQ(canvas->currentScreen, servers);
  EXPECT_FALSE(panel->shows);
  EXPECT_EQ(canvas->secondPanel, nullptr);
  EXPECT_EQ(game::ServerListState::instance().connectionState, -1);

  music.looping = true;
  game::Tab second(2);
  game::TabScope scope(second);
  fixtures::CountingRoot secondRoot(second, exits);
  game::AppObject::Config config;
  config.pixelWidth = 640;
  config.pixelHeight = 360;
  uitest::wireGame();
  game::AppObject::create(std::move(config)).canvas().doResetToLoginScr(nullptr);
  EXPECT_TRUE(music.looping);
  game::SoundFunc::reset();
}

// Tab 2 always draws the light background; each tab's canvas keeps its own state.
TEST_F(CanvasCoreTest, TheSecondTabsCanvasIsItsOwnAndAlwaysLight) {
  for (int stored : {-1, 0}) {
    SCOPED_TRACE(stored);
    game::Tab second(2);
    game::TabScope scope(second);
    fixtures::CountingRoot secondRoot(second, exits);
    if (stored != -1) game::RecordStore::saveByte("lowGraphic", stored);
    game::AppObject::Config config;
    config.pixelWidth = 640;
    config.pixelHeight = 360;
    uitest::wireGame();
    Canvas& two = game::AppObject::create(std::move(config)).canvas();
    EXPECT_TRUE(two.settings().lowGraphics);
    EXPECT_EQ(two.settings().panelGraphicsLevel, 1);
    EXPECT_NE(&two, canvas);
    two.keyPressedIn('7');
    two.showMessage("tab 2");
    {
      game::TabScope back(tab_);
      EXPECT_FALSE(canvas->input().keyPressed[game::KeySlot::kDigit7]);
      EXPECT_EQ(canvas->currentDialog, nullptr);
      EXPECT_FALSE(canvas->settings().lowGraphics);
      EXPECT_EQ(canvas->settings().panelGraphicsLevel, -1);
    }
  }
}

// Each tab's start-up loads the shadow that characters, monsters and ground items stand on.
TEST_F(CanvasCoreTest, EachTabLoadsTheShadowDrawnUnderTheFigures) {
  const auto loaded = [] {
    const game::ImagePtr& shadow = game::TileMap::state().shadowImage;
    return shadow && shadow->logicalWidth() > 0 && shadow->logicalHeight() > 0;
  };
  EXPECT_TRUE(loaded());
  game::Tab second(2);
  game::TabScope scope(second);
  fixtures::CountingRoot secondRoot(second, exits);
  EXPECT_FALSE(game::TileMap::state().shadowImage);
  game::AppObject::Config config;
  config.pixelWidth = 640;
  config.pixelHeight = 360;
  uitest::wireGame();
  game::AppObject::create(std::move(config));
  EXPECT_TRUE(loaded());
}

// Dust puffs take the slot of their direction and drift for five frames; splashes take the
// first free slot. Tab 2, always in low graphics, starts neither.
TEST_F(CanvasCoreTest, DustAndSplashesRunInTheirSlotsOnTheFirstTabOnly) {
  using game::CanvasPuffs;
  EXPECT_TRUE(CanvasPuffs::addDust(1, 100, 50));
  EXPECT_FALSE(CanvasPuffs::addDust(1, 0, 0));
  EXPECT_TRUE(CanvasPuffs::addDust(-1, 10, 10));
  for (int i = 0; i < 4; ++i) CanvasPuffs::stepPuffs();
  const auto& s = CanvasPuffs::state();
  EXPECT_EQ(s.dust[0].frame, 4);
  EXPECT_EQ(s.dust[0].x, 96);
  EXPECT_EQ(s.dust[1].x, 14);
  EXPECT_EQ(s.dust[1].y, 6);
  CanvasPuffs::stepPuffs();
  EXPECT_EQ(s.dust[0].frame, -1);
  EXPECT_TRUE(CanvasPuffs::addDust(1, 0, 0));
  EXPECT_TRUE(CanvasPuffs::addSplash(5, 5));
  EXPECT_TRUE(CanvasPuffs::addSplash(6, 6));
  EXPECT_FALSE(CanvasPuffs::addSplash(7, 7));
  EXPECT_EQ(s.splash[1].x, 6);

  game::Tab second(2);
  game::TabScope scope(second);
  fixtures::CountingRoot secondRoot(second, exits);
  game::AppObject::Config config;
  config.pixelWidth = 640;
  config.pixelHeight = 360;
  uitest::wireGame();
  game::AppObject::create(std::move(config));
  EXPECT_FALSE(CanvasPuffs::addDust(1, 100, 50));
  EXPECT_FALSE(CanvasPuffs::addSplash(5, 5));
}

}  // namespace
