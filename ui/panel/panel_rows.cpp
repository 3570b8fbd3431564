// The message rows and the pages of texts per tab.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/text_table.h"
#include "ui/input_state.h"
#include "ui/panel/panel.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/world.h"

namespace game {
namespace {

int sizeOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, 1u << 20)); }

}  // namespace

// --- The pages of texts per tab and the message list.

void Panel::refreshInfoText() {
  const auto& texts = Char::player().statChoices;
  const bool known = currentTab >= 0 && static_cast<std::size_t>(currentTab) < texts.size();
  const int rows = known ? sizeOf(texts[static_cast<std::size_t>(currentTab)].size()) : 0;
  setRows(rows, 24, ScrollRule::kClamp);
  selectedRow = clearedSelection();
}

}  // namespace game
