// Characters moving on a small drawn map, as scripts of frames: the update's holds and timed
// steps, the player's walk, runs, jumps, falls and flights, and other characters following the
// points the server reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/world/world_fixture.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/character_status.h"
#include "world/companion.h"
#include "world/effects/animated_effect.h"
#include "world/effects/short_effect.h"
#include "world/game_data.h"
#include "world/map/map_waypoint.h"
#include "world/map/tile_map.h"
#include "world/skill.h"
#include "world/world.h"

namespace {

using game::Char;
using game::TileMap;
namespace canvasView = game::canvasView;

constexpr int kGroundY = 144;  // the feet on row 6

// Row 6 is ground with a gap at columns 13 to 15, a springy stretch (3) and a wall (2) standing
// on it; below the gap row 9 is ground again. The map is 20 x 10 tiles, 480 x 240 pixels.
const fixtures::AsciiTileMap kMap{
    "....................",  // 0
    "....................",  // 1
    "....................",  // 2
    "....................",  // 3
    "...........2........",  // 4
    "...........2........",  // 5
    "1111133311111...1111",  // 6
    "....................",  // 7
    "....................",  // 8
    "11111111111111111111",  // 9
};

class CharUpdateTest : public worldtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    loadMap(kMap, 7,
            {{TileMap::TILE_GROUND, {1}},
             {TileMap::TILE_WALL_LEFT_FACE | TileMap::TILE_WALL_RIGHT_FACE, {2}},
             {TileMap::TILE_GROUND | TileMap::TILE_BRIDGE, {3}}});
    Char::clearPlayer();
    player = &Char::player();
    place(*player, 48, kGroundY, Char::kStand);
  }

  static void place(Char& c, int x, int y, int status) {
    c.x = x;
    c.y = y;
    c.status = status;
    c.lastSentX = x;
    c.lastSentY = y;
    c.hp = c.maxHp = 100;
    c.shownHp = 100;
  }

  std::shared_ptr<Char> other(int x, int y) {
    auto c = std::make_shared<Char>();
    c->charId = 7;
    place(*c, x, y, Char::kWait);
    game::World::instance().characters.push_back(c);
    return c;
  }

  // One frame: the tick, then the character's update.
  void frame(Char& c, int n = 1) {
    for (int i = 0; i < n; ++i) {
      tick();
      c.update();
    }
  }

  // The x of every position report sent so far.
  std::vector<int> reportedX() {
    std::vector<int> xs;
    for (const auto& m : sent.take()) {
      if (m.command != -7 || m.payload.size() < 3) continue;
      xs.push_back(static_cast<int16_t>((m.payload[1] & 0xff) << 8 | (m.payload[2] & 0xff)));
    }
    return xs;
  }

  Char* player = nullptr;
};

// --- the update's holds and timed steps -------------------------------------------------------

TEST_F(CharUpdateTest, ASkillPoseHoldsForOneHundredAndFiftyOneUpdates) {
  player->skillPosed = true;
  player->companion = std::make_shared<game::Companion>();
  player->companion->xTo = -1;
  player->frame = 0;
  for (int i = 1; i <= 151; ++i) {
    frame(*player);
    ASSERT_EQ(player->frame, 23) << i;
    ASSERT_EQ(player->skillPosed, i < 151) << i;
  }
  // Not even the companion moved while posed; the next update runs in full.
  EXPECT_EQ(player->companion->xTo, -1);
  view->frame = 2;
  frame(*player);
  EXPECT_EQ(player->skillPoseTick, 0);
  EXPECT_EQ(player->companion->xTo, 100);  // 48 - 20, kept 100 from the map's edge
  EXPECT_NE(player->frame, 23);
}

TEST_F(CharUpdateTest, TheShownHitPointsHoldThenFallByHalves) {
  player->hp = 0;
  player->hpBarHold = true;
  for (int i = 0; i < 20; ++i) {
    frame(*player);
    ASSERT_EQ(player->shownHp, 100) << i;
  }
  std::vector<int64_t> shown;
  for (int i = 0; i < 8; ++i) {
    frame(*player);
    shown.push_back(player->shownHp);
  }
  EXPECT_EQ(shown, (std::vector<int64_t>{50, 25, 13, 7, 4, 2, 1, 0}));
  player->hp = 60;
  frame(*player);
  EXPECT_EQ(player->shownHp, 60);  // a rise shows at once
}

TEST_F(CharUpdateTest, AServerOrderedMoveTakesTheNextUpdateWhole) {
  player->pendingMove = true;
  player->pendingMoveX = 200;
  player->pendingMoveY = static_cast<int16_t>(kGroundY);
  player->pendingMoveKind = 1;
  player->currentMove.emplace(400, kGroundY);
  player->frame = 5;
  frame(*player);
  EXPECT_EQ(player->x, 200);
  EXPECT_EQ(player->status, Char::kStand);
  EXPECT_EQ(player->frame, 5);  // no state step ran
  EXPECT_FALSE(player->currentMove);
  EXPECT_EQ(player->lastSentX, 200);  // the server knows the point: no report
  EXPECT_TRUE(reportedX().empty());

  // Far outside the map it is kept on the map, in the air there, and falls.
  player->pendingMove = true;
  player->pendingMoveX = 30000;
  player->pendingMoveY = -500;
  player->pendingMoveKind = 0;
  frame(*player);
  EXPECT_EQ(player->x, 479);
  EXPECT_EQ(player->y, 0);
  EXPECT_EQ(player->status, Char::kFall);
}

TEST_F(CharUpdateTest, AnotherCharacterWithoutHitPointsGlidesToItsDeath) {
  auto c = other(100, kGroundY);
  c->hp = 0;
  c->startDying(200, static_cast<int16_t>(kGroundY));
  std::vector<int> ys;
  int frames = 0;
  while (c->status == Char::kDying && frames < 100) {
    frame(*c);
    ++frames;
    ys.push_back(c->y);
    ASSERT_EQ(c->frame, 23);
  }
  ASSERT_EQ(c->status, Char::kDead);
  EXPECT_EQ(c->x, 200);
  EXPECT_EQ(c->y, kGroundY);
  // It rises 9, 8, ..., 3 pixels first, then closes in by quarters.
  EXPECT_EQ(std::vector<int>(ys.begin(), ys.begin() + 7),
            (std::vector<int>{135, 127, 120, 114, 109, 105, 102}));
  EXPECT_EQ(c->duelPartnerId, -9999);

  // Hit points below 1 start the death on the spot, a glide that ends at once; the clan id
  // -100 never dies so.
  auto d = other(300, kGroundY);
  d->hp = 0;
  frame(*d);
  EXPECT_EQ(d->status, Char::kDead);
  EXPECT_EQ(d->y, kGroundY);
  auto e = other(320, kGroundY);
  e->hp = 0;
  e->clanId = -100;
  frame(*e);
  EXPECT_NE(e->status, Char::kDying);
}

TEST_F(CharUpdateTest, ThePlayersAnnouncedDeathReportsWhereItLies) {
  player->pendingDeathX = 120;
  player->pendingDeathY = static_cast<int16_t>(kGroundY);
  events.calls.clear();
  frame(*player);
  EXPECT_EQ(player->status, Char::kDying);
  EXPECT_TRUE(player->moveBlocked);
  // The panels drop their item boxes once, as the dying begins.
  EXPECT_EQ(std::ranges::count(events.calls, "playerDying"), 1);
  EXPECT_EQ(player->pendingDeathX, 0);
  frame(*player, 40);
  EXPECT_EQ(player->status, Char::kDead);
  EXPECT_EQ(reportedX().back(), 120);

  // A death the damage operation will start later leaves the state alone.
  place(*player, 48, kGroundY, Char::kStand);
  player->deathPending = true;
  player->transform = 1;
  events.calls.clear();
  player->startDying(100, 100);
  EXPECT_EQ(player->status, Char::kStand);
  EXPECT_EQ(std::ranges::count(events.calls, "playerDying"), 0);
  EXPECT_EQ(player->transform, 0);
}

TEST_F(CharUpdateTest, TheResetPointPullsThePlayerOrMovesItAcross) {
  Char::state().moveLocked = true;
  Char::state().inputLocked = true;
  player->resetPoint(150, kGroundY);  // same height: across at once
  EXPECT_EQ(player->x, 150);
  EXPECT_FALSE(Char::state().moveLocked);
  EXPECT_FALSE(Char::state().inputLocked);

  Char::state().moveLocked = true;
  player->resetPoint(250, 96);
  EXPECT_EQ(player->status, Char::kPulled);
  frame(*player, 7);
  EXPECT_EQ(player->y, kGroundY - 42);
  int frames = 7;
  while (player->status == Char::kPulled && frames < 100) {
    frame(*player);
    ++frames;
  }
  EXPECT_EQ(player->status, Char::kStand);
  EXPECT_EQ(player->x, 250);
  EXPECT_EQ(player->y, 96);
  EXPECT_FALSE(Char::state().moveLocked);
  EXPECT_TRUE(reportedX().empty());  // the server already knows the point
}

TEST_F(CharUpdateTest, AFarPointIsJumpedToWithAnAfterImage) {
  auto c = other(100, kGroundY);
  c->queueMoveTo(150, kGroundY, 0);
  c->queueMoveTo(201, kGroundY, 0);  // 101 pixels from where it stands
  EXPECT_EQ(c->x, 201);
  EXPECT_TRUE(c->moveQueue.empty());
  EXPECT_EQ(c->prevX, 100);
  EXPECT_EQ(c->afterImageFrames, 10);
  EXPECT_EQ(c->frame, 25);
  frame(*c, 4);
  EXPECT_EQ(c->afterImageFrames, 6);
  frame(*c, 10);
  EXPECT_EQ(c->afterImageFrames, 0);
  // A forced point is always jumped to.
  c->queueMoveTo(190, kGroundY, 1);
  EXPECT_EQ(c->x, 190);
  EXPECT_EQ(c->afterImageFrames, 10);
}

TEST_F(CharUpdateTest, ChannellingEndsByTheLimitOfItsTab) {
  const struct {
    int tab;
    int frames;
  } cases[] = {{1, 500}, {2, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    game::Tab tab(c.tab);
    game::TabScope scope(tab);
    auto ch = std::make_shared<Char>();
    ch->channelling = true;
    ch->hp = 1;
    for (int i = 1; i <= c.frames; ++i) {
      ch->update();
      ASSERT_EQ(ch->channelling, i < c.frames) << i;
      ASSERT_EQ(ch->moveBlocked, i < c.frames) << i;
    }
  }
}

TEST_F(CharUpdateTest, TheGroundBelowIsFoundForTheShadow) {
  player->y = 60;
  player->trackGround();
  EXPECT_EQ(player->groundY, kGroundY);
  player->x = 330;  // over the gap: the row of the map's bottom
  player->trackGround();
  EXPECT_EQ(player->groundY, 216);
  player->y = -800;
  player->trackGround();
  EXPECT_EQ(player->groundY, -800 + 720);
}

// --- the player on the ground ---------------------------------------------------------------

TEST_F(CharUpdateTest, ThePlayerWalksToAPointAndReportsWhereItStopped) {
  player->currentMove.emplace(150, kGroundY);
  game::World::instance().fight.walkMarker = true;
  int frames = 0;
  while (player->currentMove && frames < 60) {
    frame(*player);
    ++frames;
  }
  // 4 pixels a frame from 48 until within 16 of the point (136), then halfway onto it.
  EXPECT_EQ(frames, 23);
  EXPECT_EQ(player->x, 143);
  EXPECT_EQ(player->status, Char::kStand);
  EXPECT_FALSE(game::World::instance().fight.walkMarker);
  const auto xs = reportedX();
  ASSERT_FALSE(xs.empty());
  EXPECT_EQ(xs.back(), 143);
  // 70 pixels along sends a report on the way.
  EXPECT_EQ(xs.front(), 120);
}

TEST_F(CharUpdateTest, TheWalkArrivesWithinSixteenPixelsAndTakesOffForAPointAbove) {
  const struct {
    const char* name;
    int pointX;
    int pointY;
    int status;
    int x;
    int y;
  } cases[] = {
      {"16 away: arrived", 64, kGroundY, Char::kStand, 56, kGroundY},
      {"17 away: still running", 65, kGroundY, Char::kRun, 52, kGroundY},
      // Straight above: it takes off at 5 pixels a frame.
      {"above", 52, 60, Char::kFall, 52, kGroundY - 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    place(*player, 48, kGroundY, Char::kStand);
    player->currentMove.emplace(c.pointX, c.pointY);
    frame(*player);
    EXPECT_EQ(player->status, c.status);
    EXPECT_EQ(player->x, c.x);
    EXPECT_EQ(player->y, c.y);
  }
}

TEST_F(CharUpdateTest, ARunStopsAtAWallFaceAtTheExactX) {
  // The wall tile spans x 264 to 287 on rows 4 and 5.
  const struct {
    int startX;
    int vx;
    int direction;
    int stopX;
  } cases[] = {{245, 4, 1, 264 - 11}, {303, -4, -1, 288 + 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startX);
    place(*player, c.startX, kGroundY, Char::kRun);
    player->vx = c.vx;
    player->direction = c.direction;
    frame(*player, 6);
    EXPECT_EQ(player->x, c.stopX);
    EXPECT_EQ(player->vx, 0);
    EXPECT_EQ(player->status, Char::kStand);
  }
}

TEST_F(CharUpdateTest, ThePlayerRunsOffALedgeAndFallsToTheGroundBelow) {
  place(*player, 308, kGroundY, Char::kRun);
  player->vx = 4;
  frame(*player);  // x 312 is past the ground's end
  ASSERT_EQ(player->status, Char::kFall);
  EXPECT_EQ(player->vx, 3);
  EXPECT_EQ(reportedX(), std::vector<int>{312});
  std::vector<int> drops;
  int last = player->y;
  for (int i = 0; i < 30 && player->status == Char::kFall; ++i) {
    frame(*player);
    drops.push_back(player->y - last);
    last = player->y;
  }
  EXPECT_EQ(std::vector<int>(drops.begin(), drops.begin() + 8),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(player->status, Char::kStand);
  EXPECT_EQ(player->y, 216);  // exactly on the lower ground
}

TEST_F(CharUpdateTest, StandingPressesTheSpringyTileUnderTheFeet) {
  constexpr int kPressed = TileMap::TILE_SUNK;
  place(*player, 5 * 24 + 12, kGroundY, Char::kStand);
  frame(*player);
  EXPECT_TRUE(TileMap::hasFlags(5 * 24, kGroundY + 1, kPressed));
  EXPECT_TRUE(TileMap::hasFlags(5 * 24, kGroundY - 2, kPressed));
  player->x += 24;
  frame(*player);
  EXPECT_TRUE(TileMap::hasFlags(6 * 24, kGroundY + 1, kPressed));
  EXPECT_FALSE(TileMap::hasFlags(5 * 24, kGroundY + 1, kPressed));
  EXPECT_FALSE(TileMap::hasFlags(5 * 24, kGroundY - 2, kPressed));

  view->low = true;
  player->x += 24;
  frame(*player);
  EXPECT_FALSE(TileMap::hasFlags(7 * 24, kGroundY + 1, kPressed));
  EXPECT_TRUE(TileMap::hasFlags(6 * 24, kGroundY + 1, kPressed));  // nothing released either
}

// --- the player in the air ------------------------------------------------------------------

TEST_F(CharUpdateTest, AJumpRisesFiftyFivePixelsAndThePlayerFliesAtItsPeak) {
  player->status = Char::kJump;
  player->vy = -10;
  std::vector<int> rises;
  int last = player->y;
  for (int i = 0; i < 9; ++i) {
    frame(*player);
    rises.push_back(last - player->y);
    last = player->y;
  }
  EXPECT_EQ(rises, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2}));
  EXPECT_EQ(player->status, Char::kJump);
  frame(*player);  // the last pixel up is the peak
  EXPECT_EQ(player->status, Char::kFly);
  EXPECT_EQ(player->flyStartY, kGroundY - 55);
  EXPECT_EQ(player->y, TileMap::snapToTile(kGroundY - 55) + 12);
  EXPECT_EQ(player->vx, 4);
}

TEST_F(CharUpdateTest, AFlightThatRunsOutHoversFortyFramesWithNoGroundBelow) {
  // High above the gap, no ground within 144 pixels below.
  place(*player, 330, 40, Char::kFly);
  player->vx = 0;
  player->vy = 0;
  frame(*player);
  ASSERT_EQ(player->status, Char::kFall);
  EXPECT_EQ(player->hoverTicks, 40);
  EXPECT_TRUE(reportedX().empty());  // it has not moved since the last report
  frame(*player, 40);
  EXPECT_EQ(player->y, 40 - 8);
  EXPECT_EQ(player->hoverTicks, 0);
  frame(*player);
  EXPECT_GT(player->y, 32);  // and now it falls
}

// Past twenty frames aloft at one height, every third frame leaves the trail (animation 111 of
// the effect table) behind the character, in the world's list, mirrored when it faces left.
TEST_F(CharUpdateTest, AHoverLeavesItsTrailBehindTheCharacterMirroredFacingLeft) {
  auto& table = game::GameData::state().effectTemplates;
  table.resize(111);
  table[110].id = 111;
  table[110].frames = {{0, 0, 1}};
  for (const int facing : {-1, 1}) {
    SCOPED_TRACE(facing);
    game::ShortEffect::state().generalEffects.clear();
    auto c = other(240, 40);
    c->status = Char::kFly;
    c->direction = facing;
    std::vector<int> trailFrames;
    for (int f = 1; f <= 24 && c->status == Char::kFly; ++f) {
      const std::size_t before = game::ShortEffect::state().generalEffects.size();
      frame(*c);
      const auto& effects = game::ShortEffect::state().generalEffects.items();
      if (effects.size() == before) continue;
      const auto* trail = dynamic_cast<const game::AnimatedEffect*>(effects.back().get());
      ASSERT_NE(trail, nullptr);
      EXPECT_EQ(trail->animation.id, 111);
      EXPECT_EQ(trail->x, facing == 1 ? c->x - 17 : c->x + 27);
      EXPECT_EQ(trail->y, c->y + c->bobOffset + 13);
      EXPECT_EQ(trail->transform, facing == 1 ? 0 : 2);
      EXPECT_EQ(canvasView::frameCounter() % 3, 0);
      trailFrames.push_back(f);
    }
    ASSERT_FALSE(trailFrames.empty());
    EXPECT_GE(trailFrames.front(), 21);
    game::World::instance().characters.clear();
  }
}

TEST_F(CharUpdateTest, AFlyingPlayerNearTheGroundDropsIntoAFall) {
  place(*player, 100, kGroundY - 30, Char::kFly);
  player->vx = 4;
  frame(*player);
  EXPECT_EQ(player->status, Char::kFall);
  EXPECT_EQ(player->vx, 0);
  frame(*player, 20);
  EXPECT_EQ(player->status, Char::kStand);
  EXPECT_EQ(player->y, kGroundY);
}

// --- other characters follow the server -----------------------------------------------------

TEST_F(CharUpdateTest, AnotherCharacterClosesOnItsPointByHalves) {
  auto c = other(100, kGroundY);
  c->currentMove.emplace(140, kGroundY);
  std::vector<int> xs;
  for (int i = 0; i < 3; ++i) {
    frame(*c);
    xs.push_back(c->x);
  }
  EXPECT_EQ(xs, (std::vector<int>{120, 130, 140}));
  EXPECT_EQ(c->status, Char::kStand);
  EXPECT_FALSE(c->currentMove);
}

TEST_F(CharUpdateTest, APointTwentyFourPixelsBelowIsReached) {
  const struct {
    int above;
    bool reached;
  } cases[] = {{24, true}, {25, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.above);
    auto ch = other(100, kGroundY - c.above);
    ch->currentMove.emplace(100, kGroundY);
    frame(*ch);
    EXPECT_EQ(!ch->currentMove, c.reached);
    EXPECT_EQ(ch->y == kGroundY, c.reached);
  }
}

TEST_F(CharUpdateTest, AnotherCharacterTakesItsQueuedMovesOneAtATime) {
  auto c = other(100, kGroundY);
  c->queueMoveTo(140, kGroundY, 0);       // run
  c->queueMoveTo(160, kGroundY - 48, 0);  // jump
  ASSERT_EQ(c->moveQueue.size(), 2u);
  EXPECT_EQ(c->moveQueue[0].state, 2);
  EXPECT_EQ(c->moveQueue[1].state, 3);
  EXPECT_EQ(c->moveQueue[1].direction, 1);
  frame(*c);
  EXPECT_EQ(c->status, Char::kRun);
  EXPECT_EQ(c->direction, 1);
  EXPECT_EQ(c->moveQueue.size(), 1u);  // the next waits until this one ends
  int frames = 0;
  while (c->status != Char::kJump && frames < 40) {
    frame(*c);
    ++frames;
  }
  ASSERT_EQ(c->status, Char::kJump);
  EXPECT_EQ(c->currentMove->x, 160);  // the run's point was reached first
  EXPECT_TRUE(c->moveQueue.empty());
  frames = 0;
  while (c->currentMove && frames < 60) {
    frame(*c);
    ++frames;
  }
  // Put on the point in the air, from where it has started to fall.
  EXPECT_EQ(c->x, 160);
  EXPECT_EQ(c->y, kGroundY - 48 + 1);
  EXPECT_EQ(c->status, Char::kFall);
}

TEST_F(CharUpdateTest, AFloodOfServerMovesKeepsTheLatestSixteen) {
  auto c = other(100, kGroundY);
  for (int i = 1; i <= 40; ++i) c->queueMoveTo(100 + i, kGroundY, 0);
  ASSERT_EQ(c->moveQueue.size(), Char::kMoveQueueLimit);
  EXPECT_EQ(c->moveQueue.front().x, 125);
  EXPECT_EQ(c->moveQueue.back().x, 140);
  // A point from outside the map is kept on it.
  c->moveQueue.clear();
  c->queueMoveTo(100, 10000, 1);
  EXPECT_EQ(c->y, 239);
}

TEST_F(CharUpdateTest, QueueingKeepsTheStateFirstLeft) {
  auto c = other(100, kGroundY);
  c->status = Char::kRun;
  c->queueMoveTo(110, kGroundY, 0);
  c->queueMoveTo(120, kGroundY + 10, 0);
  EXPECT_EQ(c->stateBeforeQueue, Char::kRun);
  EXPECT_EQ(c->status, Char::kWait);
  EXPECT_EQ(c->moveQueue[1].state, 4);
  EXPECT_EQ(c->moveQueue[1].direction, 1);
  c->queueMoveTo(100, kGroundY + 20, 0);
  EXPECT_EQ(c->moveQueue[2].direction, 0);  // straight below: a fall with no side
}

TEST_F(CharUpdateTest, TheCastPoseRisesHoldsAndReleases) {
  player->castActive = true;
  player->castEndTime = canvasView::frameTime() + 10000;
  player->castStrong = true;
  player->castPhase = 0;
  player->castFramesA = {30};
  player->castFramesB = {31, 32};
  player->castFramesC = {33};
  player->y = 120;
  for (int i = 0; i < 25; ++i) frame(*player);
  EXPECT_EQ(player->y, 120 - 60);  // 3 pixels a frame for 20 ticks, then it stays
  EXPECT_EQ(player->frame, 30);

  // The hold shakes the view every fifth tick; a kind-1 cast recoils unless a wall is behind.
  player->startCastAt(1, 0, {}, 10000, 0, 0, {}, 0, 0);
  player->castKind = 1;
  player->y = 120;
  player->x = 264 - 12;  // the wall's face just behind a character facing left
  player->direction = -1;
  std::vector<int> shakes;
  for (int i = 0; i < 11; ++i) {
    events.calls.clear();
    frame(*player);
    if (std::ranges::count(events.calls, "shake 5") > 0) shakes.push_back(i);
  }
  EXPECT_EQ(shakes, (std::vector<int>{0, 5, 10}));
  EXPECT_EQ(player->x, 264 - 12);

  // Once its start time has passed the release shows one frame and the strong cast falls.
  clock.advanceMillis(20000);
  frame(*player);  // the hold hands over to the release
  EXPECT_EQ(player->castPhase, 2);
  frame(*player);
  EXPECT_EQ(player->frame, 33);
  EXPECT_FALSE(player->castActive);
  EXPECT_EQ(player->status, Char::kFall);
}

TEST_F(CharUpdateTest, TheRecoveryTickAddsItsPercentAndNotifiesEverySecond) {
  player->isRecovering = true;
  player->maxHp = 1000;
  player->hp = 500;
  player->maxKi = 500;
  player->currentKi = 480;
  player->currentSkill = std::make_shared<game::Skill>();
  player->currentSkill->effectValue = 10;
  player->skillTickTime = clock.millis();
  frame(*player);
  EXPECT_EQ(player->hp, 500);  // not a second yet
  clock.advanceMillis(1000);
  frame(*player);
  EXPECT_EQ(player->hp, 600);
  EXPECT_EQ(player->currentKi, 530);  // over the top until the next frame's limit
  frame(*player);
  EXPECT_EQ(player->currentKi, 500);
  EXPECT_EQ(player->frame, 17);
  int notices = 0;
  for (const auto& m : sent.take()) notices += m.command == -45 && m.payload == net::Bytes{2};
  EXPECT_EQ(notices, 1);
}

TEST_F(CharUpdateTest, ABuffThatDrainsNeverTakesTheLastHitPoint) {
  auto drain = std::make_shared<game::StatusTemplate>();
  drain->type = 13;
  game::StatusTemplate::state().statusTemplates = {drain};
  player->buffs.emplace_back(0, 0, 60000, 0);
  player->hp = 2;
  view->buff = true;
  frame(*player);
  EXPECT_EQ(player->hp, 1);
  frame(*player);
  EXPECT_EQ(player->hp, 1);
}

TEST_F(CharUpdateTest, ThePlayerIsKeptOffTheMapsEdgesAndLeavesByItsExit) {
  place(*player, 5, kGroundY, Char::kStand);
  player->vx = -3;
  frame(*player);
  EXPECT_EQ(player->x, 10);
  EXPECT_EQ(player->vx, 0);

  ASSERT_TRUE(game::MapWaypoint::create(0, 120, 40, 150, false, false, "Cổng"));
  sent.take();
  frame(*player);
  std::vector<int> commands;
  for (const auto& m : sent.take()) commands.push_back(m.command);
  // The position, then the exit; nothing more while the moves are locked.
  EXPECT_EQ(commands, (std::vector<int>{-7, -23}));
  EXPECT_TRUE(Char::state().moveLocked);
  EXPECT_TRUE(Char::state().inputLocked);
  frame(*player, 3);
  EXPECT_TRUE(sent.take().empty());
}

TEST_F(CharUpdateTest, AFlightLandsOnlyAtOrBelowTheHeightItStartedFrom) {
  // Falling onto the springy ground of row 6: a flight started above it lands there, one
  // started below it passes through to row 9.
  const struct {
    int flyStartY;
    int landY;
  } cases[] = {{96, kGroundY}, {200, 216}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flyStartY);
    place(*player, 150, 96, Char::kFall);
    player->flyStartY = c.flyStartY;
    player->vy = 5;
    frame(*player, 40);
    EXPECT_EQ(player->y, c.landY);
  }
}

TEST_F(CharUpdateTest, TheFlyingMountComesInThirtyAPixelAtATimeAndLeavesByTwenty) {
  auto c = other(200, 40);
  c->status = Char::kFly;
  c->hasMount = true;
  c->mountAnchorX = 120;  // 80 pixels across since it was last near the ground
  c->groundY = kGroundY;
  c->direction = 1;
  frame(*c);
  EXPECT_TRUE(c->mountArriving);
  const int start = c->mountX;
  frame(*c);
  EXPECT_EQ(c->mountX - start, 30);
  for (int i = 0; i < 40 && !c->mountCarrying; ++i) frame(*c);
  ASSERT_TRUE(c->mountCarrying);
  EXPECT_EQ(c->mountX, c->x);
  // Down near the ground it lets the rider off and flies away.
  c->status = Char::kStand;
  c->y = kGroundY;
  frame(*c);
  EXPECT_TRUE(c->mountLeaving);
  const int from = c->mountX;
  frame(*c);
  EXPECT_EQ(c->mountX - from, 20);
}

// --- pictures of two walks, to look at --------------------------------------------------------

constexpr engine::Rgba kSky{20, 24, 40, 255};
constexpr engine::Rgba kBody{230, 60, 60, 255};

// Ground, wall and springy tiles stacked 24 pixels apart.
game::ImagePtr tileStrip() {
  auto t = engine::Texture::create(24, 72, kSky);
  for (int y = 0; y < 72; ++y) {
    for (int x = 0; x < 24; ++x) {
      engine::Rgba c =
          y < 24   ? (y < 4 ? engine::Rgba{40, 180, 40, 255} : engine::Rgba{150, 100, 50, 255})
          : y < 48 ? engine::Rgba{110, 110, 120, 255}
                   : (y < 52 ? engine::Rgba{240, 200, 40, 255} : engine::Rgba{150, 100, 50, 255});
      t->setPixel(x, y, c);
    }
  }
  return std::make_shared<game::Image>(std::move(t));
}

class CharStripTest : public CharUpdateTest {
 protected:
  // Every 5th of the frames the step runs, drawn one under the other: the map and the
  // character as a box over its feet (the character's own drawing is not part of this).
  void strip(const std::string& name, int frames, const std::function<void()>& beforeFrame) {
    TileMap::state().tileImages = {tileStrip()};
    constexpr int kW = 480;
    constexpr int kH = 240;
    std::vector<engine::Rgba> pixels;
    fixtures::HeadlessFrame shot(kW, kH);
    for (int i = 0; i <= frames; ++i) {
      if (i > 0) {
        beforeFrame();
        frame(*player);
      }
      if (i % 5 != 0) continue;
      shot.render(
          [&](engine::Renderer& r) {
            game::DrawContext g(r);
            TileMap::paintTiles(g);
            g.setColor(0xE63C3C);
            g.fillRect(player->x - 11, player->y - 32, 22, 32);
          },
          engine::Color::fromRgb24(0x141828));
      // The feet stand where the box ends.
      EXPECT_TRUE(fixtures::near(shot.at(player->x, player->y - 1), kBody, 8)) << name << " " << i;
      for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) pixels.push_back(shot.at(x, y));
      }
    }
    ASSERT_TRUE(fixtures::savePixelsPng("world/" + name + ".png", kW,
                                        static_cast<int>(pixels.size()) / kW, pixels));
  }
};

TEST_F(CharStripTest, AJumpAcrossTheGap) {
  place(*player, 300, kGroundY, Char::kJump);
  player->vy = -10;
  player->vx = 4;
  player->currentMove.emplace(420, kGroundY);
  strip("jump_across_gap", 60, [] {});
  EXPECT_FALSE(player->currentMove);
  EXPECT_EQ(player->y, kGroundY);
  EXPECT_GT(player->x, 400);
}

TEST_F(CharStripTest, AWalkIntoTheWall) {
  place(*player, 150, kGroundY, Char::kRun);
  // The player holds the key to the right.
  strip("walk_into_wall", 40, [this] {
    player->status = Char::kRun;
    player->direction = 1;
    player->vx = player->speed;
  });
  EXPECT_EQ(player->x, 264 - 11);
}

}  // namespace

TEST_F(CharUpdateTest, TheMenuMarkShowsOverACloseCharacterOnlyWhileThePanelListsCommands) {
  player->charId = 1;
  place(*player, 200, kGroundY, Char::kStand);
  const auto visitor = other(230, kGroundY);
  const auto marks = [&] {
    player->targetChar = visitor;
    events.calls.clear();
    frame(*player);
    return std::ranges::count_if(events.calls, [](const std::string& call) {
      return call.starts_with("talkMenuAt") && call != "talkMenuAt none";
    });
  };
  EXPECT_EQ(marks(), 0);
  view->panelCommands = true;
  EXPECT_EQ(marks(), 1);
}
