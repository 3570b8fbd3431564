// What the panel does with a typed text: the question is told by the dialog's title alone, a
// refused text keeps its dialog, and the clan icon chooser the new clan's name opens.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/commands.h"
#include "tests/ui/panel/panel_probe.h"
#include "tests/ui/pregame_fixture.h"
#include "tests/ui/recording_automation_hooks.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/pages/trade_page.h"
#include "ui/panel/panel.h"
#include "ui/screens/clan_emblem_dialog.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/message_dialog.h"
#include "ui/widgets/text_field.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/world.h"

namespace {

using game::Char;
using game::Item;
using game::Panel;
using game::Request;
using uitest::Payload;

// The tests compare the whole message text, so these two must match the panel's wording character
// for character. They serve refusals of several titles: a bad count in a sale or a trade, and a
// bad amount likewise.
constexpr const char* kBadCount = "Nhập sai số lượng, vui lòng nhập lại";
constexpr const char* kBadMoney = "Nhập sai số tiền, vui lòng nhập lại";

// Runs the panel's text entry from dialog to request. answer() opens the box under a title and
// fires its command; the tests then read the requests sent, the dialog on the canvas and the
// message shown. The player, the panel and the selected item carry state from one answer to the
// next within a test, so a loop over cases sets back the fields it depends on.
class PanelInputResultsTest : public worldtest::WorldScreenTest {
 protected:
  // The numbers chosen here come back in the expected payloads and limits: bag index 4, item id
  // 31, a stack of 5, a chosen quantity of 2 and 500 gold. Changing one means changing the cases
  // that lean on it.
  void SetUp() override {
    WorldScreenTest::SetUp();
    canvas->viewport().isTouch = false;
    Char& p = Char::player();
    p.charId = 77;
    p.gold = 500;
    p.clan.reset();
    Panel& m = panel();
    m.openGuard = 0;
    // A new box for every test, so that text, input type and length limit do not carry over from
    // the last one.
    m.inputDialog = std::make_shared<game::InputDialog>();
    // Five pieces in bag slot 4, sold from the consignment shop as id 31.
    auto it = std::make_shared<Item>();
    it->itemTemplate = std::make_shared<const game::ItemTemplate>(
        static_cast<int16_t>(60), static_cast<int8_t>(9), static_cast<int8_t>(3), "Lá Bạc", "", 1,
        0, 1, -1, false);
    it->index = 4;
    it->quantity = 5;
    it->itemId = 31;
    // Differs from 1 on purpose: a sale of one piece and a sale of the chosen quantity then give
    // different payloads.
    it->chosenQuantity = 2;
    m.selectedItem = it;
    // Drops whatever the setup itself sent; the tests count requests exactly.
    sent.take();
  }

  static Panel& panel() { return Panel::main(); }

  // Opens the panel's dialog under a title, types the text and presses its "OK".
  void answer(const std::string& title, const std::string& text) {
    Panel& m = panel();
    // The command carries only the title, so the title picks the step and the typed text has to
    // come from the box. Every question opens as a NUMBER field here, even those answered with
    // words, which is why finding TEXT afterwards proves that the field was reset.
    m.inputDialog->open(
        title,
        std::make_shared<game::UiCommand>("OK", &m, Panel::kTextEntered, game::ActionParam(title)),
        game::TextField::NUMBER);
    // Set after open() and before the command runs. setText puts words into the number field
    // directly, without going through key input.
    m.inputDialog->textField.setText(text);
    m.inputDialog->rightCommand->performAction();
  }

  // Compares addresses, so it is false both when no dialog is open and when a message dialog has
  // taken the box's place.
  bool dialogShown() const { return canvas->currentDialog == panel().inputDialog.get(); }

  std::string messageShown() const { return paneltest::messageShown(*canvas); }

  // Takes the requests out of the recorder: a second call returns only what was sent since. Keep
  // the result in a variable when checking more than one thing about it.
  std::vector<std::pair<int, net::Bytes>> allSent() { return paneltest::allSent(sent); }

  static std::string lastNotice() {
    // Older notices stay in the queue, so only its last entry tells about the latest answer.
    const auto& queue = game::GameScreen::state().noticeBubble.bubble.queue;
    return queue.empty() ? std::string() : queue.back()->text;
  }
};

TEST_F(PanelInputResultsTest, EachTitleSendsItsRequest) {
  auto clan = std::make_shared<game::Clan>();
  clan->id = 12;
  // The slogan request repeats the clan's present emblem, hence the 7 in its expected payload.
  clan->emblemId = 7;
  struct Case {
    const char* title;
    const char* text;
    bool inClan;
    Request request;
    net::Bytes payload;
  };
  // Both trade answers share one request and differ in the slot byte: 4 is the item's bag index,
  // while the gold goes with 255. The consignment payload ends with the price and then the
  // quantity, 900 and 1 or 900 and 2.
  const std::vector<Case> cases = {
      {"Nhập tên bang", "Rồng Mây", false, Request::CLAN_SEARCH, Payload().t("Rồng Mây").bytes},
      {"Chat bang", "họp lúc 8", true, Request::CLAN_MESSAGE, Payload().b(0).t("họp lúc 8").bytes},
      {"Nhập khẩu hiệu bang", "Gió Bắc", true, Request::CLAN_ICON_ACTION,
       Payload().b(4).b(7).t("Gió Bắc").bytes},
      {"Chat kênh thế giới", "ai đi săn", false, Request::CHAT_WORLD,
       Payload().t("ai đi săn").bytes},
      {"Nhập mã bảo vệ", "123456", false, Request::LOCK_INVENTORY, Payload().i(123456).bytes},
      // The whole stack may be offered; all of the player's gold may be.
      {"Nhập số lượng muốn giao dịch", "5", false, Request::TRADE, Payload().b(2).b(4).i(5).bytes},
      {"Nhập số tiền muốn giao dịch", "500", false, Request::TRADE,
       Payload().b(2).b(255).i(500).bytes},
      // One blank more sells the chosen quantity rather than one piece.
      {"Bán bằng vàng", "900", false, Request::CONSIGNMENT,
       Payload().b(0).b(0).b(31).b(0).i(900).i(1).bytes},
      {"Bán bằng vàng ", "900", false, Request::CONSIGNMENT,
       Payload().b(0).b(0).b(31).b(0).i(900).i(2).bytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.title + "\"");
    // Set for each row before its answer, since the clan would otherwise stay from the row before.
    Char::player().clan = c.inClan ? clan : nullptr;
    answer(c.title, c.text);
    const auto out = allSent();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].first, static_cast<int>(c.request));
    EXPECT_EQ(out[0].second, c.payload);
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(messageShown(), "");
  }
  // The offered stack and the gold are the trade's.
  Panel& m = panel();
  // The loop's trade rows left this state on the panel. The count must hold before get(0) is read,
  // so it is an ASSERT.
  ASSERT_EQ(m.tradeOffer.count(), 1);
  EXPECT_EQ(m.tradeOffer.get(0)->quantity, 5);
  EXPECT_EQ(m.tradeOffer.get(0)->index, 4);
  EXPECT_TRUE(m.selectedItem->inCombine);
  EXPECT_EQ(m.tradeMoney, 500);
}

TEST_F(PanelInputResultsTest, TitlesThatDifferByTrailingBlanksTakeDifferentSteps) {
  Panel& m = panel();
  struct Case {
    const char* title;
    bool goldPending;
    bool gemsPending;
  };
  // The quantity first, the price ten updates later; without blanks the title asks nothing.
  for (const Case& c : {Case{"Nhập số lượng ", true, false}, Case{"Nhập số lượng  ", false, true},
                        Case{"Nhập số lượng", false, false}}) {
    SCOPED_TRACE(std::string("\"") + c.title + "\"");
    // No panel update runs in this loop to use up the flags, so the first title's flag would still
    // be set when the second is checked.
    m.sellGoldPending = m.sellGemsPending = false;
    // Starting from 0 shows that the 3 was written by this answer. The title without blanks must
    // leave the 0 alone.
    m.selectedItem->chosenQuantity = 0;
    answer(c.title, "3");
    EXPECT_EQ(m.sellGoldPending, c.goldPending);
    EXPECT_EQ(m.sellGemsPending, c.gemsPending);
    EXPECT_EQ(m.selectedItem->chosenQuantity, c.goldPending || c.gemsPending ? 3 : 0);
    EXPECT_TRUE(allSent().empty());
  }

  // Gems are confirmed first: one piece answers 11000, the chosen quantity 11001.
  m.selectedItem->chosenQuantity = 3;
  // Gems mark the chosen quantity with two trailing blanks, where gold uses one. Trimming a title
  // anywhere on its way would turn a sale of 3 pieces into a sale of 1.
  for (const auto& [title, quantity] :
       {std::pair<const char*, int>{"Bán bằng ngọc", 1}, {"Bán bằng ngọc  ", 3}}) {
    SCOPED_TRACE(title);
    answer(title, "40");
    EXPECT_EQ(messageShown(),
              "Khi bán thành công sẽ nhận lại Hồng Ngọc không phải Ngọc, bạn có muốn tiếp tục kí "
              "gửi?");
    EXPECT_TRUE(allSent().empty());
    canvas->messageDialog->leftCommand->performAction();
    const auto out = allSent();
    ASSERT_EQ(out.size(), 1u);
    // The fourth byte is 1 for gems and 0 for gold; the rest of the layout is the same.
    EXPECT_EQ(out[0].second, Payload().b(0).b(0).b(31).b(1).i(40).i(quantity).bytes);
  }
  answer("Bán bằng ngọc", "40");
  canvas->messageDialog->rightCommand->performAction();
  EXPECT_TRUE(allSent().empty());
  EXPECT_EQ(canvas->currentDialog, nullptr);
}

TEST_F(PanelInputResultsTest, TheConsignedQuantityReachesThePricePromptThatFollows) {
  Panel& m = panel();
  answer("Nhập số lượng ", "4");
  // Ten updates let the pending flag run out and the panel open its price prompt by itself.
  for (int i = 0; i < 10; ++i) m.updatePanel();
  ASSERT_TRUE(dialogShown());
  // Fills in the box the panel opened rather than calling answer(), which would reopen it under a
  // title of the test's own and hide a wrong one. The final 4 in the payload shows that the
  // panel's title asked for the chosen quantity, not for one piece.
  m.inputDialog->textField.setText("250");
  m.inputDialog->rightCommand->performAction();
  const auto out = allSent();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].second, Payload().b(0).b(0).b(31).b(0).i(250).i(4).bytes);
}

TEST_F(PanelInputResultsTest, ARefusedTextShowsWhyAndItsDialogComesBack) {
  struct Case {
    const char* title;
    const char* text;
    const char* message;
  };
  // "12a456" has the right length, so only its letter can be refused. "9O0" holds a letter O, "-5"
  // is a number but not a price, and 6 is one more than the stack of 5.
  for (const Case& c :
       {Case{"Nhập mã bảo vệ", "12a456", "Mật khẩu bảo vệ chỉ cho nhập số."},
        Case{"Bán bằng vàng", "9O0", kBadMoney}, Case{"Bán bằng vàng ", "-5", kBadMoney},
        Case{"Nhập số lượng ", "6", kBadCount}, Case{"Nhập số lượng  ", "hai", kBadCount}}) {
    SCOPED_TRACE(std::string("\"") + c.title + "\" " + c.text);
    answer(c.title, c.text);
    EXPECT_EQ(messageShown(), c.message);
    EXPECT_TRUE(allSent().empty());
    // A refused quantity must not arm the price prompt, or it would open over the correction.
    EXPECT_FALSE(panel().sellGoldPending || panel().sellGemsPending);
    canvas->messageDialog->centerCommand->performAction();
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(panel().inputDialog->textField.text(), c.text);
  }
}

TEST_F(PanelInputResultsTest, ARefusedTradeAnswerOrShortCodeClosesItsDialog) {
  struct Case {
    const char* title;
    const char* text;
    const char* message;
    bool freeTextAfter;
  };
  // The limits are passed by one: 6 of a stack of 5, 501 of 500 gold. A bad gem price belongs here
  // too, although a bad gold price brings its box back; for that row the field's input type is not
  // checked.
  for (const Case& c :
       {Case{"Nhập số lượng muốn giao dịch", "6", kBadCount, true},
        Case{"Nhập số lượng muốn giao dịch", "0", kBadCount, true},
        Case{"Nhập số tiền muốn giao dịch", "nhiều", kBadMoney, true},
        Case{"Nhập số tiền muốn giao dịch", "501", "Bạn không đủ tiền, vui lòng nhập lại", true},
        Case{"Nhập mã bảo vệ", "12345", "Mã bảo vệ phải có độ dài là 6 số.", true},
        Case{"Bán bằng ngọc", "x", kBadMoney, false}}) {
    SCOPED_TRACE(std::string("\"") + c.title + "\" " + c.text);
    answer(c.title, c.text);
    EXPECT_EQ(messageShown(), c.message);
    EXPECT_TRUE(allSent().empty());
    canvas->messageDialog->centerCommand->performAction();
    EXPECT_EQ(canvas->currentDialog, nullptr);
    if (c.freeTextAfter) {
      EXPECT_EQ(panel().inputDialog->textField.inputType(), game::TextField::TEXT);
    }
  }
  // None of the refused answers may leave a partial offer behind.
  EXPECT_EQ(panel().tradeOffer.count(), 0);
  EXPECT_EQ(panel().tradeMoney, 0);
}

TEST_F(PanelInputResultsTest, PrivateChatGoesToTheChosenRowOfTheMessageOrFriendList) {
  Panel& m = panel();
  auto friendChar = std::make_shared<Char>();
  friendChar->charId = 5;
  auto speaker = std::make_shared<Char>();
  speaker->charId = 6;
  game::World::instance().social.clearFriends();
  game::World::instance().social.addFriend(
      std::make_shared<game::FriendEntry>(game::FriendEntry{friendChar, "", true}));
  // The player is not owned by this list. The empty deleter keeps the shared_ptr from destroying
  // the player when the entry goes.
  game::World::instance().social.addFriend(std::make_shared<game::FriendEntry>(
      game::FriendEntry{std::shared_ptr<Char>(&Char::player(), [](Char*) {}), "", true}));
  auto row = std::make_shared<game::ChatBubbleEntry>("chào");
  row->speaker = speaker;
  m.messageList.clear();
  m.messageList.add(row);

  struct Case {
    int type;
    int entry;
    std::optional<int32_t> to;
  };
  // The panel's type picks the list and the entry picks the row: friend row 0 gives id 5, message
  // row 0 gives id 6. A row without a valid receiver sends nothing, and index 9 lies beyond the
  // two friends.
  for (const Case& c : {Case{Panel::TYPE_FRIEND, 0, 5}, Case{Panel::TYPE_MESSAGE, 0, 6},
                        Case{Panel::TYPE_FRIEND, 1, std::nullopt},   // the player itself
                        Case{Panel::TYPE_FRIEND, 9, std::nullopt},   // past the list
                        Case{Panel::TYPE_RANK, 0, std::nullopt}}) {  // no chat rows
    SCOPED_TRACE(c.type * 100 + c.entry);
    m.type = c.type;
    m.selectedEntry = c.entry;
    answer("Chat player", "đi săn không");
    const auto out = allSent();
    if (!c.to) {
      EXPECT_TRUE(out.empty());
      continue;
    }
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].second, Payload().i(*c.to).t("đi săn không").bytes);
  }
}

TEST_F(PanelInputResultsTest, TheAutomationPromptsAnswerInTheNoticeLines) {
  uitest::RecordingAutomationHooks& automation = uitest::recordingHooks();
  // The notice for an accepted star count names this item.
  automation.crystallizeName = "Lá Bạc";
  answer("Nhập số sao cần đập", "0");
  EXPECT_EQ(lastNotice(), "Số sao đã nhập không đúng");
  EXPECT_TRUE(automation.callsStartingWith("setCrystallizeTargetStars").empty());
  answer("Nhập số sao cần đập", "7");
  EXPECT_EQ(lastNotice(), "Đập Lá Bạc đến 7 sao");
  // Exactly one call, made by the 7; the refused 0 never reached the automation.
  EXPECT_EQ(automation.callsStartingWith("setCrystallizeTargetStars"),
            (std::vector<std::string>{"setCrystallizeTargetStars 7"}));
  answer("Nhập chỉ số mong muốn", "nhiều");
  EXPECT_EQ(lastNotice(), "Chỉ số đã nhập không hợp lệ");
  EXPECT_TRUE(automation.callsStartingWith("setIntrinsicTarget").empty());
  EXPECT_FALSE(dialogShown());
  EXPECT_TRUE(allSent().empty());
}

TEST_F(PanelInputResultsTest, AnEmptyTextOnlyClosesAndCancelGivesBackFreeText) {
  Panel& m = panel();
  // Nothing typed is no answer: no refusal, no request, whatever was asked.
  for (const char* title :
       {"Nhập tên bang", "Nhập số lượng muốn giao dịch", "Nhập số tiền muốn giao dịch"}) {
    SCOPED_TRACE(title);
    answer(title, "");
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(messageShown(), "");
    EXPECT_TRUE(allSent().empty());
  }
  EXPECT_EQ(m.tradeOffer.count(), 0);

  // The trade's money box left by its own "Xóa" (the fire key): first the typed digit goes,
  // then the box, which is free text again for the next question.
  m.showMain();
  m.type = Panel::TYPE_TRADE;
  m.currentTab = 1;
  m.rowCount = 3;
  m.selectedRow = 0;
  // With the trade type, tab 1 and row 0 set above, select() opens the money box itself, so the
  // length limit checked below is the page's own.
  game::TradePage{}.select(m);
  ASSERT_TRUE(dialogShown());
  game::TextField& field = m.inputDialog->textField;
  // Nine digits reach at most 999999999, which still fits a 32-bit integer.
  ASSERT_EQ(field.maxLength, 9);
  field.setText("4");
  // Updates the box directly, so one call is one key press handled by the box alone.
  const auto fire = [&] {
    canvas->input().keyPressed[game::KeySlot::kEnter] = true;
    m.inputDialog->update();
  };
  fire();
  EXPECT_TRUE(dialogShown());
  EXPECT_EQ(field.text(), "");
  EXPECT_EQ(field.inputType(), game::TextField::NUMBER);
  fire();
  EXPECT_FALSE(dialogShown());
  EXPECT_EQ(field.inputType(), game::TextField::TEXT);
  // Both the input type and the length limit must go back, or the next question would inherit the
  // nine-digit number field.
  EXPECT_EQ(field.maxLength, game::TextField::kDefaultMaxLength);
  EXPECT_EQ(messageShown(), "");
  EXPECT_TRUE(allSent().empty());
}

TEST_F(PanelInputResultsTest, TheNewClanNameOpensTheIconChoiceWhoseCommandsActAndClose) {
  auto& catalogue = game::ClanEmblem::state().catalogue;
  catalogue.clear();
  for (int i = 0; i < 3; ++i) {
    auto e = std::make_shared<game::ClanEmblem>();
    // Ids start at 20 so that they differ from list positions: the second icon must send 21, not
    // 1.
    e->id = static_cast<int16_t>(20 + i);
    e->name = "Cờ " + std::to_string(i);
    catalogue.push_back(e);
  }
  Panel& m = panel();
  EXPECT_FALSE(m.popupShowing());
  answer("Nhập tên bang cần tạo", "Sóng Bạc");
  EXPECT_FALSE(dialogShown());
  ASSERT_TRUE(m.popupShowing());
  auto& chooser = game::ClanEmblemDialog::instance();
  EXPECT_EQ(chooser.boxWidth, 170);
  EXPECT_EQ(chooser.boxHeight, 170);

  // The chooser takes the keys: down moves to the second icon, the left soft key picks it.
  canvas->input().keyPressed[game::KeySlot::kDown] = true;
  tick();
  // True while the chooser holds the input; the same call returns false at the end, once it has
  // closed.
  EXPECT_TRUE(m.updateIconChoice());
  canvas->input().keyPressed[game::KeySlot::kLeftSoft] = true;
  tick();
  m.updatePopupInput();
  // Without a clan the name founds one; in a clan the icon changes.
  auto out = allSent();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].first, static_cast<int>(Request::CLAN_ICON_ACTION));
  EXPECT_EQ(out[0].second, Payload().b(2).b(21).t("Sóng Bạc").bytes);

  Char::player().clan = std::make_shared<game::Clan>();
  // Opened without a new name. The chooser still stands on the second icon, so 21 is sent again,
  // now with action 4 because the player has a clan.
  m.openIconChoice();
  chooser.chooseCommand->performAction();
  out = allSent();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].second, Payload().b(4).b(21).t("").bytes);

  // "Đóng" slides it out; then the panel has its input back.
  m.openIconChoice();
  chooser.closeCommand->performAction();
  // The bound makes a chooser that never finishes sliding fail the check below instead of hanging
  // the test.
  for (int i = 0; i < 40 && m.popupShowing(); ++i) {
    tick();
    m.updatePanel();
  }
  EXPECT_FALSE(m.popupShowing());
  EXPECT_FALSE(m.updateIconChoice());
  EXPECT_TRUE(allSent().empty());
}

}  // namespace
