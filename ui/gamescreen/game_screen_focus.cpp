// The world screen's rules that the player's focus and the task pointers ask: whether the bag
// is full, whether the player may aim at a monster, where the task leads.
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/monsters/monster.h"

namespace game {

int GameScreen::taskNpcTemplate() {
  const Char& p = Char::player();
  if (!p.task) return -1;
  // By the task's step: each step of a task leads to its own character.
  const auto& table = state().taskNpcTemplates;
  const int n = p.task->stepIndex;
  return n >= 0 && static_cast<std::size_t>(n) < table.size() ? table[static_cast<std::size_t>(n)]
                                                              : 0;
}

bool GameScreen::canAttackMonster(const Monster* monster) {
  if (!monster) return false;
  const Char& p = Char::player();
  if (p.pkType == 5) return true;
  if ((p.isFightMode() && !monster->isPet) || p.ownMonster.lock().get() == monster) return false;
  if (monster->isPet) {
    // A character's monster may be hit only where its owner may.
    for (const auto& c : state().characters) {
      if (c && c->charId == monster->id && c->pkType != 5) return Char::canTarget(c.get());
    }
  }
  return true;
}

}  // namespace game
