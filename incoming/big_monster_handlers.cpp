// The server-driven big monsters: the big boss (BIG_BOSS, 101), the two bosses and the
// indexed large monsters (BIG_MONSTER, 102), and the boss character's attacks (GRUMO_ATTACK,
// 51). All are read by the second dispatcher.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/debug_log.h"
#include "incoming/char_lookup.h"
#include "incoming/controller2.h"
#include "incoming/dispatch_failure.h"
#include "incoming/handler_families.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "world/char.h"
#include "world/monsters/big_boss.h"
#include "world/monsters/grumo.h"
#include "world/monsters/large_monster.h"
#include "world/monsters/shooter_boss.h"
#include "world/monsters/walker_boss.h"
#include "world/world.h"

namespace game {
namespace {

// A count byte, then per entry a character id and a damage. Ids the map does not hold stay as
// empty entries, which the attacks pass over.
struct AttackTargets {
  std::vector<std::shared_ptr<Char>> characters;
  std::vector<int32_t> damages;
};
enum class TargetLog : uint8_t { None, Ids, CountAndIds };
AttackTargets readTargets(net::DataReader& r, TargetLog log = TargetLog::None) {
  AttackTargets t;
  const int n = r.checkCount(r.readByte(), 8);
  if (log == TargetLog::CountAndIds) DebugLog::logInfo("CHUONG nChar= " + std::to_string(n));
  for (int j = 0; j < n; ++j) {
    const int32_t charId = r.readInt();
    if (log != TargetLog::None) DebugLog::logInfo("char ID=" + std::to_string(charId));
    t.characters.push_back(World::instance().characterOrPlayer(charId));
    t.damages.push_back(r.readInt());
  }
  return t;
}

void orderBigBoss(World& world, net::Message& message) {
  DebugLog::logInfo("big boss message");
  const std::shared_ptr<BigBoss> boss = Monster::firstBigBoss();
  if (!boss) return;
  net::DataReader& r = message.reader();
  World::BigBossOrder order;
  order.kind = r.readByte();
  switch (order.kind) {
    case 0:
    case 1:
    case 2:
    case 4: {
      AttackTargets t = readTargets(r, TargetLog::CountAndIds);
      order.targets = std::move(t.characters);
      order.damages = std::move(t.damages);
      break;
    }
    case 3:
    case 6:
    case 8:
      order.x = r.readShort();
      order.y = r.readShort();
      break;
    default:
      break;
  }
  world.orderBigBoss(*boss, order);
}

void bigMonster(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int action = r.readByte();
  if (action >= 10 && action <= 29) {
    Controller2::readIndexedMonster(message, action);
    return;
  }
  switch (action) {
    case 0:
    case 1:
    case 2: {
      const AttackTargets t = readTargets(r);
      if (const auto boss = Monster::firstShooterBoss())
        boss->attack(t.characters, t.damages, action);
      break;
    }
    case 3:
    case 4: {
      const AttackTargets t = readTargets(r);
      if (const auto boss = Monster::firstWalkerBoss())
        boss->attack(t.characters, t.damages, action);
      break;
    }
    case 5: {
      const int16_t x = r.readShort();
      if (const auto boss = Monster::firstWalkerBoss()) boss->walkTo(x);
      break;
    }
    case 6:
      if (const auto boss = Monster::firstShooterBoss()) world.bossLeavesSight(*boss);
      break;
    case 7:
      if (const auto boss = Monster::firstWalkerBoss()) world.bossLeavesSight(*boss);
      break;
    default:
      break;
  }
}

// The boss character's attack: its mode, the point it aims at and its targets. The boss is a
// character of the map; any other character by that id fails the command at once, an absent
// one after the whole attack was read.
void grumoAttack(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int32_t bossId = r.readInt();
  const std::shared_ptr<Char> found = world.character(bossId);
  const auto boss = std::dynamic_pointer_cast<Grumo>(found);
  if (found && !boss) throw net::ReadError("character " + std::to_string(bossId) + " is no boss");
  const int mode = r.readByte();
  const int16_t x = r.readShort();
  const int16_t y = r.readShort();
  const AttackTargets t = readTargets(r, TargetLog::Ids);
  if (!boss) throw net::ReadError("no boss " + std::to_string(bossId));
  boss->startAttack(mode, x, y, t.characters, t.damages);
}

}  // namespace

void Controller2::readIndexedMonster(net::Message& message, int subCommand) {
  try {
    net::DataReader& r = message.reader();
    const std::shared_ptr<LargeMonster> m = Monster::bigMonsterAt(r.readByte());
    if (!m) return;
    switch (subCommand) {
      case 10: {
        const int16_t x = r.readShort();
        m->moveTo(x, r.readShort());
        break;
      }
      case 21:
        m->standX = r.readShort();
        m->standY = r.readShort();
        m->standStill();
        break;
      case 23:
        m->halt();
        break;
      default:
        if (subCommand >= 11 && subCommand <= 20) {
          const AttackTargets t = readTargets(r);
          m->attack(t.characters, t.damages, subCommand - 10, r.readByte());
        }
        break;
    }
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
    // A command cut short changes nothing more.
  }
}

std::span<const HandlerEntry> bigMonsterHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::BIG_BOSS, Stage::Controller2, &orderBigBoss, "BIG_BOSS"},
      {Command::BIG_MONSTER, Stage::Controller2, &bigMonster, "BIG_MONSTER"},
      {Command::GRUMO_ATTACK, Stage::Controller2, &grumoAttack, "GRUMO_ATTACK"},
  };
  return kEntries;
}

}  // namespace game
