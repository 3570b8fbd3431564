// What the second dispatcher reads about characters: effect animations on a character, the
// hold skills and their effect flags, position locks and the boss's catch, teleports, fusion,
// the picture that follows a character, and the values the target display and the heads-up
// display show (another character's second bar, the player's rank and progress bar, whether
// the automatic functions are allowed).
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "core/debug_log.h"
#include "incoming/char_lookup.h"
#include "incoming/dispatch_failure.h"
#include "incoming/handler_families.h"
#include "net/data_error.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "world/char.h"
#include "world/companion.h"
#include "world/effects/effect.h"
#include "world/effects/effect_anim.h"
#include "world/monsters/grumo.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace game {
namespace {

using namespace incoming;

constexpr int kBindSkill = 32;
constexpr int kTeleportEffect = 60;
constexpr int kLongTeleportEffect = 173;

// -128, the second dispatcher's share: add (0), remove (1) or clear (2) a character's effect
// animations. The optional offsets of an added effect default to 0; a failure ends this share
// silently and the first stage reads on.
void charEffect(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  try {
    const int sub = r.readByte();
    // Another sub-command is the whole share: the first stage reads on after its byte.
    if (sub < 0 || sub > 2) return;
    const std::shared_ptr<Char> c = world.characterOrPlayer(r.readInt());
    switch (sub) {
      case 0: {
        const int16_t effectId = r.readShort();
        const int layer = r.readByte();
        const int loops = r.readByte();
        const int16_t loopFrame = r.readShort();
        const bool allPoses = r.readByte() != 0;
        const int dx = r.available() > 0 ? r.readByte() : 0;
        const int dy = r.available() > 0 ? r.readByte() : 0;
        if (c)
          c->addEffect(
              std::make_shared<Effect>(effectId, c, layer, loops, loopFrame, allPoses, dx, dy));
        break;
      }
      case 1: {
        const int16_t effectId = r.readShort();
        if (c) c->removeEffect(0, effectId);
        break;
      }
      default:
        if (c) c->removeEffect(-1, 0);
        break;
    }
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
  }
}

std::shared_ptr<Monster> needMonster(int position) {
  std::shared_ptr<Monster> m = World::instance().monster(position);
  if (!m) throw net::ReadError("no monster " + std::to_string(position));
  return m;
}

// -124, a character holding a monster: the binding skill 32 and the effect skills 40 and 41.
void monsterHold(net::DataReader& r, int action) {
  const int skillId = r.readUnsignedByte();
  const int position = r.readByte();
  DebugLog::logInfo("monster hold at " + std::to_string(position) + ", skill " +
                    std::to_string(skillId) + ", effect " + std::to_string(action));
  const bool start = action == 1;
  switch (skillId) {
    case kBindSkill:
      if (start) {
        const std::shared_ptr<Char> holder = World::instance().characterOrPlayer(r.readInt());
        if (!holder) return;
        const std::shared_ptr<Monster> m = needMonster(position);
        m->holdSkillId = skillId;
        holder->holdMonster(m);
      } else {
        needMonster(position)->clearHoldSkill();
      }
      break;
    case 40:
      if (start) {
        needMonster(position)->skillStunned = true;
      } else {
        needMonster(position)->endSkillStun();
      }
      break;
    case 41:
      if (start) {
        needMonster(position)->skillHypnotized = true;
      } else {
        needMonster(position)->endSkillHypnosis();
      }
      break;
    default:
      break;
  }
}

// -124: hold skills and skill effect flags start (1), end (0), or every hold of a character
// ends first (2); the holder is a character (0) or a monster (1).
void skillHold(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int action = r.readByte();
  const int holderKind = r.readByte();
  if (holderKind == 1) {
    monsterHold(r, action);
    return;
  }
  if (holderKind != 0) return;
  if (action == 2) {
    if (const std::shared_ptr<Char> c = world.characterOrPlayer(r.readInt()))
      c->clearStatusEffects();
  }
  const int skillId = r.readUnsignedByte();
  const std::shared_ptr<Char> affected = world.characterOrPlayer(r.readInt());
  const int mark = action == 1 ? 1 : 0;
  std::shared_ptr<Char> holder;
  if (skillId == kBindSkill && mark == 1) holder = world.characterOrPlayer(r.readInt());
  if (affected) affected->applyHeldSkill(mark, skillId, holder);
}

// -123: another character's second bar in percent.
void charMpPercent(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> c = world.character(r.readInt());
  if (c) c->hpBarScale = r.readByte();
}

// -119: the player's place in the ranking.
void playerRank(World&, net::Message& message) {
  Char::player().topRank = message.reader().readInt();
}

// -116: whether the automatic functions are allowed.
void autoFunctionFlag(World& world, net::Message& message) {
  world.autoFunctionAllowed = message.reader().readByte() == 1;
}

// -115: the progress bar of the player's target display.
void hudProgress(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  const std::string title = r.readUTF();
  const int16_t value = r.readShort();
  const int16_t max = r.readShort();
  Char::player().setCounterBar(title, value, max, r.readShort());
}

// 31: the picture that follows a character comes (1) or goes.
void charPet(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int32_t charId = r.readInt();
  const std::shared_ptr<Char> c = world.characterOrPlayer(charId);
  if (!c) throw net::ReadError("no character " + std::to_string(charId));
  Companion::applySwitch(*c, r);
}

// 52: a character is held by the boss at a point (1) or let go (0); the boss catches a
// character (2); a byte of the world screen (3).
void charLock(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  switch (r.readByte()) {
    case 0:
      if (const std::shared_ptr<Char> c = world.characterOrPlayer(r.readInt())) c->captured = false;
      break;
    case 1:
      if (const std::shared_ptr<Char> c = world.characterOrPlayer(r.readInt())) {
        c->captured = true;
        c->x = r.readShort();
        c->y = r.readShort();
      }
      break;
    case 2: {
      const int32_t bossId = r.readInt();
      const int32_t targetId = r.readInt();
      const auto boss = std::dynamic_pointer_cast<Grumo>(world.character(bossId));
      if (!boss) throw net::ReadError("no boss " + std::to_string(bossId));
      boss->startCatch(world.characterOrPlayer(targetId));
      break;
    }
    case 3:
      world.lockWorldByte = r.readByte();
      break;
    default:
      break;
  }
}

// 123: a character teleports after its effect.
void charTeleport(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  DebugLog::logInfo("character teleports");
  const std::shared_ptr<Char> c = world.characterOrPlayer(r.readInt());
  const int16_t x = r.readShort();
  const int16_t y = r.readShort();
  const int kind = r.readByte();
  if (!c) return;
  EffectAnim::attach(kind == 0 ? kTeleportEffect : kLongTeleportEffect, *c, 1);
  c->orderMove(x, y, kind);
}

// 125: a character's fusion starts.
void charFusion(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int kind = r.readByte();
  if (const std::shared_ptr<Char> c = world.characterOrPlayer(r.readInt())) c->startFusion(kind);
}

}  // namespace

std::span<const HandlerEntry> charEffectHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::CHAR_EFFECT, Stage::Controller2, &charEffect, "CHAR_EFFECT"},
      {Command::SKILL_HOLD, Stage::Controller2, &skillHold, "SKILL_HOLD"},
      {Command::CHAR_MP_PERCENT, Stage::Controller2, &charMpPercent, "CHAR_MP_PERCENT"},
      {Command::PLAYER_RANK, Stage::Controller2, &playerRank, "PLAYER_RANK"},
      {Command::AUTO_FUNCTION_FLAG, Stage::Controller2, &autoFunctionFlag, "AUTO_FUNCTION_FLAG"},
      {Command::HUD_PROGRESS, Stage::Controller2, &hudProgress, "HUD_PROGRESS"},
      {Command::CHAR_PET, Stage::Controller2, &charPet, "CHAR_PET"},
      {Command::CHAR_LOCK, Stage::Controller2, &charLock, "CHAR_LOCK"},
      {Command::CHAR_TELEPORT, Stage::Controller2, &charTeleport, "CHAR_TELEPORT"},
      {Command::CHAR_FUSION, Stage::Controller2, &charFusion, "CHAR_FUSION"},
  };
  return kEntries;
}

}  // namespace game
