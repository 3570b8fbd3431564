// What the panels make of the shop and item messages, from bytes through the tab's dispatcher:
// the shop's tabs and greeting on a narrow and a wide screen, the consignment shop's panels and
// pages, the item list and the skill bars.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/text_table.h"
#include "net/data_writer.h"
#include "tests/app/shop_screen_fixture.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "world/skill.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using game::Panel;
using Strings = std::vector<std::string>;

// Each test feeds encoded messages to the tab through receive and then reads the panels, the shop
// lists and the player they changed. That state outlives a single message, so a later receive in
// the same test works on what the earlier ones left, and several checks depend on it. The panel
// width has to be chosen before a shop message arrives, because it decides whether a second panel
// opens beside the main one. Pages of the consignment shop are sent only after a shop message has
// created the tabs they fill.
class ShopScreenFromMessagesTest : public ShopScreenTest {};

TEST_F(ShopScreenFromMessagesTest, NarrowShopEndsInTheBagTabAndOpensOnePanel) {
  // An item of shop kind 0 carries two ints after its common part, so kindFields writes exactly
  // two; the broken-shop test does the same.
  ShopItem bean;
  bean.templateId = kBean;
  bean.kindFields = [](net::DataWriter& w) {
    w.writeInt(1500);
    w.writeInt(7);
  };
  receive(shopMessage(
      0, {{"Áo\nGiáp", 1, {std::nullopt}}, {"Đậu", 1, {bean}}, {"Một\nHai\nBa", 1, {}}}));
  // A tab caption has exactly two lines, joined here with "|". "Áo\nGiáp" splits into both, "Đậu"
  // has no break and gets an empty second line, and the three-line name fits neither form, so both
  // its lines are empty.
  EXPECT_EQ(shopCaptions(), (Strings{"Áo|Giáp", "Đậu|", "|", bagCaption()}));
  EXPECT_EQ(panel().type, Panel::TYPE_SHOP);
  EXPECT_EQ(panel().shopType, 0);
  EXPECT_TRUE(panel().isShown);
  EXPECT_EQ(side(), nullptr);
  EXPECT_EQ(Panel::state().shopGreeting, game::TextTable::instance().whatToBuy);
}

TEST_F(ShopScreenFromMessagesTest, GreetingFollowsTheKindOnceThereIsATab) {
  receive(shopMessage(0, {{"Hàng", 1, {}}}));
  EXPECT_EQ(Panel::state().shopGreeting, game::TextTable::instance().whatToBuy);
  // Kind 1 without tabs leaves the greeting alone, which shows only because the kind 0 shop above
  // has already set whatToBuy.
  receive(shopMessage(1, {}));
  EXPECT_EQ(Panel::state().shopGreeting, game::TextTable::instance().whatToBuy)
      << "no tab, no prompt";
  EXPECT_EQ(shopCaptions(), Strings{bagCaption()}) << "no tab still leaves the bag tab";
  EXPECT_EQ(panel().type, Panel::TYPE_SHOP);
  receive(shopMessage(1, {{"Chiêu", 1, {}}}));
  EXPECT_EQ(Panel::state().shopGreeting, game::TextTable::instance().whatToLearn);
}

TEST_F(ShopScreenFromMessagesTest, WideShopShowsTheBagBesideItWithoutABagTab) {
  makeWide();
  receive(shopMessage(0, {{"Áo", 1, {}}, {"Mũ", 1, {}}}));
  EXPECT_EQ(shopCaptions(), (Strings{"Áo|", "Mũ|"}));
  ASSERT_NE(side(), nullptr);
  EXPECT_EQ(side()->type, Panel::TYPE_BAG);
  EXPECT_TRUE(side()->isShown);
  EXPECT_TRUE(panel().isShown);
}

// The consignment shop shows four market tabs beside its own-items panel, or five on one
// panel; a shop of fewer tabs shows what it has.
TEST_F(ShopScreenFromMessagesTest, ConsignmentTabsOnBothScreens) {
  struct Case {
    bool wide;
    int tabs;
    // Counts the bag tab too: three market tabs on a narrow screen give 3 + 1 = 4, while five fill
    // the panel without one.
    std::size_t shown;
    bool bagLast;
  };
  const Case cases[] = {
      {true, 5, 4, false}, {false, 5, 5, false}, {true, 2, 2, false}, {false, 3, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wide) + " " + std::to_string(c.tabs));
    // Set on every pass, since a wide case would otherwise leave its width to the narrow one after
    // it.
    Panel::state().panelWidth = c.wide ? 100 : Panel::kInitialPanelWidth;
    // Drops the side panel of the previous case, so the checks below see only what this message
    // opened.
    canvas->secondPanel.reset();
    std::vector<ShopTab> tabs;
    for (int t = 0; t < c.tabs; ++t) tabs.push_back({"Chợ " + std::to_string(t), t + 2, {}});
    receive(shopMessage(2, tabs));
    const Strings captions = shopCaptions();
    // Must stop the test on a mismatch, because back() on an empty list is undefined.
    ASSERT_EQ(captions.size(), c.shown);
    EXPECT_EQ(captions.back() == bagCaption(), c.bagLast);
    EXPECT_EQ(panel().type, Panel::TYPE_SHOP);
    EXPECT_EQ(panel().shopType, 2);
    if (c.wide) {
      ASSERT_NE(side(), nullptr);
      EXPECT_EQ(side()->type, Panel::TYPE_SIDE_SHOP);
    } else {
      EXPECT_EQ(side(), nullptr);
    }
  }
}

// The open page's tabs stay as they were when the shop's message ends early.
TEST_F(ShopScreenFromMessagesTest, BrokenShopLeavesTheOpenPage) {
  panel().showMain();
  // Taken after showMain, so it holds the main page's tabs and not whatever was there at the
  // start.
  const auto tabsBefore = panel().tabCaptions;
  ShopItem whole;
  whole.kindFields = [](net::DataWriter& w) {
    w.writeInt(1);
    w.writeInt(2);
  };
  receive(shortened(-44, shopMessage(0, {{"Áo", 1, {whole, whole}}}), 3));
  EXPECT_EQ(panel().type, Panel::TYPE_MAIN);
  EXPECT_EQ(panel().tabCaptions, tabsBefore);
  EXPECT_EQ(side(), nullptr);
}

// One consignment page of a slot each.
net::Message consignmentPage(int tab, const std::string& seller) {
  return messageOf(-100, [&](net::DataWriter& w) {
    w.writeByte(static_cast<int8_t>(tab));
    w.writeByte(1);
    w.writeByte(0);
    // The number of items, which has to match the loop below.
    w.writeByte(2);
    for (int k = 0; k < 2; ++k) {
      w.writeShort(kShirt);
      consignmentFields(21, 300, -1, 1, 2, 1)(w);
      w.writeByte(0);
      w.writeByte(0);
      // The seller's name belongs to the item only while the seller switch is on, so a caller
      // passes one just when it has set seller->on.
      if (!seller.empty()) w.writeUTF(seller);
    }
  });
}

TEST_F(ShopScreenFromMessagesTest, ConsignmentPageGreetsAndScrollsTheShopBackToTheTop) {
  receive(shopMessage(2, std::vector<ShopTab>(5, ShopTab{"Chợ", 1, {}})));
  // Emptied so that the greeting checked below can only come from the page message, not from the
  // shop message before it.
  Panel::state().shopGreeting.clear();
  panel().scrollOffset = panel().scrollTarget = 40;
  receive(consignmentPage(1, ""));
  EXPECT_EQ(Panel::state().shopGreeting, game::TextTable::instance().whatToBuy);
  EXPECT_EQ(panel().scrollOffset, 0);
  EXPECT_EQ(panel().scrollTarget, 0);
}

TEST_F(ShopScreenFromMessagesTest, WideConsignmentRefreshesItsSidePanelWhenThereIsOne) {
  makeWide();
  seller->on = true;
  receive(shopMessage(2, std::vector<ShopTab>(5, ShopTab{"Chợ", 1, {}})));
  ASSERT_NE(side(), nullptr);
  // Tab 4 is the fifth, the one a wide screen moves to the side panel; its two items become
  // rowCount 2.
  receive(consignmentPage(4, "Chú Năm Gò"));
  EXPECT_EQ(side()->rowCount, 2);
  EXPECT_EQ(shop()[4][1]->sellerName, "Chú Năm Gò");

  // The side panel closed in between: the main panel still gets its page.
  canvas->secondPanel.reset();
  receive(consignmentPage(0, "Chú Năm Gò"));
  ASSERT_EQ(shop()[0].size(), 2u);
  EXPECT_NE(shop()[0][0], nullptr);
}

TEST_F(ShopScreenFromMessagesTest, ItemListListsEmptyEntriesAndOpensThePanel) {
  receive(-103, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(3);
    w.writeShort(kShirt);
    w.writeByte(1);
    w.writeByte(0);
    w.writeShort(12);
    // An id of -1 is the whole entry: no option count follows it, yet it keeps its place, so the
    // list still counts 3.
    w.writeShort(-1);
    w.writeShort(kBean);
    // An option count of -1 leaves the options unset.
    w.writeByte(-1);
  });
  ASSERT_EQ(panel().itemList.count(), 3);
  const auto& first = panel().itemList.items()[0];
  ASSERT_TRUE(first->options);
  EXPECT_EQ(first->options->front().param, 12);
  EXPECT_EQ(panel().itemList.items()[1]->itemTemplate, nullptr);
  EXPECT_FALSE(panel().itemList.items()[1]->options);
  EXPECT_EQ(panel().itemList.items()[2]->templateId(), kBean);
  EXPECT_FALSE(panel().itemList.items()[2]->options);
  EXPECT_EQ(panel().type, Panel::TYPE_ITEM_LIST);
  EXPECT_TRUE(panel().isShown);
}

TEST_F(ShopScreenFromMessagesTest, SkillShortcutsFillBothBarsAndSelectTheFirst) {
  // The skills hold their templates weakly.
  std::vector<std::shared_ptr<game::SkillTemplate>> templates;
  std::vector<std::shared_ptr<game::Skill>> skills;
  // Positions in skills differ from ids: 5 is skills[0], 7 is skills[1] and 9 is skills[2].
  for (int id : {5, 7, 9}) {
    auto t = std::make_shared<game::SkillTemplate>();
    t->templateId = static_cast<int8_t>(id);
    auto skill = std::make_shared<game::Skill>();
    skill->skillTemplate = t;
    templates.push_back(t);
    skills.push_back(skill);
  }
  // Skills the player can use: only those take a slot.
  player().skills = skills;
  player().usableSkills = skills;
  auto shortcuts = [&](std::vector<int8_t> values) {
    receive(-113, [&](net::DataWriter& w) {
      for (int8_t v : values) w.writeByte(v);
    });
  };
  // Slot by slot: 7 and 9 find their skills, -1 leaves slot 2 empty, 5 fills slot 3, and 40
  // matches no skill, so slot 4 stays empty.
  shortcuts({7, 9, -1, 5, 40, 0, 0, 0, 0, 0});
  const game::GameScreen::State& screen = game::GameScreen::state();
  for (const auto* slots : {&screen.keySkillSlots, &screen.screenSkillSlots}) {
    EXPECT_EQ((*slots)[0].lock(), skills[1]);
    EXPECT_EQ((*slots)[1].lock(), skills[2]);
    EXPECT_TRUE((*slots)[2].expired());
    EXPECT_EQ((*slots)[3].lock(), skills[0]);
    EXPECT_TRUE((*slots)[4].expired());
  }
  // The first slot held 7, so skills[1] becomes current and one message 34 goes out.
  EXPECT_EQ(player().currentSkill, skills[1]);
  EXPECT_EQ(sentCount(34), 1);

  // No learned skill of the first value: the current one stays and is selected again.
  shortcuts({42, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(player().currentSkill, skills[1]);
  // The count runs on from the first list, so 2 means one more message was sent.
  EXPECT_EQ(sentCount(34), 2);
}

}  // namespace
}  // namespace incomingtest
