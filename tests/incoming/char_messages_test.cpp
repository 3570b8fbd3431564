// The other characters and the fights of a map through the tab's real dispatcher, from bytes:
// the player stands in the world scenario's map and other characters arrive, fight and leave.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "incoming/controller.h"
#include "incoming/game_data_readers.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/handler_world.h"
#include "tests/incoming/world_session.h"
#include "tests/net/long_numbers.h"
#include "world/char.h"
#include "world/companion.h"
#include "world/effects/effect.h"
#include "world/game_data.h"
#include "world/landing_ship.h"
#include "world/monsters/grumo.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using game::Char;

class CharMessagesTest : public HandlerWorldTest {
 protected:
  void SetUp() override {
    HandlerWorldTest::SetUp();
    // The start-up screen loads the texts; the miss line is among them.
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    readStoredGameData();
    receive(tileTypes());
    receive(playerLoadAll(hero));
    receive(mapInfo(meadowMap()));
    receive(requestMapTemplate(groundLayout()));
    ASSERT_EQ(game::World::instance().monsters.size(), 2u);
    for (int i = 0; i < 4; ++i)
      game::GameData::state().skillPaints.push_back(std::make_shared<game::SkillAnimation>());
    requests.clear();
  }

  // Adds other characters at the given x positions, ids from 6201 on.
  void addOthers(const std::vector<int>& xs) {
    for (std::size_t i = 0; i < xs.size(); ++i) {
      OtherCharacter c;
      c.id = 6201 + static_cast<int32_t>(i);
      c.x = xs[i];
      receive(characterArrives(c));
    }
  }
  static std::shared_ptr<Char> other(int32_t id) { return game::World::instance().character(id); }
  static std::vector<int32_t> idsOf(const std::vector<std::weak_ptr<Char>>& list) {
    std::vector<int32_t> ids;
    for (const auto& w : list)
      if (auto c = w.lock()) ids.push_back(c->charId);
    return ids;
  }

  const WorldCharacter hero;
};

// The tails of an arrival: the badges of newer servers, a description that does not read (an
// unknown class), and an id the map already holds.
TEST_F(CharMessagesTest, ACharacterAddReadsItsTailsAndKeepsTheFirstOfAnId) {
  OtherCharacter full;
  full.arrival = 1;
  full.y = 10;
  full.badgeB = true;
  full.flag = 5;
  full.glow = true;
  full.mount = 30002;
  receive(characterArrives(full));
  const std::shared_ptr<Char> added = other(full.id);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->name, full.name);
  EXPECT_TRUE(added->redTick);
  EXPECT_FALSE(added->blueTick);
  EXPECT_EQ(added->teamFlag, 5);
  EXPECT_TRUE(added->hasGlow);
  EXPECT_TRUE(added->hasMount);
  EXPECT_EQ(added->mountId, 30002);
  // Arriving from the top of the map in a ship of its race; the flag's picture is asked for.
  ASSERT_EQ(game::LandingShip::state().ships.size(), 1u);
  EXPECT_EQ(game::LandingShip::state().ships[0]->characterId, full.id);
  EXPECT_TRUE(added->arrivalShown);
  EXPECT_EQ(sentCount(-103, 2), 1);

  OtherCharacter old;
  old.id = 6202;
  old.withBadges = false;
  receive(characterArrives(old));
  ASSERT_TRUE(other(old.id));
  EXPECT_FALSE(other(old.id)->redTick);

  // The same id again: read to its end and dropped; no second ship, no second entry.
  OtherCharacter again = full;
  again.name = "Kẻ Lạ";
  receive(characterArrives(again));
  EXPECT_EQ(game::World::instance().characters.size(), 2u);
  EXPECT_EQ(other(full.id), added);
  EXPECT_EQ(added->name, full.name);
  EXPECT_EQ(game::LandingShip::state().ships.size(), 1u);

  // A class the game data does not know ends the description after its byte: the record is
  // read on as the tail and not added, so no flag picture is asked for it.
  OtherCharacter broken;
  broken.id = 6203;
  broken.classIndex = 99;
  requests.clear();
  receive(characterArrives(broken));
  EXPECT_FALSE(other(broken.id));
  EXPECT_EQ(game::World::instance().characters.size(), 2u);
  EXPECT_EQ(sentCount(-103), 0);

  // The boss's clan makes the boss.
  OtherCharacter boss;
  boss.id = 6204;
  boss.clanId = game::Grumo::kClanId;
  receive(characterArrives(boss));
  EXPECT_TRUE(std::dynamic_pointer_cast<game::Grumo>(other(boss.id)));
}

TEST_F(CharMessagesTest, ACharacterWalksInTalksDiesAndLeaves) {
  addOthers({200});
  const std::shared_ptr<Char> c = other(6201);
  ASSERT_TRUE(c);
  receive(characterWalks(6201, 260, 360));
  EXPECT_TRUE(c->currentMove || !c->moveQueue.empty() || c->x == 260);
  receive(characterChat(6201, "Chào cả làng"));
  EXPECT_TRUE(events.saw("characterSaid Chào cả làng"));

  // A death point waits for the next update, which starts the glide there.
  receive(characterDies(6201, 250, 360));
  EXPECT_EQ(c->pendingDeathX, 250);
  c->update();
  EXPECT_EQ(c->pendingDeathX, 0);
  EXPECT_EQ(c->status, Char::kDying);

  receive(characterLeaves(6201));
  EXPECT_FALSE(other(6201));
}

TEST_F(CharMessagesTest, AnAttackNamesAtMostTenCharactersAndSkipsThoseNotOnTheMap) {
  addOthers({200, 260, 300});
  const int32_t me = Char::player().charId;
  receive(characterSkillOnMonstersAndCharacters(6201, 1, {1, 0},
                         {6202, 9999, me, 6203, 6202, 6202, 6202, 6202, 6202, 6202, 6203, 6203}));
  const std::shared_ptr<Char> attacker = other(6201);
  ASSERT_EQ(attacker->targetMonsters.size(), 2u);
  EXPECT_EQ(attacker->targetMonsters[0].lock(), game::World::instance().monsters[1]);
  // Ten ids read, the one not on the map skipped, the two after the tenth not read.
  EXPECT_EQ(idsOf(attacker->targetChars),
            (std::vector<int32_t>{6202, me, 6203, 6202, 6202, 6202, 6202, 6202, 6202}));
  EXPECT_EQ(attacker->targetChar.lock(), other(6202));
  EXPECT_FALSE(attacker->targetMonster.lock());
  EXPECT_EQ(attacker->direction, 1);

  // Without monsters only the skill starts; the ids after them are not read.
  const std::shared_ptr<Char> second = other(6202);
  receive(characterSkillOnMonstersAndCharacters(6202, 1, {}, {6201}));
  EXPECT_TRUE(second->targetMonsters.empty());
  EXPECT_TRUE(second->targetChars.empty());

  // A first id that names nobody ends the list with the monsters kept.
  receive(characterSkillOnMonstersAndCharacters(6203, 1, {0}, {9999, 6201}));
  EXPECT_EQ(other(6203)->targetMonster.lock(), game::World::instance().monsters[0]);
  EXPECT_TRUE(other(6203)->targetChars.empty());

  // The skill attack on monsters takes ten positions at most.
  receive(characterSkillOnMonsters(6202, 1, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
  EXPECT_EQ(second->targetMonsters.size(), 10u);
  EXPECT_EQ(second->targetMonster.lock(), game::World::instance().monsters[0]);
}

// A hit held for the attack animation is no longer one from a monster.
TEST_F(CharMessagesTest, AHeldHitOnACharacterIsNoLongerOneFromAMonster) {
  addOthers({200, 260, 300});
  other(6201)->maxHp = other(6201)->hp = 500;
  other(6201)->lastHitShowAlways = true;
  receive(messageOf(-60, [](net::DataWriter& w) {
    w.writeInt(6202);
    w.writeByte(1);
    w.writeByte(1);
    w.writeInt(6201);
    w.writeByte(1);  // a hit
    w.writeByte(1);  // after the animation
    w.writeNum(25);
    w.writeBool(false);
    w.writeBool(true);
  }));
  EXPECT_FALSE(other(6201)->lastHitShowAlways);
  EXPECT_EQ(other(6201)->lastDamage, 25);
  EXPECT_TRUE(other(6201)->lastHitCritical);
  EXPECT_EQ(other(6201)->hp, 500);
}

TEST_F(CharMessagesTest, OnlyTheSkills42To48HoldTheirTargets) {
  addOthers({200, 260, 300});
  Char& player = Char::player();
  const std::shared_ptr<Char> charging = other(6203);
  charging->chargingInPlace = true;
  // The skill id is also the entry of the skill animations the user plays.
  game::GameData::state().skillPaints.resize(50, std::make_shared<game::SkillAnimation>());
  for (int skill : {41, 42, 45, 48, 49}) {
    SCOPED_TRACE(skill);
    for (const auto& c : game::World::instance().characters) c->skillHeld = false;
    player.skillHeld = false;
    player.playerHeldMark = false;
    game::World::instance().monsters[0]->skillHeld = false;
    receive(skillUsedWithHolds(6201, skill, {{0, 5}}, {{6202, 4}, {player.charId, 3}, {6203, 2}}));
    const bool holds = skill >= 42 && skill <= 48;
    EXPECT_EQ(game::World::instance().monsters[0]->skillHeld, holds);
    EXPECT_EQ(other(6202)->skillHeld, holds);
    EXPECT_EQ(player.skillHeld, holds);
    EXPECT_EQ(player.playerHeldMark, holds);
    EXPECT_FALSE(charging->skillHeld);
    if (holds) {
      EXPECT_EQ(game::World::instance().monsters[0]->heldSeconds, 5);
      EXPECT_EQ(other(6202)->heldSeconds, 4);
      EXPECT_EQ(player.heldSeconds, 3);
    }
  }
}

TEST_F(CharMessagesTest, AHitOnThePlayerIsReportedOncePerMap) {
  addOthers({200});
  game::World::instance().fight.autoFireTicks = 1;
  game::World::instance().autoFunctionAllowed = true;
  Char& player = Char::player();
  player.maxHp = player.hp = 500;
  receive(characterSkillOnCharacters(6201, 1, {player.charId}, 30));
  EXPECT_EQ(player.hp, 470);
  EXPECT_EQ(other(6201)->targetChar.lock().get(), &player);
  receive(characterSkillOnCharacters(6201, 1, {player.charId}, 30));
  EXPECT_EQ(sentCount(21), 1);
  receive(net::Message(-22, {}));
  game::World::instance().fight.autoFireTicks = 1;
  receive(characterSkillOnCharacters(6201, 1, {player.charId}, 30));
  EXPECT_EQ(sentCount(21), 2);
}

// -60 turns the attacker to each victim in turn; a victim not on the map ends the message there:
// no targets stored, no hit read.
TEST_F(CharMessagesTest, ASkillOnCharactersFacesEachVictimAndStopsAtOneNotOnTheMap) {
  addOthers({200, 100, 300});
  const std::shared_ptr<Char> attacker = other(6201);
  receive(characterSkillOnCharacters(6201, 1, {6203, 6202}, 30));
  EXPECT_EQ(attacker->direction, -1);
  EXPECT_EQ(idsOf(attacker->targetChars), (std::vector<int32_t>{6203, 6202}));
  EXPECT_EQ(other(6202)->hp, other(6202)->maxHp - 30);

  const int64_t hp = other(6203)->hp;
  other(6203)->lastDamage = 7;
  receive(characterSkillOnCharacters(6201, 1, {6203, 9999, 6202}, 40));
  EXPECT_EQ(attacker->direction, 1);
  EXPECT_EQ(idsOf(attacker->targetChars), (std::vector<int32_t>{6203, 6202}));
  EXPECT_EQ(other(6202)->hp, other(6202)->maxHp - 30);
  EXPECT_EQ(other(6203)->hp, hp);
  EXPECT_EQ(other(6203)->lastDamage, 7);
}

// Numbers the server sends may be anything: the counters wrap and the hit points saturate,
// as the sanitized build checks (an overflow there ends the test).
TEST_F(CharMessagesTest, ServerNumbersNeverOverflowTheCountersOrTheHitPoints) {
  Char& player = Char::player();
  for (int i = 0; i < 2; ++i)
    receive(messageOf(-2, [](net::DataWriter& w) { w.writeInt(0x7fffffff); }));
  EXPECT_EQ(player.goldReserve, -2);
  receive(messageOf(-1, [](net::DataWriter& w) { w.writeInt(-0x7fffffff - 1); }));
  EXPECT_EQ(player.goldReserve, 0x7ffffffe);
  addOthers({200, 260});
  const nettest::LongNumbers longs;  // only whole 64-bit numbers reach the ends of the range
  receive(characterHit(6202, INT64_MIN, 1));
  receive(characterSkillOnCharacters(6201, 1, {6202}, INT64_MAX));
  EXPECT_EQ(other(6202)->hp, 0);
}

TEST_F(CharMessagesTest, ThePlayersOwnDepartureHoldsMessagesForABoundedTime) {
  game::Controller& controller = game::Controller::instance();
  receive(charTravelEffect(Char::player().charId, 2));
  EXPECT_TRUE(controller.holdsMessages());
  EXPECT_TRUE(Char::player().hiddenByEffect);
  clock.advanceMillis(999);
  EXPECT_TRUE(controller.holdsMessages());
  clock.advanceMillis(1);
  EXPECT_FALSE(controller.holdsMessages());

  receive(charTravelEffect(Char::player().charId, 1));
  EXPECT_TRUE(game::World::instance().holdIsBounded());
  EXPECT_EQ(game::LandingShip::state().ships.size(), 1u);
  clock.advanceMillis(9999);
  EXPECT_TRUE(controller.holdsMessages());
  clock.advanceMillis(1);
  EXPECT_FALSE(controller.holdsMessages());
  // The next message delivered ends the hold for good.
  receive(messageOf(-69, [](net::DataWriter& w) { w.writeShort(80); }));
  EXPECT_FALSE(game::World::instance().holdIsBounded());
}

TEST_F(CharMessagesTest, ThePlayerDiesAndRevivesAtItsDeathPoint) {
  Char& player = Char::player();
  receive(playerDies(150, 360));
  EXPECT_TRUE(player.awaitingRevival);
  EXPECT_EQ(player.status, Char::kDying);
  player.pendingDeathX = 140;
  player.pendingDeathY = 360;
  receive(revive());
  EXPECT_FALSE(player.awaitingRevival);
  EXPECT_EQ(player.x, 140);
  EXPECT_EQ(player.pendingDeathX, 0);
  EXPECT_EQ(player.status, Char::kStand);
}

TEST_F(CharMessagesTest, TheSecondDispatchersEffectShareLeavesTheRestToTheFirstStage) {
  addOthers({200});
  receive(charEffectAdd(6201, 77));
  const std::shared_ptr<game::Effect> effect = other(6201)->findEffect(77);
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->offsetX, 0);
  EXPECT_EQ(effect->offsetY, 0);
  EXPECT_TRUE(effect->alwaysShown);
  // The hit text: a miss on another character, damage with its sign.
  events.calls.clear();
  receive(characterHit(6201, 700, 0));
  EXPECT_TRUE(events.saw("flyingText Hụt "));
  events.calls.clear();
  receive(characterHit(6201, 650, 50));
  EXPECT_TRUE(events.saw("flyingText -50 "));
  EXPECT_EQ(other(6201)->hp, 650);

  // A following picture of an older server: the message ends after its image, no animation.
  receive(messageOf(31, [](net::DataWriter& w) {
    w.writeInt(WorldCharacter{}.id);
    w.writeByte(1);
    w.writeShort(5002);
  }));
  ASSERT_TRUE(Char::player().companion);
  EXPECT_EQ(Char::player().companion->imageId, 5002);
  EXPECT_EQ(Char::player().companion->frameCount, -1);
}

}  // namespace
}  // namespace incomingtest
