#include "world/player_lists.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <utility>

#include "core/debug_log.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/npc.h"

namespace game {

namespace {

constexpr int kTaskItemType = 8;

}  // namespace

bool PlayerLists::isBagFull() const {
  for (const auto& item : bag) {
    if (!item) return false;
  }
  return true;
}

void PlayerLists::dropTask() {
  task = nullptr;
  for (std::shared_ptr<Item>& item : bag) {
    if (item && item->type() == kTaskItemType) item = nullptr;
  }
  Npc::clearPointers();
}

void PlayerLists::sortBox() {
  // The merge is planned on a copy of the slots and the new quantities, and committed only when
  // all of it worked: a failure halfway leaves the box as it was, never an item counted twice.
  std::vector<std::shared_ptr<Item>> slots = box;
  std::vector<std::pair<std::shared_ptr<Item>, int32_t>> quantities;
  try {
    std::vector<std::shared_ptr<Item>> stackable;
    for (const std::shared_ptr<Item>& item : slots) {
      if (item && item->itemTemplate && item->itemTemplate->isStackable && !item->keepApart) {
        stackable.push_back(item);
      }
    }
    for (std::size_t a = 0; a < stackable.size(); ++a) {
      int32_t total = stackable[a]->quantity;
      for (std::size_t b = a + 1; b < stackable.size();) {
        const Item& first = *stackable[a];
        const Item& later = *stackable[b];
        if (later.itemTemplate != first.itemTemplate || later.isLocked != first.isLocked) {
          ++b;
          continue;
        }
        // The later item's own index names its slot; one that names another slot would empty
        // an item that was never merged.
        if (later.index < 0 || static_cast<std::size_t>(later.index) >= slots.size() ||
            slots[static_cast<std::size_t>(later.index)] != stackable[b]) {
          throw std::out_of_range("box item out of its slot");
        }
        if (__builtin_add_overflow(total, later.quantity, &total)) {
          throw std::overflow_error("box stack too large");
        }
        slots[static_cast<std::size_t>(later.index)] = nullptr;
        stackable.erase(stackable.begin() + static_cast<std::ptrdiff_t>(b));
      }
      if (total != stackable[a]->quantity) quantities.emplace_back(stackable[a], total);
    }
  } catch (const std::exception&) {
    DebugLog::logInfo("Char.boxSort()");
    return;
  }
  for (auto& [item, quantity] : quantities) item->quantity = quantity;
  std::size_t k = 0;
  for (std::size_t j = 0; j < slots.size(); ++j) {
    if (!slots[j]) continue;
    if (k < j) {
      slots[k] = std::move(slots[j]);
      slots[j] = nullptr;
      slots[k]->index = static_cast<int32_t>(k);
    }
    ++k;
  }
  box = std::move(slots);
}

}  // namespace game
