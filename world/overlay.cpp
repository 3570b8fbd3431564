/*
 * Takes an overlay out of both lists of the current tab by address, which destroys it if they held
 * the last reference.
 */
#include "world/overlay.h"

#include <algorithm>

#include "tab/tab.h"

namespace game {

Overlay::State& Overlay::state() { return Tab::current().get<State>(); }

void Overlay::remove(const Overlay* overlay) {
  State& s = state();
  const auto same = [overlay](const std::shared_ptr<Overlay>& o) { return o.get() == overlay; };
  std::erase_if(s.overlays, same);
  std::erase_if(s.overlaysAbove, same);
}

}  // namespace game
