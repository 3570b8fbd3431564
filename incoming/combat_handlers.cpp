// The fights the server decides: characters attack characters and monsters with their skills,
// hits and misses, the skill events (holds, charges, aimed and multi-target skills), the sworn
// hostility between two characters; and the player's own death, revival and gains.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/int32.h"
#include "core/platform_services.h"
#include "core/text_table.h"
#include "core/util.h"
#include "incoming/char_lookup.h"
#include "incoming/handler_families.h"
#include "net/data_error.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "protocol/requests.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/companion.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/game_data.h"
#include "world/game_sounds.h"
#include "world/monsters/monster.h"
#include "world/targetable.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

using namespace incoming;

constexpr int kTargetLimit = 10;
constexpr int kFirstHoldSkill = 42;
constexpr int kLastHoldSkill = 48;
constexpr int kNoDuel = -9999;
constexpr int kFightFlagNoText = 4;
constexpr int kCalmFlag = 3;
constexpr int kPetGlowPicture = 5002;
constexpr int kGainEffect = 55;
constexpr const char* kDuelStartText = " bắt đầu cừu sát bạn";

bool holdsTargets(int skillId) { return skillId >= kFirstHoldSkill && skillId <= kLastHoldSkill; }

void focusOnlyCharacter(Char& player, const std::shared_ptr<Char>& c) {
  player.targetNpc.reset();
  player.targetMonster.reset();
  player.targetItem.reset();
  player.targetChar = c;
  Char::state().focusManual = true;
}

// "+" before a gain, the bare number otherwise (a loss keeps its own "-").
std::string signedAmount(int64_t amount) {
  return amount >= 1 ? "+" + std::to_string(amount) : std::to_string(amount);
}

// -60: a character's skill on other characters, then the hit of one of them. For the player's
// own skill only the victim is named.
void playerAttackPlayer(net::Message& message) {
  net::DataReader& r = message.reader();
  Char& player = Char::player();
  const int32_t attackerId = r.readInt();
  int32_t victimId = -1;
  if (attackerId == player.charId) {
    r.readByte();
    r.readByte();
    victimId = r.readInt();
  } else {
    const std::shared_ptr<Char> attacker = World::instance().character(attackerId);
    if (!attacker) return;
    // A character still walking is snapped to its next point, leaving an after-image.
    const std::optional<MoveStep> step = attacker->currentMove ? attacker->currentMove
                                         : attacker->moveQueue.empty()
                                             ? std::nullopt
                                             : std::optional<MoveStep>(attacker->moveQueue.front());
    if (step) {
      attacker->setAfterImage(attacker->x, attacker->y, 10);
      attacker->x = step->x;
      attacker->y = step->y;
    }
    attacker->useSkill(skillAnimationAt(r.readUnsignedByte()), isAirborne(*attacker));
    const int n = r.checkCount(r.readByte(), 4);
    GameScreen::State& screen = GameScreen::state();
    std::vector<std::weak_ptr<Char>> victims;
    for (int i = 0; i < n; ++i) {
      victimId = r.readInt();
      const std::shared_ptr<Char> victim = World::instance().characterOrPlayer(victimId);
      if (!victim) continue;
      if (victim->isPlayer && World::instance().fight.autoFireTicks != 0 &&
          screen.autoFunctionAllowed && !screen.hitReported) {
        Requests::instance().changeZone(-1);
        screen.hitReported = true;
      }
      if (victims.empty()) faceTowards(*attacker, victim->x);
      victims.push_back(victim);
    }
    if (!victims.empty()) {
      attacker->targetChar = victims.front();
      attacker->targetChars = std::move(victims);
      attacker->targetMonster.reset();
    }
  }
  if (r.readByte() != 1) return;
  const int silent = r.readByte();
  const std::shared_ptr<Char> victim = World::instance().characterOrPlayer(victimId);
  if (!victim) return;
  const int64_t damage = message.readLongOrInt();
  victim->deathPending = r.readBool();
  if (victim->deathPending && victim->isPlayer) Char::state().inputLocked = true;
  victim->lastHitCritical = r.readBool();
  victim->lastDamage = damage;
  if (silent == 0) victim->takeDamage(damage, 0, victim->lastHitCritical, false);
}

// -4: another character's skill on monsters and characters: the monster positions, then up
// to ten character ids until the payload ends.
void playerAttackNP(net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> attacker = World::instance().character(r.readInt());
  if (!attacker) return;
  attacker->useSkill(skillAnimationAt(r.readUnsignedByte()), isAirborne(*attacker));
  const int m = r.checkCount(r.readByte(), 1);
  std::vector<std::weak_ptr<Monster>> monsters;
  std::shared_ptr<Monster> first;
  for (int i = 0; i < m; ++i) {
    std::shared_ptr<Monster> monster = World::instance().monster(r.readByte());
    if (i == 0) {
      if (!monster) throw net::ReadError("no first monster");
      first = monster;
    }
    monsters.push_back(monster);
  }
  attacker->targetMonsters = std::move(monsters);
  // Without a monster there is nothing to face: the focus stays as it was.
  if (!first) return;
  faceTowards(*attacker, first->x);
  attacker->targetChar.reset();
  attacker->targetMonster = first;

  std::vector<std::weak_ptr<Char>> characters;
  try {
    for (int read = 0; read < kTargetLimit; ++read) {
      const int32_t id = r.readInt();
      const std::shared_ptr<Char> c = World::instance().characterOrPlayer(id);
      if (read == 0) {
        if (!c) throw net::ReadError("no character " + std::to_string(id));
        faceTowards(*attacker, c->x);
      }
      if (c) characters.push_back(c);
    }
  } catch (const net::ReadError& e) {
    if (DebugLog::enabled())
      DebugLog::logMarked(std::string("attack on monsters and characters: ") + e.what());
  }
  if (characters.empty()) return;
  attacker->targetChar = characters.front();
  attacker->targetChars = std::move(characters);
  attacker->targetMonster.reset();
}

// 54: another character's skill on up to ten monsters.
void characterSkillOnMonsters(net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> c = World::instance().character(r.readInt());
  if (!c) return;
  c->useSkill(skillAnimationAt(r.readUnsignedByte()), isAirborne(*c));
  std::vector<std::weak_ptr<Monster>> targets;
  std::shared_ptr<Monster> first;
  try {
    while (static_cast<int>(targets.size()) < kTargetLimit) {
      std::shared_ptr<Monster> monster = World::instance().monster(r.readByte());
      if (targets.empty()) {
        if (!monster) break;
        faceTowards(*c, monster->x);
        first = monster;
      }
      targets.push_back(monster);
    }
  } catch (const net::ReadError&) {
    // The end of the payload ends the list.
  }
  if (!first) return;
  c->targetMonsters = std::move(targets);
  c->targetChar.reset();
  c->targetMonster = first;
}

// 56: a character's hit points after a hit, with its text.
void characterHit(net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> c = World::instance().characterOrPlayer(r.readInt());
  if (!c) return;
  c->hp = message.readLongOrInt();
  const int64_t damage = message.readLongOrInt();
  if (damage != 0) c->showHit();
  const bool critical = r.readBool();
  const int effect = r.readByte();
  if (effect != -1) EffectList::add(std::make_shared<Effect>(effect, c->x, c->y, 3, 1, -1));
  if (c->pkType == kFightFlagNoText) return;
  const int y = c->y - c->bodyHeight;
  if (damage == 0) {
    World::instance().events().flyingText(
        TextTable::instance().missLabel, c->x, y, 0, -1,
        c->isPlayer ? FlyingTextStyle::kPlayerMiss : FlyingTextStyle::kMiss);
  } else {
    World::instance().events().flyingText("-" + std::to_string(damage), c->x, y, 0, -1,
                                          critical      ? FlyingTextStyle::kCritical
                                          : c->isPlayer ? FlyingTextStyle::kLoss
                                                        : FlyingTextStyle::kHit);
  }
}

// 83: a character's own monster attacks a monster of the map.
void ownMonsterAttack(net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> c = World::instance().characterOrPlayer(r.readInt());
  if (!c) return;
  const std::shared_ptr<Monster> target = World::instance().monster(r.readUnsignedByte());
  const std::shared_ptr<Monster> own = c->ownMonster.lock();
  if (!own) return;
  if (!target) throw net::ReadError("no monster to attack");
  own->attackMonster(target);
}

// 62: a character swears hostility against the player, who faces it.
void cuuSatMe(net::Message& message) {
  const std::shared_ptr<Char> c = World::instance().character(message.reader().readInt());
  if (!c) return;
  Char& player = Char::player();
  c->duelPartnerId = player.charId;
  focusOnlyCharacter(player, c);
  World::instance().events().infoLine(c->name + kDuelStartText);
}

// 63: the player swears hostility against a character, which may not be on the map.
void cuuSatTarget(net::Message& message) {
  const int32_t charId = message.reader().readInt();
  Char& player = Char::player();
  player.duelPartnerId = charId;
  focusOnlyCharacter(player, World::instance().character(charId));
}

// 64: a character's hostility ends; without a readable id the player's does.
void clearCuuSat(net::Message& message) {
  int32_t charId = 0;
  try {
    charId = message.reader().readInt();
  } catch (const net::ReadError& e) {
    if (DebugLog::enabled()) DebugLog::logMarked(std::string("duel end: ") + e.what());
    Char::player().duelPartnerId = kNoDuel;
    return;
  }
  if (const std::shared_ptr<Char> c = World::instance().character(charId)) {
    c->duelPartnerId = kNoDuel;
  } else if (DebugLog::enabled()) {
    DebugLog::logMarked("duel end: no character " + std::to_string(charId));
  }
}

// -45 sub-command 0: the skill is used, and the skills 42 to 48 hold the listed monsters and
// characters for their seconds. A charging character is not held.
void skillUsedWithHolds(net::DataReader& r, int32_t charId, int16_t skillId) {
  Char& player = Char::player();
  DebugLog::logInfo("skill used by character " + std::to_string(charId));
  if (charId == player.charId) {
    DebugLog::logInfo("own skill used");
  } else {
    const std::shared_ptr<Char> c = World::instance().character(charId);
    if (!c) throw net::ReadError("no character " + std::to_string(charId));
    const bool airborne = isAirborne(*c);
    c->useSkill(skillAnimationAt(skillId), airborne);
    if (airborne) c->hoverTicks = 20;
  }
  const bool holds = holdsTargets(skillId);
  const int64_t now = PlatformServices::nowMillis();
  const int m = r.checkCount(r.readByte(), 2);
  DebugLog::logInfo("skill holds " + std::to_string(m) + " monsters");
  for (int i = 0; i < m; ++i) {
    const int index = r.readByte();
    const int seconds = r.readByte();
    DebugLog::logInfo("held monster " + std::to_string(index));
    if (!holds) continue;
    const std::shared_ptr<Monster> monster = World::instance().monster(index);
    if (!monster) throw net::ReadError("no monster " + std::to_string(index));
    monster->skillHeld = true;
    monster->heldSeconds = seconds;
    monster->holdStartA = monster->holdStartB = now;
  }
  const int k = r.checkCount(r.readByte(), 5);
  for (int i = 0; i < k; ++i) {
    const int32_t id = r.readInt();
    const int seconds = r.readByte();
    DebugLog::logInfo("held character " + std::to_string(id) + ", own id " +
                      std::to_string(player.charId));
    if (!holds) continue;
    const std::shared_ptr<Char> c = World::instance().characterOrPlayer(id);
    if (!c || c->chargingAloft || c->chargingInPlace) continue;
    c->skillHeld = true;
    c->heldSeconds = seconds;
    c->holdStartA = c->holdStartB = now;
    if (c->isPlayer) {
      GameScreen::state().playerHeldNotice = true;
      c->playerHeldMark = true;
    } else {
      c->chargeSeconds = seconds;
    }
  }
}

// -45 sub-command 21: a skill aimed at a point with a list of targets (a monster position for
// kind 0, else a character id).
void startBeamSkill(net::DataReader& r, int32_t charId, int16_t skillId) {
  const int16_t aimX = r.readShort();
  const int16_t aimY = r.readShort();
  const int16_t delay = r.readShort();
  const int16_t param = r.readShort();
  const std::shared_ptr<Char> c = World::instance().characterOrPlayer(charId);
  const int8_t level = r.readByte();
  const int n = r.checkCount(r.readByte(), 2);
  std::vector<std::weak_ptr<Targetable>> targets;
  for (int i = 0; i < n; ++i) {
    const int kind = r.readByte();
    if (kind != 0) {
      targets.push_back(World::instance().characterOrPlayer(r.readInt()));
    } else {
      targets.push_back(World::instance().monster(r.readByte()));
    }
  }
  const int8_t extra = r.readByte();
  const int8_t param2 = r.readByte();
  if (!c) throw net::ReadError("no character " + std::to_string(charId));
  c->castAim = std::make_shared<TargetPoint>(aimX, aimY);
  c->startCastAt(1, skillId, c->castAim, delay, param, level, std::move(targets), extra, param2);
}

// -45: what a character does with a special skill.
void skillEvent(net::Message& message) {
  net::DataReader& r = message.reader();
  const int sub = r.readByte();
  const int32_t charId = r.readInt();
  const int16_t skillId = r.readShort();
  Char& player = Char::player();
  const bool own = charId == player.charId;
  const std::shared_ptr<Char> c = World::instance().characterOrPlayer(charId);
  const int64_t now = PlatformServices::nowMillis();
  switch (sub) {
    case 0:
      skillUsedWithHolds(r, charId, skillId);
      break;
    case 1:
    case 3:
      if (sub == 1 && own) break;
      if (!c) throw net::ReadError("no character " + std::to_string(charId));
      c->chargeMarked = sub == 1;
      break;
    case 4:
      if (own) {
        player.chargeSeconds = r.readShort() - 1000;
        player.chargeStartedAt = now;
        DebugLog::logInfo("charge of " + std::to_string(player.chargeSeconds) + " started at " +
                          std::to_string(player.chargeStartedAt));
      } else if (c) {
        if (c->race == 0 || c->race == 1) c->startCharge(c->race == 1);
        c->chargeSkillPaintId = skillId;
        c->chargeBusy = true;
        c->chargeSeconds = r.readShort();
        c->chargeStartedAt = now;
      }
      break;
    case 5:
      if (c) {
        c->endCharge();
        c->chargeBusy = false;
      }
      break;
    case 6:
      if (c) c->startSkillPaint(skillAnimationAt(skillId), false);
      GameSounds::instance().playCharge();
      break;
    case 7:
      if (own) {
        player.chargeSeconds = r.readShort();
        DebugLog::logInfo("charge of " + std::to_string(player.chargeSeconds));
        player.chargeStartedAt = now;
      } else if (c) {
        c->startCharge(true);
        c->chargeSeconds = r.readShort();
        c->chargeStartedAt = now;
        GameSounds::instance().playCharge();
      }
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
void meDie(net::Message& message) {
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
void revive(net::Message&) {
  Char& player = Char::player();
  if (player.pendingDeathX != 0 || player.pendingDeathY != 0) {
    player.x = player.pendingDeathX;
    player.y = player.pendingDeathY;
    player.pendingDeathX = player.pendingDeathY = 0;
  }
  player.revive();
  player.playerHeldMark = false;
  player.awaitingRevival = false;
}

// -3: power, potential or both grow.
void powerGain(net::Message& message) {
  net::DataReader& r = message.reader();
  Char& player = Char::player();
  const int kind = r.readByte();
  const int32_t amount = r.readInt();
  if (kind == 0 || kind == 2) player.power = int32::addSaturated64(player.power, amount);
  if (kind == 1 || kind == 2) player.potential = int32::addSaturated64(player.potential, amount);
  player.updateLevel(GameData::state().levelThresholds);
  if (player.pkType == kCalmFlag) return;
  World::instance().events().flyingText(
      signedAmount(amount), player.x, player.y - player.bodyHeight, 0, -1, FlyingTextStyle::kGain);
  if (amount >= 1 && player.companion && player.companion->imageId == kPetGlowPicture) {
    playEffectAt(kGainEffect, player.companion->x, player.companion->y);
    playEffectAt(kGainEffect, player.x, player.y);
  }
}

void showGoldText(const Char& player, const std::string& text) {
  World::instance().events().flyingText(text, player.x, player.y - player.bodyHeight - 10, 0, -1,
                                        FlyingTextStyle::kGold);
}

// -2: the second gold counter grows.
void exchangeCounterGain(net::Message& message) {
  Char& player = Char::player();
  const int32_t amount = message.reader().readInt();
  player.goldReserve = int32::add(player.goldReserve, amount);
  showGoldText(player, signedAmount(amount));
}

// -1: gold paid out of the second counter; the text always carries the plus.
void moneyFromExchange(net::Message& message) {
  Char& player = Char::player();
  const int32_t amount = message.reader().readInt();
  player.gold = int32::addSaturated64(player.gold, amount);
  player.goldText = Util::formatThousands(player.gold);
  player.goldReserve = int32::sub(player.goldReserve, amount);
  showGoldText(player, "+" + std::to_string(amount));
}

// 95: the player's gold changes.
void moneyChange(net::Message& message) {
  Char& player = Char::player();
  const int32_t amount = message.reader().readInt();
  player.gold = int32::addSaturated64(player.gold, amount);
  player.goldText = Util::formatThousands(player.gold);
  showGoldText(player, signedAmount(amount));
}

// 19: the player's two counters, unsigned.
void storedValues(net::Message& message) {
  net::DataReader& r = message.reader();
  Char& player = Char::player();
  player.counterA = r.readUnsignedShort();
  player.counterB = r.readUnsignedShort();
}

}  // namespace

std::span<const HandlerEntry> combatHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::PLAYER_ATTACK_PLAYER, Stage::First, &playerAttackPlayer, "PLAYER_ATTACK_PLAYER"},
      {Command::PLAYER_ATTACK_N_P, Stage::First, &playerAttackNP, "PLAYER_ATTACK_N_P"},
      {Command::CHARACTER_SKILL_ON_MONSTERS, Stage::First, &characterSkillOnMonsters,
       "CHARACTER_SKILL_ON_MONSTERS"},
      {Command::CHARACTER_HIT, Stage::First, &characterHit, "CHARACTER_HIT"},
      {Command::OWN_MONSTER_ATTACK, Stage::First, &ownMonsterAttack, "OWN_MONSTER_ATTACK"},
      {Command::CUU_SAT_ME, Stage::First, &cuuSatMe, "CUU_SAT_ME"},
      {Command::CUU_SAT_TARGET, Stage::First, &cuuSatTarget, "CUU_SAT_TARGET"},
      {Command::CLEAR_CUU_SAT, Stage::First, &clearCuuSat, "CLEAR_CUU_SAT"},
      {Command::SKILL_EVENT, Stage::First, &skillEvent, "SKILL_EVENT"},
      {Command::ME_DIE, Stage::Second, &meDie, "ME_DIE"},
      {Command::REVIVE, Stage::Second, &revive, "REVIVE"},
      {Command::POWER_GAIN, Stage::Second, &powerGain, "POWER_GAIN"},
      {Command::EXCHANGE_COUNTER_GAIN, Stage::Second, &exchangeCounterGain,
       "EXCHANGE_COUNTER_GAIN"},
      {Command::MONEY_FROM_EXCHANGE, Stage::Second, &moneyFromExchange, "MONEY_FROM_EXCHANGE"},
      {Command::MONEY_CHANGE, Stage::Second, &moneyChange, "MONEY_CHANGE"},
      {Command::STORED_VALUES, Stage::Second, &storedValues, "STORED_VALUES"},
  };
  return kEntries;
}

}  // namespace game
