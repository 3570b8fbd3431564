#pragma once

#include <cstdint>
#include <optional>

#include "world/items/item.h"

namespace game::autobuy {

// The repeated purchase of one shop item, chosen in the shop's menu.
struct State {
  int32_t buyRepeat = 20;
  // Absent while nothing is being bought.
  std::optional<Item> autoBuyItem;
  int32_t buysLeft = 20;
  int64_t lastBuyTime = 0;
};
State& state();

constexpr const char* kBoughtText = "Đã tự động mua xong ";

// One purchase, or the end of the run once buyRepeat were bought.
void step();

}  // namespace game::autobuy
