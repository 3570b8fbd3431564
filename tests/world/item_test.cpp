// Items and their options and templates.
#include "world/items/item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/data_error.h"
#include "tests/world/tab_test.h"
#include "world/items/item_template.h"

namespace {

using game::Item;
using game::ItemOption;
using game::ItemOptionTemplate;
using game::ItemTemplate;
using game::ItemTemplates;

// Builds items from small templates and checks how options are decoded and written as text, what a
// clone keeps, how an item compares with the worn one, and which detail options an upgrade turns
// on. Options find their template by number in a shared table that the fixture refills before each
// test, so that table must exist before an ItemOption with a number is made. Item templates are
// held by shared pointers, and an item keeps the one it was given.
std::shared_ptr<const ItemTemplate> makeTemplate(int16_t id, int8_t type, bool stackable = false) {
  return std::make_shared<const ItemTemplate>(id, type, 3, "Áo vải", "Một chiếc áo", 1, 0, 10, -1,
                                              stackable);
}

class ItemTest : public worldtest::TabTest {
 protected:
  void SetUp() override {
    auto& options = ItemTemplates::state().optionTemplates;
    options.clear();
    // Numbers 0 to 29 exist, with number % 8 as the last field, which the detail option test
    // relies on. Numbers 5 and 8 are replaced below by texts with two # signs and with $ marks.
    for (int i = 0; i < 30; ++i) {
      options.push_back(
          std::make_shared<const ItemOptionTemplate>(ItemOptionTemplate{i, "Sức mạnh +#", i % 8}));
    }
    options[5] = std::make_shared<const ItemOptionTemplate>(ItemOptionTemplate{5, "#/#", 0});
    options[8] = std::make_shared<const ItemOptionTemplate>(ItemOptionTemplate{8, "$Gắn đá$", 0});
    ItemTemplates::clear();
  }
};

TEST_F(ItemTest, OptionsTwentyTwoAndTwentyThreeCarryThousands) {
  // Numbers 22 and 23 turn into 6 and 7 with the value times 1000, so 5 becomes 5000.
  const ItemOption seven(23, 5);
  EXPECT_EQ(seven.optionTemplate->id, 7);
  EXPECT_EQ(seven.param, 5000);
  const ItemOption six(22, 0);
  EXPECT_EQ(six.optionTemplate->id, 6);
  EXPECT_EQ(six.param, 0);
  // The largest value the server can send stays exact.
  EXPECT_EQ(ItemOption(22, 2'147'483'647).param, 2'147'483'647'000LL);
  EXPECT_EQ(ItemOption(4, 9).param, 9);
  // The table ends at 29, so 30 is the first number past it; -1 must fail too and not index
  // backwards.
  EXPECT_THROW(ItemOption(30, 1), net::ReadError);
  EXPECT_THROW(ItemOption(-1, 1), net::ReadError);
}

TEST_F(ItemTest, OptionTexts) {
  ItemOption o(4, 12);
  EXPECT_EQ(o.text(), "Sức mạnh +12");
  // Every # takes the value, not just the first.
  EXPECT_EQ(ItemOption(5, 3).text(), "3/3");
  EXPECT_EQ(ItemOption(8, 3).text(), "$Gắn đá$");
  EXPECT_EQ(ItemOption(8, 3).plainText(), "Gắn đá");
  // A default option has no template to take its text from and gives an empty string.
  EXPECT_EQ(ItemOption().text(), "");
}

TEST_F(ItemTest, ACloneKeepsTheDetailOptionsAndCountsButNotTheOptions) {
  Item item;
  item.itemTemplate = makeTemplate(1, 0);
  item.options = std::vector<ItemOption>{ItemOption(4, 1)};
  ItemOption detail(3, 40);
  // Set away from their defaults so that the clone's false and 0 below prove these two fields are
  // not carried over.
  detail.active = true;
  detail.level = 2;
  item.detailOptions = std::vector<ItemOption>{detail};
  item.upgradeLevel = 7;
  item.quantity = 3;
  item.index = 4;
  item.keepApart = true;
  item.inTrade = true;
  item.sellerName = "Hạ Vũ Lâm";
  const auto copy = item.clone();
  EXPECT_FALSE(copy->options.has_value());
  // The lookup has to cope with a copy that has no option list at all.
  EXPECT_FALSE(copy->hasOption(4));
  ASSERT_TRUE(copy->detailOptions.has_value());
  ASSERT_EQ(copy->detailOptions->size(), 1u);
  EXPECT_EQ((*copy->detailOptions)[0].param, 40);
  EXPECT_EQ((*copy->detailOptions)[0].optionTemplate->id, 3);
  EXPECT_FALSE((*copy->detailOptions)[0].active);
  EXPECT_EQ((*copy->detailOptions)[0].level, 0);
  EXPECT_EQ(copy->upgradeLevel, 7);
  EXPECT_EQ(copy->quantity, 3);
  EXPECT_EQ(copy->index, 4);
  EXPECT_TRUE(copy->keepApart);
  EXPECT_FALSE(copy->inTrade);
  EXPECT_EQ(copy->sellerName, "");
  // The same template object is shared, not a second one with equal fields.
  EXPECT_EQ(copy->itemTemplate, item.itemTemplate);
}

TEST_F(ItemTest, ComparableTypesAndTheComparison) {
  for (int type : {0, 1, 2, 3, 4, 5, 11, 23, 32, 35}) {
    Item i;
    i.itemTemplate = makeTemplate(1, static_cast<int8_t>(type));
    EXPECT_TRUE(i.isComparable()) << type;
  }
  for (int type : {6, -1, 22}) {
    Item i;
    i.itemTemplate = makeTemplate(1, static_cast<int8_t>(type));
    EXPECT_FALSE(i.isComparable()) << type;
  }
  EXPECT_FALSE(Item{}.isComparable());

  auto worn = std::make_shared<Item>();
  worn->itemTemplate = makeTemplate(2, 1);
  worn->options = std::vector<ItemOption>{ItemOption(4, 30)};
  // The empty slot stands before the worn item, so the search has to step over null entries.
  const std::vector<std::shared_ptr<Item>> body{nullptr, worn};
  Item pants;
  pants.itemTemplate = makeTemplate(3, 1);
  pants.options = std::vector<ItemOption>{ItemOption(4, 20), ItemOption(4, 99)};
  pants.updateCompareValue(body);
  // Only the first option counts: 20 - 30 gives -10, and the 99 behind it is ignored.
  EXPECT_EQ(pants.compareValue, -10);
  Item shirt;
  shirt.itemTemplate = makeTemplate(4, 0);
  shirt.options = std::vector<ItemOption>{ItemOption(4, 20)};
  EXPECT_EQ(Item::compare(&shirt, body), 20);  // nothing of its type worn
  // The list is still present but empty, which gives -1 like a null item. A type that cannot be
  // compared gives 0 instead.
  shirt.options->clear();
  EXPECT_EQ(Item::compare(&shirt, body), -1);
  EXPECT_EQ(Item::compare(nullptr, body), -1);
  Item bean;
  bean.itemTemplate = makeTemplate(5, 6);
  EXPECT_EQ(Item::compare(&bean, body), 0);
}

TEST_F(ItemTest, DetailOptionsActivateByClassAndUpgradeLevel) {
  Item item;
  item.detailOptions =
      std::vector<ItemOption>{ItemOption(2, 1), ItemOption(10, 1), ItemOption(2, 1),
                              ItemOption(3, 1), ItemOption(4, 1),  ItemOption(7, 1)};
  item.upgradeLevel = 8;
  (*item.detailOptions)[5].active = true;
  // By number % 8 the options are of class 2, 2, 2, 3, 4 and 7. At upgrade level 8 the classes 2,
  // 3 and 4 each get one active option, while class 7 gets none: the last option was set active
  // beforehand and must be turned off.
  item.activateDetailOptions(1);
  std::vector<bool> active;
  for (const ItemOption& o : *item.detailOptions) active.push_back(o.active);
  // Option 10 is of class 2 too (10 % 8): the count of one stops at the first.
  EXPECT_EQ(active, (std::vector<bool>{true, false, false, true, true, false}));
}

TEST_F(ItemTest, TemplatesReplaceAndReload) {
  const auto old = makeTemplate(9, 0);
  ItemTemplates::add(old);
  Item before;
  before.itemTemplate = ItemTemplates::get(9);
  const auto renewed = makeTemplate(9, 1);
  // Adding a second template with id 9 replaces the table entry. The item made before still owns
  // the old one, so its data stays valid.
  ItemTemplates::add(renewed);
  EXPECT_EQ(ItemTemplates::get(9), renewed);
  EXPECT_EQ(before.itemTemplate, old);
  EXPECT_EQ(old->name, "Áo vải");

  ItemTemplates::clear();
  ItemTemplates::add(makeTemplate(0, 0));
  // An id that was cleared gives null, even though another template has been added since.
  EXPECT_EQ(ItemTemplates::get(9), nullptr);
  EXPECT_NE(ItemTemplates::get(0), nullptr);
}

}  // namespace
