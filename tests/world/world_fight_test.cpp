// The fights the server decides, on a world with no screen: who a skill holds, when a hit on
// the player is reported, how a hit and a gain show, the charges, the big boss's orders and the
// sworn hostility.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "protocol/requests.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/world/tab_test.h"
#include "world/char.h"
#include "world/monsters/big_boss.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace {

using game::Char;
using game::World;

constexpr int32_t kPlayerId = 500;
// The time is passed into the calls, so start times can be compared exactly without a real clock.
constexpr int64_t kNow = 90000;

// Sets only position and status, at the same height of 200 as the characters below.
class StandingMonster : public game::Monster {
 public:
  explicit StandingMonster(int px) {
    x = px;
    y = 200;
    status = kStanding;
  }
};

class WorldFightTest : public worldtest::TabTest {
 protected:
  // Both connections are the same capturing one, so a request is seen whichever of the two it
  // takes. The player is a singleton, so the fields the tests rely on are set anew for each test.
  // Its y of 200 less the body height of 32 gives the 168 at which hit and gain texts are
  // expected.
  WorldFightTest() {
    game::Requests::instance().useConnections({&sent_, &sent_});
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    Char::player().charId = kPlayerId;
    Char::player().x = 300;
    Char::player().y = 200;
    Char::player().bodyHeight = 32;
  }
  // Detaches the connections in the destructor body, while sent_ still exists; members are
  // destroyed only after it, and the requests would otherwise keep a dangling pointer.
  ~WorldFightTest() override { game::Requests::instance().useConnections({}); }

  // The list and the caller share ownership, so a test can go on reading the character it gets
  // back.
  static std::shared_ptr<Char> addCharacter(int32_t id, int x) {
    auto c = std::make_shared<Char>();
    c->charId = id;
    c->x = x;
    c->y = 200;
    World::instance().characters.push_back(c);
    return c;
  }
  int sentCount(int command) {
    int n = 0;
    for (const auto& s : sent_.take()) n += s.command == command ? 1 : 0;
    return n;
  }

  World& world_ = World::instance();
  fixtures::CapturingConnection sent_;
};

TEST_F(WorldFightTest, OnlyTheSkills42To48HoldAndAMissingMonsterFailsOnlyThem) {
  world_.monsters.push_back(std::make_shared<StandingMonster>(100));
  const auto other = addCharacter(7, 100);
  const auto charging = addCharacter(8, 120);
  charging->chargingAloft = true;
  // Both ends of the range and the neighbour just outside each.
  for (int skill : {41, 42, 48, 49}) {
    SCOPED_TRACE(skill);
    const bool holds = skill >= 42 && skill <= 48;
    Char& player = Char::player();
    // A hold from the round before would otherwise still show when skill 49 is expected to hold
    // nobody.
    player.skillHeld = other->skillHeld = world_.monsters[0]->skillHeld = false;
    world_.playerHeldNotice = false;

    EXPECT_TRUE(world_.holdMonster(skill, 0, 5, kNow));
    // Index 3 names no monster. A holding skill then reports failure, while 41 and 49 succeed
    // without looking for one.
    EXPECT_EQ(world_.holdMonster(skill, 3, 5, kNow), !holds);
    world_.holdCharacter(skill, 7, 4, kNow);
    world_.holdCharacter(skill, kPlayerId, 3, kNow);
    world_.holdCharacter(skill, 8, 2, kNow);
    // An id that belongs to nobody must be passed over without disturbing the others.
    world_.holdCharacter(skill, 99, 2, kNow);

    EXPECT_EQ(world_.monsters[0]->skillHeld, holds);
    EXPECT_EQ(other->skillHeld, holds);
    EXPECT_EQ(player.skillHeld, holds);
    EXPECT_EQ(world_.playerHeldNotice, holds);
    // A character charging aloft can't be held, even by the skills that hold.
    EXPECT_FALSE(charging->skillHeld);
    // Skills outside the range leave no durations to check.
    if (!holds) continue;
    EXPECT_EQ(world_.monsters[0]->heldSeconds, 5);
    EXPECT_EQ(world_.monsters[0]->holdStartA, kNow);
    // Another character counts its hold down as a charge; the player is marked instead.
    EXPECT_EQ(other->chargeSeconds, 4);
    EXPECT_EQ(player.heldSeconds, 3);
    EXPECT_TRUE(player.playerHeldMark);
    // The player's hold of 3 seconds must not leak into the charge counter, which is where another
    // character's hold goes.
    EXPECT_NE(player.chargeSeconds, 3);
  }
}

TEST_F(WorldFightTest, AHitOnThePlayerIsReportedOnlyInTheAutomaticFireAndOncePerMap) {
  const auto attacker = addCharacter(7, 400);
  addCharacter(8, 450);
  struct Case {
    int autoFireTicks;
    bool allowed;
    int reports;
  };
  // The report needs both conditions: ticks of automatic fire left and the function allowed. The
  // first two cases each lack one.
  for (const Case c : {Case{0, true, 0}, Case{5, false, 0}, Case{5, true, 1}}) {
    // Lifts the once-per-map mark, so each case starts as if on a new map.
    world_.hitReported = false;
    world_.fight.autoFireTicks = c.autoFireTicks;
    world_.autoFunctionAllowed = c.allowed;
    EXPECT_TRUE(world_.skillReaches(*attacker, kPlayerId));
    // The same hit again still reaches the player but must not add a report, so the third case
    // counts 1, not 2.
    EXPECT_TRUE(world_.skillReaches(*attacker, kPlayerId));
    EXPECT_EQ(sentCount(21), c.reports);
  }
  // Each victim turns the attacker, the last one reached last; a victim not there is none.
  attacker->direction = 1;
  // A victim that can't be found gives false and leaves the attacker facing as before.
  EXPECT_FALSE(world_.skillReaches(*attacker, 99));
  EXPECT_EQ(attacker->direction, 1);
  // The attacker stands at 400: the player at 300 turns it left to -1, and character 8 at 450
  // turns it right to 1.
  world_.skillReaches(*attacker, kPlayerId);
  EXPECT_EQ(attacker->direction, -1);
  world_.skillReaches(*attacker, 8);
  EXPECT_EQ(attacker->direction, 1);
}

TEST_F(WorldFightTest, AHitShowsAMissOrItsDamageInTheStyleOfWhoWasHit) {
  const auto other = addCharacter(7, 100);
  struct Case {
    bool onPlayer;
    int64_t damage;
    bool critical;
    const char* shown;
  };
  // Zero damage shows the miss text even when marked critical. An ordinary hit and a miss take
  // different colours for the player and for another character.
  for (const Case c :
       {Case{true, 0, false, "Hụt 300,168 colour 7"}, Case{false, 0, true, "Hụt 100,168 colour 4"},
        Case{true, 40, false, "-40 300,168 colour 0"},
        Case{false, 40, false, "-40 100,168 colour 5"},
        Case{true, 40, true, "-40 300,168 colour 3"}}) {
    // Emptied for each case, so that the comparison also proves that exactly one text was shown.
    events_.calls.clear();
    world_.hitShown(c.onPlayer ? Char::player() : *other, c.damage, c.critical, -1);
    EXPECT_EQ(events_.calls, std::vector<std::string>{std::string("flyingText ") + c.shown});
  }
  // A character that fights without texts shows none.
  events_.calls.clear();
  other->pkType = 4;
  world_.hitShown(*other, 40, false, -1);
  EXPECT_TRUE(events_.calls.empty());
}

TEST_F(WorldFightTest, GainsGrowTheirCounterAndFlyWithTheirSignUnlessThePlayerIsCalm) {
  Char& player = Char::player();
  // Kind 0 feeds power, 1 potential and 2 both: power is 30 + 10 = 40 and potential -5 + 10 = 5.
  world_.powerGained(0, 30);
  world_.powerGained(1, -5);
  world_.powerGained(2, 10);
  EXPECT_EQ(player.power, 40);
  EXPECT_EQ(player.potential, 5);
  // With this value the gain still counts, 40 + 7 = 47, but no text flies; the list of calls below
  // therefore has no +7.
  player.pkType = 3;
  world_.powerGained(0, 7);
  EXPECT_EQ(player.power, 47);
  // Gold paid from the reserve always shows its plus, even for a negative amount.
  world_.goldFromReserve(-3);
  world_.goldChanged(-2);
  // Both calls change the gold: -3 and -2 make -5. Only the first touches the reserve, which moves
  // the opposite way, from 0 to 3.
  EXPECT_EQ(player.gold, -5);
  EXPECT_EQ(player.goldReserve, 3);
  // Gold texts are expected 10 pixels higher than power texts, at 158 instead of 168.
  EXPECT_EQ(events_.calls, (std::vector<std::string>{
                               "flyingText +30 300,168 colour 2", "flyingText -5 300,168 colour 2",
                               "flyingText +10 300,168 colour 2", "flyingText +-3 300,158 colour 1",
                               "flyingText -2 300,158 colour 1"}));
}

TEST_F(WorldFightTest, TheFirstChargeKindTakesItsPoseByRaceAndThePlayerSecondsLessAThousand) {
  // Kind 4 takes 1000 off the given duration, so 1500 becomes 500; kind 7 keeps it whole.
  world_.ownChargeStarts(4, 1500, kNow);
  EXPECT_EQ(Char::player().chargeSeconds, 500);
  world_.ownChargeStarts(7, 1500, kNow);
  EXPECT_EQ(Char::player().chargeSeconds, 1500);
  EXPECT_EQ(Char::player().chargeStartedAt, kNow);

  const auto velani = addCharacter(7, 100);
  velani->race = 1;
  const auto korru = addCharacter(8, 100);
  korru->race = 2;
  world_.chargeBegins(*velani, 4, 12);
  world_.chargeBegins(*korru, 4, 12);
  EXPECT_TRUE(velani->chargingInPlace);
  // For race 2 this kind sets neither pose flag, yet the character still counts as busy and keeps
  // the skill's paint id.
  EXPECT_FALSE(korru->chargingInPlace || korru->chargingAloft);
  EXPECT_TRUE(korru->chargeBusy);
  EXPECT_EQ(korru->chargeSkillPaintId, 12);
  world_.chargeBegins(*korru, 7, 12);
  // The same character does charge in place with kind 7, so the missing pose above belongs to kind
  // 4.
  EXPECT_TRUE(korru->chargingInPlace);
}

TEST_F(WorldFightTest, TheBigBossFollowsItsOrders) {
  struct Case {
    int kind;
    int xTo, yTo, landingX;
    int8_t status;
    bool rising, secondForm;
  };
  constexpr int8_t kStanding = game::Monster::kStanding;
  constexpr int8_t kResting = game::Monster::kResting;
  // A mark for this table only: the check below replaces it with the status the boss had before
  // the order.
  constexpr int8_t kUnchanged = -1;
  for (const Case c :
       {Case{3, 150, 80, 150, kResting, true, false},
        Case{8, 150, 80, 150, kStanding, false, false}, Case{5, 20, 0, 0, kStanding, false, true},
        Case{9, -1000, -1000, -1000, kUnchanged, false, false},
        Case{12, 20, 0, 0, kUnchanged, false, false}}) {
    SCOPED_TRACE(c.kind);
    // A new boss for each case, so that a target or form set by one order can't pass for the
    // effect of the next.
    game::BigBoss boss(1, 0, 0, 70, 100, 100, -1);
    const int8_t before = boss.status;
    // Every order carries the point 150, 80, but only kinds 3 and 8 are expected to take it as the
    // target. Kind 9 sends all three coordinates to -1000, and kinds 5 and 12 ignore the point.
    World::BigBossOrder order;
    order.kind = c.kind;
    order.x = 150;
    order.y = 80;
    world_.orderBigBoss(boss, order);
    EXPECT_EQ(boss.xTo, c.xTo);
    EXPECT_EQ(boss.yTo, c.yTo);
    EXPECT_EQ(boss.landingX, c.landingX);
    EXPECT_EQ(boss.status, c.status == kUnchanged ? before : c.status);
    EXPECT_EQ(boss.rising, c.rising);
    EXPECT_EQ(boss.secondForm, c.secondForm);
  }
}

TEST_F(WorldFightTest, SwornHostilityFocusesThePlayerOnTheCharacterAlone) {
  const auto rival = addCharacter(7, 100);
  Char& player = Char::player();
  // The player's target is a weak reference. Holding the monster here keeps it alive, so an empty
  // target later means it was cleared and not that the monster was gone.
  const auto focused = std::make_shared<StandingMonster>(50);
  player.targetMonster = focused;
  // Set before the oath, because the info line is built with the name.
  rival->name = "Lâm";
  world_.swornAgainstPlayer(rival);
  EXPECT_EQ(rival->duelPartnerId, kPlayerId);
  EXPECT_EQ(player.targetChar.lock(), rival);
  EXPECT_FALSE(player.targetMonster.lock());
  EXPECT_TRUE(Char::state().focusManual);
  EXPECT_EQ(events_.calls, std::vector<std::string>{"infoLine Lâm bắt đầu cừu sát bạn"});
  // Against a character not on the map the player keeps the id and focuses on nobody.
  world_.playerSwearsAgainst(99);
  // The id is kept even though nobody carries it, while the earlier focus on the rival is dropped.
  EXPECT_EQ(player.duelPartnerId, 99);
  EXPECT_FALSE(player.targetChar.lock());
  // Each side is ended by its own call, and -9999 stands for having no partner.
  world_.hostilityEnds(7);
  world_.ownHostilityEnds();
  EXPECT_EQ(rival->duelPartnerId, -9999);
  EXPECT_EQ(player.duelPartnerId, -9999);
}

}  // namespace
