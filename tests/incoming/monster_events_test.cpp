// The monster commands from bytes through the tab's dispatcher: hit points with their texts and
// optional fields, deaths with their drops, revivals, attacks on the player and on others, the
// server flags, the characters' own monsters and the captcha creature.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "net/data_writer.h"
#include "tests/incoming/monster_model_world.h"
#include "world/char.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/items/map_item.h"
#include "world/monsters/captcha_companion.h"
#include "world/monsters/grumo.h"
#include "world/monsters/large_monster.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using game::EffectList;
using game::Monster;
using Strings = std::vector<std::string>;

class MonsterEventsTest : public MonsterModelWorldTest {};

// -9 MONSTER_HP: index, hp, damage, [critical], effect. The text follows the damage; a damage
// of 1 moves only the bar, and a payload without the critical flag still needs its effect byte.
TEST_F(MonsterEventsTest, HitPointsShowTheDamageTheMissOrNothing) {
  struct Case {
    const char* name;
    int64_t damage;
    bool cut;  // nothing after the damage
    bool critical;
    Strings texts;
    bool sentHome;
  };
  const Case cases[] = {
      {"a hit", 40, false, false, {"-40/5"}, false},
      {"a critical hit", 40, false, true, {"-40/3"}, false},
      {"a miss sends it home", 0, false, false, {"Hụt/4"}, true},
      {"a critical miss stays", 0, false, true, {"-0/3"}, false},
      {"damage 1 is silent, even critical", 1, false, true, {}, false},
      {"a negative damage shows nothing", -3, false, false, {}, false},
      // Without the flag the effect byte is missing: the message ends before any text.
      {"a payload ending after the damage", 40, true, false, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Monster& m = monster(0);
    m.x = m.homeX + 15;
    m.hp = 900;
    receive(-9, [&](net::DataWriter& w) {
      w.writeByte(0);
      w.writeNum(600);
      w.writeNum(c.damage);
      if (c.cut) return;
      w.writeBool(c.critical);
      w.writeByte(-1);
    });
    EXPECT_EQ(m.hp, 600);
    EXPECT_EQ(m.hpPercent, 66);
    EXPECT_EQ(flyTexts(), c.texts);
    EXPECT_EQ(m.x == m.homeX, c.sentHome);
  }
}

TEST_F(MonsterEventsTest, AHitOfTwoOrMoreHurtsAndAnEffectPlaysOnTheMonster) {
  Monster& m = monster(1);
  m.status = Monster::kWalking;
  EffectList::state().effects.clear();
  receive(-9, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeNum(500);
    w.writeNum(2);
    w.writeBool(false);
    w.writeByte(23);
  });
  EXPECT_EQ(m.status, Monster::kInjured);
  ASSERT_EQ(EffectList::state().effects.size(), 1u);
  EXPECT_EQ(EffectList::state().effects[0]->id, 23);
  EXPECT_EQ(EffectList::state().effects[0]->x, m.x);
}

// An index past the list ends every monster command; -13 reads nothing more either.
TEST_F(MonsterEventsTest, AnIndexPastTheListChangesNothing) {
  for (int command : {-13, -12, -11, -10, -9, -75, 45, 74}) {
    SCOPED_TRACE(command);
    receive(command, [](net::DataWriter& w) {
      w.writeByte(2);
      for (int i = 0; i < 4; ++i) w.writeNum(1);
    });
  }
  EXPECT_EQ(exits_, 0);
  EXPECT_TRUE(flyTexts().empty());
  EXPECT_TRUE(game::World::instance().mapItems.empty());
  EXPECT_EQ(player().hp, 500);
}

// -11 MONSTER_ATTACK_ME: index, damage, [KI loss]. An attack still under way takes the hit at
// once; otherwise the monster swings with the values.
TEST_F(MonsterEventsTest, AnAttackOnThePlayerTakesItsOptionalKiLoss) {
  Monster& m = monster(0);
  player().deathPending = true;
  m.hitPending = false;
  receive(-11, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeNum(70);
  });
  EXPECT_FALSE(player().deathPending);
  EXPECT_EQ(m.status, Monster::kAttacking);
  EXPECT_EQ(m.damage, 70);
  EXPECT_EQ(m.damage2, 0);
  EXPECT_EQ(m.targetChar.lock(), game::Char::playerPtr());
  EXPECT_EQ(player().hp, 500);

  receive(-11, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeNum(30);
    w.writeInt(12);
  });
  // The first swing has not landed: the second hit lands now.
  EXPECT_EQ(player().hp, 470);
  EXPECT_EQ(m.damage, 70);
}

// -10 MONSTER_ATTACK_OTHER: index, character id, hit points after, [KI].
TEST_F(MonsterEventsTest, AnAttackOnAnotherCharacterDealsTheDifferenceAndMaySetKi) {
  Monster& m = monster(1);
  m.hitPending = false;
  other->currentKi = 55;
  receive(-10, [&](net::DataWriter& w) {
    w.writeByte(1);
    w.writeInt(kOtherId);
    w.writeNum(650);
  });
  EXPECT_EQ(m.damage, 150);
  EXPECT_EQ(other->hpAfterHit, 650);
  EXPECT_EQ(other->currentKi, 55);
  EXPECT_EQ(m.targetChar.lock(), other);

  receive(-10, [&](net::DataWriter& w) {
    w.writeByte(1);
    w.writeInt(kOtherId);
    w.writeNum(700);
    w.writeInt(9);
  });
  EXPECT_EQ(other->currentKi, 9);
  EXPECT_EQ(other->hp, 700);

  // The player is not among the map's characters.
  receive(-10, [&](net::DataWriter& w) {
    w.writeByte(1);
    w.writeInt(player().charId);
    w.writeNum(1);
  });
  EXPECT_EQ(player().hp, 500);
}

// -12 MONSTER_DIE: the drops fall from the monster; one landing within 23 pixels of the player
// in both directions ends the player's aim at a character.
TEST_F(MonsterEventsTest, ADropNextToThePlayerEndsItsAimAtACharacter) {
  struct Case {
    int dx;
    int dy;
    bool cleared;
  };
  const Case cases[] = {{0, 0, true},    {23, 0, true},  {-23, 23, true}, {24, 0, false},
                        {-24, 0, false}, {0, 24, false}, {0, -24, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    Monster& m = monster(0);
    m.status = Monster::kWalking;
    player().x = 200;
    player().y = m.y + c.dy;
    player().targetChar = other;
    game::World::instance().mapItems.clear();
    receive(-12, [&](net::DataWriter& w) {
      w.writeByte(0);
      w.writeNum(88);
      w.writeBool(false);
      w.writeByte(1);
      w.writeShort(41);
      w.writeShort(0);
      w.writeShort(200 + c.dx);
      w.writeShort(360);
      w.writeInt(kOtherId);
    });
    EXPECT_EQ(m.status, Monster::kDying);
    ASSERT_EQ(game::World::instance().mapItems.size(), 1u);
    EXPECT_EQ(game::World::instance().mapItems[0]->ownerId, kOtherId);
    EXPECT_EQ(player().targetChar.expired(), c.cleared);
  }
}

TEST_F(MonsterEventsTest, ADeathKeepsTheDropsReadBeforeACutAndADeadMonsterDiesOnce) {
  Monster& m = monster(1);
  m.status = Monster::kWalking;
  receive(-12, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeNum(5);
    w.writeBool(true);
    w.writeByte(3);
    for (int k = 0; k < 2; ++k) {
      w.writeShort(50 + k);
      w.writeShort(0);
      w.writeShort(400);
      w.writeShort(360);
      w.writeInt(-1);
    }
    w.writeShort(52);
  });
  EXPECT_EQ(m.status, Monster::kDying);
  EXPECT_EQ(m.hp, 0);
  EXPECT_EQ(flyTexts(), (Strings{"-5/3"}));
  EXPECT_EQ(game::World::instance().mapItems.size(), 2u);

  // 74 MONSTER_DEAD_DROP on a gone monster reads only the index.
  m.status = Monster::kGone;
  receive(74, [](net::DataWriter& w) { w.writeByte(1); });
  EXPECT_EQ(game::World::instance().mapItems.size(), 2u);
  m.status = Monster::kWalking;
  receive(74, [](net::DataWriter& w) {
    w.writeByte(1);
    for (int v : {60, 0, 410, 360}) w.writeShort(v);
  });
  EXPECT_EQ(m.status, Monster::kGone);
  EXPECT_EQ(game::World::instance().mapItems.size(), 3u);
}

// -13 MONSTER_REVIVE: only a gone or dying monster comes back, at home with full hit points.
TEST_F(MonsterEventsTest, ARevivalBringsOnlyAGoneOrDyingMonsterHome) {
  Monster& m = monster(0);
  const auto revive = [&] {
    receive(-13, [](net::DataWriter& w) {
      w.writeByte(0);
      w.writeByte(4);
      w.writeByte(2);
      w.writeNum(1200);
    });
  };
  m.status = Monster::kWalking;
  m.hp = 10;
  revive();
  EXPECT_EQ(m.hp, 10);
  EXPECT_EQ(m.eliteLevel, 0);

  m.die();
  m.x = m.homeX + 40;
  revive();
  EXPECT_EQ(m.status, Monster::kWalking);
  EXPECT_FALSE(m.killed);
  EXPECT_EQ(m.x, m.homeX);
  EXPECT_EQ(m.hp, 1200);
  EXPECT_EQ(m.maxHp, 1200);
  EXPECT_EQ(m.serverTagA, 4);
  EXPECT_EQ(m.eliteLevel, 2);
  EXPECT_GE(m.auraKind, 0);
  EXPECT_LE(m.auraKind, 2);
}

TEST_F(MonsterEventsTest, SmallCommandsSetTheirMonsterFields) {
  Monster& m = monster(1);
  m.auraKind = 7;
  receive(-75, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(0);
  });
  EXPECT_EQ(m.auraKind, 7);
  receive(-75, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(3);
  });
  EXPECT_EQ(m.eliteLevel, 3);
  EXPECT_LE(m.auraKind, 2);

  receive(-112, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(1);
    w.writeShort(3344);
  });
  EXPECT_TRUE(m.useSmallImage);
  EXPECT_EQ(m.smallImageId, 3344);
  receive(-112, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(1);
  });
  EXPECT_FALSE(m.useSmallImage);

  // The bar follows the new maximum only at the next hit-point change.
  m.hp = 450;
  m.updateHpPercent();
  receive(-84, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeInt(4500);
  });
  EXPECT_EQ(m.maxHp, 4500);
  EXPECT_EQ(m.hpPercent, 50);

  receive(45, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeInt(300);
  });
  EXPECT_EQ(m.hp, 300);
  EXPECT_EQ(flyTexts(), (Strings{"Hụt/4"}));
}

TEST_F(MonsterEventsTest, EachFlagCommandSetsItsOwnFlag) {
  struct Case {
    int command;
    bool Monster::*flag;
  };
  const Case cases[] = {{81, &Monster::serverFlag1},
                        {82, &Monster::rooted},
                        {85, &Monster::serverFlag3},
                        {86, &Monster::frozen},
                        {87, &Monster::held}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Monster& m = monster(0);
    receive(c.command, [](net::DataWriter& w) {
      w.writeByte(0);
      w.writeBool(true);
    });
    for (const Case& d : cases) EXPECT_EQ(m.*(d.flag), d.flag == c.flag);
    receive(c.command, [](net::DataWriter& w) {
      w.writeByte(0);
      w.writeBool(false);
    });
    EXPECT_FALSE(m.*(c.flag));
  }
}

// -95 SUMMONED_MONSTER step 0: the player's own monster stands 40 pixels in front of it.
TEST_F(MonsterEventsTest, AnOwnMonsterArrivesFortyPixelsInFrontOfThePlayer) {
  for (int facing : {1, -1}) {
    SCOPED_TRACE(facing);
    player().x = 200;
    player().direction = facing;
    EffectList::state().effects.clear();
    receive(-95, [&](net::DataWriter& w) {
      w.writeByte(0);
      w.writeInt(player().charId);
      w.writeShort(0);
      w.writeNum(640);
    });
    const auto own = player().ownMonster.lock();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->x, 200 + 40 * facing);
    EXPECT_EQ(own->y, player().y);
    EXPECT_TRUE(own->isPet);
    EXPECT_EQ(own->id, player().charId);
    EXPECT_EQ(own->maxHp, 640);
    EXPECT_EQ(player().ownMonsterDelay, 30);
    EXPECT_EQ(game::World::instance().monsters.back(), own);
    ASSERT_EQ(EffectList::state().effects.size(), 1u);
    EXPECT_EQ(EffectList::state().effects[0]->id, 18);
  }
}

TEST_F(MonsterEventsTest, AnAbsentOwnersMonsterWaitsOffTheMapOnceAndLeavesWithAllItsCopies) {
  constexpr int32_t kAbsent = 9911;
  const auto summon = [&](int32_t owner) {
    receive(-95, [&](net::DataWriter& w) {
      w.writeByte(0);
      w.writeInt(owner);
      w.writeShort(0);
      w.writeNum(100);
    });
  };
  summon(kAbsent);
  summon(kAbsent);
  ASSERT_EQ(game::World::instance().monsters.size(), 3u);
  EXPECT_EQ(game::World::instance().monsters[2]->x, -100);
  EXPECT_EQ(game::World::instance().monsters[2]->y, -100);

  summon(kOtherId);
  EXPECT_EQ(other->ownMonster.lock(), game::World::instance().monsters.back());
  EXPECT_EQ(game::World::instance().monsters.back()->x, other->x);
  summon(player().charId);
  summon(player().charId);
  ASSERT_EQ(game::World::instance().monsters.size(), 6u);

  const auto leave = [&](int32_t owner) {
    receive(-95, [&](net::DataWriter& w) {
      w.writeByte(7);
      w.writeInt(owner);
    });
  };
  leave(kAbsent);
  leave(player().charId);
  EXPECT_TRUE(player().ownMonster.expired());
  ASSERT_EQ(game::World::instance().monsters.size(), 3u);
  EXPECT_EQ(game::World::instance().monsters[2]->id, kOtherId);
}

// Steps 2, 3 and 5: the owner's side hits a character or a monster.
TEST_F(MonsterEventsTest, AnOwnMonsterHitsAtOnceWhileItsAttackIsUnderWay) {
  receive(-95, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeInt(kOtherId);
    w.writeShort(0);
    w.writeNum(100);
  });
  const auto own = other->ownMonster.lock();
  ASSERT_TRUE(own);
  const auto hit = [&](int64_t damage) {
    receive(-95, [&](net::DataWriter& w) {
      w.writeByte(2);
      w.writeInt(kOtherId);
      w.writeInt(player().charId);
      w.writeNum(damage);
      w.writeNum(500 - damage);
    });
  };
  own->hitPending = false;
  hit(25);
  EXPECT_EQ(player().hp, 500);
  EXPECT_EQ(own->damage, 25);
  EXPECT_EQ(own->targetChar.lock(), game::Char::playerPtr());
  EXPECT_EQ(player().hpAfterHit, 475);
  hit(40);
  EXPECT_EQ(player().hp, 460);

  // Step 3 with no damage: the target goes home and the miss rises there.
  Monster& target = monster(1);
  target.x = target.homeX + 20;
  receive(-95, [&](net::DataWriter& w) {
    w.writeByte(3);
    w.writeInt(kOtherId);
    w.writeInt(target.id);
    w.writeNum(333);
    w.writeNum(0);
  });
  EXPECT_EQ(target.hp, 333);
  EXPECT_EQ(target.x, target.homeX);
  EXPECT_EQ(own->targetMob.lock().get(), &target);
  EXPECT_EQ(flyTexts().back(), "Hụt/4");
}

// -85 MONSTER_CAPTCHA: the picture, five dashes, a mark per key; the right soft key comes back
// when the creature leaves.
TEST_F(MonsterEventsTest, TheCaptchaCreatureComesAsksAndLeaves) {
  const auto png = engine::Texture::create(8, 6, {200, 40, 40, 255})->encodePng();
  receive(-85, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeShort(static_cast<int>(png.size()));
    w.write(std::span<const uint8_t>(png));
    w.writeUTF("ăBc");
  });
  EXPECT_TRUE(game::CaptchaCompanion::state().challengeImage);
  EXPECT_EQ(game::CaptchaCompanion::state().typedLetters, "-----");
  EXPECT_EQ(game::CaptchaCompanion::state().challengePressed, (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(game::CaptchaCompanion::state().letterChallenge);
  EXPECT_EQ(asked(), (Strings{"setFocusKey 0"}));

  receive(-85, [](net::DataWriter& w) { w.writeByte(1); });
  EXPECT_TRUE(game::CaptchaCompanion::state().coming);
  receive(-85, [](net::DataWriter& w) { w.writeByte(2); });
  EXPECT_TRUE(game::CaptchaCompanion::state().leaving);
  EXPECT_EQ(asked(), (Strings{"setFocusKey 1"}));

  // A picture shorter than its length keeps the bytes that came; the key's read then ends the
  // message with the old key kept.
  game::CaptchaCompanion::state() = {};
  game::CaptchaCompanion::state().typedLetters = "AB";
  receive(-85, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeShort(static_cast<int>(png.size()) + 40);
    w.write(std::span<const uint8_t>(png));
  });
  EXPECT_TRUE(game::CaptchaCompanion::state().challengeImage);
  EXPECT_EQ(game::CaptchaCompanion::state().typedLetters, "-----");
  EXPECT_EQ(game::CaptchaCompanion::state().challengeKeys, "");
  EXPECT_FALSE(game::CaptchaCompanion::state().letterChallenge);
}

// Step 2 between two other characters leaves the target's shown HP alone; an owner who is not
// in the map ends the message even when a monster carries its id (the one waiting off the map).
TEST_F(MonsterEventsTest, AHitOnACharacterNeedsItsOwnerAndShowsHpOnlyWhenThePlayerIsInIt) {
  constexpr int32_t kAbsent = 9911;
  for (int32_t owner : {kOtherId, kAbsent}) {
    receive(-95, [&](net::DataWriter& w) {
      w.writeByte(0);
      w.writeInt(owner);
      w.writeShort(0);
      w.writeNum(100);
    });
  }
  const auto waiting = game::World::instance().monsters.back();
  ASSERT_EQ(waiting->id, kAbsent);
  waiting->hitPending = true;
  other->ownMonster.lock()->hitPending = true;
  const auto hit = [&](int32_t owner, int32_t target) {
    receive(-95, [&](net::DataWriter& w) {
      w.writeByte(2);
      w.writeInt(owner);
      w.writeInt(target);
      w.writeNum(30);
      w.writeNum(123);
    });
  };
  other->hpAfterHit = -1;
  hit(kOtherId, kOtherId);
  EXPECT_EQ(other->hp, 770);
  EXPECT_EQ(other->hpAfterHit, -1);
  hit(kAbsent, player().charId);
  EXPECT_EQ(player().hp, 500);
  EXPECT_NE(player().hpAfterHit, 123);
}

// Step 4 plays the summon effect at the owner with its sound, the player's too when it has no
// monster of its own.
TEST_F(MonsterEventsTest, TheSummonEffectPlaysAtTheOwner) {
  for (const auto& owner : {game::Char::playerPtr(), other}) {
    SCOPED_TRACE(owner->charId);
    EffectList::state().effects.clear();
    receive(-95, [&](net::DataWriter& w) {
      w.writeByte(4);
      w.writeInt(owner->charId);
    });
    ASSERT_EQ(EffectList::state().effects.size(), 1u);
    EXPECT_EQ(EffectList::state().effects[0]->id, 18);
    EXPECT_EQ(EffectList::state().effects[0]->x, owner->x);
    EXPECT_EQ(EffectList::state().effects[0]->y, owner->y);
  }
}

// 51 GRUMO_ATTACK: the boss character takes its mode, point and targets; an absent id or another
// character's id changes nothing.
TEST_F(MonsterEventsTest, TheBossCharacterAttacksOnlyAsABoss) {
  auto boss = std::make_shared<game::Grumo>();
  boss->charId = 8800;
  boss->x = 100;
  game::World::instance().characters.push_back(boss);
  const auto attack = [&](int32_t id) {
    receive(51, [&](net::DataWriter& w) {
      w.writeInt(id);
      w.writeByte(2);
      w.writeShort(260);
      w.writeShort(360);
      w.writeByte(2);
      w.writeInt(player().charId);
      w.writeInt(90);
      w.writeInt(4242);  // not in the map
      w.writeInt(15);
    });
  };
  attack(kOtherId);
  attack(31);
  EXPECT_EQ(boss->mode, game::Grumo::kOrdinary);
  attack(8800);
  EXPECT_EQ(boss->mode, 2);
  EXPECT_EQ(boss->targetX, 260);
  EXPECT_EQ(boss->direction, 1);
  ASSERT_EQ(boss->targets.size(), 2u);
  EXPECT_EQ(boss->targets[0].lock(), game::Char::playerPtr());
  EXPECT_TRUE(boss->targets[1].expired());
  EXPECT_EQ(boss->damages, (std::vector<int32_t>{90, 15}));
}

// The meadow's scripted life, answer by answer as the fake server gives it: a monster dies and
// drops the shirt next to the player, the pick-up flies it to the player and leads into the
// second zone, whose big monster's blow lands on the player; the player's own attacks are
// answered with a hit, a miss, a hit and the fall.
TEST_F(MonsterEventsTest, TheMeadowsLifeEndsWithTheBigMonstersBlowAndThePlayersFight) {
  // The game data the client of the session holds: the classes and the item templates.
  auto skills = net::DataReader(skillBlock(3));
  game::incoming::readSkillData(skills);
  auto items = net::DataReader(itemPart(4, 1));
  game::incoming::readItemData(items, false);
  const std::vector<ScriptedReply> life = meadowLife();
  ASSERT_EQ(life.size(), 12u);
  const auto answer = [&](std::size_t k) {
    for (const auto& frame : life[k].frames)
      receive(net::Message(frame.command, net::Bytes(frame.payload.begin(), frame.payload.end())));
  };
  monster(0).status = Monster::kWalking;
  answer(0);
  // The visitor came and walks to the monster it fought.
  ASSERT_EQ(game::World::instance().characters.size(), 2u);
  EXPECT_EQ(game::World::instance().characters[1]->name, "Mộc Lan");
  EXPECT_EQ(monster(0).status, Monster::kDying);
  ASSERT_EQ(game::World::instance().mapItems.size(), 1u);
  EXPECT_EQ(game::World::instance().mapItems[0]->mapItemId, kWorldDropId);

  answer(1);
  const Strings lines = infoLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Bạn nhận được 1 Áo Vải");
  // The second zone waits for its layout, which the next layout answer brings with the blow.
  EXPECT_TRUE(game::World::instance().pendingMapMessage.has_value());
  answer(3);
  ASSERT_EQ(game::World::instance().monsters.size(), 3u);
  const auto big = Monster::bigMonsterAt(kWorldBigMonsterIndex);
  ASSERT_TRUE(big);
  EXPECT_EQ(big->attackKind, 1);
  ASSERT_EQ(big->targets.size(), 1u);
  EXPECT_EQ(big->targets[0].lock(), game::Char::playerPtr());
  player().hp = 500;
  for (int i = 0; i < 20 && player().hp == 500; ++i) {
    tick();
    big->update();
  }
  EXPECT_EQ(player().hp, 500 - kWorldBlow);

  for (std::size_t k = 4; k < 12; ++k) {
    EXPECT_EQ(life[k].command, 54);
    EXPECT_EQ(life[k].subCommand, k < 8 ? 0 : 1);
  }
  const auto shown = [&](const std::string& text) {
    const Strings texts = flyTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  answer(8);
  EXPECT_EQ(monster(1).hp, 600);
  EXPECT_TRUE(shown("-300/5"));
  answer(9);
  EXPECT_EQ(monster(1).hp, 600);
  EXPECT_TRUE(shown("Hụt/4"));
  answer(10);
  answer(11);
  EXPECT_EQ(monster(1).status, Monster::kDying);
  EXPECT_NE(monster(0).status, Monster::kDying);
}

}  // namespace
}  // namespace incomingtest
