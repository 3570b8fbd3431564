// The game screen's frame update on a small world: its order and guard, and the timed displays
// it advances (trails, flying texts, sparks, the lucky number, the ticker, the move report).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/image/image_cache.h"
#include "protocol/commands.h"
#include "tests/ui/recording_automation_hooks.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/game_links.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "world/char.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/timed_effect.h"
#include "world/world.h"

namespace worldtest {
namespace {

using game::Char;
using game::GameScreen;

// Who the frame updated, in order.
std::vector<std::string>* gCalls = nullptr;

void record(const std::string& who) {
  if (gCalls) gCalls->push_back(who);
}

class RecordingChar : public Char {
 public:
  explicit RecordingChar(std::string name) : name_(std::move(name)) {}
  void update() override { record(name_); }

 private:
  std::string name_;
};

class RecordingNpc : public game::Npc {
 public:
  RecordingNpc() : Npc(0, 0, 300, 100, 1, 0) {}
  void update() override { record("npc"); }
};

class RecordingMonster : public game::Monster {
 public:
  explicit RecordingMonster(bool throws) : throws_(throws) {}
  void update() override {
    record("monster");
    if (throws_) throw std::runtime_error("broken monster");
  }

 private:
  bool throws_;
};

class GameScreenUpdateTest : public WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    game::installGameLinks();  // the pictures' clock and screen, as the tab's root sets them
    gCalls = &calls;
    Char::clearPlayer();
    game::World::instance().player = std::make_shared<RecordingChar>("player");
    game::World::instance().characters = {std::make_shared<RecordingChar>("character")};
    game::World::instance().npcs = {std::make_shared<RecordingNpc>()};
    GameScreen::state().extraCharacter = extra;
  }
  void TearDown() override {
    gCalls = nullptr;
    WorldScreenTest::TearDown();
  }

  GameScreen& screen() { return screen_; }
  GameScreen screen_;

  std::vector<std::string> calls;
  std::shared_ptr<Char> extra = std::make_shared<RecordingChar>("extra");
};

// Marks that each guarded step ran: a flying text moved, the trail fell, the ticker scrolled, a
// timed text counted down; outside the guard the image cache let an old picture go and the
// lucky number counted its second.
struct Marks {
  bool flyMoved, trailFell, tickerMoved, timedStepped, imageReleased, luckyCounted;
};

TEST_F(GameScreenUpdateTest, OneFrameRunsItsStepsInOrderAndAFailingMonsterSkipsOnlyTheWorldSteps) {
  for (const bool throws : {false, true}) {
    SCOPED_TRACE(throws ? "a monster throws" : "every object updates");
    calls.clear();
    GameScreen::State& s = GameScreen::state();
    game::World::instance().monsters = {std::make_shared<RecordingMonster>(throws)};
    GameScreen::addFlyingText("-12", 100, 100, 0, -1, 0);
    Char::player().hp = 10;
    s.hpTrail = 100;
    GameScreen::addServerNotice("Chào mừng");
    const int tickerX = s.serverTicker.noticeX;
    auto timed = std::make_shared<game::TimedEffect>(int8_t{3}, "Hội chợ", 30);
    game::TimedEffect::effectTexts() = {timed};
    game::ImageCache::put("old", game::Image::createOfSize(2, 2), 1);
    game::ImageCache::images()["old"]->lastUse = -1000000;  // long unused
    GameScreen::startLuckyNumber("7", "Số may mắn: 7");
    clock.advanceMillis(1001);
    canvas->frameCount = 1000;  // the image cache's phase of 4000

    screen().update();

    const Marks m{s.flyY[0] != 100,
                  s.hpTrail != 100,
                  s.serverTicker.noticeX != tickerX,
                  timed->seconds != 30,
                  game::ImageCache::images().count("old") == 0,
                  s.luckySeconds == 1};
    if (!throws) {
      EXPECT_EQ(calls,
                (std::vector<std::string>{"character", "player", "monster", "npc", "extra"}));
      EXPECT_TRUE(m.flyMoved && m.trailFell && m.tickerMoved && m.timedStepped);
    } else {
      EXPECT_EQ(calls, (std::vector<std::string>{"character", "player", "monster"}));
      EXPECT_FALSE(m.flyMoved || m.trailFell || m.tickerMoved || m.timedStepped);
    }
    EXPECT_TRUE(m.imageReleased);
    EXPECT_TRUE(m.luckyCounted);
    // Clean slate for the next case.
    s.flyTravel.fill(-1);
    s.serverTicker = game::NoticeTicker{0};
    s.luckyDisplay = 0;
  }
}

TEST_F(GameScreenUpdateTest, TheMoveReportGoesOncePerHundredPositionMessages) {
  GameScreen::State& s = GameScreen::state();
  sent.take();
  game::World::instance().fight.moveCounter = 1;
  screen().update();
  const int64_t start = clock.millis();
  EXPECT_EQ(s.moveCountStart, start);
  clock.advanceMillis(4999);
  game::World::instance().fight.moveCounter = 100;
  screen().update();
  EXPECT_EQ(game::World::instance().fight.moveCounter, 0);
  int reports = 0;
  for (const auto& m : sent.take()) {
    if (m.command != static_cast<int>(game::Request::MOVE_TIME)) continue;
    ++reports;
    net::DataReader r{std::span<const int8_t>(m.payload)};
    EXPECT_EQ(r.readInt(), 4);  // whole seconds
  }
  EXPECT_EQ(reports, 1);
  screen().update();  // the count does not start again before it reaches 1
  EXPECT_EQ(s.moveCountStart, start);
}

TEST_F(GameScreenUpdateTest, TheTrailsHalveTheGapFollowARiseAtOnceAndHoldForTwentyFrames) {
  GameScreen::State& s = GameScreen::state();
  Char& player = Char::player();
  player.hp = 60;
  s.hpTrail = 100;
  std::vector<int64_t> shown;
  for (int i = 0; i < 7; ++i) {
    GameScreen::stepTrails();
    shown.push_back(s.hpTrail);
  }
  EXPECT_EQ(shown, (std::vector<int64_t>{80, 70, 65, 63, 62, 61, 60}));
  player.hp = 90;
  GameScreen::stepTrails();
  EXPECT_EQ(s.hpTrail, 90);

  player.currentKi = 10;
  s.mpTrail = 50;
  GameScreen::holdHpMpBars();
  player.hp = 0;
  int still = 0;
  while (s.hpTrail == 90 && still < 50) {
    GameScreen::stepTrails();
    ++still;
  }
  EXPECT_EQ(still, 21);  // twenty held frames, then the fall
  EXPECT_EQ(s.mpTrail, 30);
}

TEST_F(GameScreenUpdateTest, RisingTextsStackTenApartTheSixthIsDroppedAndASinkingTextIsNotRaised) {
  GameScreen::State& s = GameScreen::state();
  for (int i = 0; i < 3; ++i) GameScreen::addFlyingText("-5", 200 + i * 7, 90, 0, -1, 0);
  EXPECT_EQ(s.flyLimit[0], 10);
  EXPECT_EQ(s.flyLimit[1], 20);
  EXPECT_EQ(s.flyLimit[2], 30);
  GameScreen::addFlyingText("+3", 200, 90, 0, 1, 2);  // sinks
  EXPECT_EQ(s.flyDY[3], 5);
  EXPECT_EQ(s.flyLimit[3], 10);
  GameScreen::addFlyingText("far", 400, 90, 0, -1, 0);
  EXPECT_EQ(s.flyLimit[4], 10);
  GameScreen::addFlyingText("sixth", 0, 0, 0, -1, 0);
  for (const std::string& t : s.flyText) EXPECT_NE(t, "sixth");

  // Slot 2 (limit 30, up 5 a frame) moves on 7 frames, rests 25 and is then free.
  int moving = 0;
  int frames = 0;
  while (s.flyTravel[2] != -1) {
    const int y = s.flyY[2];
    GameScreen::stepFlyingTexts();
    ++frames;
    if (s.flyTravel[2] != -1 && s.flyY[2] != y) ++moving;
  }
  EXPECT_EQ(moving, 7);
  EXPECT_EQ(frames, 7 + 25);
}

// A damage number of the map left would rise on at its old point over the next map.
TEST_F(GameScreenUpdateTest, LeavingTheMapFreesEveryFlyingTextAndSpark) {
  GameScreen::State& s = GameScreen::state();
  GameScreen::addFlyingText("-300", 200, 90, 0, -1, 0);
  GameScreen::addFlyingText("+5", 260, 90, 0, 1, 2);
  ASSERT_TRUE(GameScreen::addHitSpark(200, 90, 1));
  game::World::instance().leaveMap(5'000);
  for (std::size_t i = 0; i < s.flyTravel.size(); ++i) EXPECT_EQ(s.flyTravel[i], -1) << i;
  EXPECT_EQ(s.sparkFrame, (std::array<int, 2>{-1, -1}));
  // The slots are free for the new map's numbers.
  GameScreen::addFlyingText("-7", 50, 50, 0, -1, 0);
  EXPECT_EQ(s.flyText[0], "-7");
  EXPECT_EQ(s.flyLimit[0], 10);
}

TEST_F(GameScreenUpdateTest, ASparkShowsPicturesZeroOneOneTwoTwoAndIsFreedOnItsSixthStep) {
  GameScreen::State& s = GameScreen::state();
  ASSERT_TRUE(GameScreen::addHitSpark(50, 80, -1));
  ASSERT_TRUE(GameScreen::addHitSpark(10, 10, 1));
  EXPECT_FALSE(GameScreen::addHitSpark(0, 0, 1));
  std::vector<int> pictures;
  for (int i = 0; i < 5; ++i) {
    GameScreen::stepHitSparks();
    pictures.push_back(s.sparkPicture[0]);
  }
  EXPECT_EQ(pictures, (std::vector<int>{0, 1, 1, 2, 2}));
  EXPECT_EQ(s.sparkX[0], 50 - 20);
  EXPECT_EQ(s.sparkY[0], 75);
  GameScreen::stepHitSparks();
  EXPECT_EQ(s.sparkFrame[0], -1);
  EXPECT_TRUE(GameScreen::addHitSpark(0, 0, 1));
}

TEST_F(GameScreenUpdateTest, TheListScrollCoversAQuarterOfTheWayWithTheSixteenthsCarried) {
  GameScreen::State& s = GameScreen::state();
  s.listSelection = 0;
  s.listScrollTarget = 100;
  s.listScrollMax = 500;
  std::vector<int> ys;
  for (int i = 0; i < 3; ++i) {
    GameScreen::stepListScroll();
    ys.push_back(s.listScrollY);
  }
  EXPECT_EQ(ys, (std::vector<int>{25, 43, 58}));
  for (int i = 0; i < 60; ++i) {
    GameScreen::stepListScroll();
    ASSERT_LE(s.listScrollY, 100);
  }
}

class LuckyNumberTest : public GameScreenUpdateTest {
 protected:
  // Frames a sixtieth of a second apart until the display ends; the frames it took.
  int rollToTheEnd(int limit = 100000) {
    GameScreen::State& s = GameScreen::state();
    int frames = 0;
    while (s.luckyDisplay > 0 && frames < limit) {
      clock.advanceMillis(16);
      tick();
      GameScreen::stepLuckyNumber();
      ++frames;
    }
    return frames;
  }
};

TEST_F(LuckyNumberTest, AStuckRollShowsItsDigitsAfterTwentyOneSecondsAndTheMessageFollows) {
  GameScreen::State& s = GameScreen::state();
  GameScreen::setTopText("Vòng quay");
  GameScreen::startLuckyNumber("4821", "Bạn trúng 4821");
  ASSERT_EQ(s.luckyShown.size(), 4u);
  for (const int d : s.luckyShown) EXPECT_TRUE(d >= 0 && d <= 10);
  // Digit 0 never settles: its step is past the slowest one and never comes back to it.
  s.luckyStep[0] = 16;
  int frames = 0;
  while (s.luckySeconds <= 20) {
    clock.advanceMillis(16);
    GameScreen::stepLuckyNumber();
    ++frames;
  }
  EXPECT_EQ(s.luckyShown, (std::vector<int>{4, 8, 2, 1}));
  EXPECT_EQ(rollToTheEnd(), 99);
  EXPECT_TRUE(s.topText.empty());
  EXPECT_EQ(s.noticeBubble.bubble.queue.back()->text, "Bạn trúng 4821");
}

TEST_F(LuckyNumberTest, ASecondRollRightAfterAnotherHasTheFullTwentySeconds) {
  GameScreen::State& s = GameScreen::state();
  GameScreen::startLuckyNumber("93", "Lần một");
  rollToTheEnd();
  EXPECT_EQ(s.luckyShown, (std::vector<int>{9, 3}));
  EXPECT_EQ(s.luckySeconds, 0);  // a normal finish starts the count again

  // A roll replaced after twelve seconds: the new one, stuck, is cut only after its own 20.
  GameScreen::startLuckyNumber("11", "Lần hai");
  s.luckyStep[0] = 16;
  for (int i = 0; i < 12; ++i) {
    clock.advanceMillis(1001);
    GameScreen::stepLuckyNumber();
  }
  GameScreen::startLuckyNumber("05", "Lần ba");
  EXPECT_EQ(s.luckySeconds, 0);
  s.luckyStep[0] = 16;
  const int64_t start = clock.millis();
  const int display = s.luckyDisplay;
  while (s.luckyDisplay == display) {  // only the cut-off counts the display down here
    clock.advanceMillis(16);
    GameScreen::stepLuckyNumber();
  }
  EXPECT_EQ(s.luckyShown, (std::vector<int>{0, 5}));
  EXPECT_GT(clock.millis() - start, 20000);
  EXPECT_LT(clock.millis() - start, 21500);

  // A rolling digit at 10 steps on to 0.
  GameScreen::startLuckyNumber("05", "Lần bốn");
  s.luckyShown[1] = 10;
  s.luckyStep[1] = 0;
  s.luckySpare[1] = 0;
  GameScreen::stepLuckyNumber();
  EXPECT_EQ(s.luckyShown[1], 0);
}

TEST_F(GameScreenUpdateTest, TheTickerDropsTheBangHighlightsAndTheNextTextEntersAtTheRightEdge) {
  game::NoticeTicker& t = GameScreen::state().serverTicker;
  GameScreen::addServerNotice("!BOSS Rồng Lửa vừa xuất hiện tại Đồi Mây khu vực 3");
  GameScreen::addServerNotice("Máy chủ bảo trì lúc 23h");
  EXPECT_TRUE(t.highlight);
  const std::string first = "BOSS Rồng Lửa vừa xuất hiện tại Đồi Mây khu vực 3";
  EXPECT_EQ(t.noticeText, first);
  EXPECT_EQ(uitest::recordingHooks().callsStartingWith("bossAppeared"),
            (std::vector<std::string>{"bossAppeared " + first}));
  const int width = t.textWidth;
  ASSERT_GT(width, 0);
  const int w = canvas->viewport().screenWidth;
  int frames = 0;
  while (t.noticeText == first) {
    GameScreen::stepServerTicker();
    ++frames;
  }
  EXPECT_EQ(frames, (w + width) / 2 + 1);
  EXPECT_EQ(t.noticeX, w);
  EXPECT_TRUE(t.highlight);  // cleared only when the queue empties
  while (t.running()) GameScreen::stepServerTicker();
  EXPECT_FALSE(t.highlight);
  EXPECT_TRUE(t.noticeQueue.empty());

  for (int i = 0; i < 6; ++i)
    GameScreen::addServerNotice("BOSS Cua " + std::to_string(i) +
                                " vừa xuất hiện tại Bãi Đá khu vực 1");
  // The hub reads the boss's name and map itself: every boss notice goes to it.
  GameScreen::addServerNotice("Boss xuất hiện");
  const auto told = uitest::recordingHooks().callsStartingWith("bossAppeared");
  ASSERT_EQ(told.size(), 8u);
  EXPECT_EQ(told[6], "bossAppeared BOSS Cua 5 vừa xuất hiện tại Bãi Đá khu vực 1");
  EXPECT_EQ(told[7], "bossAppeared Boss xuất hiện");
}

TEST_F(GameScreenUpdateTest, TheServersWordsOpenAConversationBoxClosedWithItsOneCommand) {
  GameScreen::showServerDialog("Máy chủ nghỉ lúc 2h");
  const std::shared_ptr<game::TalkBox> box = game::TalkBox::active();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->lines, (std::vector<std::string>{"Máy chủ nghỉ lúc 2h"}));
  EXPECT_EQ(box->delay, game::TalkBox::kConversationDelay);
  EXPECT_EQ(game::TalkBox::state().scrollBox, box);
  ASSERT_TRUE(box->leftCommand);
  EXPECT_EQ(box->leftCommand->caption, "Đóng");
  EXPECT_EQ(box->leftCommand->x, canvas->viewport().screenWidth / 2 - 35);
  box->leftCommand->performAction();
  EXPECT_FALSE(game::TalkBox::active());
}

// A map, the player and a few monsters and characters of the real classes, with the timed
// displays running, for 300 frames (the sanitizers watch).
const fixtures::AsciiTileMap kMap{
    "....................",  // 0
    "....................",  // 1
    "....................",  // 2
    "....................",  // 3
    "....................",  // 4
    "11111111111111111111",  // 5
};

class WorldFramesTest : public WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    game::installGameLinks();
  }
};

TEST_F(WorldFramesTest, ThreeHundredFramesOfASmallWorld) {
  loadMap(kMap, 7, {{game::TileMap::TILE_GROUND, {1}}});
  const int groundY = 5 * game::TileMap::kTileSize;
  Char::clearPlayer();
  Char& player = Char::player();
  player.x = 100;
  player.y = groundY;
  player.hp = player.maxHp = 800;
  player.currentKi = player.maxKi = 300;
  GameScreen::State& s = GameScreen::state();
  for (int i = 0; i < 3; ++i) {
    game::World::instance().monsters.push_back(std::make_shared<game::Monster>(
        i, false, false, false, false, false, 0, 0, 100, 0, 100, static_cast<int16_t>(150 + 60 * i),
        static_cast<int16_t>(groundY), int8_t{2}, int8_t{0}));
    auto c = std::make_shared<Char>();
    c->charId = 50 + i;
    c->x = 60 + 90 * i;
    c->y = groundY;
    c->status = Char::kStand;
    game::World::instance().characters.push_back(c);
  }
  s.extraCharacter = game::World::instance().characters[0];
  GameScreen::addServerNotice("!Boss Rắn Đá xuất hiện");
  GameScreen::startLuckyNumber("271", "Con số may mắn 271");
  game::TimedEffect::buffs().push_back(std::make_shared<game::TimedEffect>(int16_t{5}, 3));
  s.noticeBubble.showMessage("Chào mừng đến Thung Lũng", 0);
  GameScreen screen;
  for (int frame = 0; frame < 300; ++frame) {
    tick();
    clock.advanceMillis(20);
    if (frame % 40 == 0 && frame < 250) {  // the last hit's trail has settled by the end
      GameScreen::addFlyingText("-" + std::to_string(frame), 150, groundY - 30, 0, -1, 0);
      GameScreen::addHitSpark(150, groundY - 20, frame % 80 == 0 ? 1 : -1);
      player.hp -= 40;
      GameScreen::holdHpMpBars();
    }
    screen.update();
  }
  EXPECT_EQ(game::World::instance().monsters.size(), 3u);
  EXPECT_EQ(s.hpTrail, player.hp);
  EXPECT_FALSE(s.serverTicker.running());
  EXPECT_TRUE(game::TimedEffect::buffs().empty());  // its three seconds ran out
}

}  // namespace
}  // namespace worldtest
