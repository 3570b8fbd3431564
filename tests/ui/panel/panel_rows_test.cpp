// The clan tab's in-row buttons and views, the message rows and the trade lists.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "tests/ui/gamescreen/fight_fixture.h"
#include "tests/ui/panel/panel_screen.h"
#include "ui/panel/pages/clan_page.h"
#include "ui/panel/pages/messages_page.h"
#include "ui/panel/pages/info_text_page.h"
#include "ui/panel/pages/trade_page.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/input_state.h"
#include "world/clan.h"
#include "world/items/item.h"
#include "world/world.h"

namespace {

using game::ClanMember;
using game::ClanMessage;
using game::KeySlot;
using game::Panel;

using Members = std::vector<std::shared_ptr<ClanMember>>;

// Makes one new member per name, in the order given, with nothing but the name set. The tests lean
// on the length of the list: three names mean a member view of five rows.
Members membersNamed(std::initializer_list<const char*> names) {
  Members list;
  for (const char* name : names) {
    auto m = std::make_shared<ClanMember>();
    m->name = name;
    list.push_back(m);
  }
  return list;
}

// Passing nullopt makes a message that asks nothing, while a list makes one answer button per
// entry. The result is a single object, so a test that fills the message list with `assign(4,
// messageWith(...))` gets four rows pointing at the same message; that serves where just the
// number of rows counts.
std::shared_ptr<ClanMessage> messageWith(std::optional<std::vector<std::string>> buttons) {
  auto m = std::make_shared<ClanMessage>();
  m->buttons = std::move(buttons);
  return m;
}

// Drives the page classes directly on the main panel: a test puts the panel into a state, calls
// one static page method and reads the panel's fields back. The message list, the device flag and
// the clan members sit in shared state outside the fixture, so what a test relies on has to be set
// before the call.
class PanelRowsTest : public fighttest::FightTest {
 protected:
  void SetUp() override {
    FightTest::SetUp();
    paneltest::useTouchScreen(*canvas, 240);
    // The keypad digits move the choice only while this is false. The key test below switches it
    // on, and setting it here keeps the tests that follow from inheriting that.
    game::DeviceInfo::state().isPC = false;
    panel = Panel::mainShared();
    ClanMessage::state().messages.clear();
  }

  void TearDown() override {
    // The message list is static and would outlive the test, so it is emptied on the way out as
    // well as on the way in.
    ClanMessage::state().messages.clear();
    FightTest::TearDown();
  }

  // The main panel on its clan tab: a 236-wide list at x 2, tabs 47 wide.
  void openClanTab() {
    // Five captions with index 3 current is what makes this the clan tab; either one changed and
    // the rows offer no choices. A list 264 high holds eleven rows of 24, which is where the
    // scroll limits below come from. The three view flags all end up false, so a test picks its
    // view after this call, not before.
    Panel& p = *panel;
    p.type = Panel::TYPE_MAIN;
    p.mainTabCaptions = Panel::CaptionSet(5, Panel::Caption{"a"});
    p.currentTab = 3;
    p.listArea = {2, 80, 236, 264};
    p.tabWidth = 47;
    p.rowHeight = 24;
    p.tabScroll.assign(5, 0);
    p.clanButtons = Panel::CaptionSet(3, Panel::Caption{"x", "y"});
    p.clanListView = p.clanMembersView = p.clanMessagesView = false;
  }

  // Clears the keys on both sides of the call, so the page sees exactly one pressed key and
  // nothing stays down for the next case. It does not refresh `rowChoices`; the move works on
  // whatever the test put there.
  void press(KeySlot slot) {
    canvas->input().keyPressed.fill(false);
    canvas->input().keyPressed[slot] = true;
    game::ClanPage::moveRowChoice(*panel);
    canvas->input().keyPressed.fill(false);
  }

  std::shared_ptr<Panel> panel;
};

// Row 0 holds the buttons, row 1 the title, and the view's own entries start at row 2. The three
// buttons from `openClanTab` give the choices 0, 1 and 2 in both the message and the member view,
// but only the message view opens them at once.
TEST_F(PanelRowsTest, AChoiceOpensOnlyOnARowWithButtons) {
  enum View { kList, kMembers, kMessages };
  const struct {
    const char* what;
    View view;
    int row;
    bool open;
    std::vector<int> choices;
  } cases[] = {
      {"buttons of the message view", kMessages, 0, true, {0, 1, 2}},
      {"buttons of the member view", kMembers, 0, false, {0, 1, 2}},
      {"the title row", kMessages, 1, false, {}},
      {"no row", kMessages, -1, false, {}},
      {"a clan of the list", kList, 2, false, {}},
      {"a message", kMessages, 3, true, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openClanTab();
    panel->rowChoices.clear();
    // Starts open, so that a closed result shows the call closing it and not merely leaving it
    // shut.
    panel->subMenuOpen = true;
    panel->clanListView = c.view == kList;
    panel->clanMembersView = c.view == kMembers;
    panel->clanMessagesView = c.view == kMessages;
    // The message list is empty in this test: row 3 gets its single choice from the view and the
    // row number, without a message behind it.
    panel->selectedRow = c.row;
    game::ClanPage::updateRowChoices(*panel);
    EXPECT_EQ(panel->subMenuOpen, c.open);
    EXPECT_EQ(panel->rowChoices, c.choices);
  }
}

// Both conditions are needed: the third tab of five gives no choices, and neither does index 3
// when there are four captions. In the second half an open sub-menu must be closed as well.
TEST_F(PanelRowsTest, NoChoiceOutsideTheFiveTabClanTab) {
  openClanTab();
  panel->clanMessagesView = true;
  panel->selectedRow = 0;
  panel->currentTab = 2;
  game::ClanPage::updateRowChoices(*panel);
  EXPECT_TRUE(panel->rowChoices.empty());
  panel->currentTab = 3;
  panel->mainTabCaptions = Panel::CaptionSet(4, Panel::Caption{"a"});
  panel->subMenuOpen = true;
  game::ClanPage::updateRowChoices(*panel);
  EXPECT_FALSE(panel->subMenuOpen);
  EXPECT_TRUE(panel->rowChoices.empty());
}

TEST_F(PanelRowsTest, TheKeysWrapOnTheButtonRowAndOnAnswerButtonsOnly) {
  // The first message is row 2 and has two answers, the second is row 3 and has none.
  ClanMessage::state().messages = {messageWith(std::vector<std::string>{"Có", "Không"}),
                                   messageWith(std::nullopt)};
  // Wrapping needs a known number of buttons. On row 0 that is the button count, so left from 0
  // gives 2; on row 2 it is the two answers, so left from 0 gives 1. Elsewhere the column simply
  // steps by one and may leave the range: left from 0 on the title gives -1. With two buttons but
  // three stale choices, left from 0 gives 1, so the buttons are counted and not the choices.
  const struct {
    const char* what;
    int row, column;
    KeySlot key;
    int expected;
    bool messageView = true;
    int buttons = 3;
  } cases[] = {
      {"left of the first button", 0, 0, KeySlot::kDigit4, 2},
      {"right of the last button", 0, 2, KeySlot::kDigit6, 0},
      {"right between buttons", 0, 0, KeySlot::kDigit6, 1},
      {"left on the title row", 1, 0, KeySlot::kDigit4, -1},
      {"right on the title row", 1, 0, KeySlot::kDigit6, 1},
      {"left of the first answer", 2, 0, KeySlot::kDigit4, 1},
      {"right of the last answer", 2, 1, KeySlot::kDigit6, 0},
      {"right on a message without answers", 3, 0, KeySlot::kDigit6, 1},
      {"a desktop's arrow is not a keypad digit", 0, 1, KeySlot::kLeft, 1},
      {"answers wrap in the message view only", 2, 1, KeySlot::kDigit6, 2, false},
      {"nor do they wrap left elsewhere", 2, 0, KeySlot::kDigit4, -1, false},
      {"choices older than fewer buttons", 0, 0, KeySlot::kDigit4, 1, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openClanTab();
    panel->clanMessagesView = c.messageView;
    panel->clanMembersView = !c.messageView;
    panel->clanButtons.resize(static_cast<std::size_t>(c.buttons), Panel::Caption{"x", "y"});
    panel->selectedRow = c.row;
    // Filled by hand because a move is ignored while this is empty, also on rows for which
    // `updateRowChoices` would offer nothing.
    panel->rowChoices = {0, 1, 2};
    panel->selectedColumn = c.column;
    press(c.key);
    EXPECT_EQ(panel->selectedColumn, c.expected);
  }
  // Each move remembers the message under the choice.
  openClanTab();
  panel->clanMessagesView = true;
  panel->rowChoices = {0, 1, 2};
  // Two rows come before the messages, so row 2 stands for index 0.
  panel->selectedRow = 2;
  press(KeySlot::kDigit6);
  EXPECT_EQ(panel->currentClanMessage, ClanMessage::state().messages[0]);

  // On a desktop the arrows take over from the digits: the left arrow wraps from 0 to 2, and after
  // it digit 4 leaves the 2 in place.
  game::DeviceInfo::state().isPC = true;
  panel->selectedRow = 0;
  panel->selectedColumn = 0;
  press(KeySlot::kLeft);
  EXPECT_EQ(panel->selectedColumn, 2);
  press(KeySlot::kDigit4);
  EXPECT_EQ(panel->selectedColumn, 2);

  // A choice never made leaves the column alone.
  panel->rowChoices.clear();
  // The desktop flag is still on, so this arrow would count as a move if there were any choices.
  press(KeySlot::kRight);
  EXPECT_EQ(panel->selectedColumn, 2);
}

// The column is the distance from the first button divided by the button width, without an upper
// bound. On row 0, x 97 gives 47 / 47 = 1 and x 191 gives 141 / 47 = 3, one past the last of three
// buttons; on row 2, x 237 gives 81 / 40 = 2, past the two answers. Left of the first button it is
// -1. Code that reads the column must therefore accept both -1 and the button count as no button.
TEST_F(PanelRowsTest, ThePointerPicksAButtonAndATapPastTheLastNamesNone) {
  ClanMessage::state().messages = {messageWith(std::vector<std::string>{"Có", "Không"}),
                                   messageWith(std::nullopt)};
  // Row 0: three buttons 47 wide from x 50; answers: two 40 wide from x 156.
  const struct {
    int row, x, start, expected;
  } cases[] = {
      {0, 49, 9, -1}, {0, 50, 9, 0},  {0, 97, 9, 1},  {0, 191, 9, 3}, {2, 155, 9, -1},
      {2, 156, 9, 0}, {2, 196, 9, 1}, {2, 237, 9, 2}, {3, 100, 9, 9}, {-1, 60, 9, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << ", x " << c.x);
    openClanTab();
    panel->clanMessagesView = true;
    panel->selectedRow = c.row;
    // No tap here computes a 9, so finding it afterwards proves the column was not written: that
    // happens on a message without answers and with no row selected.
    panel->selectedColumn = c.start;
    canvas->input().pointerX = c.x;
    game::ClanPage::pickRowChoice(*panel);
    EXPECT_EQ(panel->selectedColumn, c.expected);
  }
}

TEST_F(PanelRowsTest, WithoutAClanTheTabListsClansUnderFindAndCreate) {
  openClanTab();
  // Having no clan is what brings up the find and create buttons, which replace the three
  // placeholders set by `openClanTab`.
  player->clan.reset();
  panel->clanListView = true;
  // No search result at all still leaves the button row and the title row, hence two rows.
  panel->clanSearchResult.reset();
  game::ClanPage::refreshRows(*panel);
  EXPECT_EQ(panel->rowCount, 2);
  EXPECT_EQ(panel->clanTitle, "Danh sách bang");
  EXPECT_EQ(panel->clanButtons, (Panel::CaptionSet{{"Tìm", "bang"}, {"Lập", "bang"}}));

  // Three entries sharing one clan are enough, since the rows are counted by the length of the
  // result: 3 + 2 = 5.
  panel->clanSearchResult =
      std::vector<std::shared_ptr<game::Clan>>(3, std::make_shared<game::Clan>());
  game::ClanPage::refreshRows(*panel);
  EXPECT_EQ(panel->rowCount, 5);
}

// The rows are the four messages plus the button and title rows. The buttons depend on the member
// count held by the world: a single member gets just the way to the member list, while two members
// also get chat and the request. The counts must be set before `refreshRows`, which reads them.
TEST_F(PanelRowsTest, TheOwnClansMessagesAndItsButtonsByMemberCount) {
  openClanTab();
  player->clan = std::make_shared<game::Clan>();
  player->clan->name = "Sao Mai";
  ClanMessage::state().messages.assign(4, messageWith(std::nullopt));
  panel->clanMessagesView = true;
  // A status left from an earlier search must be gone once the messages show.
  panel->clanStatus = "Đang tìm bang";
  game::World::instance().social.setClanMembers(membersNamed({"Lam"}));
  game::ClanPage::refreshRows(*panel);
  EXPECT_EQ(panel->rowCount, 6);
  EXPECT_EQ(panel->clanTitle, "Tin nhắn");
  EXPECT_EQ(panel->clanStatus, "");
  EXPECT_EQ(panel->clanButtons, (Panel::CaptionSet{{"Thành", "viên"}}));

  game::World::instance().social.setClanMembers(membersNamed({"Lam", "Hoa"}));
  game::ClanPage::refreshRows(*panel);
  EXPECT_EQ(panel->clanButtons,
            (Panel::CaptionSet{{"Chat", "bang"}, {"Xin", "đậu"}, {"Thành", "viên"}}));
}

TEST_F(PanelRowsTest, TheMemberListByRoleAndByWhoseClanIsViewed) {
  openClanTab();
  player->clan = std::make_shared<game::Clan>();
  player->clan->name = "Sao Mai";
  panel->clanMembersView = true;
  game::World::instance().social.setClanMembers(membersNamed({"Lam", "Hoa", "Tùng"}));
  const Panel::Caption messages{"Tin", "nhắn"}, leave{"Rời", "bang"}, slogan{"Khẩu", "hiệu"},
      emblem{"Biểu", "tượng"};
  // Role 0 gets the slogan and emblem buttons. It loses the leave button while it is the only
  // member, whereas role 2 keeps that button even when alone.
  const struct {
    int role;
    Members members;
    Panel::CaptionSet buttons;
  } cases[] = {
      {0, membersNamed({"Lam", "Hoa", "Tùng"}), {messages, leave, slogan, emblem}},
      {0, membersNamed({"Lam"}), {messages, slogan, emblem}},
      {1, membersNamed({"Lam", "Hoa", "Tùng"}), {messages, leave}},
      {2, membersNamed({"Lam"}), {messages, leave}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "role " << c.role << ", " << c.members.size());
    player->roleInClan = static_cast<int8_t>(c.role);
    game::World::instance().social.setClanMembers(c.members);
    game::ClanPage::refreshRows(*panel);
    EXPECT_EQ(panel->rowCount, static_cast<int>(c.members.size()) + 2);
    EXPECT_EQ(panel->clanTitle, "Thành viên Sao Mai");
    EXPECT_EQ(panel->clanButtons, c.buttons);
  }

  // Fewer buttons bring a chosen button column onto the last; an answer column stays.
  player->roleInClan = 0;
  // With two members role 0 has four buttons, which makes column 3 a valid choice. Role 1 then has
  // two, and the column is brought down to 1.
  game::World::instance().social.setClanMembers(membersNamed({"Lam", "Hoa"}));
  game::ClanPage::refreshRows(*panel);
  panel->selectedRow = 0;
  panel->selectedColumn = 3;
  player->roleInClan = 1;
  game::ClanPage::refreshRows(*panel);
  EXPECT_EQ(panel->selectedColumn, 1);
  // The same column on row 2 belongs to an entry and not to the buttons, so the refresh must not
  // clamp it to the button count.
  panel->selectedRow = 2;
  panel->selectedColumn = 3;
  game::ClanPage::refreshRows(*panel);
  EXPECT_EQ(panel->selectedColumn, 3);

  // Another clan's members, once they came, replace the own ones.
  panel->currentClan = std::make_shared<game::Clan>();
  panel->currentClan->name = "Rừng Thông";
  game::World::instance().social.setViewedClanMembers(
      membersNamed({"An", "Bình", "Chi", "Dũng", "Em"}));
  game::ClanPage::refreshRows(*panel);
  EXPECT_EQ(panel->rowCount, 7);
  EXPECT_EQ(panel->clanTitle, "Thành viên Rừng Thông");
}

TEST_F(PanelRowsTest, TheClanListKeepsItsScrollInsideTheNewRows) {
  openClanTab();
  player->clan = std::make_shared<game::Clan>();
  panel->clanMessagesView = true;
  ClanMessage::state().messages.assign(20, messageWith(std::nullopt));
  // The scroll remembered for a tab is where the refresh starts from, and it may date from a
  // longer list. Twenty messages make 22 rows, 528 high in a list of 264, so 1000 is cut to 264
  // and -30 is raised to 0.
  panel->tabScroll[3] = 1000;
  game::ClanPage::refreshRows(*panel);
  EXPECT_EQ(panel->scrollLimit, 22 * 24 - 264);
  EXPECT_EQ(panel->scrollOffset, panel->scrollLimit);
  EXPECT_EQ(panel->scrollTarget, panel->scrollLimit);
  panel->tabScroll[3] = -30;
  game::ClanPage::refreshRows(*panel);
  EXPECT_EQ(panel->scrollOffset, 0);
  // Two rows need 48 of the 264 pixels. The limit must then be 0 and not negative, and the
  // remembered 50 falls to 0 with it.
  ClanMessage::state().messages.clear();
  panel->tabScroll[3] = 50;
  game::ClanPage::refreshRows(*panel);
  EXPECT_EQ(panel->scrollLimit, 0);
  EXPECT_EQ(panel->scrollOffset, 0);
}

TEST_F(PanelRowsTest, TheTextsPerTabAreTheRowsOfTheirTabAndATabWithoutTextsIsEmpty) {
  player->statChoices = {{"Sức mạnh", "Thể lực"}, {"Tốc độ"}};
  panel->listArea = {2, 80, 236, 264};
  // The negative scroll is there to be raised to 0. Tab -1 has neither texts nor a remembered
  // scroll, so the layout must not index either list with it.
  panel->tabScroll.assign(3, -10);
  const struct { int tab, rows; } cases[] = {{0, 2}, {1, 1}, {2, 0}, {-1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tab " << c.tab);
    panel->currentTab = c.tab;
    panel->selectedRow = 5;
    game::InfoTextPage::layoutRows(*panel);
    EXPECT_EQ(panel->rowCount, c.rows);
    EXPECT_EQ(panel->rowHeight, 24);
    EXPECT_EQ(panel->scrollOffset, 0);
    EXPECT_EQ(panel->selectedRow, -1);
  }
}

TEST_F(PanelRowsTest, TheMessageRowsShowAtOnceAndKeepTheirScrollInside) {
  panel->showMessages();
  // Far beyond the end, to be cut to the limit. The row count is one more than the messages, and
  // that extra row remains when the list is empty.
  panel->tabScroll.assign(1, 1000);
  for (int i = 0; i < 20; ++i)
    panel->messageList.add(std::make_shared<game::ChatBubbleEntry>("Chào " + std::to_string(i)));
  // Half-way through a slide; the layout puts offset and target both at 0, so the page appears
  // without sliding in.
  panel->slideOffset = 120;
  game::MessagesPage::layoutRows(*panel);
  EXPECT_EQ(panel->rowCount, 21);
  EXPECT_EQ(panel->scrollLimit, 21 * 24 - panel->listH());
  EXPECT_EQ(panel->scrollOffset, panel->scrollLimit);
  EXPECT_EQ(panel->slideOffset, 0);
  EXPECT_EQ(panel->slideTarget, 0);

  panel->messageList.clear();
  game::MessagesPage::layoutRows(*panel);
  EXPECT_EQ(panel->rowCount, 1);
  EXPECT_EQ(panel->scrollLimit, 0);
  EXPECT_EQ(panel->scrollOffset, 0);
}

TEST_F(PanelRowsTest, AWideScreenShowsTheOtherSidesOfferOnASecondPanel) {
  auto partner = std::make_shared<game::Char>();
  // Leftovers of an earlier trade on both sides: locks, money and offered items. All are set
  // before `showTrade`, because its opening has to clear them. The remembered tab is the one thing
  // that survives and decides the current tab.
  panel->tradeLocked = panel->peerLocked = panel->tradeAccepted = true;
  panel->tradeMoney = panel->peerMoney = 500;
  panel->tradeOffer.add(std::make_shared<game::Item>());
  game::World::instance().trade.addPartnerItem(std::make_shared<game::Item>());
  panel->lastTab[Panel::TYPE_TRADE] = 1;
  panel->showTrade(partner);

  EXPECT_EQ(panel->type, Panel::TYPE_TRADE);
  EXPECT_FALSE(panel->tradeLocked || panel->peerLocked || panel->tradeAccepted);
  EXPECT_EQ(panel->tradeMoney, 0);
  EXPECT_EQ(panel->peerMoney, 0);
  EXPECT_EQ(panel->tradeOffer.count(), 0);
  EXPECT_EQ(game::World::instance().trade.partnerItems().count(), 0);
  EXPECT_EQ(panel->tabCount(), 2);
  EXPECT_EQ(panel->tabCaptions[1], (Panel::Caption{"Item", "cho"}));
  EXPECT_EQ(panel->position, 0);
  EXPECT_EQ(panel->currentTab, 1);
  EXPECT_EQ(panel->rowCount, 3);
  EXPECT_EQ(panel->targetCharacter, partner);

  // At 640 wide the partner's offer gets its own panel with a single tab, which is why the main
  // panel has two tabs instead of three.
  Panel* peer = Panel::second();
  ASSERT_NE(peer, nullptr);
  EXPECT_EQ(peer->type, Panel::TYPE_TRADE);
  EXPECT_EQ(peer->tabCaptions, (Panel::CaptionSet{{"Item", "nhận"}}));
  EXPECT_EQ(peer->position, 1);
  EXPECT_TRUE(peer->isShown);
  EXPECT_EQ(peer->rowCount, 3);
  EXPECT_EQ(peer->targetCharacter, partner);
  // The class-wide captions stay three tabs for the next, maybe narrower, trade.
  EXPECT_EQ(Panel::state().tradeTabs.size(), 3u);
}

TEST_F(PanelRowsTest, ANarrowScreenHoldsTheWholeTradeOnOnePanel) {
  // Exactly twice the panel width of 240, and still laid out as one panel. It has to be set before
  // `showTrade`, which chooses the layout.
  canvas->viewport().screenWidth = 480;
  panel->lastTab[Panel::TYPE_TRADE] = 2;
  game::World::instance().trade.addPartnerItem(std::make_shared<game::Item>());
  panel->showTrade(std::make_shared<game::Char>());
  EXPECT_EQ(Panel::second(), nullptr);
  EXPECT_EQ(panel->tabCaptions,
            (Panel::CaptionSet{{"Hành", "Trang"}, {"Item", "cho"}, {"Item", "nhận"}}));
  EXPECT_EQ(panel->currentTab, 2);
  // The offer was emptied by the opening: the list is the three closing rows.
  EXPECT_EQ(panel->rowCount, 3);
}

TEST_F(PanelRowsTest, AnOfferListIsItsItemsAndThreeClosingRows) {
  panel->type = Panel::TYPE_TRADE;
  panel->captionsByType[Panel::TYPE_TRADE] = Panel::state().tradeTabs;
  panel->setType(0);
  panel->currentTab = 1;
  // The expected limits hold for this height only: 12 items and 3 closing rows are 15 * 24 = 360,
  // and 360 - 264 = 96.
  ASSERT_EQ(panel->listH(), 264);
  const struct {
    bool own;
    int ownItems, peerItems, remembered;
    int rows, limit, scroll;
  } cases[] = {
      {true, 0, 4, 40, 3, 0, 0},    {false, 0, 4, 40, 7, 0, 0},     {true, 12, 0, 500, 15, 96, 96},
      {true, 12, 0, -5, 15, 96, 0}, {false, 2, 12, 50, 15, 96, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.own ? "own " : "other ") << c.ownItems << "/" << c.peerItems);
    panel->tradeOffer.clear();
    game::World::instance().trade.clearPartnerItems();
    for (int i = 0; i < c.ownItems; ++i) panel->tradeOffer.add(std::make_shared<game::Item>());
    for (int i = 0; i < c.peerItems; ++i)
      game::World::instance().trade.addPartnerItem(std::make_shared<game::Item>());
    // Both sides are laid out on tab 1; the `own` flag selects the item list, not the tab. A
    // remembered 500 is cut to 96, -5 becomes 0 and 50 stays.
    panel->tabScroll[1] = c.remembered;
    panel->selectedRow = 4;
    game::TradePage::layoutOffer(*panel, c.own);
    EXPECT_EQ(panel->rowCount, c.rows);
    EXPECT_EQ(panel->rowHeight, 24);
    EXPECT_EQ(panel->scrollLimit, c.limit);
    EXPECT_EQ(panel->scrollOffset, c.scroll);
    EXPECT_EQ(panel->selectedRow, -1);
  }
}

}  // namespace
