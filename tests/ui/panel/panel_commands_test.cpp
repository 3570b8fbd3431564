// The panel's command handler: what each command sends, the bag row rule, the combine list,
// the trade offer and the server's item confirmations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/record_store.h"
#include "core/text_table.h"
#include "net/bytes.h"
#include "protocol/commands.h"
#include "tests/ui/canvas_test_fixture.h"
#include "tests/ui/panel/panel_probe.h"
#include "tests/ui/recording_automation_hooks.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/screens/login_screen.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/message_dialog.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/skill.h"

namespace {

using game::ActionParam;
using game::Char;
using game::Item;
using game::Panel;
using game::Request;

// Drives the main panel through perform() and reads back the requests captured in sent. Row, page,
// dialogs and lists are state of the panel and the canvas, so a test sets what its command depends
// on before it calls perform().
class PanelCommandsTest : public worldtest::WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    // The tests compare messages, hints and captions with Vietnamese text, so that table has to be
    // loaded before a command builds any of them.
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    Char& p = Char::player();
    p.hp = 100;
    p.status = Char::kStand;
    // Two worn slots: on page 0 rows 1-2 are worn, row 3 is bag slot 0.
    p.bodyItems.assign(2, nullptr);
    panel().itemPage = 0;
    panel().openGuard = 0;
    // Empties the capture, so that a test's exact lists hold just what its own commands send.
    sent.take();
  }

  static Panel& panel() { return Panel::main(); }

  // Both readers must take out what they return: tests read the same request several times and
  // expect the newest bytes alone, or an empty list after an earlier read.
  std::vector<std::pair<int, net::Bytes>> allSent() { return paneltest::allSent(sent); }
  std::vector<net::Bytes> sentOf(Request r) { return paneltest::sentOf(sent, r); }

  // A fresh item with a template object of its own on each call, so two items with the same
  // templateId can match by id but not by pointer. The id is narrowed to 16 bits, which is why
  // 0x0107 shows up in the requests as the bytes 1 and 7.
  static std::shared_ptr<Item> item(int templateId, int index = 0, int quantity = 1) {
    auto i = std::make_shared<Item>();
    i->itemTemplate = std::make_shared<const game::ItemTemplate>(
        static_cast<int16_t>(templateId), static_cast<int8_t>(9), static_cast<int8_t>(3), "Vỏ sò",
        "", 1, 0, 1, -1, false);
    i->index = index;
    i->quantity = quantity;
    return i;
  }

  static std::shared_ptr<game::FriendEntry> friendRow(int32_t id) {
    auto c = std::make_shared<Char>();
    c->charId = id;
    c->name = "Lanh";
    return std::make_shared<game::FriendEntry>(game::FriendEntry{c, "", true});
  }

  // A row of the message list: its speaker is the row's character.
  std::shared_ptr<game::ChatBubbleEntry> messageRow(int32_t id) {
    auto c = std::make_shared<Char>();
    c->charId = id;
    c->name = "Mai Hoa";
    speakers.push_back(c);
    auto row = std::make_shared<game::ChatBubbleEntry>("chào bạn");
    row->speaker = c;
    return row;
  }
  // The fixture's own reference to each speaker, which keeps the character alive until the test
  // ends, however the row holds it.
  std::vector<std::shared_ptr<Char>> speakers;

  std::string messageShown() const { return paneltest::messageShown(*canvas); }
};

// Runs one table of commands through the same panel. Numbers wider than a byte go out high byte
// first, so ids such as 0x01020304 are chosen to make a swapped byte show.
TEST_F(PanelCommandsTest, EachCommandSendsItsRequest) {
  auto clan = std::make_shared<game::Clan>();
  clan->id = 3;
  auto member = std::make_shared<game::ClanMember>();
  member->id = 9;
  auto rank = std::make_shared<game::RankEntry>();
  rank->playerId = 5;
  // Each field has a value of its own, so the bytes tell which one was sent: 1, 7 is the template
  // id, 2, 3 the itemId, and the closing 0x20 of command 10017 the gem price, not the gold price
  // 0x10.
  auto shopItem = item(0x0107);
  shopItem->itemId = 0x0203;
  shopItem->goldPrice = 0x10;
  shopItem->gemPrice = 0x20;
  struct Case {
    int action;
    int row;
    int page;
    ActionParam param;
    Request request;
    net::Bytes bytes;
  };
  // With k = page * 20 + row - 1 and two worn slots, k below 2 is worn slot k and a larger k is
  // bag slot k - 2. Row 1 of page 1 gives k 20, so 2003 sends bag slot 18, while 2011 sends the
  // undivided 20. Commands 2006 and 2008 send the row number itself: row 4 gives 4. Where an item
  // is passed to 2001 or 2010, the position still comes from the row, and its template id 7 is not
  // in the bytes.
  const std::vector<Case> cases{
      // The bag row rule: rows 1-2 worn slots 0-1, row 3 bag slot 0; row 1 of page 1 is k 20.
      {2003, 2, 0, {}, Request::USE_ITEM, {1, 0, 1}},
      {2003, 3, 0, {}, Request::USE_ITEM, {1, 1, 0}},
      {2003, 1, 1, {}, Request::USE_ITEM, {1, 1, 18}},
      {2001, 3, 0, item(7), Request::USE_ITEM, {0, 1, 0}},
      {2010, 4, 0, item(7), Request::USE_ITEM, {0, 2, 3}},
      {2011, 1, 1, {}, Request::USE_ITEM, {1, 2, 20}},
      {1000, 3, 0, {}, Request::ITEM_MOVE, {0, 2}},
      {1001, 4, 0, {}, Request::ITEM_MOVE, {1, 1}},
      {1002, 2, 0, {}, Request::ITEM_MOVE, {3, 1}},
      {2000, 3, 0, {}, Request::ITEM_MOVE, {4, 0}},
      {2002, 1, 0, {}, Request::ITEM_MOVE, {5, 0}},
      {2005, 5, 0, {}, Request::ITEM_MOVE, {6, 2}},
      {2006, 4, 0, {}, Request::ITEM_MOVE, {7, 4}},
      {2007, 3, 0, {}, Request::ITEM_MOVE, {8, 0}},
      {2008, 2, 0, {}, Request::ITEM_MOVE, {9, 2}},
      {3000, 0, 0, shopItem, Request::SHOP_BUY, {0, 1, 7}},
      {3001, 0, 0, shopItem, Request::SHOP_BUY, {1, 1, 7}},
      {3004, 0, 0, shopItem, Request::SHOP_BUY, {3, 1, 7}},
      {3002, 3, 0, {}, Request::SHOP_SELL, {0, 1, 0, 0}},
      {30001, 5, 0, {}, Request::SHOP_BUY, {0, 0, 5}},
      {30003, 5, 0, {}, Request::SHOP_BUY, {2, 0, 5}},
      {10014, 0, 0, shopItem, Request::CONSIGNMENT, {1, 2, 3}},
      {10018, 0, 0, shopItem, Request::CONSIGNMENT, {5, 2, 3}},
      {10017, 0, 0, shopItem, Request::CONSIGNMENT, {3, 2, 3, 1, 0, 0, 0, 0x20}},
      {8002, 0, 0, friendRow(0x01020304), Request::FRIEND, {2, 1, 2, 3, 4}},
      {8003, 0, 0, friendRow(6), Request::FRIEND, {1, 0, 0, 0, 6}},
      {8003, 0, 0, messageRow(0x0708), Request::FRIEND, {1, 0, 0, 7, 8}},
      {10001, 0, 0, friendRow(6), Request::ENEMY, {2, 0, 0, 0, 6}},
      {10000, 0, 0, friendRow(6), Request::ENEMY, {1, 0, 0, 0, 6}},
      {9999, 0, 0, rank, Request::CHALLENGE, {0, 0, 0, 5}},
      {4000, 0, 0, clan, Request::CLAN_MESSAGE, {2, 0, 0, 0, 3}},
      {4001, 0, 0, clan, Request::CLAN_MEMBERS, {0, 0, 0, 3}},
      {5002, 0, 0, member, Request::CLAN_ROLE, {0, 0, 0, 9, 1}},
      {5004, 0, 0, member, Request::CLAN_ROLE, {0, 0, 0, 9, -1}},
      {10030, 4, 0, {}, Request::CHAR_FLAG, {1, 4}},
  };
  for (const auto& c : cases) {
    // Row and page are set anew for each case, because the panel keeps them from one command to
    // the next.
    panel().selectedRow = c.row;
    panel().itemPage = c.page;
    panel().perform(c.action, c.param);
    // Comparing with a list of one entry also catches a command that sends its request twice.
    EXPECT_EQ(sentOf(c.request), (std::vector<net::Bytes>{c.bytes})) << c.action;
  }
}

TEST_F(PanelCommandsTest, PotentialRaisesSendTheCarriedTargetOrTheOwnOne) {
  panel().selectedRow = 2;
  // Without a parameter the first byte comes out as 16, whereas the 18 carried by the next command
  // replaces it. Row 2 is the stat in both. The count is two bytes, 10 for 9006 and 100 for 9007.
  panel().perform(9006, {});
  panel().perform(9007, ActionParam(int32_t{18}));
  const auto sentNow = allSent();
  ASSERT_EQ(sentNow.size(), 2u);
  EXPECT_EQ(sentNow[0].first, static_cast<int>(Request::PLAYER));
  // The target is the sub-command; then the stat and the count.
  EXPECT_EQ(sentNow[0].second, (net::Bytes{16, 2, 0, 10}));
  EXPECT_EQ(sentNow[1].second, (net::Bytes{18, 2, 0, 100}));
}

TEST_F(PanelCommandsTest, UsingTemplates193And194HidesTheMainPanel) {
  // 192 is the counterexample: it is used like the other two but leaves the panel open. As it
  // comes last, closing has to be reset in each round, or the earlier rounds' true would remain.
  for (const int templateId : {193, 194, 192}) {
    Panel& p = panel();
    p.type = Panel::TYPE_BAG;
    p.isShown = true;
    p.closing = false;
    p.selectedRow = 3;
    p.perform(2001, item(templateId));
    EXPECT_EQ(sentOf(Request::USE_ITEM).size(), 1u) << templateId;
    EXPECT_EQ(p.closing, templateId != 192) << templateId;
  }
}

// Commands that work on a carried object must tolerate an empty parameter: no request, no dialog,
// and the panel stays open.
TEST_F(PanelCommandsTest, AMissingParameterDoesNothing) {
  for (const int action : {3000, 3001, 3004, 6000, 6001, 7000, 8001, 8002, 9999, 10000, 10014,
                           10017, 11000, 4000, 4001, 5001, 2004, 3003}) {
    panel().isShown = true;
    panel().closing = false;
    // Row 3 stands for a real bag slot, so the silence comes from the missing parameter and not
    // from an unusable row.
    panel().selectedRow = 3;
    panel().perform(action, {});
    EXPECT_TRUE(allSent().empty()) << action;
    EXPECT_EQ(canvas->currentDialog, nullptr) << action;
    EXPECT_FALSE(panel().closing) << action;
  }
  // The page row of a bag list stands for no slot.
  panel().selectedRow = 0;
  panel().perform(2003, {});
  EXPECT_TRUE(allSent().empty());
}

// The list is keyed by template, not by bag slot: the items at index 3 and 5 share template 40 and
// clash, while template 41 goes in beside it. The inCombine flag has to follow the list, set on
// entry, cleared on removal and left unset on a refusal.
TEST_F(PanelCommandsTest, TheCombineListRefusesASecondItemOfTheSameTemplate) {
  Panel& p = panel();
  p.clearCombineList();
  auto first = item(40, 3);
  auto same = item(40, 5);
  auto other = item(41, 6);
  p.perform(6000, first);
  p.perform(6000, other);
  EXPECT_EQ(p.combineList.count(), 2);
  EXPECT_TRUE(first->inCombine);
  p.perform(6000, same);
  EXPECT_EQ(p.combineList.count(), 2);
  EXPECT_FALSE(same->inCombine);
  EXPECT_EQ(messageShown(), "Đã có vật phẩm này");
  canvas->closeDialog();
  p.perform(6001, first);
  EXPECT_EQ(p.combineList.count(), 1);
  EXPECT_FALSE(first->inCombine);
  // Taken out, the template may come in again.
  p.perform(6000, same);
  EXPECT_EQ(p.combineList.count(), 2);
  // Filling and emptying the list is local work; this covers all the steps above, since nothing
  // was read from the capture before.
  EXPECT_TRUE(allSent().empty());
}

TEST_F(PanelCommandsTest, TheForgingModeHandsTheCombinedItemToTheAutomationAndTakesItBack) {
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  // With this switch on, putting an item into the combine list also reports it to the automation,
  // and taking it out makes the automation forget it.
  hub.switches[game::AutomationHooks::Switch::kCrystallize] = true;
  hub.calls.clear();
  Panel& p = panel();
  p.clearCombineList();
  auto stone = item(70, 3);
  p.perform(6000, stone);
  p.perform(6001, stone);
  // "Mua 20 lần" hands the item over and sends nothing.
  p.perform(3006, item(71));
  // The whole call list is compared in order, so an extra or swapped call fails too. The numbers
  // are the template ids of the items handed over.
  EXPECT_EQ(hub.calls, (std::vector<std::string>{"setCrystallizeItem 70", "forgetCrystallizeItem",
                                                 "setRepeatPurchase 71"}));
  EXPECT_TRUE(allSent().empty());
}

TEST_F(PanelCommandsTest, TheTradeOfferSendsOnePieceWithCountZeroAndRefusesRepeats) {
  Panel& p = panel();
  p.type = Panel::TYPE_TRADE;
  p.tradeLocked = false;
  auto sword = item(50, 4, 1);
  // An empty but present option list differs from no list at all; the copy in the offer has to
  // keep that difference.
  sword->options = std::vector<game::ItemOption>{};
  p.perform(7000, sword);
  // Action 2, bag index 4, then a four-byte count. A single piece is sent with count 0 rather than
  // 1, and the copy in the offer carries the same 0.
  EXPECT_EQ(sentOf(Request::TRADE), (std::vector<net::Bytes>{{2, 4, 0, 0, 0, 0}}));
  ASSERT_EQ(p.tradeOffer.count(), 1);
  const auto copy = p.tradeOffer.get(0);
  // The offer holds a separate object, so the copy's quantity can become 0 without touching the
  // bag's item. The bag's item is marked through inCombine instead.
  EXPECT_NE(copy, sword);
  EXPECT_EQ(copy->index, 4);
  EXPECT_EQ(copy->quantity, 0);
  EXPECT_EQ(copy->itemTemplate, sword->itemTemplate);
  EXPECT_TRUE(copy->options.has_value());
  EXPECT_TRUE(sword->inCombine);

  // The same bag slot again.
  p.perform(7000, item(50, 4, 1));
  EXPECT_EQ(messageShown(), "Đã có vật phẩm này");
  canvas->closeDialog();
  // Several pieces ask their count first.
  p.perform(7000, item(51, 7, 3));
  ASSERT_TRUE(p.inputDialog);
  EXPECT_EQ(canvas->currentDialog, p.inputDialog.get());
  EXPECT_EQ(p.inputDialog->textField.hint, "Nhập số lượng");
  // Its answer names the step by the whole title, however the shown lines wrap.
  ASSERT_TRUE(p.inputDialog->rightCommand);
  EXPECT_EQ(game::paramText(p.inputDialog->rightCommand->param), "Nhập số lượng muốn giao dịch");
  canvas->closeDialog();
  // A locked own offer takes nothing.
  p.tradeLocked = true;
  // Slot 8 is not yet offered and holds one piece, so neither the repeat check nor the count
  // question applies and the lock alone stops it.
  p.perform(7000, item(52, 8, 1));
  EXPECT_EQ(messageShown(), "Vui lòng mở khóa trước khi sử dụng vật phẩm để giao dịch");
  // The capture was last read after the sword, so this also shows that the repeat and the count
  // question sent nothing. The count of 1 below shows that asking for a number adds no item yet.
  EXPECT_TRUE(allSent().empty());
  EXPECT_EQ(p.tradeOffer.count(), 1);
}

TEST_F(PanelCommandsTest, AcceptingTheTradeClosesWithoutCancelling) {
  Panel& p = panel();
  p.type = Panel::TYPE_TRADE;
  p.isShown = true;
  p.tradeAccepted = false;
  p.perform(7002, {});
  // The flag has to be set by the time the panel closes, as it tells an accepted trade from one
  // that is broken off.
  EXPECT_TRUE(p.tradeAccepted);
  EXPECT_TRUE(p.closing);
  // The accept goes out; the close that follows sends no cancel (action 3).
  EXPECT_EQ(sentOf(Request::TRADE), (std::vector<net::Bytes>{{7}}));
}

TEST_F(PanelCommandsTest, TheServersConfirmationsAskAndSendOnYesOnly) {
  Panel& p = panel();
  // The use question replaces an open dialog; "Có" of kind 0 uses with action 3, else 2.
  for (const auto& [kind, action] : {std::pair{0, 3}, std::pair{1, 2}}) {
    // Leaves an older message open, so the question has to take over the shared message dialog
    // instead of being dropped.
    canvas->showMessage("cũ");
    p.confirmItemAction(static_cast<int8_t>(kind), "Dùng chứ?", 1, 6);
    ASSERT_EQ(canvas->currentDialog, canvas->messageDialog.get());
    ASSERT_TRUE(canvas->messageDialog->leftCommand);
    EXPECT_EQ(canvas->messageDialog->leftCommand->caption, "Có");
    canvas->messageDialog->leftCommand->performAction();
    EXPECT_EQ(sentOf(Request::USE_ITEM),
              (std::vector<net::Bytes>{{static_cast<int8_t>(action), 1, 6}}));
    EXPECT_EQ(canvas->currentDialog, nullptr);
  }
  // The answer is 1, then the kind 2, then the slot in two bytes: 0x0102 becomes 1, 2. The leading
  // 1 marks the confirmed sale; the first request, sent by command 3002, starts with 0.
  p.confirmItemRequest(2, "Bán chứ?", 0x0102);
  canvas->messageDialog->leftCommand->performAction();
  EXPECT_EQ(sentOf(Request::SHOP_SELL), (std::vector<net::Bytes>{{1, 2, 1, 2}}));
  // "Không" only closes.
  p.confirmItemRequest(2, "Bán chứ?", 0x0102);
  canvas->messageDialog->rightCommand->performAction();
  EXPECT_TRUE(allSent().empty());
  EXPECT_EQ(canvas->currentDialog, nullptr);
}

TEST_F(PanelCommandsTest, TheConsignmentBoxNamesItsStepByTitle) {
  Panel& p = panel();
  canvas->viewport().isTouch = true;
  // The quantity picks the first step: with one piece the box asks for the price at once, while
  // the five pieces further down make it ask for the count first.
  p.selectedItem = item(60, 2, 1);
  p.perform(10012, {});
  ASSERT_TRUE(p.inputDialog);
  EXPECT_EQ(p.inputDialog->titleLines, (std::vector<std::string>{"Bán bằng vàng"}));
  EXPECT_EQ(p.inputDialog->textField.hint, "Nhập số tiền");
  EXPECT_EQ(p.inputDialog->textField.maxLength, 9);
  // On a touch screen the price goes straight to the keyboard.
  EXPECT_EQ(game::TextField::state().focusedField, &p.inputDialog->textField);
  canvas->viewport().isTouch = false;
  p.selectedItem = item(60, 2, 5);
  p.perform(10013, {});
  EXPECT_EQ(p.inputDialog->textField.hint, "Nhập số lượng");
  // The title may be wrapped over several lines, so they are joined before comparing. Its two
  // trailing spaces belong to the text that names the step, and trimming them would fail here.
  std::string title;
  for (const auto& l : p.inputDialog->titleLines) title += l;
  EXPECT_EQ(title, "Nhập số lượng  ");
}

TEST_F(PanelCommandsTest, ChangingTheAccountForgetsTheLoginAndShowsAnEmptyLoginScreen) {
  game::RecordStore::saveString("acc", "thuyen7");
  game::RecordStore::saveString("pass", "bienxanh");
  canvas->showMessage("Đổi tài khoản?");
  Panel& p = panel();
  p.type = Panel::TYPE_ACCOUNT;
  p.isShown = true;
  p.perform(10019, {});
  // The fallback "?" separates a record that is missing from one stored as an empty string; the
  // command has to leave the empty string behind.
  EXPECT_EQ(game::RecordStore::loadString("acc").value_or("?"), "");
  EXPECT_EQ(game::RecordStore::loadString("pass").value_or("?"), "");
  auto* login = dynamic_cast<game::LoginScreen*>(canvas->currentScreen);
  ASSERT_NE(login, nullptr);
  EXPECT_TRUE(login->accountField.text().empty());
  EXPECT_FALSE(login->remember);
  EXPECT_EQ(canvas->currentDialog, nullptr);
}

TEST_F(PanelCommandsTest, BuyingWithGemsShowsTheWaitThatClosesItselfAfterFiveSeconds) {
  panel().perform(3001, item(0x0107));
  EXPECT_EQ(sentOf(Request::SHOP_BUY), (std::vector<net::Bytes>{{1, 1, 7}}));
  ASSERT_EQ(canvas->currentDialog, canvas->messageDialog.get());
  EXPECT_EQ(messageShown(), "Xin chờ");
  // With neither command set there is no button to dismiss the wait, so closeAt has to end it. It
  // is an absolute time on the test's clock: opened at 1000, it would close at 6000.
  EXPECT_EQ(canvas->messageDialog->leftCommand, nullptr);
  EXPECT_EQ(canvas->messageDialog->rightCommand, nullptr);
  EXPECT_EQ(canvas->messageDialog->closeAt, clock.millis() + 5000);
}

TEST_F(PanelCommandsTest, TheChatBoxNamesTheMessageRowsSpeakerWithoutTheGoldLengthLimit) {
  Panel& p = panel();
  p.selectedItem = item(60, 2, 1);
  // Opens the gold price box first to leave its limit of 9 characters behind, which the chat box
  // must not inherit.
  p.perform(10012, {});
  ASSERT_TRUE(p.inputDialog);
  ASSERT_EQ(p.inputDialog->textField.maxLength, 9);
  // Touch is on because that is where the price box takes the focus by itself. Focus is cleared
  // next, so a field focused afterwards could only come from the chat command.
  canvas->viewport().isTouch = true;
  game::TextField::state().focusedField = nullptr;
  p.perform(8001, messageRow(7));
  canvas->viewport().isTouch = false;
  // The chat leaves the keyboard closed.
  EXPECT_EQ(game::TextField::state().focusedField, nullptr);
  EXPECT_EQ(canvas->currentDialog, p.inputDialog.get());
  EXPECT_EQ(p.inputDialog->titleLines, (std::vector<std::string>{"Chat player"}));
  EXPECT_EQ(p.inputDialog->textField.hint, "Chat với Mai Hoa");
  EXPECT_EQ(p.inputDialog->textField.inputType(), game::TextField::TEXT);
  EXPECT_GT(p.inputDialog->textField.maxLength, 9);
  EXPECT_TRUE(allSent().empty());
}

TEST_F(PanelCommandsTest, AssigningASkillOpensTheKeyMenuOnKeysAndTheSlotMenuOnTouch) {
  auto menu = std::make_shared<uitest::CountingMenu>();
  // The counting menu stands in for the canvas's own, so the entries offered by the command can be
  // read without drawing or choosing.
  canvas->menu = menu;
  auto templ = std::make_shared<game::SkillTemplate>();
  templ->templateId = 4;
  auto learnt = std::make_shared<game::Skill>();
  learnt->skillTemplate = templ;
  // The player knows one skill, with template 4, so the template and the level record passed below
  // lead to the same skill.
  Char::player().skills = {learnt};
  const auto& d = game::DeviceInfo::state();
  struct Case {
    bool touch;
    bool pc;
    ActionParam param;
    int action;
  };
  // The slot menu needs touch without a PC: touch on a PC still gets the key menu, as does a
  // device without touch.
  const std::vector<Case> cases{
      {false, false, templ, game::GameScreen::kKeySlotChoice},
      {true, true, templ, game::GameScreen::kKeySlotChoice},
      {true, false, templ, game::GameScreen::kScreenSlotChoice},
      // A level record names its template.
      {true, false, learnt, game::GameScreen::kScreenSlotChoice},
  };
  const bool wasPc = d.isPC;
  for (const auto& c : cases) {
    // The menu object is shared by the rounds, so old entries are dropped before ten new ones are
    // counted.
    menu->commands.clear();
    canvas->viewport().isTouch = c.touch;
    game::DeviceInfo::state().isPC = c.pc;
    panel().perform(9003, c.param);
    ASSERT_EQ(menu->commands.size(), 10u) << c.touch << c.pc;
    EXPECT_EQ(menu->commands[0]->actionId, c.action) << c.touch << c.pc;
  }
  game::DeviceInfo::state().isPC = wasPc;
  canvas->viewport().isTouch = false;
  EXPECT_TRUE(allSent().empty());
}

TEST_F(PanelCommandsTest, ChoosingAStatRemembersItsTextForTheAutomation) {
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  // The text goes to the automation whole, with its number and percent sign, and the command opens
  // an input box as well.
  panel().perform(8011, ActionParam(std::string("Sức đánh +15%")));
  EXPECT_EQ(hub.callsStartingWith("setIntrinsicTargetName"),
            (std::vector<std::string>{"setIntrinsicTargetName Sức đánh +15%"}));
  EXPECT_TRUE(panel().inputDialog);
}

TEST_F(PanelCommandsTest, TheScreenSizeChangeStoresTheZoomAndExitsExceptOnClientType6) {
  auto& device = game::DeviceInfo::state();
  const int wasType = device.typeClient;
  struct Case {
    int zoom;
    int clientType;
    int stored;
    int exits;
  };
  int exitsBefore = exits_;
  // Zoom 1 stores 0, zooms 2 and 3 store 1. The order makes the stored value change each time, so
  // the 1 of the last case proves that client type 6 still stores and merely skips the exit.
  for (const auto& c : {Case{2, 0, 1, 1}, Case{1, 0, 0, 1}, Case{3, 6, 1, 0}}) {
    game::DrawContext::setZoom(c.zoom);
    device.typeClient = c.clientType;
    panel().perform(170391, {});
    EXPECT_EQ(game::RecordStore::loadByte("levelScreenKN"), c.stored) << c.zoom;
    // The exit counter keeps rising, so each case is judged by its difference from the count
    // before it.
    EXPECT_EQ(exits_ - exitsBefore, c.exits) << c.clientType;
    exitsBefore = exits_;
  }
  // Client type and zoom are shared beyond this test, so both are put back for the tests that run
  // after it.
  device.typeClient = wasType;
  game::DrawContext::setZoom(1);
  EXPECT_TRUE(allSent().empty());
}

}  // namespace
