// The panel's per-update step: the armed selection, the price prompt that holds it, the
// handler of each type, and the menus the item rows open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/commands.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/menu.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/items/item.h"
#include "world/items/item_template.h"

namespace {

using game::Char;
using game::GameScreen;
using game::Item;
using game::ItemTemplate;
using game::Panel;
using game::Request;

std::shared_ptr<Item> item(int16_t templateId, int8_t type, int quantity = 1) {
  auto it = std::make_shared<Item>();
  it->itemTemplate =
      std::make_shared<const ItemTemplate>(templateId, type, 3, "Vòng Gió", "", 1, 0, 9, -1, true);
  it->quantity = quantity;
  return it;
}

class PanelSelectTest : public worldtest::WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    canvas->viewport().isTouch = false;
    GameScreen::instance().switchTo();
    sent.take();
  }
  std::vector<net::Bytes> sentOf(Request r) {
    std::vector<net::Bytes> out;
    for (auto& s : sent.take())
      if (s.command == static_cast<int>(r)) out.push_back(s.payload);
    return out;
  }
  Panel& achievementPanel() {
    Char::player().achievements = {{"Săn mây", "", 1, true, false}};
    Panel& p = Panel::main();
    p.showAchievements();
    p.selectedRow = 0;
    return p;
  }
  void dropMenu() {
    if (auto* m = dynamic_cast<game::Menu*>(canvas->menu.get())) m->showing = false;
  }
  std::vector<std::pair<std::string, int>> menuCommands() {
    std::vector<std::pair<std::string, int>> out;
    auto* m = dynamic_cast<game::Menu*>(canvas->menu.get());
    if (!m || !m->showing) return out;
    for (const auto& c : m->items) out.emplace_back(c->caption, c->actionId);
    return out;
  }
};

TEST_F(PanelSelectTest, ATapsDelayRunsTheHandlerOnItsTenthUpdateOnly) {
  Panel& p = achievementPanel();
  p.fireDelay = 10;
  for (int i = 0; i < 9; ++i) p.updatePanel();
  EXPECT_TRUE(sentOf(Request::ACHIEVEMENT_REWARD).empty());
  p.updatePanel();
  const auto claims = sentOf(Request::ACHIEVEMENT_REWARD);
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0], net::Bytes{0});
  EXPECT_EQ(p.tabSelected.at(0), 0);
  for (int i = 0; i < 10; ++i) p.updatePanel();
  EXPECT_TRUE(sentOf(Request::ACHIEVEMENT_REWARD).empty());
}

TEST_F(PanelSelectTest, ADuePricePromptHoldsTheCountdownUntilItsDialogIsDone) {
  Panel& p = achievementPanel();
  p.inputDialog = std::make_shared<game::InputDialog>();
  p.inputDialog->textField.setText("12");
  for (const bool gold : {true, false}) {
    p.sellGoldPending = gold;
    p.sellGemsPending = !gold;
    p.fireDelay = 2;
    for (int i = 0; i < 9; ++i) p.updatePanel();
    EXPECT_EQ(p.fireDelay, 2);
    EXPECT_NE(canvas->currentDialog, p.inputDialog.get());
    p.updatePanel();
    EXPECT_FALSE(p.sellGoldPending || p.sellGemsPending);
    EXPECT_EQ(p.promptFrames, 0);
    ASSERT_EQ(canvas->currentDialog, p.inputDialog.get());
    // The trailing blanks tell the two prompts apart when the price comes back.
    EXPECT_EQ(p.inputDialog->titleLines,
              std::vector<std::string>{gold ? "Bán bằng vàng " : "Bán bằng ngọc  "});
    EXPECT_EQ(p.inputDialog->textField.text(), "");
    EXPECT_EQ(p.inputDialog->textField.hint, "Nhập số tiền");
    EXPECT_EQ(p.inputDialog->textField.maxLength, 9);
    // While the dialog is shown it takes the updates.
    for (int i = 0; i < 5; ++i) p.updatePanel();
    EXPECT_EQ(p.fireDelay, 2);
    canvas->currentDialog = nullptr;
    p.updatePanel();
    p.updatePanel();
    EXPECT_EQ(sentOf(Request::ACHIEVEMENT_REWARD).size(), 1u);
  }
}

TEST_F(PanelSelectTest, EachTypeHasItsHandler) {
  using H = Panel::SelectHandler;
  const struct {
    int type;
    bool besideBox;
    H handler;
  } cases[] = {
      {Panel::TYPE_MAIN, false, &Panel::selectOnMainPanel},
      {Panel::TYPE_SHOP, false, &Panel::selectOnShopPage},
      {Panel::TYPE_SIDE_SHOP, false, &Panel::selectOnShopPage},
      {Panel::TYPE_BOX, false, &Panel::selectOnBoxPage},
      {Panel::TYPE_ZONE, false, &Panel::selectOnZonePage},
      {Panel::TYPE_TRAVEL, false, &Panel::selectOnZonePage},
      {Panel::TYPE_MAP, false, &Panel::selectOnMapPage},
      {Panel::TYPE_BAG, false, &Panel::selectOnInventoryPage},
      {Panel::TYPE_BAG, true, &Panel::selectOnBoxPage},
      {Panel::TYPE_MESSAGE, false, &Panel::selectOnMessagePage},
      {Panel::TYPE_ACHIEVEMENT, false, &Panel::selectOnAchievementPage},
      {Panel::TYPE_CHARACTER_MENU, false, &Panel::selectOnCommandPage},
      {Panel::TYPE_FRIEND, false, &Panel::selectOnFriendPage},
      {Panel::TYPE_COMBINE, false, &Panel::selectOnCombinePage},
      {Panel::TYPE_TRADE, false, &Panel::selectOnTradePage},
      {Panel::TYPE_RANK, false, &Panel::selectOnTopPage},
      {Panel::TYPE_ENEMY, false, &Panel::selectOnEnemyPage},
      {Panel::TYPE_ITEM_LIST, false, &Panel::selectOnFlagPage},
      {Panel::TYPE_SETTINGS, false, &Panel::selectOnSettingsPage},
      {Panel::TYPE_ACCOUNT, false, &Panel::selectOnAccountPage},
      {Panel::TYPE_PET, false, &Panel::selectOnDisciplePanel},
      {Panel::TYPE_NOTICE, false, &Panel::selectOnNoticePage},
      {Panel::TYPE_INFO_TEXT, false, &Panel::selectOnStatChoicePage},
      {Panel::TYPE_AUTO_SETTINGS, false, &Panel::selectOnAutoOptionsPage},
      {Panel::TYPE_PET2, false, &Panel::selectOnCompanionPanel},
      {5, false, nullptr},
      {6, false, nullptr},
      {Panel::TYPE_AUTO, false, nullptr},
      {Panel::TYPE_NOTICE_TEXT, false, nullptr},
      {Panel::TYPE_STATS, false, nullptr},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(Panel::selectHandlerFor(c.type, c.besideBox) == c.handler) << c.type;
}

TEST_F(PanelSelectTest, AZoneIsAskedForOnlyWhenThePlayerCanGoThere) {
  for (const bool exhausted : {true, false}) {
    Char& player = Char::player();
    player.hp = 100;
    player.status = exhausted ? Char::kDead : Char::kWait;
    Panel& p = Panel::main();
    p.showZones();
    p.show();
    p.openGuard = 0;
    ASSERT_TRUE(p.isShown);
    p.selectedRow = 2;
    p.fireDelay = 1;
    for (int i = 0; i < 60 && p.isShown; ++i) p.updatePanel();
    EXPECT_FALSE(p.isShown);
    const auto zones = sentOf(Request::ZONE_CHANGE);
    if (exhausted) {
      EXPECT_TRUE(zones.empty());
    } else {
      ASSERT_EQ(zones.size(), 1u);
      EXPECT_EQ(zones[0].at(0), 2);
    }
  }
}

TEST_F(PanelSelectTest, OnTouchOnlyTheClaimButtonClaimsAnAchievement) {
  const struct {
    bool touch;
    int fromRight;  // the pointer's distance from the list's right edge
    bool received;
    bool claims;
  } cases[] = {
      {true, 41, false, false}, {true, 39, false, true},  {false, 200, false, true},
      {true, 10, true, false},  {false, 10, true, false},
  };
  for (const auto& c : cases) {
    Panel& p = achievementPanel();
    Char::player().achievements[0].received = c.received;
    canvas->viewport().isTouch = c.touch;
    canvas->input().pointerX = p.listX() + p.listW() - c.fromRight;
    p.selectOnAchievementPage();
    EXPECT_EQ(sentOf(Request::ACHIEVEMENT_REWARD).size(), c.claims ? 1u : 0u) << c.fromRight;
  }
}

TEST_F(PanelSelectTest, TheInventoryRowsOpenTheItemsMenus) {
  Char& player = Char::player();
  player.status = Char::kWait;
  player.hasDisciple = false;
  player.hasSecondDisciple = false;
  const auto hat = item(1, 0), ring = item(2, 4);
  const auto sword = item(10, 2), potion = item(11, 6, 3);
  player.bodyItems = {hat, ring};
  player.bagItems.assign(30, nullptr);
  player.bagItems[0] = sword;
  player.bagItems[18] = potion;
  Panel& p = Panel::main();
  p.showMain();
  p.currentTab = 1;
  using Menu = std::vector<std::pair<std::string, int>>;
  const struct {
    int row;
    int page;
    std::shared_ptr<Item> item;
    Menu menu;
  } cases[] = {
      // Page 0 starts with the worn items; the bag follows them.
      {1, 0, hat, {{"Lấy ra", 2002}, {"Bỏ ra", 2003}}},
      {2, 0, ring, {{"Lấy ra", 2002}, {"Bỏ ra", 2003}}},
      {3, 0, sword, {{"Sử dụng", 2000}, {"Bỏ ra", 2003}}},
      // Page 1 starts at bag item 20 - worn count.
      {1, 1, potion, {{"Sử dụng", 2001}, {"Bỏ ra", 2003}, {"Thêm vào\nAutoItem", 500}}},
      {4, 0, nullptr, {}},
  };
  for (const auto& c : cases) {
    dropMenu();
    p.selectedRow = c.row;
    p.itemPage = c.page;
    p.selectOnInventoryPage();
    EXPECT_EQ(p.selectedItem, c.item) << c.row << "/" << c.page;
    EXPECT_EQ(menuCommands(), c.menu) << c.row << "/" << c.page;
  }

  // Exhaustion blocks the menu.
  player.status = Char::kDead;
  p.selectedRow = 3;
  p.itemPage = 0;
  p.selectedItem = nullptr;
  p.selectOnInventoryPage();
  EXPECT_EQ(p.selectedItem, nullptr);
}

TEST_F(PanelSelectTest, AShopRowOffersTheCommandsOfItsShopKindAndPrices) {
  const struct {
    int kind;
    int gold;
    int gems;
    std::vector<int> actions;
  } cases[] = {
      {0, 100, 5, {3000, 3001, 3006}},
      {0, 0, 5, {3001, 3006}},
      {2, 0, -1, {10016}},
      {2, -1, 0, {10017}},
      {8, 5, 0, {30001}},
      {8, 0, 7, {30002}},
  };
  Char& player = Char::player();
  Panel& p = Panel::main();
  p.type = Panel::TYPE_SHOP;
  p.tabCaptions = {{"Áo"}, {"Hành", "Trang"}};
  p.currentTab = 0;
  p.selectedRow = 0;
  for (const auto& c : cases) {
    auto goods = item(20, 0);
    goods->goldPrice = c.gold;
    goods->gemPrice = c.gems;
    player.shopItems = {{goods}};
    p.shopType = c.kind;
    dropMenu();
    p.selectOnShopPage();
    std::vector<int> actions;
    for (const auto& [caption, action] : menuCommands()) actions.push_back(action);
    EXPECT_EQ(actions, c.actions) << c.kind << " " << c.gold << " " << c.gems;
  }

  // Free goods are taken, and an own sale already sold only collects its money.
  auto gift = item(21, 0);
  gift->goldPrice = gift->gemPrice = 0;
  player.shopItems = {{gift}, {}};
  p.shopType = 0;
  dropMenu();
  p.selectOnShopPage();
  using Menu = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(menuCommands(), (Menu{{"Nhận\nMiễn phí", 3000}}));
  auto sold = item(22, 0);
  sold->saleState = 2;
  player.shopItems = {{gift}, {sold}};
  p.shopType = 2;
  p.currentTab = 1;
  dropMenu();
  p.selectOnShopPage();
  EXPECT_EQ(menuCommands(), (Menu{{"Nhận tiền", 10015}}));
}

TEST_F(PanelSelectTest, TheTradeRowsLockConfirmAndUnlock) {
  Panel& p = Panel::main();
  p.showMain();
  p.type = Panel::TYPE_TRADE;
  p.currentTab = 1;
  p.rowCount = 3;  // no offered items: the money, lock and confirm rows
  p.openGuard = 0;
  auto pick = [&](int row) {
    p.selectedRow = row;
    p.selectOnTradePage();
  };
  pick(2);  // nothing is locked yet
  EXPECT_EQ(canvas->currentDialog, nullptr);
  pick(1);
  EXPECT_TRUE(p.tradeLocked);
  auto trades = sentOf(Request::TRADE);
  ASSERT_EQ(trades.size(), 1u);
  EXPECT_EQ(trades[0].at(0), 5);
  pick(2);  // the other side has not locked
  EXPECT_EQ(canvas->currentDialog, nullptr);
  p.peerLocked = true;
  pick(2);
  EXPECT_NE(canvas->currentDialog, nullptr);
  canvas->closeDialog();
  // After accepting, the lock row only takes the acceptance back.
  p.tradeAccepted = true;
  pick(1);
  EXPECT_FALSE(p.tradeAccepted);
  EXPECT_TRUE(p.tradeLocked);
  EXPECT_TRUE(sentOf(Request::TRADE).empty());
  // Unlocking cancels the trade.
  pick(1);
  EXPECT_FALSE(p.tradeLocked);
  trades = sentOf(Request::TRADE);
  ASSERT_FALSE(trades.empty());
  EXPECT_EQ(trades[0].at(0), 3);
}

TEST_F(PanelSelectTest, TheCombineRowSendsThePlacedItemsAndAnItemRowOffersOnlyTakingItOut) {
  Panel& p = Panel::main();
  p.showMain();
  p.type = Panel::TYPE_COMBINE;
  p.currentTab = 0;
  auto stone = item(30, 14);
  stone->index = 7;
  p.combineList.clear();
  p.combineList.add(stone);
  p.selectedRow = 1;
  p.selectOnCombinePage();
  const auto combines = sentOf(Request::COMBINE);
  ASSERT_EQ(combines.size(), 1u);
  EXPECT_EQ(combines[0], (net::Bytes{1, 1, 7}));

  dropMenu();
  p.selectedRow = 0;
  p.selectOnCombinePage();
  using Menu = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(menuCommands(), (Menu{{"Lấy ra", 6001}}));
  EXPECT_TRUE(sentOf(Request::COMBINE).empty());
}

}  // namespace
