/*
 * Runs the training automation frame by frame on a hand-moved clock and checks the requests it
 * sends and the state it leaves behind. The first tests cover AutoTrainer::step, which picks up
 * items from a queue and fights monsters or characters, with pauses between tries. The FightFrame
 * table then runs one such frame per row from a prepared situation. The last group covers
 * returnStep, a task that is started once and stepped until it returns false, on its way through
 * the bean tree, the items and the zone to the saved spot. Reading the sent requests empties them,
 * so the order of checks matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "automation/xmap/map_travel.h"
#include "tests/automation/trainer_fixture.h"
#include "world/bean_tree.h"
#include "world/map/tile_map.h"
#include "world/skill.h"

namespace trainertest {
namespace {

using game::Request;

// The player starts at x 500 on the ground, so a target's distance can be read off its x: 520 is
// 20 pixels away, 548 is 48.
class AutoTrainerTest : public TrainerTest {
 protected:
  void SetUp() override {
    TrainerTest::SetUp();
    // Nothing lies around unless a test puts it there; fights use a ready kind-1 skill.
    settings().autoPick = true;
    skill = slotSkill(1, 1, 500);
    player->currentSkill = skill;
    sent();
  }

  std::vector<int> commands() {
    std::vector<int> out;
    for (const fighttest::Sent& s : sent()) out.push_back(s.command);
    return out;
  }

  std::shared_ptr<game::Skill> skill;
};

// In time: the queue is built at 0 ms and the first item asked for in the next frame, nothing
// happens at 499 ms, the second item follows at 500 ms, and at 1000 ms the queue is found spent.
// Picking is still off at 1099 ms and on again at 1100 ms.
TEST_F(AutoTrainerTest, PicksTheQueueOneItemPerHalfSecondThenRebuildsIt) {
  auto first = addItem(21, 520, 192);
  auto second = addItem(22, 480, 192);
  addItem(23, 500, 192, -1, 225);

  AutoTrainer::step();
  EXPECT_TRUE(sent().empty()) << "the first frame only builds the queue";
  ASSERT_EQ(trainer().pickQueue.size(), 2u);

  AutoTrainer::step();
  EXPECT_EQ(sentOf(Request::PICK_ITEM).size(), 1u);
  EXPECT_EQ(first->pickAttempts, 1);
  clock.advanceMillis(499);
  AutoTrainer::step();
  EXPECT_TRUE(sent().empty());
  clock.advanceMillis(1);
  AutoTrainer::step();
  EXPECT_EQ(sentOf(Request::PICK_ITEM).size(), 1u);
  EXPECT_EQ(second->pickAttempts, 1);

  // The queue is spent: a 100 ms pause, then it is built again.
  clock.advanceMillis(500);
  AutoTrainer::step();
  EXPECT_FALSE(trainer().picking);
  clock.advanceMillis(99);
  AutoTrainer::step();
  EXPECT_FALSE(trainer().picking);
  clock.advanceMillis(1);
  AutoTrainer::step();
  EXPECT_TRUE(trainer().picking);
  EXPECT_TRUE(sent().empty());
}

TEST_F(AutoTrainerTest, ItemGoneOrOverItsAttemptsIsNotAskedFor) {
  auto item = addItem(21, 520, 192);
  AutoTrainer::step();
  // The queue was built with the item in it, so the step has to look at the map's list again
  // before it asks.
  game::World::instance().mapItems.clear();
  AutoTrainer::step();
  EXPECT_TRUE(sentOf(Request::PICK_ITEM).empty());

  game::World::instance().mapItems.push_back(item);
  item->pickAttempts = 21;
  // The two waits, 1000 ms and 100 ms, outlast the half second between picks and the pause before
  // a rebuild, so picking stays off because of the attempts and not the clock.
  clock.advanceMillis(1000);
  AutoTrainer::step();
  clock.advanceMillis(100);
  AutoTrainer::step();
  EXPECT_FALSE(trainer().picking);
}

TEST_F(AutoTrainerTest, NothingToFightEndsTheStepWithoutAPause) {
  AutoTrainer::step();
  EXPECT_FALSE(trainer().waitActive);
  EXPECT_TRUE(sent().empty());
}

// With the far-reach effect a new target is placed on at once; without it the strike distance
// decides.
TEST_F(AutoTrainerTest, NewTargetFarOnEitherAxisIsJumpedToWithoutAPause) {
  hub().slaughterMonsters = true;
  farReach();
  struct Case {
    int dx, dy;
    bool jumps;
  };
  // The limit is 20 pixels on either axis taken alone. The first case is about 27 pixels away in a
  // straight line and still causes no jump; the last shows that distance upwards counts as much as
  // sideways.
  for (const Case& c : {Case{19, -19, false}, Case{20, 0, true}, Case{0, -20, true}}) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    game::World::instance().monsters.clear();
    player->targetMonster.reset();
    player->x = 500;
    player->y = kGroundY;
    auto m = addMonster(500 + c.dx, kGroundY + c.dy);
    AutoTrainer::step();
    EXPECT_EQ(player->targetMonster.lock(), m);
    EXPECT_FALSE(trainer().waitActive);
    const auto moves = sentOf(Request::PLAYER_MOVE);
    EXPECT_EQ(!moves.empty(), c.jumps);
    if (c.jumps) {
      EXPECT_EQ(player->x, m->x);
    }
    EXPECT_TRUE(sentOf(Request::PLAYER_ATTACK_MONSTER).empty());
  }
}

TEST_F(AutoTrainerTest, AttacksAt48AndApproachesAt49) {
  hub().slaughterMonsters = true;
  settings().teleportToTarget = false;
  settings().crossTerrain = false;
  auto m = addMonster(548, kGroundY);
  player->targetMonster = m;

  AutoTrainer::step();
  EXPECT_EQ(sentOf(Request::PLAYER_ATTACK_MONSTER).size(), 1u);
  EXPECT_TRUE(skill->used);
  EXPECT_EQ(skill->lastUse, clock.millis());
  EXPECT_EQ(m->xTo, m->x);
  EXPECT_TRUE(trainer().waitActive);

  // The skill cools down: a 100 ms pause per try, nothing sent.
  clock.advanceMillis(100);
  AutoTrainer::step();
  EXPECT_TRUE(sent().empty());

  // The game's distance of 50 pixels is 49.
  clock.advanceMillis(1000);
  m->x = 550;
  player->currentMove.reset();
  AutoTrainer::step();
  EXPECT_TRUE(sentOf(Request::PLAYER_ATTACK_MONSTER).empty());
  ASSERT_TRUE(player->currentMove.has_value());
  EXPECT_EQ(player->currentMove->x, 550);
  EXPECT_EQ(player->currentMove->y, kGroundY);
}

TEST_F(AutoTrainerTest, SkillKindDecidesTheAttack) {
  hub().slaughterMonsters = true;
  auto m = addMonster(520, kGroundY);
  player->targetMonster = m;
  // The monster stands 20 pixels away, well in reach, so the kind alone keeps the skill from being
  // used. The frame still ends in a pause.
  skill->skillTemplate.lock()->kind = 5;
  AutoTrainer::step();
  EXPECT_TRUE(sentOf(Request::PLAYER_ATTACK_MONSTER).empty());
  EXPECT_FALSE(skill->used);
  EXPECT_TRUE(trainer().waitActive);
}

TEST_F(AutoTrainerTest, WithoutATargetWaitsAtAFallbackMonster) {
  hub().slaughterMonsters = true;
  settings().teleportToTarget = false;
  settings().crossTerrain = false;
  auto dead = addMonster(800, kGroundY);
  // A gone monster is not struck, but its place is somewhere to wait, so it is focused and walked
  // to.
  dead->status = game::Monster::kGone;
  AutoTrainer::step();
  EXPECT_EQ(player->targetMonster.lock(), dead);
  ASSERT_TRUE(player->currentMove.has_value());
  EXPECT_EQ(player->currentMove->x, 800);
  EXPECT_TRUE(sentOf(Request::PLAYER_ATTACK_MONSTER).empty());

  // The local pointer keeps the monster alive, so the player's weak reference to it can still lock
  // though the map no longer lists it.
  game::World::instance().monsters.clear();
  clock.advanceMillis(100);
  AutoTrainer::step();
  EXPECT_TRUE(trainer().waitActive);
}

TEST_F(AutoTrainerTest, CharacterBranchFightsTheLastAttackableCharacter) {
  settings().slaughterCharacters = true;
  player->pkType = 5;
  auto c = addCharacter(11, 530, kGroundY);
  AutoTrainer::step();
  EXPECT_EQ(player->targetChar.lock(), c);
  EXPECT_EQ(player->x, 530) << "jumped onto the new target";
  EXPECT_FALSE(trainer().waitActive);

  player->isRecovering = true;
  AutoTrainer::step();
  EXPECT_TRUE(trainer().waitActive);
}

// A pillar of ledges stands at x 600 from row 4 (y 96) to row 7, over a gap in the floor; the
// target beyond it is on the floor (row 8).
TEST_F(AutoTrainerTest, CrossTerrainWalksOverTheHighestGroundFirst) {
  game::TileMap::State& map = game::TileMap::state();
  // Tiles are 24 pixels and a map row holds 40 of them, so column 25 starts at x 600 and row 4 at
  // y 96; the first flag set is 25 + 4 * 40 = 185.
  for (int row = 4; row < 8; ++row)
    map.flags[static_cast<std::size_t>(25 + row * 40)] = game::TileMap::TILE_GROUND;
  map.flags[static_cast<std::size_t>(25 + 8 * 40)] = 0;
  AutoTrainer::moveToward(700, kGroundY);
  ASSERT_TRUE(player->currentMove.has_value());
  // From the floor the walk first makes for the pillar: x 604 is 4 pixels into column 25, and y
  // 168 is the top of row 7 (7 * 24).
  EXPECT_EQ(player->currentMove->x, 604);
  EXPECT_EQ(player->currentMove->y, 168);

  player->y = 96;
  AutoTrainer::moveToward(700, kGroundY);
  EXPECT_EQ(player->currentMove->x, 700);
  EXPECT_EQ(player->currentMove->y, kGroundY);

  // An empty span has no ground to report: x is -1 and y is the map's height, which lies below the
  // rows since y grows downwards.
  EXPECT_EQ(AutoTrainer::highestGroundBetween(500, 500),
            (std::pair<int, int>{-1, map.pixelHeight}));
}

// One fight frame against a focused target (a monster at targetX unless characters is set),
// and what it leaves: the attack, a jump (position messages), a walk to the target (the game
// screen's tap), the player's walk target and the pause.
struct FightFrame {
  const char* what;
  bool characters = false;
  int targetX = 520;
  int skillKind = 1;
  bool teleport = false;
  bool recovering = false;
  bool channelling = false;
  bool skillCooling = false;
  bool animating = false;
  bool dead = false;
  // Held in place by another's skill.
  bool held = false;
  // The only monster is a dead one: the fallback to wait at.
  bool fallback = false;
  // A value other than 0 also gives the monster template 8 in place of 1.
  int moveType = 0;
  int frame = 1;

  // From here on, what the frame should leave. The defaults say that nothing happens, so a row
  // names just the effects it expects.
  bool attacked = false;
  bool jumped = false;
  bool walkedTo = false;
  int walkTargetX = -1;
  bool paused = false;
  // googletest finds this by argument-dependent lookup and prints the row's text in a failure
  // instead of its raw bytes.
  friend void PrintTo(const FightFrame& f, std::ostream* os) { *os << f.what; }
};

class FightFrameTest : public AutoTrainerTest, public testing::WithParamInterface<FightFrame> {};

TEST_P(FightFrameTest, DoesWhatThePhaseSays) {
  const FightFrame& f = GetParam();
  settings().teleportToTarget = f.teleport;
  settings().crossTerrain = false;
  skill->skillTemplate.lock()->kind = f.skillKind;
  if (f.characters) {
    settings().slaughterCharacters = true;
    player->pkType = 5;
    player->targetChar = addCharacter(11, f.targetX, kGroundY);
  } else {
    hub().slaughterMonsters = true;
    auto m = addMonster(f.targetX, kGroundY, f.moveType != 0 ? 8 : 1, f.moveType);
    if (f.fallback) {
      m->status = game::Monster::kGone;
    } else {
      player->targetMonster = m;
    }
  }
  player->isRecovering = f.recovering;
  player->channelling = f.channelling;
  player->skillHeld = f.held;
  if (f.skillCooling) {
    skill->used = true;
    skill->lastUse = clock.millis();
  }
  if (f.animating) {
    player->skillPaint = std::make_shared<game::SkillAnimation>();
    player->skillPaintAlt = player->skillPaint;
  }
  if (f.dead) player->hp = 0;
  canvas->frameCount = f.frame;
  game::GameScreen::state().tapPending = false;

  AutoTrainer::step();
  EXPECT_EQ(!sentOf(Request::PLAYER_ATTACK_MONSTER).empty(), f.attacked);
  // sentOf has taken the requests: the jump is seen in the player's position.
  EXPECT_EQ(player->x == f.targetX, f.jumped);
  EXPECT_EQ(game::GameScreen::state().tapPending, f.walkedTo);
  EXPECT_EQ(player->currentMove ? player->currentMove->x : -1, f.walkTargetX);
  EXPECT_EQ(trainer().waitActive, f.paused);
}

// A row names only what differs from the defaults. Frames 100 and 101 show the 50-frame rule: 100
// divides by 50 and the player steps onto the monster, 101 leaves 1 and the player strikes from
// where it stands. The teleport jumps end their frame without a pause, while the step onto a
// monster of move kind 4 strikes and pauses in the same frame.
INSTANTIATE_TEST_SUITE_P(
    Phases, FightFrameTest,
    testing::Values(
        FightFrame{.what = "a kind-3 skill walks to the monster",
                   .skillKind = 3,
                   .walkedTo = true,
                   .paused = true},
        FightFrame{.what = "a monster of move kind 4 is stepped onto every 50th frame",
                   .moveType = 4,
                   .frame = 100,
                   .attacked = true,
                   .jumped = true,
                   .paused = true},
        FightFrame{.what = "a monster of move kind 4 is struck in place on the other frames",
                   .moveType = 4,
                   .frame = 101,
                   .attacked = true,
                   .paused = true},
        FightFrame{.what = "a monster out of reach with the teleport on is jumped to at once",
                   .targetX = 600,
                   .teleport = true,
                   .jumped = true},
        FightFrame{.what = "the fallback monster with the teleport on is jumped to at once",
                   .targetX = 800,
                   .teleport = true,
                   .fallback = true,
                   .jumped = true},
        FightFrame{.what = "a recovering player waits", .recovering = true, .paused = true},
        FightFrame{.what = "a channelling player fights on",
                   .channelling = true,
                   .attacked = true,
                   .paused = true},
        FightFrame{.what = "a cooling skill waits", .skillCooling = true, .paused = true},
        FightFrame{.what = "a dead player in a channel does nothing",
                   .channelling = true,
                   .dead = true},
        FightFrame{.what = "a dead player held by another's skill fights on",
                   .dead = true,
                   .held = true,
                   .attacked = true,
                   .paused = true},
        FightFrame{.what = "a character in reach is walked to",
                   .characters = true,
                   .targetX = 530,
                   .walkedTo = true,
                   .paused = true},
        FightFrame{.what = "a character out of reach is walked towards",
                   .characters = true,
                   .targetX = 700,
                   .walkTargetX = 700,
                   .paused = true},
        FightFrame{.what = "a character out of reach with the teleport on is jumped to at once",
                   .characters = true,
                   .targetX = 700,
                   .teleport = true,
                   .jumped = true},
        FightFrame{.what = "a character fight waits for the skill animation",
                   .characters = true,
                   .animating = true,
                   .paused = true},
        FightFrame{.what = "a recovering player waits in the character fight too",
                   .characters = true,
                   .recovering = true,
                   .paused = true},
        FightFrame{.what = "a character fight waits for a cooling skill",
                   .characters = true,
                   .skillCooling = true,
                   .paused = true}));

class ReturnToSpotTest : public AutoTrainerTest {
 protected:
  void SetUp() override {
    AutoTrainerTest::SetUp();
    // The player is already on the spot's map and in its zone, so a test that changes neither sees
    // just the waits and the last jump.
    game::TileMap::state().mapId = 5;
    game::TileMap::state().zoneId = 2;
    settings().returnToSpot = true;
    settings().returnMap = 5;
    settings().returnZone = 2;
    settings().returnX = 640;
    settings().returnY = 168;
  }
  // Steps of the task until the clock has moved by ms.
  bool runFor(int64_t ms) {
    // Goes in ticks of 100 ms, the clock first and then the step, and stops at the first step that
    // returns false. True means the task is still running after the whole time; runFor(500) is
    // five steps.
    bool running = true;
    for (int64_t t = 0; t < ms && running; t += 100) {
      clock.advanceMillis(100);
      running = AutoTrainer::returnStep();
    }
    return running;
  }
};

// The task waits 5000 ms, then 2000 ms more before it jumps. The map and zone are cleared to -1 at
// the 5000 ms tick, while returnX and returnY are still needed at 7000 ms.
TEST_F(ReturnToSpotTest, OnTheSpotsMapItWaitsThenStepsToTheSpot) {
  AutoTrainer::startReturnToSpot();
  EXPECT_TRUE(runFor(4900));
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(runFor(100));
  EXPECT_EQ(settings().returnMap, -1);
  EXPECT_EQ(settings().returnZone, -1);
  EXPECT_FALSE(settings().returnToSpot) << "spent: one tap of the switch arms it again";
  EXPECT_TRUE(runFor(1900));
  EXPECT_TRUE(sent().empty());
  EXPECT_FALSE(runFor(100));
  EXPECT_EQ(player->x, 640);
  EXPECT_EQ(player->y, 168);
  EXPECT_FALSE(sentOf(Request::PLAYER_MOVE).empty());
  EXPECT_TRUE(game::World::instance().fight.autoFightArmed);
  EXPECT_EQ(trainer().returnPhase, AutoTrainer::ReturnPhase::Idle);
}

TEST_F(ReturnToSpotTest, CollectsTheItemsThenAsksForTheZoneEachSecond) {
  auto item = addItem(31, 300, kGroundY);
  game::TileMap::state().zoneId = 0;
  AutoTrainer::startReturnToSpot();
  // A second start while the task runs must add nothing; the counts of one below depend on it.
  AutoTrainer::startReturnToSpot();
  runFor(5000);
  EXPECT_EQ(player->x, 300);
  EXPECT_EQ(sentOf(Request::PLAYER_MOVE).size(), 1u);
  runFor(1000);
  EXPECT_EQ(sentOf(Request::PICK_ITEM).size(), 1u) << "one task, however often started";
  runFor(1000);
  runFor(1000);
  EXPECT_EQ(sentOf(Request::ZONE_CHANGE).size(), 1u);
  runFor(1000);
  EXPECT_EQ(sentOf(Request::ZONE_CHANGE).size(), 1u);
  // The zone arrives only here. The next second's ticks notice it and clear returnZone, which
  // leaves the 2000 ms wait before the jump.
  game::TileMap::state().zoneId = 2;
  EXPECT_TRUE(runFor(1000));
  EXPECT_EQ(settings().returnZone, -1);
  EXPECT_FALSE(runFor(2000));
  EXPECT_EQ(player->x, 640);
}

TEST_F(ReturnToSpotTest, GivesUpWhenTheZoneNeverComes) {
  game::TileMap::state().zoneId = 0;
  AutoTrainer::startReturnToSpot();
  EXPECT_FALSE(runFor(5000 + AutoTrainer::kZoneTimeoutMillis + 2000));
  EXPECT_EQ(settings().returnMap, -1);
  EXPECT_NE(player->x, 640);
  EXPECT_EQ(trainer().returnPhase, AutoTrainer::ReturnPhase::Idle);
}

TEST_F(ReturnToSpotTest, OnTheHomeMapAGrownBeanTreeIsHarvestedBeforeTheItems) {
  // The home map's id depends on the race: 21 for race 0, 22 for race 1. Making it the spot's map
  // as well leaves the task no map to wait for.
  game::TileMap::state().mapId = 21 + player->race;
  settings().returnMap = game::TileMap::state().mapId;
  auto tree = std::make_shared<game::BeanTree>(0, 0, 300, kGroundY, game::BeanTree::kTemplate, 0);
  tree->beans = 3;
  game::World::instance().beanTree = tree;
  addItem(31, 200, kGroundY);
  // Held here as the training's own pick queue would hold it.
  const auto kept = addItem(32, 250, kGroundY);
  addItem(33, 300, kGroundY);
  AutoTrainer::startReturnToSpot();
  runFor(5000);
  EXPECT_EQ(commands(), std::vector<int>{cmd(Request::BEANS_REQUEST)});
  runFor(500);
  EXPECT_EQ(screen.typed, std::vector<int>{-5}) << "the harvest's menu is confirmed";
  runFor(1000);
  EXPECT_EQ(player->x, 200);
  // The second item leaves the map while the first is picked: the walk passes it over.
  auto& items = game::World::instance().mapItems;
  // begin() + 1 is item 32. The pointer kept above holds the object alive, so its absence shows
  // only in the map's list.
  items.erase(items.begin() + 1);
  runFor(1000);
  EXPECT_EQ(sentOf(Request::PICK_ITEM).size(), 1u);
  runFor(1000);
  EXPECT_EQ(player->x, 300);
  runFor(1000);
  const auto picks = sentOf(Request::PICK_ITEM);
  ASSERT_EQ(picks.size(), 1u);
  // Two bytes, the high one first: 0 * 256 + 33 is item 33.
  EXPECT_EQ(picks.front(), (fighttest::Bytes{0, 33})) << "the third item, never the second";
}

TEST_F(ReturnToSpotTest, GivesUpWhenTheMapNeverComes) {
  settings().returnMap = 7;
  AutoTrainer::startReturnToSpot();
  // The task is still running at the tick that completes the time-out and ends within the next
  // two.
  EXPECT_TRUE(runFor(5000 + AutoTrainer::kArrivalTimeoutMillis));
  EXPECT_FALSE(runFor(200));
  EXPECT_EQ(settings().returnMap, -1);
  EXPECT_EQ(settings().returnZone, -1);
  EXPECT_FALSE(settings().returnToSpot);
  EXPECT_EQ(trainer().returnPhase, AutoTrainer::ReturnPhase::Idle);
}

}  // namespace
}  // namespace trainertest
