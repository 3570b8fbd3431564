// The meadow's market as a desktop player meets it in the fake game server's world session,
// driven only through posted input: a tap focuses an NPC and the next one walks up and talks to
// it. The draper's shop opens with the bag beside it, the trousers are bought and the letters
// sold; the visitor's menu offers a trade, the trousers go into the offer, both sides lock and
// the accepted trade leaves the visitor's letter in the bag; the smith's combine page takes the
// shirt and a letter and plays the combine animation while the combined shirt comes. The
// moments are saved as test-frames/market_*.png (in a window, window_market_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "automation/training_settings.h"
#include "core/draw_context.h"
#include "engine/event.h"
#include "protocol/commands.h"
#include "tests/app/world_entry_fixture.h"
#include "tests/incoming/demo_market.h"
#include "tests/incoming/demo_world.h"
#include "tests/incoming/world_market.h"
#include "tests/incoming/world_session.h"
#include "ui/canvas.h"
#include "ui/panel/panel.h"
#include "ui/widgets/message_dialog.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/map/camera.h"
#include "world/npc.h"
#include "world/world.h"

namespace {

using game::Canvas;
using game::Char;
using game::Panel;
using game::World;
namespace market = incomingtest;

// A bag slot as the test compares it: template id (-1 empty), quantity and the first option's
// parameter (-1 none).
struct Slot {
  int templateId;
  int32_t quantity;
  int optionParam;
  bool operator==(const Slot&) const = default;
};

std::vector<Slot> slotsOf(const std::vector<market::MarketBagSlot>& bag) {
  std::vector<Slot> slots;
  for (const auto& s : bag)
    slots.push_back(s.templateId == -1 ? Slot{-1, 0, -1}
                                       : Slot{s.templateId, s.quantity,
                                              s.options.empty() ? -1 : s.options[0].second});
  return slots;
}

std::vector<Slot> playerBag() {
  std::vector<Slot> slots;
  for (const auto& item : World::instance().playerLists().bag) {
    if (!item) {
      slots.push_back({-1, 0, -1});
      continue;
    }
    const bool hasOption = item->options && !item->options->empty();
    slots.push_back({item->templateId(), item->quantity,
                     hasOption ? static_cast<int>(item->options->front().param) : -1});
  }
  return slots;
}

std::string describe(const std::vector<Slot>& bag) {
  std::ostringstream out;
  out << "the bag:";
  for (const Slot& s : bag)
    out << " {" << s.templateId << " x" << s.quantity << " option " << s.optionParam << "}";
  return out.str();
}

// Rows of a bag list: 0 the page row, then the two worn items, then the bag from slot 0.
constexpr int kFirstBagRow = 3;

class WorldMarketTest : public flow::WorldEntryTest {
 protected:
  // The world session with the market and the meadow's life, and the player in the meadow.
  void enterTheMarket() {
    // Before the walk in: the arrival's own layout request takes the first scripted layout.
    market::serveMeadowLife(server);
    ASSERT_NO_FATAL_FAILURE(reachTheServerList());
    // The market's NPCs come with the game data and the arrival, both after the login.
    market::serveReplies(server, market::withMarket(market::worldScenario()));
    market::serveMarket(server);
    ASSERT_NO_FATAL_FAILURE(logIn("co.may", "GioNam7"));
    ASSERT_TRUE(listCommand("Chơi TK: co.may"));
    tap(*listCommand("Chơi TK: co.may"));
    ASSERT_NO_FATAL_FAILURE(chooseTheCharacter());
    ASSERT_NO_FATAL_FAILURE(pickByHandInAReplaysWindow());
    ASSERT_EQ(inTab([] { return game::World::instance().npcs.size(); }),
              market::marketMeadowMap().npcs.size());
  }

  // The demo world as `fake-server --scenario world` serves it, and the player in its meadow.
  void enterTheDemoWorld() {
    ASSERT_NO_FATAL_FAILURE(reachTheServerList());
    // Its scripts and its sessions' rules in place of the plain scenario's, before the login.
    market::serveDemoWorld(server);
    ASSERT_NO_FATAL_FAILURE(logIn("co.may", "GioNam7"));
    ASSERT_TRUE(listCommand("Chơi TK: co.may"));
    tap(*listCommand("Chơi TK: co.may"));
    // The demo world's figures are drawn ones, not the plain scenario's pictures that
    // chooseTheCharacter waits for.
    ASSERT_NO_FATAL_FAILURE(enterWithTheFirstCharacter());
    ASSERT_NO_FATAL_FAILURE(pickByHandInAReplaysWindow());
  }

  // The player picks up by hand here: the automatic training's pick-up stays off. The window
  // of a replay by hand (800 x 600 at zoom 2): its taps are the ones here.
  void pickByHandInAReplaysWindow() {
    inTab([] { game::TrainingSettings::state().autoPick = false; });
    eng().setWindowSize(800, 600, false);
    ASSERT_TRUE(runUntil([] {
      const int zoom = game::DrawContext::zoom();
      const int width = Canvas::instance().viewport().screenWidth * zoom;
      return width >= 800 && width <= 800 + zoom;
    })) << "the canvas kept its size";
  }

  // The NPC of that template talked to, the talk seen by the server. Call with
  // ASSERT_NO_FATAL_FAILURE.
  void talkTo(int npcTemplate) {
    const auto talk = market::talkTo(npcTemplate);
    WorldEntryTest::talkTo(npcTemplate, [&] {
      const auto talks = requestsOf(game::Request::OPEN_NPC_MENU);
      return std::find(talks.begin(), talks.end(), talk) != talks.end();
    });
  }

  static bool settled(const Panel& p) { return p.isShowing() && p.slideOffset == p.slideTarget; }
  static bool bothSettled() {
    const Panel* side = Panel::second();
    return settled(Panel::main()) && side && settled(*side);
  }

  // The middle of a row of a panel's list, as the list is scrolled now.
  static std::pair<int, int> rowOf(const Panel& p, int row) {
    return {p.listX() + p.listW() / 2,
            p.listY() + row * p.rowHeight + p.rowHeight / 2 - p.scrollOffset};
  }

  // A tap on the row of the main or the second panel, then the menu's entry of that caption.
  // Call with ASSERT_NO_FATAL_FAILURE.
  void chooseOnRow(bool second, int row, const std::string& caption) {
    const auto [x, y] =
        inTab([&] { return rowOf(second ? *Panel::second() : Panel::main(), row); });
    tap(x, y, 1, 1);
    ASSERT_NO_FATAL_FAILURE(choose(caption));
  }

  // A tap on a row that acts without a menu.
  void tapRow(int row) {
    const auto [x, y] = inTab([&] { return rowOf(Panel::main(), row); });
    tap(x, y, 1, 1);
  }

  void tapTab(int tab) {
    const auto [tx, tw] = inTab([] {
      return std::pair{Panel::main().tabsX, Panel::main().tabWidth};
    });
    tap(tx + tab * tw, 52, tw - 1, 25);
  }

  // The panel's close button at the bottom right corner of the screen (its rectangle runs past
  // the screen's edge).
  void closeThePanel() {
    const auto [x, y] = inTab([] {
      const auto& close = *Panel::main().closeCommand;
      return std::pair{close.x + 9, close.y + 9};
    });
    tap(x, y, 1, 1);
  }

  // The server's thread may log a request a few frames after the client acted on it.
  bool sent(game::Request request, const fixtures::FakeGameServer::Bytes& payload) {
    return runUntil(
        [&] {
          const auto all = requestsOf(request);
          return std::find(all.begin(), all.end(), payload) != all.end();
        },
        1);
  }
};

TEST_F(WorldMarketTest, TheDraperSellsAndBuysAndTheVisitorTradesHerLetterForTheTrousers) {
  ASSERT_NO_FATAL_FAILURE(enterTheMarket());

  // The draper's shop, its goods on the left and the bag beside it.
  ASSERT_NO_FATAL_FAILURE(talkTo(market::kMarketDraper));
  ASSERT_TRUE(runUntil([] { return Panel::main().type == Panel::TYPE_SHOP && bothSettled(); }, 600))
      << "the shop never opened";
  inTab([] {
    EXPECT_EQ(World::instance().playerLists().shop.size(), market::draperTabs().size());
    EXPECT_EQ(Panel::second()->type, Panel::TYPE_BAG);
  });
  save("market_shop.png");

  // The trousers (row 1 of the first tab) for gold.
  ASSERT_NO_FATAL_FAILURE(chooseOnRow(
      false, 1, "Mua bằng\n" + std::to_string(market::kMarketTrousersPrice) + "\nvàng"));
  ASSERT_TRUE(runUntil([] { return playerBag() == slotsOf(market::bagAfterTheBuy()); }, 600))
      << "the bought trousers never came"
      << "; " << describe(inTab(playerBag));
  EXPECT_TRUE(sent(game::Request::SHOP_BUY, market::buyWithGold(market::kMarketTrousers)));
  const int64_t afterTheBuy = market::kMarketMoney - market::kMarketTrousersPrice;
  EXPECT_EQ(inTab([] { return Char::player().gold; }), afterTheBuy);

  // The letters, sold from the bag beside the shop.
  ASSERT_TRUE(runUntil(bothSettled, 300));
  ASSERT_NO_FATAL_FAILURE(chooseOnRow(true, kFirstBagRow + market::kMarketLetterSlot, "Bán"));
  ASSERT_TRUE(runUntil([] { return playerBag() == slotsOf(market::bagAfterTheSale()); }, 600))
      << "the sale never came"
      << "; " << describe(inTab(playerBag));
  EXPECT_TRUE(sent(game::Request::SHOP_SELL, market::sale(false, market::kMarketLetterSlot)));
  EXPECT_EQ(inTab([] { return Char::player().gold; }), afterTheBuy + market::kMarketLettersSale);
  // The sold letters' details went with the menu: the bag beside the shop is bare again.
  EXPECT_EQ(inTab([] { return Panel::second()->infoBox; }), nullptr);
  save("market_sold.png");

  closeThePanel();
  ASSERT_TRUE(runUntil([] { return !Panel::main().isShowing(); }, 300)) << "the shop stayed open";

  // The visitor came with the player's first position report; her menu offers the trade.
  ASSERT_TRUE(runUntil([] { return !game::World::instance().characters.empty(); }, 300))
      << "no visitor came";
  ASSERT_NO_FATAL_FAILURE(openTheVisitorsMenu());
  const int tradeRow = commandRow("Giao dịch");
  ASSERT_GE(tradeRow, 0) << "the menu offers no trade";
  tapRow(tradeRow);
  ASSERT_TRUE(
      runUntil([] { return Panel::main().type == Panel::TYPE_TRADE && bothSettled(); }, 600))
      << "the trade view never opened";
  EXPECT_TRUE(sent(game::Request::TRADE, market::tradeRequest(0, market::kMarketVisitorId)));

  // The trousers into the offer, from the bag tab.
  ASSERT_NO_FATAL_FAILURE(
      chooseOnRow(false, kFirstBagRow + market::kMarketTrousersSlot, "Sử dụng\nđể\ngiao dịch"));
  ASSERT_TRUE(runUntil([] { return Panel::main().tradeOffer.count() == 1; }, 300));
  EXPECT_TRUE(sent(game::Request::TRADE, {2, market::kMarketTrousersSlot, 0, 0, 0, 0}));

  // On the offer tab: the lock row, then the visitor's letter comes locked in.
  tapTab(1);
  ASSERT_TRUE(runUntil([] { return Panel::main().currentTab == 1; }, 300));
  const int rows = inTab([] { return Panel::main().rowCount; });
  tapRow(rows - 2);
  ASSERT_TRUE(runUntil(
      [] {
        const Panel* side = Panel::second();
        return Panel::main().tradeLocked && side && side->peerLocked &&
               game::World::instance().trade.partnerItems().count() == 1;
      },
      600))
      << "the visitor never locked her offer in";
  save("market_trade_locked.png");

  // The accept row asks once more; "Có" accepts, and the trade ends with the bag changed.
  tapRow(rows - 1);
  ASSERT_TRUE(runUntil([] {
    const game::Canvas& c = game::Canvas::instance();
    return c.currentDialog && c.currentDialog == c.messageDialog.get();
  })) << "the trade was not asked to be confirmed";
  const game::UiCommand yes =
      *inTab([] { return game::Canvas::instance().messageDialog->leftCommand; });
  EXPECT_EQ(yes.caption, "Có");
  tap(yes);
  ASSERT_TRUE(runUntil([] { return playerBag() == slotsOf(market::bagAfterTheTrade()); }, 600))
      << "the traded letter never came"
      << "; " << describe(inTab(playerBag));
  EXPECT_TRUE(sent(game::Request::TRADE, {7}));
  ASSERT_TRUE(runUntil([] { return !Panel::main().isShowing(); }, 300))
      << "the trade view stayed open";
}

// The demo world answers from the player's own bag: the beans and the tonics of the load stay
// beside the bought trousers, and the sale after it starts from that bag.
TEST_F(WorldMarketTest, InTheDemoWorldTheBuyAndTheSaleKeepTheRestOfTheBag) {
  ASSERT_NO_FATAL_FAILURE(enterTheDemoWorld());
  std::vector<market::MarketBagSlot> bag = market::demoLoadBag();
  ASSERT_EQ(inTab(playerBag), slotsOf(bag)) << describe(inTab(playerBag));
  ASSERT_NO_FATAL_FAILURE(talkTo(market::kMarketDraper));
  ASSERT_TRUE(runUntil([] { return Panel::main().type == Panel::TYPE_SHOP && bothSettled(); }, 600))
      << "the shop never opened";

  ASSERT_NO_FATAL_FAILURE(chooseOnRow(
      false, 1, "Mua bằng\n" + std::to_string(market::kMarketTrousersPrice) + "\nvàng"));
  bag[4] = {market::kMarketTrousers};
  ASSERT_TRUE(runUntil([&] { return playerBag() == slotsOf(bag); }, 600))
      << "the bought trousers never came, or the bag lost its goods; "
      << describe(inTab(playerBag));
  int64_t gold = market::kMarketMoney - market::kMarketTrousersPrice;
  EXPECT_EQ(inTab([] { return Char::player().gold; }), gold);

  ASSERT_TRUE(runUntil(bothSettled, 300));
  ASSERT_NO_FATAL_FAILURE(chooseOnRow(true, kFirstBagRow + market::kMarketLetterSlot, "Bán"));
  bag[market::kMarketLetterSlot] = {};
  ASSERT_TRUE(runUntil([&] { return playerBag() == slotsOf(bag); }, 600))
      << "the sale never came, or it undid the buy; " << describe(inTab(playerBag));
  gold += market::kMarketLettersSale;
  EXPECT_EQ(inTab([] { return Char::player().gold; }), gold);
}

TEST_F(WorldMarketTest, TheSmithCombinesTheShirtAndALetterWithTheAnimation) {
  ASSERT_NO_FATAL_FAILURE(enterTheMarket());
  ASSERT_NO_FATAL_FAILURE(talkTo(market::kMarketSmith));
  ASSERT_TRUE(
      runUntil([] { return Panel::main().type == Panel::TYPE_COMBINE && bothSettled(); }, 600))
      << "the combine page never opened";
  EXPECT_EQ(inTab([] { return Panel::second()->type; }), Panel::TYPE_BAG);

  // The shirt and a letter from the bag beside the page into its list.
  for (const int slot : {market::kMarketShirtSlot, market::kMarketLetterSlot})
    ASSERT_NO_FATAL_FAILURE(chooseOnRow(true, kFirstBagRow + slot, "Sử dụng\nđể\nkết hợp"));
  ASSERT_EQ(inTab([] { return Panel::main().combineList.count(); }), 2);
  save("market_combine_chosen.png");

  // The row after the list combines; the result's animation plays over the page.
  tapRow(2);
  ASSERT_TRUE(runUntil(
      [] { return Panel::main().combineResult != -1 && !Canvas::instance().waiting; }, 600))
      << "no combine animation started, or it plays behind the waiting screen";
  EXPECT_TRUE(sent(game::Request::COMBINE,
                   market::combineRequest({market::kMarketShirtSlot, market::kMarketLetterSlot})));
  // The smith's word says so over the animation; its OK leaves the animation in sight.
  const game::UiCommand ok = *inTab([] { return Canvas::instance().messageDialog->centerCommand; });
  EXPECT_EQ(ok.caption, "OK");
  tap(ok);
  ASSERT_TRUE(runUntil([] { return Canvas::instance().currentDialog == nullptr; }, 300));
  EXPECT_NE(inTab([] { return Panel::main().combineResult; }), -1) << "the animation ended early";
  save("market_combine_animation.png");
  ASSERT_TRUE(runUntil([] { return playerBag() == slotsOf(market::bagAfterTheCombine()); }, 600))
      << "the combined shirt never came"
      << "; " << describe(inTab(playerBag));
}

}  // namespace
