/*
 * Looks up the tab's key slots and remaps four of them on the desktop.
 */
#include "ui/small_records.h"

#include "tab/tab.h"

namespace game {

KeyIndex::State& KeyIndex::state() { return Tab::current().get<State>(); }

int KeyIndex::k(int i) {
  if (i < 0 || i >= kCount) return -1;
  return state().k[static_cast<std::size_t>(i)];
}

void KeyIndex::adjustForDesktop() {
  if (!DeviceInfo::state().isPC) return;
  State& s = state();
  // Slots 12 to 15 become 15 to 18, computed from the index, so a repeated call changes nothing.
  for (int i = 12; i <= 15; ++i) s.k[static_cast<std::size_t>(i)] = i + 3;
}

DeviceModel::State& DeviceModel::state() { return Tab::current().get<State>(); }

}  // namespace game
