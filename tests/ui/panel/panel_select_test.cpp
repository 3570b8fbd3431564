// The panel's per-update step: the armed selection, the price prompt that holds it, the
// handler of each type, and the menus the item rows open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/record_store.h"
#include "protocol/commands.h"
#include "tests/ui/recording_automation_hooks.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/panel/pages/achievements_page.h"
#include "ui/panel/pages/bag_page.h"
#include "ui/panel/pages/box_page.h"
#include "ui/panel/pages/character_menu_page.h"
#include "ui/panel/pages/combine_page.h"
#include "ui/panel/pages/enemies_page.h"
#include "ui/panel/pages/flag_page.h"
#include "ui/panel/pages/friends_page.h"
#include "ui/panel/pages/functions_page.h"
#include "ui/panel/pages/messages_page.h"
#include "ui/panel/pages/notice_text_page.h"
#include "ui/panel/pages/notices_page.h"
#include "ui/panel/pages/rank_page.h"
#include "ui/panel/pages/shop_page.h"
#include "ui/panel/pages/skill_page.h"
#include "ui/panel/pages/task_page.h"
#include "ui/panel/pages/pet_page.h"
#include "ui/panel/pages/trade_page.h"
#include "ui/panel/panel_page.h"
#include "ui/panel/panel.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/menu.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/notice.h"
#include "world/world.h"

namespace {

using game::Char;
using game::GameScreen;
using game::Item;
using game::ItemTemplate;
using game::Panel;
using game::Request;
using game::World;

// Builds an item around its own new template. All items share one name and one set of template
// numbers, so the tests tell them apart by pointer, template id and type. The type matters to the
// menus: type 2 in the bag is used through action 2000, type 6 through 2001.
std::shared_ptr<Item> item(int16_t templateId, int8_t type, int quantity = 1) {
  auto it = std::make_shared<Item>();
  it->itemTemplate =
      std::make_shared<const ItemTemplate>(templateId, type, 3, "Vòng Gió", "", 1, 0, 9, -1, true);
  it->quantity = quantity;
  return it;
}

// Shared helpers for driving the panel and reading back its two visible effects: messages put on
// the wire and menus put on the canvas. Panel, World, Char and the automation hooks are reached
// through static accessors, so a test sets each field it depends on rather than trusting what an
// earlier step left there.
class PanelSelectTest : public worldtest::WorldScreenTest {
 protected:
  // The base fixture must run first because it provides the canvas used here. Touch is switched
  // off so that a row choice does not depend on the pointer position, and messages recorded while
  // the screen opens are thrown away so that the counts in a test start at zero.
  void SetUp() override {
    WorldScreenTest::SetUp();
    canvas->viewport().isTouch = false;
    GameScreen::instance().switchTo();
    sent.take();
  }
  // Drains the whole recording and keeps the payloads of one command. Messages of other commands
  // are lost in the same call, so a second call reports just what was sent in between, and two
  // commands cannot be checked one after the other from the same recording.
  std::vector<net::Bytes> sentOf(Request r) {
    std::vector<net::Bytes> out;
    for (auto& s : sent.take())
      if (s.command == static_cast<int>(r)) out.push_back(s.payload);
    return out;
  }
  // Replaces the achievement list with a single entry that can be claimed and selects it. A claim
  // message is therefore the sign, in the tests using this, that the row handler ran.
  Panel& achievementPanel() {
    World::instance().playerLists().achievements = {{"Săn mây", "", 1, true, false}};
    Panel& p = Panel::main();
    p.showAchievements();
    p.selectedRow = 0;
    return p;
  }
  // Hides the last menu without removing it. Call it before each selection: otherwise a handler
  // that opens nothing would leave the previous menu showing, and menuCommands would report that
  // one.
  void dropMenu() {
    if (auto* m = dynamic_cast<game::Menu*>(canvas->menu.get())) m->showing = false;
  }
  // Lists caption and action id in menu order, so comparisons also pin the order of the entries.
  // No menu, another kind of object in the menu slot, and a hidden menu all give an empty list,
  // which is how the tests express that nothing was offered.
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
  // Nine updates take the delay from 10 to 1, one short of firing.
  for (int i = 0; i < 9; ++i) p.updatePanel();
  EXPECT_TRUE(sentOf(Request::ACHIEVEMENT_REWARD).empty());
  p.updatePanel();
  const auto claims = sentOf(Request::ACHIEVEMENT_REWARD);
  ASSERT_EQ(claims.size(), 1u);
  // The payload is the index of the chosen row, here 0, in a single byte.
  EXPECT_EQ(claims[0], net::Bytes{0});
  EXPECT_EQ(p.tabSelected.at(0), 0);
  // Another full delay's worth of updates shows that a spent countdown stays spent and does not
  // claim a second time.
  for (int i = 0; i < 10; ++i) p.updatePanel();
  EXPECT_TRUE(sentOf(Request::ACHIEVEMENT_REWARD).empty());
}

TEST_F(PanelSelectTest, ADuePricePromptHoldsTheCountdownUntilItsDialogIsDone) {
  Panel& p = achievementPanel();
  p.inputDialog = std::make_shared<game::InputDialog>();
  // Leftover text from an earlier use, there to show that opening the prompt empties the field.
  p.inputDialog->textField.setText("12");
  for (const bool gold : {true, false}) {
    p.sellGoldPending = gold;
    p.sellGemsPending = !gold;
    // Two updates would normally fire the handler. With a prompt pending, the updates count
    // promptFrames instead, so after nine of them the delay is still 2, and the tenth opens the
    // dialog.
    p.fireDelay = 2;
    for (int i = 0; i < 9; ++i) p.updatePanel();
    EXPECT_EQ(p.fireDelay, 2);
    EXPECT_NE(canvas->currentDialog, p.inputDialog.get());
    p.updatePanel();
    EXPECT_FALSE(p.sellGoldPending || p.sellGemsPending);
    // The frame count has to return to zero, or the prompt of the second round would open before
    // its tenth update.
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
    // With the dialog gone the held countdown resumes where it stopped: 2 to 1, then 1 to 0, and
    // the claim goes out once.
    canvas->currentDialog = nullptr;
    p.updatePanel();
    p.updatePanel();
    EXPECT_EQ(sentOf(Request::ACHIEVEMENT_REWARD).size(), 1u);
  }
}

TEST_F(PanelSelectTest, EachTypeHasItsHandler) {
  // The unused types have no page: a choice there does nothing.
  for (const int unused : {5, 6}) {
    Panel& p = Panel::main();
    p.type = unused;
    p.currentTab = 0;
    EXPECT_EQ(game::PanelPage::of(p), nullptr) << unused;
  }

  // The types that have their page: the bag beside the box puts its rows into the box.
  const struct {
    // A page is chosen from the type and the tab, and for the bag also from what the main panel
    // shows at the time.
    int type, tab;
    bool besideBox;
    const std::type_info* pageClass;
  } pages[] = {
      {Panel::TYPE_MAIN, 0, false, &typeid(game::TaskPage)},
      {Panel::TYPE_MAIN, 1, false, &typeid(game::BagPage)},
      {Panel::TYPE_MAIN, 2, false, &typeid(game::SkillPage)},
      {Panel::TYPE_MAIN, 4, false, &typeid(game::FunctionsPage)},
      {Panel::TYPE_BOX, 0, false, &typeid(game::BoxPage)},
      {Panel::TYPE_BOX, 1, false, &typeid(game::BoxPage)},
      {Panel::TYPE_BAG, 0, false, &typeid(game::BagPage)},
      {Panel::TYPE_BAG, 0, true, &typeid(game::BagBesideBoxPage)},
      {Panel::TYPE_ITEM_LIST, 0, false, &typeid(game::FlagPage)},
      {Panel::TYPE_MESSAGE, 0, false, &typeid(game::MessagesPage)},
      {Panel::TYPE_FRIEND, 0, false, &typeid(game::FriendsPage)},
      {Panel::TYPE_ENEMY, 0, false, &typeid(game::EnemiesPage)},
      {Panel::TYPE_RANK, 0, false, &typeid(game::RankPage)},
      {Panel::TYPE_ACHIEVEMENT, 0, false, &typeid(game::AchievementsPage)},
      {Panel::TYPE_CHARACTER_MENU, 0, false, &typeid(game::CharacterMenuPage)},
      {Panel::TYPE_NOTICE, 0, false, &typeid(game::NoticesPage)},
      {Panel::TYPE_NOTICE_TEXT, 0, false, &typeid(game::NoticeTextPage)},
  };
  for (const auto& c : pages) {
    Panel& m = Panel::main();
    auto second = std::make_shared<Panel>();
    canvas->secondPanel = second;
    // Give the main panel its type before p gets one. For a bag case p is the second panel, so
    // this value remains and decides between the two bag pages: a box gives BagBesideBoxPage, a
    // combine gives BagPage. In the other cases p is the main panel itself and the assignment
    // below overwrites it.
    m.type = c.besideBox ? Panel::TYPE_BOX : Panel::TYPE_COMBINE;
    Panel& p = c.type == Panel::TYPE_BAG ? *second : m;
    p.type = c.type;
    p.currentTab = c.tab;
    const game::PanelPage* page = game::PanelPage::of(p);
    // This has to stop the test on null, because typeid on a dereferenced null pointer of a
    // polymorphic type throws. With a real page it yields the dynamic class, which is what the
    // table compares.
    ASSERT_NE(page, nullptr) << c.type;
    EXPECT_EQ(typeid(*page), *c.pageClass) << c.type << "/" << c.tab << "/" << c.besideBox;
    canvas->secondPanel.reset();
  }
}

TEST_F(PanelSelectTest, AZoneIsAskedForOnlyWhenThePlayerCanGoThere) {
  for (const bool exhausted : {true, false}) {
    Char& player = Char::player();
    // Health stays at 100 in both rounds, so the status alone makes the difference.
    player.hp = 100;
    player.status = exhausted ? Char::kDead : Char::kWait;
    Panel& p = Panel::main();
    p.showZones();
    p.show();
    // A guard above zero keeps the panel from closing, so it is cleared to let the choice close
    // the panel.
    p.openGuard = 0;
    ASSERT_TRUE(p.isShown);
    p.selectedRow = 2;
    p.fireDelay = 1;
    // The limit of 60 updates turns a panel that never finishes closing into a failed check
    // instead of an endless loop.
    for (int i = 0; i < 60 && p.isShown; ++i) p.updatePanel();
    // The panel closes in both rounds; exhaustion holds back the request, not the closing.
    EXPECT_FALSE(p.isShown);
    const auto zones = sentOf(Request::ZONE_CHANGE);
    if (exhausted) {
      EXPECT_TRUE(zones.empty());
    } else {
      ASSERT_EQ(zones.size(), 1u);
      // The zone asked for is the selected row, 2, in the first byte.
      EXPECT_EQ(zones[0].at(0), 2);
    }
  }
}

// The chosen destination reaches the walker only once the panel has slid out; a close
// without a choice goes back to the main panel.
TEST_F(PanelSelectTest, ADestinationGoesToTheWalkerOnceThePanelHasSlidOut) {
  game::World::instance().travelNames.replace({"Đồi Sương", "Bến Lau", "Suối Mây"});
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  // The recorder is reached through a shared accessor, so calls from earlier tests are dropped
  // before counting.
  hub.calls.clear();
  Char& player = Char::player();
  player.hp = 100;
  player.status = Char::kWait;
  Panel& p = Panel::main();
  p.showTravel();
  p.show();
  p.openGuard = 0;
  p.selectedRow = 1;
  p.fireDelay = 1;
  for (int i = 0; i < 60 && p.isShown; ++i) {
    // Checked before each update, while the panel is still shown. The call made during the update
    // that finally hides the panel is therefore seen after the loop, never inside it.
    EXPECT_TRUE(hub.callsStartingWith("mapListChoice").empty()) << "frame " << i;
    p.updatePanel();
  }
  EXPECT_FALSE(p.isShown);
  EXPECT_EQ(hub.callsStartingWith("mapListChoice"), std::vector<std::string>{"mapListChoice 1"});

  // Both lists are closed with no row chosen. The hide must turn the panel back to its main type
  // at once rather than start sliding out, hence closing stays false.
  for (const bool zones : {false, true}) {
    zones ? p.showZones() : p.showTravel();
    p.show();
    p.openGuard = 0;
    p.hide();
    EXPECT_EQ(p.type, Panel::TYPE_MAIN) << zones;
    EXPECT_FALSE(p.closing) << zones;
  }
  // Still the one call from the first part: closing without a choice neither reports a destination
  // nor repeats the earlier one.
  EXPECT_EQ(hub.callsStartingWith("mapListChoice").size(), 1u);
}

TEST_F(PanelSelectTest, OnTouchOnlyTheClaimButtonClaimsAnAchievement) {
  // The pairs at 41 and 39 enclose the edge of the touch button: 41 from the right is outside it,
  // 39 inside. Without touch the whole row claims, as the distance of 200 shows. A reward already
  // received is not claimed again in either mode, even at distance 10.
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
    World::instance().playerLists().achievements[0].received = c.received;
    canvas->viewport().isTouch = c.touch;
    // Turns the distance into a screen position from the panel's own list bounds, so the case does
    // not depend on where the panel is placed.
    canvas->input().pointerX = p.listX() + p.listW() - c.fromRight;
    // The page is called directly, skipping the countdown, so the pointer position set above is
    // the one the handler reads.
    game::AchievementsPage{}.select(p);
    EXPECT_EQ(sentOf(Request::ACHIEVEMENT_REWARD).size(), c.claims ? 1u : 0u) << c.fromRight;
  }
}

TEST_F(PanelSelectTest, TheInventoryRowsOpenTheItemsMenus) {
  Char& player = Char::player();
  player.status = Char::kWait;
  // Without disciples the menus lose their entries for using an item on a disciple, which have a
  // test of their own.
  player.hasDisciple = false;
  player.hasSecondDisciple = false;
  const auto hat = item(1, 0), ring = item(2, 4);
  const auto sword = item(10, 2), potion = item(11, 6, 3);
  player.bodyItems = {hat, ring};
  game::World::instance().playerLists().bag.assign(30, nullptr);
  game::World::instance().playerLists().bag[0] = sword;
  // Slot 18 is what row 1 of page 1 resolves to: rows count from 1, so the position is 20 + 1 - 1
  // = 20, and taking off the 2 worn items leaves 18. On page 0, row 3 gives position 2, minus 2
  // worn, which is bag slot 0, the sword. Row 4 gives the empty slot 1. Changing the number of
  // worn items shifts all of these.
  game::World::instance().playerLists().bag[18] = potion;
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
    game::BagPage::selectItem(p);
    EXPECT_EQ(p.selectedItem, c.item) << c.row << "/" << c.page;
    EXPECT_EQ(menuCommands(), c.menu) << c.row << "/" << c.page;
  }

  // An item whose template the automation already keeps is offered for removal.
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  // The entry with 11 matches the potion's template id, so the last menu entry changes from
  // adding, 500, to removing, 501.
  hub.items = {{9, 10}, {9, 11}};
  dropMenu();
  p.selectedRow = 1;
  p.itemPage = 1;
  game::BagPage::selectItem(p);
  EXPECT_EQ(menuCommands(),
            (Menu{{"Sử dụng", 2001}, {"Bỏ ra", 2003}, {"Xoá khỏi\nAutoItem", 501}}));
  // The hooks outlive this test, so the list is emptied to keep later menus from showing the
  // removal entry.
  hub.items.clear();

  // Exhaustion blocks the menu.
  player.status = Char::kDead;
  p.selectedRow = 3;
  p.itemPage = 0;
  // Row 3 holds the sword, so a selection would show up here. Clearing the field first proves that
  // the handler returns before it selects anything.
  p.selectedItem = nullptr;
  game::BagPage::selectItem(p);
  EXPECT_EQ(p.selectedItem, nullptr);
}

TEST_F(PanelSelectTest, AShopRowOffersTheCommandsOfItsShopKindAndPrices) {
  // In kind 0 a gold price of zero drops the gold command 3000 and leaves 3001 and 3006. In kind 2
  // the two commands swap with the side that is -1: gold 0 with gems -1 gives 10016, the reverse
  // gives 10017. In kind 8 the nonzero price decides between 30001 and 30002.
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
  game::PlayerLists& own = game::World::instance().playerLists();
  Panel& p = Panel::main();
  p.type = Panel::TYPE_SHOP;
  p.tabCaptions = {{"Áo"}, {"Hành", "Trang"}};
  p.currentTab = 0;
  p.selectedRow = 0;
  for (const auto& c : cases) {
    auto goods = item(20, 0);
    goods->goldPrice = c.gold;
    goods->gemPrice = c.gems;
    own.shop = {{goods}};
    p.shopType = c.kind;
    dropMenu();
    game::ShopPage{}.select(p);
    // Captions are dropped here because they carry formatted prices; the caption test further down
    // covers them.
    std::vector<int> actions;
    for (const auto& [caption, action] : menuCommands()) actions.push_back(action);
    EXPECT_EQ(actions, c.actions) << c.kind << " " << c.gold << " " << c.gems;
  }

  // Free goods are taken, and an own sale already sold only collects its money.
  auto gift = item(21, 0);
  // Both prices at zero make the goods free. The action is 3000, the same id as a gold purchase,
  // so the caption is what tells the two apart.
  gift->goldPrice = gift->gemPrice = 0;
  own.shop = {{gift}, {}};
  p.shopType = 0;
  dropMenu();
  game::ShopPage{}.select(p);
  using Menu = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(menuCommands(), (Menu{{"Nhận\nMiễn phí", 3000}}));
  auto sold = item(22, 0);
  sold->saleState = 2;
  own.shop = {{gift}, {sold}};
  p.shopType = 2;
  p.currentTab = 1;
  dropMenu();
  game::ShopPage{}.select(p);
  EXPECT_EQ(menuCommands(), (Menu{{"Nhận tiền", 10015}}));
}

TEST_F(PanelSelectTest, TheTradeRowsLockConfirmAndUnlock) {
  Panel& p = Panel::main();
  p.showMain();
  p.type = Panel::TYPE_TRADE;
  p.currentTab = 1;
  p.rowCount = 3;  // no offered items: the money, lock and confirm rows
  p.openGuard = 0;
  // Runs the trade handler for a row: 0 is the money, 1 the lock, 2 the confirmation, as long as
  // nothing is offered and rowCount is 3.
  auto pick = [&](int row) {
    p.selectedRow = row;
    game::TradePage{}.select(p);
  };
  pick(2);  // nothing is locked yet
  EXPECT_EQ(canvas->currentDialog, nullptr);
  pick(1);
  // Locking takes effect on the panel at once and sends a message starting with 5. Confirming
  // needs both this flag and peerLocked, which is why the next choice of row 2 still opens no
  // dialog.
  EXPECT_TRUE(p.tradeLocked);
  auto trades = sentOf(Request::TRADE);
  ASSERT_EQ(trades.size(), 1u);
  EXPECT_EQ(trades[0].at(0), 5);
  pick(2);  // the other side has not locked
  EXPECT_EQ(canvas->currentDialog, nullptr);
  p.peerLocked = true;
  pick(2);
  // "Có" accepts through the panel: the canvas has no trade of its own to accept.
  ASSERT_NE(canvas->currentDialog, nullptr);
  const auto yes = canvas->currentDialog->leftCommand;
  ASSERT_TRUE(yes);
  EXPECT_EQ(yes->caption, "Có");
  EXPECT_EQ(canvas->currentDialog->rightCommand->actionId, 4005);
  p.openGuard = 20;  // keeps the panel open for the rest of the script
  yes->performAction();
  EXPECT_TRUE(p.tradeAccepted);
  trades = sentOf(Request::TRADE);
  ASSERT_EQ(trades.size(), 1u);
  // Accepting sends the single byte 7, and it is compared whole so that extra data would fail the
  // test.
  EXPECT_EQ(trades[0], net::Bytes{7});
  p.openGuard = 0;
  canvas->closeDialog();
  // After accepting, the lock row only takes the acceptance back.
  p.tradeAccepted = true;
  pick(1);
  EXPECT_FALSE(p.tradeAccepted);
  // The lock survives, and nothing is sent: withdrawing the acceptance is local to the panel at
  // this step. A further choice of the same row would be an unlock.
  EXPECT_TRUE(p.tradeLocked);
  EXPECT_TRUE(sentOf(Request::TRADE).empty());
  // Unlocking cancels the trade once, whether the panel may close yet or not.
  for (const int guard : {0, 20}) {
    // The trade state is rebuilt each round because the unlock ends the trade, and with a guard of
    // 0 the panel may already have left it.
    p.type = Panel::TYPE_TRADE;
    p.currentTab = 1;
    p.rowCount = 3;
    p.tradeLocked = true;
    p.openGuard = guard;
    pick(1);
    EXPECT_FALSE(p.tradeLocked);
    // Exactly one message with the byte 3. Comparing the full list catches a second cancel sent by
    // the closing panel on top of the one sent by the row.
    EXPECT_EQ(sentOf(Request::TRADE), std::vector<net::Bytes>{{3}}) << guard;
  }
}

TEST_F(PanelSelectTest, TheCombineRowSendsThePlacedItemsAndAnItemRowOffersOnlyTakingItOut) {
  Panel& p = Panel::main();
  p.showMain();
  p.type = Panel::TYPE_COMBINE;
  p.currentTab = 0;
  auto stone = item(30, 14);
  stone->index = 7;
  // The list belongs to the shared panel, so items placed earlier are removed. With one item in
  // it, row 0 is the item and row 1, just past the list, is the row that sends the combine.
  p.combineList.clear();
  p.combineList.add(stone);
  p.selectedRow = 1;
  game::CombinePage{}.select(p);
  const auto combines = sentOf(Request::COMBINE);
  ASSERT_EQ(combines.size(), 1u);
  // The item travels as its index, 7, not as its template id, 30.
  EXPECT_EQ(combines[0], (net::Bytes{1, 1, 7}));

  dropMenu();
  p.selectedRow = 0;
  game::CombinePage{}.select(p);
  using Menu = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(menuCommands(), (Menu{{"Lấy ra", 6001}}));
  EXPECT_TRUE(sentOf(Request::COMBINE).empty());
}

TEST_F(PanelSelectTest, TheMoneyRowAsksForTheAmountUnlessTheOfferIsLocked) {
  Panel& p = Panel::main();
  p.showMain();
  p.type = Panel::TYPE_TRADE;
  p.currentTab = 1;
  p.rowCount = 3;
  for (const bool locked : {true, false}) {
    p.tradeLocked = locked;
    // The locked round runs first and expects no dialog, so one left on the canvas would make it
    // fail; the same reset keeps the open round from passing on an old dialog.
    canvas->currentDialog = nullptr;
    p.selectedRow = 0;
    game::TradePage{}.select(p);
    if (locked) {
      EXPECT_EQ(canvas->currentDialog, nullptr);
      continue;
    }
    ASSERT_TRUE(p.inputDialog);
    ASSERT_EQ(canvas->currentDialog, p.inputDialog.get());
    std::string title;
    // The title may be broken into several lines, so they are joined to keep the check independent
    // of where the breaks fall.
    for (const auto& line : p.inputDialog->titleLines) title += line;
    EXPECT_EQ(title, "Nhập số tiền muốn giao dịch");
    EXPECT_EQ(p.inputDialog->textField.hint, "Nhập số tiền");
    EXPECT_EQ(p.inputDialog->textField.maxLength, 9);
    EXPECT_EQ(p.inputDialog->textField.inputType(), game::TextField::NUMBER);
    // The confirm button must carry this action for the typed amount to come back to the panel.
    EXPECT_EQ(p.inputDialog->rightCommand->actionId, Panel::kTextEntered);
  }
}

TEST_F(PanelSelectTest, BagItemsOfferOnlyTheExchangeWhileCombiningOrTradingAndSellOnTheRight) {
  Char& player = Char::player();
  player.status = Char::kWait;
  // Both disciples are present so that the first two cases show something: the combine and trade
  // menus leave out the disciple entries even though they would be available.
  player.hasDisciple = true;
  player.hasSecondDisciple = true;
  const auto cape = item(40, 1);
  // With nothing worn, row 1 is bag slot 0, the cape.
  player.bodyItems = {};
  game::World::instance().playerLists().bag = {cape};
  using Menu = std::vector<std::pair<std::string, int>>;
  const struct {
    int mainType;
    int position;
    Menu menu;
  } cases[] = {
      {Panel::TYPE_COMBINE, 0, {{"Sử dụng\nđể\nkết hợp", 6000}}},
      {Panel::TYPE_TRADE, 0, {{"Sử dụng\nđể\ngiao dịch", 7000}}},
      {Panel::TYPE_MAIN,
       0,
       {{"Sử dụng", 2000},
        {"Sử dụng\ncho\nđệ tử", 2005},
        {"Sử dụng\ncho\nNg.iuu", 2007},
        {"Bỏ ra", 2003}}},
      {Panel::TYPE_MAIN,
       1,
       {{"Sử dụng", 2000},
        {"Sử dụng\ncho\nđệ tử", 2005},
        {"Sử dụng\ncho\nNg.iuu", 2007},
        {"Bán", 3002}}},
  };
  Panel& p = Panel::main();
  for (const auto& c : cases) {
    p.showMain();
    p.type = c.mainType;
    // Position 0 ends the menu with 2003 and position 1 replaces that entry with the sale, 3002;
    // the entries before it stay the same.
    p.position = c.position;
    p.itemPage = 0;
    p.selectedRow = 1;
    dropMenu();
    game::BagPage::selectItem(p);
    EXPECT_EQ(menuCommands(), c.menu) << c.mainType << "/" << c.position;
  }
  // The panel is shared, so it is put back in position 0 for whatever uses it next.
  p.position = 0;
}

TEST_F(PanelSelectTest, TheBoxRowsMoveItemsBetweenBoxAndBag) {
  Char& player = Char::player();
  const auto helm = item(50, 0), coat = item(51, 1), herb = item(52, 6);
  player.bodyItems = {helm};
  game::World::instance().playerLists().bag = {herb};
  game::World::instance().playerLists().box = {coat, nullptr};
  using Menu = std::vector<std::pair<std::string, int>>;
  // Tab 0 lists the box, so row 1 is its slot 0, the coat, and row 2 the empty slot. Tab 1 lists
  // worn items before the bag, so row 1 is the helm and row 2 the herb. A worn item is stored
  // through 1002 and a bag item through 1001. The clan box adds 2010 and 2011 to a box item and
  // 2011 to a bag item.
  const struct {
    int tab;
    bool clanBox;
    int row;
    std::shared_ptr<Item> item;
    Menu menu;
  } cases[] = {
      {0, false, 1, coat, {{"Lấy ra", 1000}}},
      {0, true, 1, coat, {{"Lấy ra", 1000}, {"Sử dụng", 2010}, {"Bỏ ra", 2011}}},
      {0, false, 2, nullptr, {}},
      {1, false, 1, helm, {{"Cất vào rương", 1002}}},
      {1, false, 2, herb, {{"Cất vào\nrương", 1001}, {"Sử dụng", 2001}}},
      {1, true, 2, herb, {{"Cất vào\nrương", 1001}, {"Sử dụng", 2001}, {"Bỏ ra", 2011}}},
  };
  Panel& p = Panel::main();
  p.showBox();
  for (const auto& c : cases) {
    p.currentTab = c.tab;
    p.clanBox = c.clanBox;
    p.itemPage = 0;
    p.selectedRow = c.row;
    // Each case starts with details on display, otherwise the check for the empty slot would pass
    // without the handler closing anything.
    p.infoBox = std::make_shared<game::TalkBox>();
    dropMenu();
    game::BoxPage::selectItem(p);
    EXPECT_EQ(p.selectedItem, c.item) << c.tab << "/" << c.row;
    EXPECT_EQ(menuCommands(), c.menu) << c.tab << "/" << c.row;
    // An empty slot closes the details of the row before.
    if (!c.item) {
      EXPECT_EQ(p.infoBox, nullptr);
    }
  }
  p.clanBox = false;
}

TEST_F(PanelSelectTest, APetsWornRowIsTakenOffByItsOwnAction) {
  const auto boots = item(60, 3);
  // Two slots, one of them empty, give the three rows needed: 0 is worn, 1 is empty, 2 lies past
  // the end. Unlike the bag and box, the first item here is at row 0.
  Char::disciple().bodyItems = {boots, nullptr};
  Char::secondDisciple().bodyItems = {boots, nullptr};
  Panel& p = Panel::main();
  p.currentTab = 0;
  for (const bool companion : {false, true}) {
    // The type is set again on each call because it decides whose worn items are read and which
    // action takes them off: 2006 for TYPE_PET, 2008 for TYPE_PET2.
    auto select = [&] {
      dropMenu();
      p.type = companion ? Panel::TYPE_PET2 : Panel::TYPE_PET;
      game::PetPage{}.select(p);
    };
    p.selectedRow = 0;
    select();
    using Menu = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(menuCommands(), (Menu{{"Bỏ ra", companion ? 2008 : 2006}})) << companion;
    // An empty slot hides the details; a row past the slots leaves them.
    p.infoBox = std::make_shared<game::TalkBox>();
    // The row past the end comes before the empty one, since the empty slot clears the details and
    // would leave nothing for this check to see kept.
    p.selectedRow = 2;
    select();
    EXPECT_NE(p.infoBox, nullptr);
    p.selectedRow = 1;
    select();
    EXPECT_EQ(p.infoBox, nullptr);
    EXPECT_TRUE(menuCommands().empty());
  }
}

TEST_F(PanelSelectTest, ShopCaptionsCarryThePricesAndTheSalesTheirState) {
  game::PlayerLists& own = game::World::instance().playerLists();
  Panel& p = Panel::main();
  p.type = Panel::TYPE_SHOP;
  p.tabCaptions = {{"Áo"}, {"Hành", "Trang"}};
  using Menu = std::vector<std::pair<std::string, int>>;
  auto goods = [](int gold, int gems) {
    auto it = item(70, 0);
    it->goldPrice = gold;
    it->gemPrice = gems;
    return it;
  };
  // The special price replaces the ordinary ones and is written with a dot between thousands, so
  // 12000 reads 12.000 and is bought through 3005.
  auto special = goods(0, 0);
  special->buyWithSpecial = true;
  special->specialPrice = 12000;
  // Marked for the special price without being given one. Its gold and gem prices of 5 are not
  // used instead, so no menu opens.
  auto unpriced = goods(5, 5);
  unpriced->buyWithSpecial = true;
  auto skill = goods(0, 0);
  skill->potentialCost = 3000000;
  auto selling = goods(1, 1);
  selling->saleState = 1;
  auto unsold = goods(1, 1);
  unsold->saleState = 0;
  // A sale state with no commands of its own; the row is still selected but offers nothing.
  auto odd = goods(1, 1);
  odd->saleState = 5;
  const struct {
    int kind;
    int tab;
    std::shared_ptr<Item> goods;
    Menu menu;
  } cases[] = {
      {0, 0, goods(1500, 0), {{"Mua bằng\n1.500\nvàng", 3000}, {"Mua 20 lần", 3006}}},
      {0, 0, special, {{"Mua bằng\n12.000", 3005}, {"Mua 20 lần", 3006}}},
      {0, 0, unpriced, {}},
      {4, 0, goods(5, 5), {{"Nhận", 30001}, {"Xóa", 30002}, {"Nhận tất", 30003}}},
      {2, 1, selling, {{"Hủy\nkí gửi", 10014}, {"Up Top", 10018}}},
      {2, 1, unsold, {{"Bán bằng\nvàng", 10012}}},
      {2, 1, odd, {}},
  };
  for (const auto& c : cases) {
    // The same goods stand in both tabs, so the tab changes the menu and never the item that must
    // be selected.
    own.shop = {{c.goods}, {c.goods}};
    p.shopType = c.kind;
    p.currentTab = c.tab;
    p.selectedRow = 0;
    dropMenu();
    game::ShopPage{}.select(p);
    EXPECT_EQ(p.selectedItem, c.goods) << c.kind << "/" << c.tab;
    EXPECT_EQ(menuCommands(), c.menu) << c.kind << "/" << c.tab;
  }
  // The potential price reads in millions.
  own.shop = {{skill}, {}};
  p.shopType = 0;
  p.currentTab = 0;
  dropMenu();
  game::ShopPage{}.select(p);
  // Goods priced in potential offer one command, without the entry for buying twenty that
  // accompanies gold goods.
  ASSERT_EQ(menuCommands().size(), 1u);
  EXPECT_EQ(menuCommands()[0].second, 3004);
  // The start and end of the caption are checked separately, leaving the formatted number between
  // them open.
  EXPECT_EQ(menuCommands()[0].first.rfind("Học với\n", 0), 0u);
  EXPECT_NE(menuCommands()[0].first.find(" \ntiềm năng"), std::string::npos);
}

TEST_F(PanelSelectTest, PreviewingGoodsAfterOneAnotherStillRestoresTheOwnLook) {
  Char& player = Char::player();
  player.head = 10;
  player.body = 20;
  // Clears the saved parts to -1 so that this test's first preview is the one that stores the own
  // look.
  player.savedHead = player.savedBody = player.savedLeg = player.savedBag = -1;
  auto hat = item(80, 0), robe = item(81, 1);
  hat->previewHead = 31;
  robe->previewHead = 32;
  robe->previewBody = 42;
  Panel& p = Panel::main();
  p.previewLook(hat);
  // The second preview starts while the head is already 31. It must keep the saved 10: saving
  // again here would make restoreParts bring back the hat's head instead of the player's own.
  p.previewLook(robe);
  EXPECT_EQ(player.head, 32);
  EXPECT_EQ(player.body, 42);
  player.restoreParts();
  EXPECT_EQ(player.head, 10);
  EXPECT_EQ(player.body, 20);
}

TEST_F(PanelSelectTest, ANoticeRowIsMarkedReadAndOpensItsText) {
  auto& notices = game::Notice::state().notices;
  // The notices are shared state, so the list is emptied to make row 0 the new notice and row 1
  // the first row past the end.
  notices.clear();
  auto n = std::make_shared<game::Notice>();
  n->id = 905;
  n->title = "Hội chợ";
  n->text = "Chợ đêm mở ở bến cảng.";
  notices.push_back(n);
  Panel& p = Panel::main();
  p.openNoticeList();
  p.selectedRow = 1;  // past the list
  game::NoticesPage{}.select(p);
  // A row beyond the list is ignored and the list stays open.
  EXPECT_EQ(p.type, Panel::TYPE_NOTICE);
  p.selectedRow = 0;
  game::NoticesPage{}.select(p);
  EXPECT_TRUE(n->read);
  EXPECT_EQ(p.type, Panel::TYPE_NOTICE_TEXT);
  // The read mark is also stored as the byte 1 in a record named after the notice id, 905, so it
  // does not rest on the notice object alone.
  EXPECT_EQ(game::RecordStore::loadByte("905"), 1);
}

}  // namespace
