// The server-driven big monsters: the big boss (BIG_BOSS, 101), and the two bosses and the
// indexed large monsters (BIG_MONSTER, 102). Both are read by the second dispatcher.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "protocol/incoming/controller2.h"
#include "protocol/incoming/handler_families.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/monsters/big_boss.h"
#include "world/monsters/large_monster.h"
#include "world/monsters/shooter_boss.h"
#include "world/monsters/walker_boss.h"

namespace game {
namespace {

// Coordinate given to a boss that is to disappear; the object itself stays in place.
constexpr int kHiddenPosition = -1000;

// The player's own character for its id, else the map's character with that id, else none.
std::shared_ptr<Char> characterById(int32_t charId) {
  if (Char::player().charId == charId) return Char::playerPtr();
  for (const auto& c : GameScreen::state().characters) {
    if (c && c->charId == charId) return c;
  }
  return nullptr;
}

// A count byte, then per entry a character id and a damage. Ids the map does not hold stay as
// empty entries, which the attacks pass over.
struct AttackTargets {
  // Parallel lists: damages[j] belongs to characters[j], which is why an unknown id still takes up
  // a slot.
  std::vector<std::shared_ptr<Char>> characters;
  std::vector<int32_t> damages;
};
AttackTargets readTargets(net::DataReader& r, bool logCount = false) {
  AttackTargets t;
  // An entry is 8 bytes, an int id and an int damage, so a count of 3 announces 24 bytes.
  const int n = r.checkCount(r.readByte(), 8);
  if (logCount) DebugLog::logInfo("CHUONG nChar= " + std::to_string(n));
  for (int j = 0; j < n; ++j) {
    const int32_t charId = r.readInt();
    if (logCount) DebugLog::logInfo("char ID=" + std::to_string(charId));
    t.characters.push_back(characterById(charId));
    t.damages.push_back(r.readInt());
  }
  return t;
}

// Home and standing positions move along with the current one, so none of the three keeps a place
// on the map.
void hide(StandPointMonster& m) {
  m.x = m.y = m.homeX = m.homeY = m.standX = m.standY = kHiddenPosition;
}

void bigBoss(net::Message& message) {
  DebugLog::logInfo("big boss--------------------------------------------------");
  const std::shared_ptr<BigBoss> boss = Monster::firstKind70();
  // Without a boss the rest of the message is left unread.
  if (!boss) return;
  net::DataReader& r = message.reader();
  const int sub = r.readByte();
  switch (sub) {
    case 0:
    case 1:
    case 2:
    case 4: {
      const AttackTargets t = readTargets(r, true);
      // The sub-command doubles as the attack type, so 0, 1, 2 and 4 reach the boss unchanged.
      boss->startAttack(t.characters, t.damages, sub);
      break;
    }
    case 3:
    case 8: {
      const int16_t x = r.readShort();
      const int16_t y = r.readShort();
      // Both sub-commands set the target; 3 then starts a jump towards it, while 8 only puts the
      // boss in its standing state.
      boss->xTo = boss->landingX = x;
      boss->yTo = y;
      if (sub == 3) {
        boss->startJump();
      } else {
        boss->status = Monster::kStanding;
      }
      break;
    }
    case 5:
      boss->secondForm = true;
      boss->status = Monster::kStanding;
      break;
    case 6: {
      const int16_t x = r.readShort();
      const int16_t y = r.readShort();
      boss->loadEffectSet(BigBoss::kFirstFormSet);
      boss->x = x;
      boss->y = y;
      break;
    }
    case 7:
      // This attack carries no targets in the message, hence the empty lists.
      boss->startAttack({}, {}, BigBoss::kChargeAttack);
      break;
    case 9:
      boss->x = boss->y = boss->xTo = boss->yTo = boss->landingX = kHiddenPosition;
      break;
    default:
      break;
  }
}

void bigMonster(net::Message& message) {
  net::DataReader& r = message.reader();
  const int action = r.readByte();
  // Actions 10 to 29 have a different layout, with a monster index next, so they must branch off
  // before anything more is read.
  if (action >= 10 && action <= 29) {
    Controller2::readIndexedMonster(message, action);
    return;
  }
  switch (action) {
    case 0:
    case 1:
    case 2: {
      // The action picks the boss: 0 to 2 go to kind 72, 3 and 4 to kind 71, which gets the number
      // as it came and not counted from 0.
      const AttackTargets t = readTargets(r);
      if (const auto boss = Monster::firstKind72()) boss->attack(t.characters, t.damages, action);
      break;
    }
    case 3:
    case 4: {
      const AttackTargets t = readTargets(r);
      if (const auto boss = Monster::firstKind71()) boss->attack(t.characters, t.damages, action);
      break;
    }
    case 5: {
      const int16_t x = r.readShort();
      if (const auto boss = Monster::firstKind71()) boss->walkTo(x);
      break;
    }
    case 6:
      if (const auto boss = Monster::firstKind72()) hide(*boss);
      break;
    case 7:
      if (const auto boss = Monster::firstKind71()) hide(*boss);
      break;
    default:
      break;
  }
}

}  // namespace

// Reads on from the index byte, the action having been taken by the caller. Numbers in the range
// without a branch here, such as 22 or 24, change nothing.
void Controller2::readIndexedMonster(net::Message& message, int subCommand) {
  try {
    net::DataReader& r = message.reader();
    const std::shared_ptr<LargeMonster> m = Monster::bigMonsterAt(r.readByte());
    if (!m) return;
    switch (subCommand) {
      case 10: {
        // x needs its own statement: C++ does not fix the order in which arguments are evaluated,
        // so two reads inside the call could swap x and y.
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
          // Sub-commands 11 to 20 become attack types 1 to 10, so 14 is attack 4. One more byte
          // follows the target list, and it can be read here because the list was consumed in the
          // statement before.
          m->attack(t.characters, t.damages, subCommand - 10, r.readByte());
        }
        break;
    }
  } catch (const std::exception&) {
    // A command cut short changes nothing more.
  }
}

std::span<const HandlerEntry> bigMonsterHandlers() {
  // Static storage keeps the returned span valid after the function ends.
  static constexpr HandlerEntry kEntries[] = {
      {Command::BIG_BOSS, Stage::Controller2, &bigBoss, "BIG_BOSS"},
      {Command::BIG_MONSTER, Stage::Controller2, &bigMonster, "BIG_MONSTER"},
  };
  return kEntries;
}

}  // namespace game
