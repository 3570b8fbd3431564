#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/game_records.h"

namespace game {

struct Item;

// The player's own lists: the bag, the storage box, the open shop's items, the task and the
// achievements. The tab's World keeps them beside the player's record and they last as long as
// that record: a new record starts them empty. Empty item slots are null.
class PlayerLists {
 public:
  std::vector<std::shared_ptr<Item>> bag;
  std::vector<std::shared_ptr<Item>> box;
  // The open shop's items, per tab of the shop.
  std::vector<std::vector<std::shared_ptr<Item>>> shop;
  std::shared_ptr<TaskRecord> task;
  std::vector<HuntTask> huntTasks;
  // The point the server gives with the task's progress.
  int16_t taskX = 0;
  int16_t taskY = 0;
  std::vector<AchievementEntry> achievements;

  // Everything goes, as with a new player record.
  void clear() { *this = PlayerLists(); }

  // Every slot of the bag holds an item (a bag without slots counts as full).
  bool isBagFull() const;
  // The task ends: the task's items leave the bag.
  void dropTask();
  // Merges the stackable items of the box and compacts it. The merge runs on a copy: a failure
  // leaves the box as it was, not merged halfway, so no stack is ever counted in two slots.
  void sortBox();
};

}  // namespace game
