#include "world/char.h"

#include <algorithm>

#include "tab/tab.h"
#include "world/effects/effect.h"

namespace game {

Char::State& Char::state() { return Tab::current().get<State>(); }

std::shared_ptr<Char> Char::playerPtr() {
  State& s = state();
  if (!s.player) s.player = std::make_shared<Char>();
  return s.player;
}

Char& Char::player() { return *playerPtr(); }

void Char::removeEffect(int kind, int id) {
  if (kind == -1) {
    effects.clear();
    return;
  }
  auto it = std::find_if(effects.begin(), effects.end(),
                         [id](const std::shared_ptr<Effect>& e) { return e && e->id == id; });
  if (it != effects.end()) effects.erase(it);
}

}  // namespace game
