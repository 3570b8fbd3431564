#include "world/shop_pages.h"

#include <gtest/gtest.h>

#include <vector>

namespace worldtest {
namespace {

using game::ShopPages;

// A tab the shop does not have reads as no pages and takes no page.
TEST(ShopPagesTest, ShopPagesOfATabOutsideTheShopAreNone) {
  ShopPages pages;
  pages.reset(2);
  pages.setPage(1, 4, 2);
  pages.setPage(2, 9, 9);
  pages.setCount(-1, 9);
  EXPECT_EQ(pages.counts(), (std::vector<int>{0, 4}));
  EXPECT_EQ(pages.indexes(), (std::vector<int>{0, 2}));
  EXPECT_EQ(pages.count(2), 0);
  EXPECT_EQ(pages.index(-1), 0);
  pages.reset(-3);
  EXPECT_FALSE(pages.hasTab(0));
}

}  // namespace
}  // namespace worldtest
