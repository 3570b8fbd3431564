/*
 * Covers the game's list and table containers, mainly where they differ from the standard ones.
 * Reading, setting or removing at a bad index is quietly ignored, while inserting at a bad index
 * or asking an empty list for its ends throws. Missing table keys give null.
 */
#include "core/object_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/object_table.h"

namespace {

using game::ObjectList;
using game::ObjectTable;

TEST(ObjectList, BadIndexesAreForgiven) {
  ObjectList<std::shared_ptr<int>> list;
  auto a = std::make_shared<int>(1);
  list.add(a);
  // The list holds one element, so 1 is the first index past the end. Reads give null, and set
  // must neither replace the element nor grow the list.
  for (int index : {-1, 1, 1000}) {
    EXPECT_EQ(list.get(index), nullptr) << index;
    list.removeAt(index);
    list.set(index, std::make_shared<int>(9));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.get(0), a);
  }
  EXPECT_THROW(list.insertAt(a, 2), std::out_of_range);
  EXPECT_THROW(list.insertAt(a, -1), std::out_of_range);
  ObjectList<std::string> empty("named");
  EXPECT_EQ(empty.count(), 0);
  EXPECT_THROW(empty.first(), std::out_of_range);
  EXPECT_THROW(empty.last(), std::out_of_range);
}

TEST(ObjectList, OrderRemovalAndBothSetForms) {
  ObjectList<std::string> list;
  for (const char* s : {"a", "b", "a", "c"}) list.add(s);
  // Only the first match goes; the later "a" stays.
  list.remove("a");
  EXPECT_EQ(list.items(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(list.indexOf("c"), 2);
  EXPECT_EQ(list.indexOf("z"), -1);
  EXPECT_TRUE(list.contains("a"));
  list.set(0, std::string("x"));
  // The index may also come second, with the same effect.
  list.set(std::string("y"), 1);
  // The list has three elements here, so an index equal to the count appends.
  list.insertAt("end", 3);
  list.insertAt("start", 0);
  EXPECT_EQ(list.items(), (std::vector<std::string>{"start", "x", "y", "c", "end"}));
  EXPECT_EQ(list.first(), "start");
  EXPECT_EQ(list.last(), "end");
  list.clear();
  EXPECT_EQ(list.count(), 0);
}

TEST(ObjectList, AListOverAnotherSharesItsElements) {
  ObjectList<int> base;
  base.add(1);
  // The view is no snapshot: additions through either list show up in both, in the order they were
  // made.
  ObjectList<int> view = ObjectList<int>::over(base);
  EXPECT_EQ(view.count(), 1);
  view.add(2);
  base.add(3);
  EXPECT_EQ(base.items(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(view.items(), base.items());
}

TEST(ObjectTable, PutReplacesAndAbsentKeysYieldNull) {
  ObjectTable<std::string, std::shared_ptr<int>> table;
  table.put("k", std::make_shared<int>(1));
  table.put("k", std::make_shared<int>(2));
  EXPECT_EQ(table.count(), 1);
  EXPECT_EQ(*table.get("k"), 2);
  EXPECT_EQ(table.get("missing"), nullptr);
  EXPECT_TRUE(table.containsKey("k"));
  table.remove("missing");
  table.remove("k");
  EXPECT_FALSE(table.containsKey("k"));
  EXPECT_EQ(table.count(), 0);
}

}  // namespace
