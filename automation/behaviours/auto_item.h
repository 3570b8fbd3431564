#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/account_chooser.h"
#include "world/items/item.h"

namespace game::autoitem {

// Auto Item: the bag items used again whenever their effect has run out.
struct State {
  std::vector<ItemAuto> autoItems;
  // Set once the wait after the start is over.
  bool autoItemsReady = false;
  // When the Auto Item use was first due: items are used only kAutoItemDelayMillis later.
  std::optional<int64_t> autoItemsWaitStart;
};
State& state();

constexpr int64_t kAutoItemDelayMillis = 10000;

// Each listed item in the bag whose effect icon is missing is used.
void step();
// Back on the server list: the next game waits its ten seconds again before using an item.
void leaveGame();
// The item's template joins (add) or leaves the list.
void toggle(const Item& item, bool add);

}  // namespace game::autoitem
