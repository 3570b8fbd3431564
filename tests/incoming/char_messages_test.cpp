// The other characters and the fights of a map through the tab's real dispatcher, from bytes:
// the player stands in the world scenario's map and other characters arrive, fight and leave.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/text_table.h"
#include "incoming/controller.h"
#include "incoming/game_data_readers.h"
#include "incoming/handler_table.h"
#include "net/data_error.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/handler_world.h"
#include "tests/incoming/world_session.h"
#include "tests/net/long_numbers.h"
#include "world/char.h"
#include "world/companion.h"
#include "world/effects/animated_effect.h"
#include "world/effects/effect.h"
#include "world/effects/short_effect.h"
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

// -90: the parts sent as -1 stay; the end of a disguise reads only its kind and the id; a
// disguise cut short changes nothing.
TEST_F(CharMessagesTest, ADisguiseTakesThePartsItNamesAndItsEndReadsOnlyTheKindAndTheId) {
  addOthers({200});
  const std::shared_ptr<Char> c = other(6201);
  const auto disguise = [](int32_t id, int head, int body, int leg, int look) {
    return messageOf(-90, [=](net::DataWriter& w) {
      w.writeByte(1);
      w.writeInt(id);
      for (int part : {head, body, leg}) w.writeShort(part);
      w.writeByte(look);
    });
  };
  const int head = c->head;
  const int leg = c->leg;
  c->freezeHit = c->playerHeldMark = true;
  receive(disguise(6201, -1, 12, -1, 1));
  EXPECT_EQ(c->head, head);
  EXPECT_EQ(c->body, 12);
  EXPECT_EQ(c->leg, leg);
  EXPECT_TRUE(c->inTransform);
  EXPECT_EQ(c->transform, 1);
  EXPECT_FALSE(c->freezeHit);
  EXPECT_FALSE(c->playerHeldMark);

  // The player by its own id, every part replaced.
  Char& player = Char::player();
  receive(disguise(player.charId, 30, 31, 32, -3));
  EXPECT_EQ(player.head, 30);
  EXPECT_EQ(player.body, 31);
  EXPECT_EQ(player.leg, 32);
  EXPECT_EQ(player.transform, -3);

  net::Message ended = messageOf(-90, [](net::DataWriter& w) {
    w.writeByte(-1);
    w.writeInt(6201);
    w.writeShort(40);
  });
  EXPECT_EQ(unreadAfter(game::Stage::First, std::move(ended)), 2);
  EXPECT_FALSE(c->inTransform);
  EXPECT_EQ(c->transform, 0);
  EXPECT_EQ(c->body, 12);

  // Without its last byte nothing of the disguise is worn.
  net::Message cut = messageOf(-90, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeInt(6201);
    for (int part : {40, 41, 42}) w.writeShort(part);
  });
  EXPECT_THROW(run(std::move(cut)), net::ReadError);
  EXPECT_FALSE(c->inTransform);
  EXPECT_EQ(c->head, head);
  EXPECT_EQ(c->body, 12);
}

// 18: each record is read whole before its character is looked up; the player and strangers
// are skipped, and a record cut short changes nothing of its character.
TEST_F(CharMessagesTest, PositionsAreReadWholeAndSkipThePlayerAndStrangers) {
  addOthers({200, 260});
  Char& player = Char::player();
  const int playerX = player.x;
  const int64_t playerHp = player.hp;
  clock.advanceMillis(5000);
  const auto positions = [](const std::vector<int32_t>& ids, bool cutLast) {
    return messageOf(18, [&](net::DataWriter& w) {
      w.writeByte(static_cast<int>(ids.size()));
      for (std::size_t i = 0; i < ids.size(); ++i) {
        w.writeInt(ids[i]);
        w.writeShort(300 + static_cast<int>(i));
        w.writeShort(340);
        if (!(cutLast && i + 1 == ids.size())) w.writeInt(450 + static_cast<int>(i));
      }
    });
  };
  receive(positions({player.charId, 9999, 6201}, false));
  EXPECT_EQ(other(6201)->x, 302);
  EXPECT_EQ(other(6201)->y, 340);
  EXPECT_EQ(other(6201)->hp, 452);
  EXPECT_EQ(other(6201)->shownHp, 452);
  EXPECT_EQ(other(6201)->lastMoveTime, clock.millis());
  EXPECT_EQ(player.x, playerX);
  EXPECT_EQ(player.hp, playerHp);

  receive(positions({6201, 6202}, true));
  EXPECT_EQ(other(6201)->x, 300);
  EXPECT_EQ(other(6201)->hp, 450);
  EXPECT_EQ(other(6202)->x, 260);
  EXPECT_EQ(other(6202)->hp, 800);

  // A count below one reads nothing more.
  net::Message none = messageOf(18, [](net::DataWriter& w) {
    w.writeByte(-1);
    w.writeInt(6201);
  });
  EXPECT_EQ(unreadAfter(game::Stage::Second, std::move(none)), 4);
}

// 58: the first character jumps (its move waits for its update), the second is put there at
// once; a character not in the map ends the message without a failure, keeping what was set.
TEST_F(CharMessagesTest, AFastMoveJumpsTheFirstAndPlacesTheSecondUntilOneIsNotInTheMap) {
  addOthers({200, 260});
  Char& player = Char::player();
  const auto fastMove = [](int32_t first, int32_t placed) {
    return messageOf(58, [=](net::DataWriter& w) {
      w.writeInt(first);
      w.writeShort(310);
      w.writeShort(350);
      w.writeInt(placed);
    });
  };
  EXPECT_EQ(unreadAfter(game::Stage::First, fastMove(player.charId, 6202)), 0);
  EXPECT_EQ(player.pendingTeleport, (std::array<int16_t, 3>{0, 310, 350}));
  EXPECT_EQ(other(6202)->x, 310);
  EXPECT_EQ(other(6202)->y, 350);

  // An unknown first id: nothing more is read.
  EXPECT_EQ(unreadAfter(game::Stage::First, fastMove(9999, 6201)), 8);
  EXPECT_EQ(other(6201)->x, 200);

  // An unknown second id: the jump stays ordered.
  EXPECT_EQ(unreadAfter(game::Stage::First, fastMove(6201, 9999)), 0);
  EXPECT_EQ(other(6201)->pendingTeleport, (std::array<int16_t, 3>{0, 310, 350}));
  EXPECT_EQ(other(6201)->x, 200);
}

// 62, 64: a character swears against the player, who then faces it alone; the end names the
// character whose hostility ends, and without a readable id the player's ends.
TEST_F(CharMessagesTest, SwornHostilityTurnsThePlayerToItsCharacterAndEndsWhereItIsNamed) {
  addOthers({200});
  Char& player = Char::player();
  const std::shared_ptr<Char> c = other(6201);
  player.targetMonster = game::World::instance().monsters[0];
  player.targetNpc = game::World::instance().npcs[0];
  receive(messageOf(62, [](net::DataWriter& w) { w.writeInt(9999); }));
  EXPECT_FALSE(player.targetMonster.expired());
  EXPECT_FALSE(events.saw("infoLine"));

  receive(messageOf(62, [](net::DataWriter& w) { w.writeInt(6201); }));
  EXPECT_EQ(c->duelPartnerId, player.charId);
  EXPECT_TRUE(player.targetMonster.expired());
  EXPECT_TRUE(player.targetNpc.expired());
  EXPECT_EQ(player.targetChar.lock(), c);
  EXPECT_TRUE(Char::state().focusManual);
  EXPECT_TRUE(events.saw("infoLine " + c->name + " bắt đầu cừu sát bạn"));

  player.duelPartnerId = 6201;
  receive(messageOf(64, [](net::DataWriter& w) { w.writeInt(9999); }));
  EXPECT_EQ(c->duelPartnerId, player.charId);
  receive(messageOf(64, [](net::DataWriter& w) { w.writeInt(6201); }));
  EXPECT_EQ(c->duelPartnerId, -9999);
  EXPECT_EQ(player.duelPartnerId, 6201);
  receive(messageOf(64, [](net::DataWriter& w) { w.writeShort(62); }));
  EXPECT_EQ(player.duelPartnerId, -9999);
}

// 84: the bars are full before the point is read, so a revival cut short keeps them and its
// first coordinate, and revives no one.
TEST_F(CharMessagesTest, ARevivalFillsTheBarsThenTakesItsPointAndAStrangerReadsNothing) {
  addOthers({200});
  const std::shared_ptr<Char> c = other(6201);
  const auto dead = [&] {
    c->hp = 0;
    c->currentKi = 0;
    c->maxKi = 90;
    c->status = Char::kDead;
  };
  dead();
  net::Message stranger = messageOf(84, [](net::DataWriter& w) {
    w.writeInt(9999);
    w.writeShort(50);
    w.writeShort(360);
  });
  EXPECT_EQ(unreadAfter(game::Stage::First, std::move(stranger)), 4);
  EXPECT_EQ(c->status, Char::kDead);

  receive(messageOf(84, [](net::DataWriter& w) {
    w.writeInt(6201);
    w.writeShort(50);
    w.writeShort(350);
  }));
  EXPECT_EQ(c->hp, c->maxHp);
  EXPECT_EQ(c->currentKi, 90);
  EXPECT_EQ(c->x, 50);
  EXPECT_EQ(c->y, 350);
  EXPECT_EQ(c->status, Char::kStand);
  EXPECT_TRUE(events.saw("playerRevived"));

  dead();
  net::Message cut = messageOf(84, [](net::DataWriter& w) {
    w.writeInt(6201);
    w.writeShort(70);
  });
  EXPECT_THROW(run(std::move(cut)), net::ReadError);
  EXPECT_EQ(c->hp, c->maxHp);
  EXPECT_EQ(c->x, 70);
  EXPECT_EQ(c->y, 350);
  EXPECT_EQ(c->status, Char::kDead);
}

// -124 on characters: the binding skill 32 and the effect flags of 33, 39, 40, 41 and 42 (the
// player's only) start with action 1 and end otherwise; action 2 first clears every hold of
// the character it names.
TEST_F(CharMessagesTest, HoldsOnCharactersBindAndMarkTheAffectedOne) {
  addOthers({200, 260});
  Char& player = Char::player();
  const std::shared_ptr<Char> holder = other(6201);
  const std::shared_ptr<Char> held = other(6202);
  const auto hold = [](int action, std::optional<int32_t> cleared, int skill, int32_t affected,
                       std::optional<int32_t> by = std::nullopt) {
    return messageOf(-124, [=](net::DataWriter& w) {
      w.writeByte(action);
      w.writeByte(0);
      if (cleared) w.writeInt(*cleared);
      w.writeByte(skill);
      w.writeInt(affected);
      if (by) w.writeInt(*by);
    });
  };
  receive(hold(1, {}, 32, 6202, 6201));
  EXPECT_EQ(held->bound, 32);
  EXPECT_EQ(holder->heldChar.lock(), held);
  EXPECT_TRUE(holder->holdingTarget);
  receive(hold(1, {}, 32, player.charId, 6201));
  EXPECT_EQ(player.bound, 32);
  EXPECT_EQ(holder->heldChar.lock().get(), &player);

  // Action 2 with skill 32: two ids, every hold of the first cleared, the second released.
  holder->stunned = true;
  receive(hold(2, 6201, 32, 6202));
  EXPECT_FALSE(holder->holdingTarget);
  EXPECT_FALSE(holder->stunned);
  EXPECT_TRUE(holder->heldChar.expired());
  EXPECT_EQ(held->bound, 0);

  struct Flag {
    int skill;
    bool Char::*field;
  };
  for (const Flag& f : {Flag{33, &Char::energyShield}, Flag{39, &Char::hitFlashPending},
                        Flag{40, &Char::stunned}, Flag{41, &Char::hypnotized}}) {
    SCOPED_TRACE(f.skill);
    receive(hold(1, {}, f.skill, 6202));
    EXPECT_TRUE((*held).*f.field);
    receive(hold(0, {}, f.skill, 6202));
    EXPECT_FALSE((*held).*f.field);
  }
  receive(hold(1, {}, 42, 6202));
  EXPECT_FALSE(held->paralysed);
  receive(hold(1, {}, 42, player.charId));
  EXPECT_TRUE(player.paralysed);
  receive(hold(0, {}, 42, player.charId));
  EXPECT_FALSE(player.paralysed);

  // The skills between and after change nothing; the holder of an absent character is read.
  receive(hold(1, {}, 36, 6202));
  receive(hold(1, {}, 43, 6202));
  EXPECT_FALSE(held->energyShield || held->hitFlashPending || held->stunned || held->hypnotized ||
               held->paralysed);
  EXPECT_EQ(held->bound, 0);
  EXPECT_EQ(unreadAfter(game::Stage::Controller2, hold(1, {}, 32, 9999, 6201)), 0);
  // Another holder kind ends the command after its byte.
  net::Message byAnother = messageOf(-124, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(2);
    w.writeByte(32);
  });
  EXPECT_EQ(unreadAfter(game::Stage::Controller2, std::move(byAnother)), 1);
}

// -124 on monsters: a character binds a monster with skill 32, the skills 40 and 41 mark it;
// a position without a monster fails the command where the monster is used.
TEST_F(CharMessagesTest, HoldsOnMonstersBindAndMarkTheMonsterAtThePosition) {
  addOthers({200});
  const std::shared_ptr<game::Monster> monster = game::World::instance().monsters[1];
  const auto hold = [](int action, int skill, int position, std::optional<int32_t> by) {
    return messageOf(-124, [=](net::DataWriter& w) {
      w.writeByte(action);
      w.writeByte(1);
      w.writeByte(skill);
      w.writeByte(position);
      if (by) w.writeInt(*by);
    });
  };
  const auto alone = [](net::Message&& m) {
    return unreadAfter(game::Stage::Controller2, std::move(m));
  };
  alone(hold(1, 32, 1, 9999));
  EXPECT_EQ(monster->holdSkillId, 0);
  alone(hold(1, 32, 1, 6201));
  EXPECT_EQ(monster->holdSkillId, 32);
  EXPECT_EQ(other(6201)->heldMonster.lock(), monster);
  alone(hold(1, 32, 1, Char::player().charId));
  EXPECT_EQ(Char::player().heldMonster.lock(), monster);
  alone(hold(0, 32, 1, {}));
  EXPECT_EQ(monster->holdSkillId, 0);

  alone(hold(1, 40, 1, {}));
  alone(hold(1, 41, 1, {}));
  EXPECT_TRUE(monster->skillStunned);
  EXPECT_TRUE(monster->skillHypnotized);
  alone(hold(0, 40, 1, {}));
  alone(hold(2, 41, 1, {}));
  EXPECT_FALSE(monster->skillStunned);
  EXPECT_FALSE(monster->skillHypnotized);
  // Another skill reads nothing more and needs no monster.
  EXPECT_EQ(alone(hold(1, 33, 7, 6201)), 4);
  EXPECT_THROW(alone(hold(1, 40, 7, {})), net::ReadError);
  EXPECT_THROW(alone(hold(1, 32, 7, 6201)), net::ReadError);
}

// 52, 123, 125: a character's position locked at a point and freed, a byte of the world, the
// teleport with its effect by kind, and the fusion. For a character not in the map the lock
// reads nothing more and the teleport reads its point and shows nothing.
TEST_F(CharMessagesTest, LocksTeleportsAndFusionsReachThePlayerOrTheCharacterInTheMap) {
  addOthers({200});
  const std::shared_ptr<Char> c = other(6201);
  const auto alone = [](net::Message&& m) {
    return unreadAfter(game::Stage::Controller2, std::move(m));
  };
  const auto lock = [](int32_t id, std::vector<int> point) {
    return messageOf(52, [=](net::DataWriter& w) {
      w.writeByte(1);
      w.writeInt(id);
      for (int v : point) w.writeShort(v);
    });
  };
  alone(lock(6201, {230, 350}));
  EXPECT_TRUE(c->captured);
  EXPECT_EQ(c->x, 230);
  EXPECT_EQ(c->y, 350);
  alone(messageOf(52, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeInt(6201);
  }));
  EXPECT_FALSE(c->captured);
  EXPECT_EQ(alone(lock(9999, {230, 350})), 4);
  // Cut after x: locked, x taken, y kept.
  EXPECT_THROW(alone(lock(6201, {240})), net::ReadError);
  EXPECT_TRUE(c->captured);
  EXPECT_EQ(c->x, 240);
  EXPECT_EQ(c->y, 350);
  alone(messageOf(52, [](net::DataWriter& w) {
    w.writeByte(3);
    w.writeByte(-7);
  }));
  EXPECT_EQ(game::World::instance().lockWorldByte, -7);

  auto& table = game::GameData::state().effectTemplates;
  table.resize(173);
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i].id = static_cast<int>(i) + 1;
    table[i].frames = {{0, 0, 1}};
  }
  const auto effectsOn = [](const Char& ch) {
    std::vector<int> ids;
    for (const auto& e : game::ShortEffect::state().generalEffects.items())
      if (const auto* a = dynamic_cast<const game::AnimatedEffect*>(e.get()))
        if (a->character.lock().get() == &ch) ids.push_back(a->animation.id);
    return ids;
  };
  const auto teleport = [](int32_t id, int kind) {
    return messageOf(123, [=](net::DataWriter& w) {
      w.writeInt(id);
      w.writeShort(90);
      w.writeShort(340);
      w.writeByte(kind);
    });
  };
  for (const auto& [kind, effect] : {std::pair{0, 60}, std::pair{3, 173}}) {
    SCOPED_TRACE(kind);
    game::ShortEffect::state().generalEffects.clear();
    alone(teleport(6201, kind));
    EXPECT_EQ(effectsOn(*c), (std::vector<int>{effect}));
    EXPECT_TRUE(c->pendingMove);
    EXPECT_EQ(c->pendingMoveX, 90);
    EXPECT_EQ(c->pendingMoveY, 340);
    EXPECT_EQ(c->pendingMoveKind, kind);
  }
  game::ShortEffect::state().generalEffects.clear();
  EXPECT_EQ(alone(teleport(9999, 0)), 0);
  EXPECT_TRUE(game::ShortEffect::state().generalEffects.items().empty());

  const auto fusion = [](int kind, int32_t id) {
    return messageOf(125, [=](net::DataWriter& w) {
      w.writeByte(kind);
      w.writeInt(id);
    });
  };
  alone(fusion(9999, 6));
  alone(fusion(1, 9999));
  EXPECT_FALSE(c->fusing);
  alone(fusion(1, 6201));
  EXPECT_TRUE(c->fusing);
  EXPECT_FALSE(c->hasGlow);
  alone(fusion(6, 6201));
  EXPECT_TRUE(c->hasGlow);
}

// -123, -119, -116, -115: another character's second bar (never the player's), the player's
// rank, whether the automatic functions are allowed, and the progress bar of the target display.
TEST_F(CharMessagesTest, TheDisplayValuesOfTheTargetAndThePlayer) {
  addOthers({200});
  Char& player = Char::player();
  const auto alone = [](net::Message&& m) {
    return unreadAfter(game::Stage::Controller2, std::move(m));
  };
  const auto barOf = [](int32_t id, int percent) {
    return messageOf(-123, [=](net::DataWriter& w) {
      w.writeInt(id);
      w.writeByte(percent);
    });
  };
  alone(barOf(6201, 40));
  EXPECT_EQ(other(6201)->hpBarScale, 40);
  alone(barOf(6201, 200));
  EXPECT_EQ(other(6201)->hpBarScale, -56);
  EXPECT_EQ(alone(barOf(player.charId, 40)), 1);
  EXPECT_EQ(player.hpBarScale, 100);

  alone(messageOf(-119, [](net::DataWriter& w) { w.writeInt(70000); }));
  EXPECT_EQ(player.topRank, 70000);

  for (const auto& [value, allowed] :
       {std::pair{1, true}, std::pair{2, false}, std::pair{1, true}, std::pair{0, false}}) {
    alone(messageOf(-116, [v = value](net::DataWriter& w) { w.writeByte(v); }));
    EXPECT_EQ(game::World::instance().autoFunctionAllowed, allowed) << value;
  }

  clock.advanceMillis(250);
  alone(messageOf(-115, [](net::DataWriter& w) {
    w.writeUTF("Gom đá");
    w.writeShort(3);
    w.writeShort(-10);
    w.writeShort(30);
  }));
  EXPECT_EQ(player.counterText, "Gom đá");
  EXPECT_EQ(player.counterValue, 3);
  EXPECT_EQ(player.counterMax, -10);
  EXPECT_EQ(player.counterSeconds, 30);
  EXPECT_EQ(player.counterSecondTime, clock.millis());
  // Cut before the seconds: the bar is not set.
  net::Message cut = messageOf(-115, [](net::DataWriter& w) {
    w.writeUTF("Gặt lúa");
    w.writeShort(1);
    w.writeShort(5);
  });
  EXPECT_THROW(alone(std::move(cut)), net::ReadError);
  EXPECT_EQ(player.counterText, "Gom đá");
}

}  // namespace
}  // namespace incomingtest
