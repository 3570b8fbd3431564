// The fights the server decides: characters attack characters and monsters with their skills,
// hits and misses, the skill events (holds, charges, aimed and multi-target skills), the sworn
// hostility between two characters; and the player's own death, revival and gains.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/debug_log.h"
#include "core/platform_services.h"
#include "incoming/char_lookup.h"
#include "incoming/handler_families.h"
#include "net/data_error.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace game {
namespace {

using namespace incoming;

constexpr int kTargetLimit = 10;

// -60: a character's skill on other characters, then the hit of one of them. For the player's
// own skill only the victim is named.
void characterSkillOnCharacters(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int32_t attackerId = r.readInt();
  int32_t victimId = -1;
  if (attackerId == Char::player().charId) {
    r.readByte();
    r.readByte();
    victimId = r.readInt();
  } else {
    const std::shared_ptr<Char> attacker = world.character(attackerId);
    if (!attacker) return;
    world.attackerHalts(*attacker);
    world.characterUsesSkill(*attacker, skillAnimationAt(r.readUnsignedByte()));
    const int n = r.checkCount(r.readByte(), 4);
    std::vector<std::weak_ptr<Char>> victims;
    for (int i = 0; i < n; ++i) {
      victimId = r.readInt();
      auto victim = world.skillReaches(*attacker, victimId);
      // The hit names someone this map does not have: the message is not this map's to play.
      if (!victim) throw net::ReadError("victim not in the map");
      victims.push_back(std::move(victim));
    }
    world.characterAimsAt(*attacker, std::move(victims));
  }
  if (r.readByte() != 1) return;
  const int silent = r.readByte();
  const std::shared_ptr<Char> victim = world.characterOrPlayer(victimId);
  if (!victim) return;
  const int64_t damage = message.readLongOrInt();
  world.hitMayKill(*victim, r.readBool());
  world.hitLands(*victim, damage, r.readBool(), silent == 0);
}

// -4: another character's skill on monsters and characters: the monster positions, then up
// to ten character ids until the payload ends.
void characterSkillOnMonstersAndCharacters(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> attacker = world.character(r.readInt());
  if (!attacker) return;
  world.characterUsesSkill(*attacker, skillAnimationAt(r.readUnsignedByte()));
  const int m = r.checkCount(r.readByte(), 1);
  std::vector<std::weak_ptr<Monster>> monsters;
  for (int i = 0; i < m; ++i) {
    std::shared_ptr<Monster> monster = world.monster(r.readByte());
    if (i == 0 && !monster) throw net::ReadError("no first monster");
    monsters.push_back(monster);
  }
  if (!world.characterAimsAtMonsters(*attacker, std::move(monsters))) return;

  std::vector<std::weak_ptr<Char>> characters;
  try {
    for (int read = 0; read < kTargetLimit; ++read) {
      const int32_t id = r.readInt();
      const std::shared_ptr<Char> c = world.characterOrPlayer(id);
      if (read == 0 && !c) throw net::ReadError("no character " + std::to_string(id));
      if (c) characters.push_back(c);
    }
  } catch (const net::ReadError& e) {
    if (DebugLog::enabled())
      DebugLog::logMarked(std::string("attack on monsters and characters: ") + e.what());
  }
  world.characterTurnsOnCharacters(*attacker, std::move(characters));
}

// 54: another character's skill on up to ten monsters.
void characterSkillOnMonsters(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> c = world.character(r.readInt());
  if (!c) return;
  world.characterUsesSkill(*c, skillAnimationAt(r.readUnsignedByte()));
  std::vector<std::weak_ptr<Monster>> targets;
  try {
    while (static_cast<int>(targets.size()) < kTargetLimit) {
      std::shared_ptr<Monster> monster = world.monster(r.readByte());
      if (targets.empty() && !monster) break;
      targets.push_back(monster);
    }
  } catch (const net::ReadError&) {
    // The end of the payload ends the list.
  }
  if (!targets.empty()) world.characterAimsAtMonsters(*c, std::move(targets));
}

// 56: a character's hit points after a hit, with its text.
void characterHit(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> c = world.characterOrPlayer(r.readInt());
  if (!c) return;
  c->hp = message.readLongOrInt();
  const int64_t damage = message.readLongOrInt();
  world.characterWounded(*c, damage);
  const bool critical = r.readBool();
  world.hitShown(*c, damage, critical, r.readByte());
}

// 83: a character's own monster attacks a monster of the map.
void ownMonsterAttack(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> c = world.characterOrPlayer(r.readInt());
  if (!c) return;
  const std::shared_ptr<Monster> target = world.monster(r.readUnsignedByte());
  const std::shared_ptr<Monster> own = c->ownMonster.lock();
  if (!own) return;
  if (!target) throw net::ReadError("no monster to attack");
  own->attackMonster(target);
}

// 62: a character swears hostility against the player, who faces it.
void swornAgainstPlayer(World& world, net::Message& message) {
  const std::shared_ptr<Char> c = world.character(message.reader().readInt());
  if (c) world.swornAgainstPlayer(c);
}

// 63: the player swears hostility against a character, which may not be on the map.
void playerSwearsAgainst(World& world, net::Message& message) {
  world.playerSwearsAgainst(message.reader().readInt());
}

// 64: a character's hostility ends; without a readable id the player's does.
void hostilityEnds(World& world, net::Message& message) {
  int32_t charId = 0;
  try {
    charId = message.reader().readInt();
  } catch (const net::ReadError& e) {
    if (DebugLog::enabled()) DebugLog::logMarked(std::string("duel end: ") + e.what());
    world.ownHostilityEnds();
    return;
  }
  world.hostilityEnds(charId);
}

// -45 sub-command 0: the skill is used, and its holds on the listed monsters and characters.
void skillUsedWithHolds(net::DataReader& r, int32_t charId, int16_t skillId) {
  World& world = World::instance();
  DebugLog::logInfo("skill used by character " + std::to_string(charId));
  const int32_t ownId = Char::player().charId;
  if (charId == ownId) {
    DebugLog::logInfo("own skill used");
  } else {
    const std::shared_ptr<Char> c = world.character(charId);
    if (!c) throw net::ReadError("no character " + std::to_string(charId));
    world.characterUsesHoldingSkill(*c, skillAnimationAt(skillId));
  }
  const int64_t now = PlatformServices::nowMillis();
  const int m = r.checkCount(r.readByte(), 2);
  DebugLog::logInfo("skill holds " + std::to_string(m) + " monsters");
  for (int i = 0; i < m; ++i) {
    const int index = r.readByte();
    const int seconds = r.readByte();
    DebugLog::logInfo("held monster " + std::to_string(index));
    if (!world.holdMonster(skillId, index, seconds, now))
      throw net::ReadError("no monster " + std::to_string(index));
  }
  const int k = r.checkCount(r.readByte(), 5);
  for (int i = 0; i < k; ++i) {
    const int32_t id = r.readInt();
    const int seconds = r.readByte();
    DebugLog::logInfo("held character " + std::to_string(id) + ", own id " + std::to_string(ownId));
    world.holdCharacter(skillId, id, seconds, now);
  }
}

// -45 sub-command 21: a skill aimed at a point with a list of targets (a monster position for
// kind 0, else a character id).
void startBeamSkill(net::DataReader& r, int32_t charId, int16_t skillId) {
  World& world = World::instance();
  World::AimedSkill skill;
  skill.aimX = r.readShort();
  skill.aimY = r.readShort();
  skill.delay = r.readShort();
  skill.param = r.readShort();
  const std::shared_ptr<Char> c = world.characterOrPlayer(charId);
  skill.level = r.readByte();
  const int n = r.checkCount(r.readByte(), 2);
  for (int i = 0; i < n; ++i) {
    if (r.readByte() != 0) {
      skill.targets.push_back(world.characterOrPlayer(r.readInt()));
    } else {
      skill.targets.push_back(world.monster(r.readByte()));
    }
  }
  skill.extra = r.readByte();
  skill.param2 = r.readByte();
  if (!c) throw net::ReadError("no character " + std::to_string(charId));
  world.skillAimedAtPoint(*c, skillId, std::move(skill));
}

// -45: what a character does with a special skill.
void skillEvent(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int sub = r.readByte();
  const int32_t charId = r.readInt();
  const int16_t skillId = r.readShort();
  const bool own = charId == Char::player().charId;
  const std::shared_ptr<Char> c = world.characterOrPlayer(charId);
  const int64_t now = PlatformServices::nowMillis();
  switch (sub) {
    case 0:
      skillUsedWithHolds(r, charId, skillId);
      break;
    case 1:
    case 3:
      if (!world.markCharge(charId, sub == 1))
        throw net::ReadError("no character " + std::to_string(charId));
      break;
    case 4:
    case 7:
      if (own) {
        world.ownChargeStarts(sub, r.readShort(), now);
      } else if (c) {
        world.chargeBegins(*c, sub, skillId);
        world.chargeLasts(*c, sub, r.readShort(), now);
      }
      break;
    case 5:
      if (c) world.chargeEnds(*c);
      break;
    case 6:
      world.chargedSkillShown(c.get(), c ? skillAnimationAt(skillId) : nullptr);
      break;
    case 8:
      if (!own && c) c->startSkillPaint(skillAnimationAt(skillId), false);
      break;
    case 20: {
      const int8_t kind = r.readByte();
      const int8_t dir = r.readByte();
      const int16_t delay = r.readShort();
      const bool strong = r.readByte() != 0;
      const int8_t level = r.readByte();
      const int8_t extra = r.readByte();
      const int8_t param = r.readByte();
      if (!c) throw net::ReadError("no character " + std::to_string(charId));
      c->startCast(skillId, strong, kind, level, dir, delay, extra, param);
      break;
    }
    case 21:
      startBeamSkill(r, charId, skillId);
      break;
    default:
      break;
  }
}

// ---- The player's own state.

// -17: the player dies and glides to the point; the power that may follow is optional.
void playerDies(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  Char& player = Char::player();
  player.awaitingRevival = true;
  player.hostilityPoints = r.readByte();
  const int16_t x = r.readShort();
  player.startDying(x, r.readShort());
  try {
    player.power = r.readLong();
    player.updateLevel(GameData::state().levelThresholds);
  } catch (const net::ReadError&) {
    if (DebugLog::enabled())
      DebugLog::logMarked("own death message " + std::to_string(message.command()) +
                          " did not read");
  }
  player.counterA = 0;
}

// -16: the player revives, where its death point says when one waits.
void revive(World& world, net::Message&) { world.playerRevives(); }

// -3: power, potential or both grow.
void powerGain(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int kind = r.readByte();
  world.powerGained(kind, r.readInt());
}

// -2: the second gold counter grows.
void goldReserveGained(World& world, net::Message& message) {
  world.goldReserveGained(message.reader().readInt());
}

// -1: gold paid out of the second counter.
void goldFromReserve(World& world, net::Message& message) {
  world.goldFromReserve(message.reader().readInt());
}

// 95: the player's gold changes.
void goldChanged(World& world, net::Message& message) {
  world.goldChanged(message.reader().readInt());
}

// 19: the player's two counters, unsigned.
void storedValues(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  Char& player = Char::player();
  player.counterA = r.readUnsignedShort();
  player.counterB = r.readUnsignedShort();
}

}  // namespace

std::span<const HandlerEntry> combatHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::PLAYER_ATTACK_PLAYER, Stage::First, &characterSkillOnCharacters,
       "PLAYER_ATTACK_PLAYER"},
      {Command::PLAYER_ATTACK_N_P, Stage::First, &characterSkillOnMonstersAndCharacters,
       "PLAYER_ATTACK_N_P"},
      {Command::CHARACTER_SKILL_ON_MONSTERS, Stage::First, &characterSkillOnMonsters,
       "CHARACTER_SKILL_ON_MONSTERS"},
      {Command::CHARACTER_HIT, Stage::First, &characterHit, "CHARACTER_HIT"},
      {Command::OWN_MONSTER_ATTACK, Stage::First, &ownMonsterAttack, "OWN_MONSTER_ATTACK"},
      {Command::CUU_SAT_ME, Stage::First, &swornAgainstPlayer, "CUU_SAT_ME"},
      {Command::CUU_SAT_TARGET, Stage::First, &playerSwearsAgainst, "CUU_SAT_TARGET"},
      {Command::CLEAR_CUU_SAT, Stage::First, &hostilityEnds, "CLEAR_CUU_SAT"},
      {Command::SKILL_EVENT, Stage::First, &skillEvent, "SKILL_EVENT"},
      {Command::ME_DIE, Stage::Second, &playerDies, "ME_DIE"},
      {Command::REVIVE, Stage::Second, &revive, "REVIVE"},
      {Command::POWER_GAIN, Stage::Second, &powerGain, "POWER_GAIN"},
      {Command::EXCHANGE_COUNTER_GAIN, Stage::Second, &goldReserveGained, "EXCHANGE_COUNTER_GAIN"},
      {Command::MONEY_FROM_EXCHANGE, Stage::Second, &goldFromReserve, "MONEY_FROM_EXCHANGE"},
      {Command::MONEY_CHANGE, Stage::Second, &goldChanged, "MONEY_CHANGE"},
      {Command::STORED_VALUES, Stage::Second, &storedValues, "STORED_VALUES"},
  };
  return kEntries;
}

}  // namespace game
