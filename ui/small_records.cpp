#include "ui/small_records.h"

#include "tab/tab.h"

namespace game {

void StreakLine::set(int x1_, int y1_, int x2_, int y2_, int dx_, int dy_, bool doubleWidth_) {
  x1 = x1_;
  y1 = y1_;
  x2 = x2_;
  y2 = y2_;
  dx = dx_;
  dy = dy_;
  doubleWidth = doubleWidth_;
}

void StreakLine::step() {
  x1 += dx;
  y1 += dy;
  x2 += dx;
  y2 += dy;
  ++age;
}

KeyIndex::State& KeyIndex::state() { return Tab::current().get<State>(); }

int KeyIndex::k(int i) {
  if (i < 0 || i >= kCount) return -1;
  return state().k[static_cast<std::size_t>(i)];
}

void KeyIndex::adjustForDesktop() {
  if (!DeviceInfo::state().isPC) return;
  State& s = state();
  for (int i = 12; i <= 15; ++i) s.k[static_cast<std::size_t>(i)] = i + 3;
}

DeviceModel::State& DeviceModel::state() { return Tab::current().get<State>(); }

}  // namespace game
