/*
 * Gathers the entry lists of the command families into arrays addressed by stage and command, so
 * finding a handler is one array lookup. The constructor refuses clashing entries, then lets one
 * command borrow another's handler. instance() feeds it the families in use and keeps the result
 * for the whole process.
 */
#include "incoming/handler_table.h"

#include <stdexcept>
#include <string>

#include "incoming/handler_families.h"

namespace game {
namespace {

// Shifts the signed command byte from -128..127 to 0..255, so command -37 lands at index 91.
// find() and entry() apply the same shift and must change with it.
int indexOf(Command c) { return static_cast<int>(static_cast<int8_t>(c)) + 128; }

}  // namespace

HandlerTable::HandlerTable(std::span<const std::span<const HandlerEntry>> families) {
  for (const auto& family : families) {
    for (const HandlerEntry& e : family) {
      const int s = static_cast<int>(e.stage);
      const int i = indexOf(e.command);
      if (entries_[s][i])
        throw std::logic_error(std::string("two handlers for ") + e.name + " in one stage");
      // Only the address is kept, so the entries must outlive the table, as static arrays do.
      entries_[s][i] = &e;
      tables_[s][i] = e.handler;
    }
  }
  constexpr int first = static_cast<int>(Stage::First);
  constexpr int second = static_cast<int>(Stage::Second);
  for (int i = 0; i < 256; ++i) {
    if (entries_[first][i] && entries_[second][i])
      throw std::logic_error(std::string(entries_[first][i]->name) + " is in both stages");
  }
  // The second carrier of the resource download: after Controller2's re-login byte, the rest
  // of the payload is read exactly as an UPDATE_RESOURCE payload.
  const int alias = indexOf(Command::RESOURCE_UPDATE_2);
  const int target = indexOf(Command::UPDATE_RESOURCE);
  // A first-stage handler listed for the alias itself wins over the borrowed one.
  if (!entries_[first][alias] && entries_[first][target]) {
    entries_[first][alias] = entries_[first][target];
    tables_[first][alias] = tables_[first][target];
  }
}

const HandlerTable& HandlerTable::instance() {
  // Function pointers only: one table for the process, built on first use.
  static const std::span<const HandlerEntry> kFamilies[] = {
      accountHandlers(),    serverHandlers(),      clientDataHandlers(),   gameDataHandlers(),
      resourceHandlers(),   mapHandlers(),         playerHandlers(),       bigMonsterHandlers(),
      playScreenHandlers(), monsterHandlers(),     groundItemHandlers(),   characterHandlers(),
      combatHandlers(),     charEffectHandlers(),  worldDisplayHandlers(), shopHandlers(),
      tradeHandlers(),      itemCommandHandlers(), clanHandlers(),         listHandlers(),
      dialogHandlers(),     taskHandlers(),        discipleHandlers(),
  };
  static const HandlerTable table(kFamilies);
  return table;
}

}  // namespace game
