#include "world/effects/update_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace worldtest {
namespace {

using game::UpdateList;

struct Item {
  int id = 0;
  std::function<void()> onUpdate;
};

std::vector<int> idsOf(const UpdateList<Item>& list) {
  std::vector<int> ids;
  for (const auto& e : list) ids.push_back(e ? e->id : -1);
  return ids;
}

// What an update does to the list: a later object it takes out misses its turn, one it adds
// waits for the next pass, a clear ends the pass, and the list is closed up afterwards.
TEST(UpdateListTest, AnUpdateChangesTheListBehindAndAheadOfThePass) {
  UpdateList<Item> list;
  std::vector<int> order;
  std::vector<std::shared_ptr<Item>> items;
  for (int id = 0; id < 5; ++id) {
    items.push_back(std::make_shared<Item>(Item{id, {}}));
    list.add(items.back());
  }
  items[0]->onUpdate = [&] { list.remove(items[0].get()); };  // itself
  items[1]->onUpdate = [&] { list.remove(items[3].get()); };  // one ahead
  items[2]->onUpdate = [&] { list.add(std::make_shared<Item>(Item{9, {}})); };
  const auto pass = [&] {
    order.clear();
    list.pass([&](Item& i) {
      order.push_back(i.id);
      if (i.onUpdate) i.onUpdate();
    });
  };
  pass();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(idsOf(list), (std::vector<int>{1, 2, 4, 9}));
  EXPECT_EQ(list.size(), 4u);

  items[1]->onUpdate = [&] { list.clear(); };
  items[2]->onUpdate = nullptr;
  pass();
  EXPECT_EQ(order, (std::vector<int>{1}));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(list.items().empty());
}

// The bound drops the oldest, also while a pass runs, which then skips the dropped.
TEST(UpdateListTest, TheBoundDropsTheOldest) {
  UpdateList<Item> list;
  for (int id = 0; id < 4; ++id) list.add(std::make_shared<Item>(Item{id, {}}));
  list.dropOldestBeyond(3);
  EXPECT_EQ(idsOf(list), (std::vector<int>{1, 2, 3}));
  std::vector<int> order;
  list.pass([&](Item& i) {
    order.push_back(i.id);
    if (i.id == 1) {
      list.add(std::make_shared<Item>(Item{7, {}}));
      list.dropOldestBeyond(3);
    }
  });
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(idsOf(list), (std::vector<int>{2, 3, 7}));
}

}  // namespace
}  // namespace worldtest
