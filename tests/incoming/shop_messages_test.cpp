// A shop the server opens, from bytes through the tab's dispatcher: its tabs and captions, the
// fields of each shop kind and the consignment shop, and the shop the panel is asked to open.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/incoming/shop_world.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using Strings = std::vector<std::string>;

class ShopMessagesTest : public ShopWorldTest {};

TEST_F(ShopMessagesTest, ShopFillsTabsItemsAndCaptionsAndOpensIt) {
  auto worn = std::make_shared<game::Item>();
  worn->itemTemplate = game::ItemTemplates::get(kShirt);
  worn->options.emplace();
  worn->options->emplace_back(0, 30);
  player().bodyItems = {worn};

  ShopItem shirt;
  shirt.kindFields = [](net::DataWriter& w) {
    w.writeInt(1500);
    w.writeInt(7);
  };
  shirt.options = {{0, 50}, {1, 4}};
  shirt.highlight = 3;
  shirt.lookFlag = 1;
  shirt.look = {11, 12, 13, 14};
  ShopItem bean;
  bean.templateId = kBean;
  bean.kindFields = shirt.kindFields;
  receive(shopMessage(
      0, {{"Áo\nGiáp", 1, {std::nullopt, shirt}}, {"Đậu", 1, {bean}}, {"Một\nHai\nBa", 1, {}}}));

  ASSERT_EQ(shop().size(), 3u);
  ASSERT_EQ(shop()[0].size(), 2u);
  // The empty slot is its two bytes: the shirt after it reads whole.
  EXPECT_EQ(shop()[0][0], nullptr);
  const game::Item& item = *shop()[0][1];
  EXPECT_EQ(item.templateId(), kShirt);
  EXPECT_EQ(item.goldPrice, 1500);
  EXPECT_EQ(item.gemPrice, 7);
  ASSERT_TRUE(item.options);
  EXPECT_EQ(item.options->size(), 2u);
  // Against the worn shirt's first option.
  EXPECT_EQ(item.compareValue, 20);
  EXPECT_TRUE(item.blinkMarker);
  EXPECT_EQ(item.highlight, 0);
  EXPECT_EQ(
      (std::vector<int>{item.previewHead, item.previewBody, item.previewLeg, item.previewBag}),
      (std::vector<int>{11, 12, 13, 14}));
  // Without options and highlight the bean keeps the defaults.
  const game::Item& second = *shop()[1][0];
  EXPECT_EQ(second.templateId(), kBean);
  EXPECT_FALSE(second.options);
  EXPECT_FALSE(second.blinkMarker);
  EXPECT_EQ(second.previewHead, -1);

  // Two lines, one line, three lines (blank).
  EXPECT_EQ(asked(), Strings{"openShop 0 [Áo|Giáp] [Đậu|] [|]"});
}

// Each kind reads its own fields and no others: the second slot's template id would be misread
// otherwise.
TEST_F(ShopMessagesTest, EveryKindReadsItsOwnFieldsOnly) {
  struct Case {
    int kind;
    std::function<void(net::DataWriter&)> fields;
    std::function<void(const game::Item&)> check;
  };
  const Case cases[] = {
      {1, [](net::DataWriter& w) { w.writeLong(9'000'000'000LL); },
       [](const game::Item& i) { EXPECT_EQ(i.potentialCost, 9'000'000'000LL); }},
      {3,
       [](net::DataWriter& w) {
         w.writeShort(77);
         w.writeInt(45);
       },
       [](const game::Item& i) {
         EXPECT_EQ(i.specialCurrencyIcon, 77);
         EXPECT_EQ(i.specialPrice, 45);
         EXPECT_TRUE(i.buyWithSpecial);
       }},
      {4, [](net::DataWriter& w) { w.writeUTF("Hàng của chợ Bến Lau"); },
       [](const game::Item& i) { EXPECT_EQ(i.extraText, "Hàng của chợ Bến Lau"); }},
      {8,
       [](net::DataWriter& w) {
         w.writeInt(10);
         w.writeInt(20);
         w.writeInt(30);
       },
       [](const game::Item& i) {
         EXPECT_EQ(i.goldPrice, 10);
         EXPECT_EQ(i.gemPrice, 20);
         EXPECT_EQ(i.quantity, 30);
       }},
      // Kinds without price fields: the options follow the template id.
      {5, [](net::DataWriter&) {}, [](const game::Item& i) { EXPECT_EQ(i.goldPrice, 0); }},
      {9, [](net::DataWriter&) {}, [](const game::Item& i) { EXPECT_EQ(i.goldPrice, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ShopItem first;
    first.kindFields = c.fields;
    first.options = {{2, 9}};
    first.lookFlag = 2;  // anything but 1 carries no look numbers
    ShopItem next;
    next.templateId = kCape;
    next.kindFields = c.fields;
    receive(shopMessage(c.kind, {{"Hàng", 1, {first, next}}}));
    ASSERT_EQ(shop().size(), 1u);
    ASSERT_EQ(shop()[0].size(), 2u);
    ASSERT_TRUE(shop()[0][0] && shop()[0][1]);
    c.check(*shop()[0][0]);
    EXPECT_EQ(shop()[0][0]->previewHead, -1);
    EXPECT_EQ(shop()[0][1]->templateId(), kCape);
    EXPECT_EQ(asked(), Strings{"openShop " + std::to_string(c.kind) + " [Hàng|]"});
  }
}

TEST_F(ShopMessagesTest, NoTabsStillOpensTheShop) {
  receive(shopMessage(0, {}));
  EXPECT_TRUE(shop().empty());
  EXPECT_EQ(asked(), Strings{"openShop 0"});
}

// The consignment shop's pages are the server's, one count per tab, each at its first page.
TEST_F(ShopMessagesTest, ConsignmentTabsAndPages) {
  for (int tabCount : {5, 2}) {
    SCOPED_TRACE(tabCount);
    std::vector<ShopTab> tabs;
    std::string opened = "openShop 2";
    for (int t = 0; t < tabCount; ++t) {
      tabs.push_back({"Chợ " + std::to_string(t), t + 2, {}});
      opened += " [Chợ " + std::to_string(t) + "|]";
    }
    ShopItem item;
    item.kindFields = consignmentFields(-3, 100, -1, 2, 6, 1);
    tabs[0].slots = {item};
    receive(shopMessage(2, tabs));
    EXPECT_EQ(asked(), Strings{opened});
    EXPECT_EQ(game::World::instance().shopPages.counts(), [&] {
      std::vector<int> pages;
      for (int t = 0; t < tabCount; ++t) pages.push_back(t + 2);
      return pages;
    }());
    EXPECT_EQ(game::World::instance().shopPages.indexes(),
              std::vector<int>(static_cast<std::size_t>(tabCount), 0));
    const game::Item& i = *shop()[0][0];
    EXPECT_EQ(i.itemId, -3);
    EXPECT_EQ(i.goldPrice, 100);
    EXPECT_EQ(i.gemPrice, -1);
    EXPECT_EQ(i.saleState, 2);
    EXPECT_EQ(i.quantity, 6);
    EXPECT_EQ(i.highlight, 1);
    EXPECT_TRUE(i.sellerName.empty());
  }
}

// The seller's name ends a consignment item only while the automation asks for it, and no
// other kind's.
TEST_F(ShopMessagesTest, SellerNameOnlyInConsignmentWhileSwitchedOn) {
  seller->on = true;
  ShopItem sold;
  sold.kindFields = consignmentFields(4, 1, 2, 0, 1, 0);
  sold.withSeller = true;
  sold.seller = "Cô Bảy Đồi";
  ShopItem next = sold;
  next.templateId = kCape;
  next.seller = "Ông Tư Suối";
  receive(shopMessage(2, {{"Chợ", 1, {sold, next}}}));
  ASSERT_EQ(shop()[0].size(), 2u);
  EXPECT_EQ(shop()[0][0]->sellerName, "Cô Bảy Đồi");
  EXPECT_EQ(shop()[0][1]->sellerName, "Ông Tư Suối");

  ShopItem plain;
  plain.kindFields = [](net::DataWriter& w) {
    w.writeInt(5);
    w.writeInt(6);
  };
  ShopItem after = plain;
  after.templateId = kCape;
  receive(shopMessage(0, {{"Áo", 1, {plain, after}}}));
  EXPECT_EQ(shop()[0][1]->templateId(), kCape);
  EXPECT_TRUE(shop()[0][0]->sellerName.empty());
}

// A message that ends early keeps the slots read so far and opens nothing.
TEST_F(ShopMessagesTest, BrokenShopKeepsWhatWasReadAndOpensNoPanel) {
  ShopItem whole;
  whole.kindFields = [](net::DataWriter& w) {
    w.writeInt(1);
    w.writeInt(2);
  };
  receive(shortened(-44, shopMessage(0, {{"Áo", 1, {whole, whole}}}), 3));
  ASSERT_EQ(shop().size(), 1u);
  ASSERT_EQ(shop()[0].size(), 2u);
  EXPECT_NE(shop()[0][0], nullptr);
  EXPECT_EQ(shop()[0][1], nullptr) << "a slot is whole or empty";
  EXPECT_EQ(asked(), Strings{});
}

}  // namespace
}  // namespace incomingtest
