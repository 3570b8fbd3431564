// The menus of the people and list pages, what their commands send, and the followers' stat
// raises and orders.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record_store.h"
#include "core/text_table.h"
#include "core/util.h"
#include "net/bytes.h"
#include "protocol/commands.h"
#include "tests/ui/panel/panel_probe.h"
#include "tests/ui/recording_automation_hooks.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/pages/enemies_page.h"
#include "ui/panel/pages/flag_page.h"
#include "ui/panel/pages/friends_page.h"
#include "ui/panel/pages/messages_page.h"
#include "ui/panel/pages/rank_page.h"
#include "ui/panel/pages/info_text_page.h"
#include "ui/panel/pages/pet_page.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/message_dialog.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/world.h"

namespace {

using game::ActionParam;
using game::Char;
using game::Panel;
using game::Request;

// The top of the cost range. Cases that put a base or a potential near it would overflow a plain
// 64-bit sum or product, so they show that the cost stops here.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Calls the page objects directly on the one main panel and then looks for the outcome in three
// places: the canvas (a menu or a dialog), the captured requests and the recorded automation
// calls. The panel, the world's lists and the characters are shared by the whole process, so a
// test has to set the fields and lists it depends on before it selects a row.
class PanelMenusPeopleTest : public worldtest::WorldScreenTest {
 protected:
  // The base set-up runs first because the canvas is used right after it. The Vietnamese texts are
  // needed since captions and messages are compared literally, and the closing take() drops
  // anything sent while the screen was being switched.
  void SetUp() override {
    WorldScreenTest::SetUp();
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    // On a touch screen a choice can reset the selected row to -1, so the tests start without
    // touch and switch it on only where that matters.
    canvas->viewport().isTouch = false;
    game::GameScreen::instance().switchTo();
    sent.take();
  }
  static Panel& panel() { return Panel::main(); }

  // Loops expect exactly one request per pass, so they rely on this call emptying the capture as
  // well as reading it.
  std::vector<std::pair<int, net::Bytes>> allSent() { return paneltest::allSent(sent); }

  game::Menu* shownMenu() { return paneltest::shownMenu(*canvas); }
  std::vector<std::pair<std::string, int>> menuCommands() {
    return paneltest::menuEntries(*canvas);
  }
  void dropMenu() { paneltest::dropMenu(*canvas); }
  std::string messageShown() const { return paneltest::messageShown(*canvas); }

  // The fixture keeps its own reference in `people`, so the character lives until the test ends
  // even where an entry or chat line does not own it.
  std::shared_ptr<Char> person(int32_t id, const char* name) {
    auto c = std::make_shared<Char>();
    c->charId = id;
    c->name = name;
    people.push_back(c);
    return c;
  }
  std::vector<std::shared_ptr<Char>> people;
};

// --- The people and list pages.

struct Sends {
  // The payload is compared byte for byte, which makes field order and field width part of the
  // expectation, not just the values.
  Request request;
  net::Bytes bytes;
};

// The choice of a page class, as the panel asks it.
template <typename Page>
void pageSelect(Panel& p) {
  // A new page object serves each call, so whatever a choice leaves behind has to be in the panel,
  // the canvas or the world. As a plain function its address also fits the std::function fields of
  // the tables.
  Page{}.select(p);
}

// `open` prepares the panel up to the selected row and `select` makes the choice. They are kept
// apart because the test runs `open` again before every command.
struct PageCase {
  const char* page;
  std::function<void(Panel&)> open;
  std::function<void(Panel&)> select;
  // The menu, in order, and what performing each of its commands sends (none: nothing).
  std::vector<std::pair<std::string, int>> menu;
  // Runs parallel to `menu`: entry i belongs to command i, and the test asserts equal lengths
  // before it indexes. An empty optional demands that nothing is sent.
  std::vector<std::optional<Sends>> sends;
};

// Compares the whole menu of a page first and then performs its commands one by one. Commands that
// end in a dialog or in the automation send nothing here, so the automation's calls are checked
// after the loop, in the order of the table.
TEST_F(PanelMenusPeopleTest, EachPageOpensItsMenuAndItsCommandsSendTheirRequests) {
  // Four different bytes make the byte order visible: the id has to arrive as 0A 0B 0C 0D, highest
  // byte first.
  auto speaker = person(0x0A0B0C0D, "Tú Lan");
  auto line = std::make_shared<game::ChatBubbleEntry>("|1|hẹn gặp ở chợ");
  // The menu of a chat line acts on its speaker, so the friend request below carries this
  // character's id and not anything from the text.
  line->speaker = speaker;
  auto friendRow = std::make_shared<game::FriendEntry>(
      game::FriendEntry{person(0x00000102, "Bảo Châu"), "12k", true});
  auto enemyRow = std::make_shared<game::FriendEntry>(
      game::FriendEntry{person(0x00000304, "Đen Sì"), "3k", false});
  auto rank = std::make_shared<game::RankEntry>();
  rank->playerId = 0x00010203;
  rank->name = "Vân Khê";
  // One tab with two choices. The stat case selects row 1 of tab 0, which is the second text and
  // the one the automation has to receive.
  Char::player().statChoices = {{"Tấn công +5%", "Né tránh +3%"}};

  const std::vector<PageCase> cases{
      {"messages",
       [&](Panel& p) {
         p.type = Panel::TYPE_MESSAGE;
         p.messageList.clear();
         p.messageList.add(line);
         // Row 1 is the first line: row 0 is the world chat toggle.
         p.selectedRow = 1;
       },
       &pageSelect<game::MessagesPage>,
       {{"Chat", 8001}, {"Kết bạn", 8003}, {"Dịch\nchuyển tới", 8004}},
       {std::nullopt, Sends{Request::FRIEND, {1, 0x0A, 0x0B, 0x0C, 0x0D}}, std::nullopt}},
      {"friends",
       [&](Panel& p) {
         p.type = Panel::TYPE_FRIEND;
         game::World::instance().social.clearFriends();
         game::World::instance().social.addFriend(friendRow);
         p.selectedRow = 0;
       },
       &pageSelect<game::FriendsPage>,
       // The friend list's move has a blank before its line break.
       {{"Chat", 8001}, {"Xóa", 8002}, {"Dịch \nchuyển tới", 8004}},
       {std::nullopt, Sends{Request::FRIEND, {2, 0, 0, 1, 2}}, std::nullopt}},
      {"enemies",
       [&](Panel& p) {
         // Both commands of this page use the same request and differ in its first byte, 1 for the
         // revenge and 2 for the removal. The id 0x0304 follows as 0, 0, 3, 4.
         p.type = Panel::TYPE_ENEMY;
         game::World::instance().social.clearEnemies();
         game::World::instance().social.addEnemy(enemyRow);
         p.selectedRow = 0;
       },
       &pageSelect<game::EnemiesPage>,
       {{"Trả thù", 10000}, {"Xóa", 10001}},
       {Sends{Request::ENEMY, {1, 0, 0, 3, 4}}, Sends{Request::ENEMY, {2, 0, 0, 3, 4}}}},
      {"top list",
       [&](Panel& p) {
         p.type = Panel::TYPE_RANK;
         // With this flag off a row opens a menu. With it on the row is sent at once, which has a
         // test of its own below.
         p.rankFlag = false;
         game::World::instance().social.clearRanks();
         game::World::instance().social.addRank(rank);
         p.selectedRow = 0;
       },
       &pageSelect<game::RankPage>,
       {{"Thách đấu", 9999}},
       {Sends{Request::CHALLENGE, {0, 1, 2, 3}}}},
      {"flags",
       [&](Panel& p) {
         p.type = Panel::TYPE_ITEM_LIST;
         p.itemList.clear();
         for (int i = 0; i < 3; ++i) p.itemList.add(std::make_shared<game::Item>());
         // The row number itself is what goes out as the flag: row 2 gives the payload 1, 2.
         p.selectedRow = 2;
       },
       [](Panel& p) { game::FlagPage{}.select(p); },
       {{"Đổi cờ", 10030}, {"Đóng", 10031}},
       {Sends{Request::CHAR_FLAG, {1, 2}}, std::nullopt}},
      {"stat choices",
       [&](Panel& p) {
         p.type = Panel::TYPE_INFO_TEXT;
         p.currentTab = 0;
         p.selectedRow = 1;
       },
       [](Panel& p) { game::InfoTextPage{}.select(p); },
       {{"Chọn chỉ số", 8011}},
       {std::nullopt}},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    Panel& p = panel();
    p.isShown = true;
    p.openGuard = 0;
    c.open(p);
    c.select(p);
    // An assertion that stops the test, because the commands below are matched to their
    // expectations by position.
    ASSERT_EQ(menuCommands(), c.menu);
    // A copy of the list, so the loop does not depend on the menu staying open once a command has
    // run.
    const auto commands = shownMenu()->items;
    ASSERT_EQ(commands.size(), c.sends.size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
      SCOPED_TRACE(commands[i]->caption);
      // The panel is the listener of every command these pages open.
      EXPECT_EQ(commands[i]->listener, &p);
      // A command may close the panel or move its selection. The flags are restored and `open` is
      // run again so that each command acts on the row it was offered for, not on what the
      // previous one left.
      p.isShown = true;
      p.closing = false;
      c.open(p);
      // The chat commands open an input dialog, which must not still be current when the next
      // command runs.
      canvas->currentDialog = nullptr;
      commands[i]->performAction();
      const auto got = allSent();
      if (c.sends[i]) {
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].first, static_cast<int>(c.sends[i]->request));
        EXPECT_EQ(got[0].second, c.sends[i]->bytes);
      } else {
        EXPECT_TRUE(got.empty());
      }
    }
    // Without this the next page's menu would be compared while the old one might still be shown.
    dropMenu();
  }
  // The moves are the automation's: it sends them.
  EXPECT_EQ(uitest::recordingHooks().callsStartingWith("requestTeleportTo"),
            (std::vector<std::string>{"requestTeleportTo " + std::to_string(0x0A0B0C0D),
                                      "requestTeleportTo " + std::to_string(0x0102)}));
  // "Đóng" of the flag menu closed the menu only: the tab's connection stays up.
  EXPECT_TRUE(sent.connected);
  // The chosen stat went to the automation and asked for its number.
  EXPECT_EQ(uitest::recordingHooks().callsStartingWith("setIntrinsicTargetName"),
            (std::vector<std::string>{"setIntrinsicTargetName Né tránh +3%"}));
}

// Choosing a row fills the details and opens the menu in one step. A selected item left from
// another page has to be cleared on the way, or the details would describe both.
TEST_F(PanelMenusPeopleTest, ARowsDetailsDescribeItsEntry) {
  Panel& p = panel();
  auto row =
      std::make_shared<game::FriendEntry>(game::FriendEntry{person(7, "Bảo Châu"), "12k", true});
  p.type = Panel::TYPE_FRIEND;
  game::World::instance().social.clearFriends();
  game::World::instance().social.addFriend(row);
  p.selectedRow = 0;
  // A bag item chosen on an earlier page is no detail of a friend.
  p.selectedItem = std::make_shared<game::Item>();
  game::FriendsPage{}.select(p);
  ASSERT_NE(p.infoBox, nullptr);
  EXPECT_EQ(p.infoCharacter, row->character);
  EXPECT_EQ(p.selectedItem, nullptr);
  EXPECT_EQ(p.selectedEntry, 0);

  // The chat command names the row's character.
  shownMenu()->items[0]->performAction();
  ASSERT_NE(p.inputDialog, nullptr);
  EXPECT_EQ(p.inputDialog->textField.hint, "Chat với Bảo Châu");
}

TEST_F(PanelMenusPeopleTest, TheWorldChatRowTogglesAndStoresItsChoiceWithoutAMenu) {
  Panel& p = panel();
  p.type = Panel::TYPE_MESSAGE;
  p.messageList.clear();
  p.messageList.add(std::make_shared<game::ChatBubbleEntry>("xin chào"));
  // The expected order 0, 1 below holds only if the world chat starts switched on, so that is
  // asserted first.
  ASSERT_TRUE(Panel::worldChatOn());
  // The first choice switches the chat off and stores 0, the second switches it on again and
  // stores 1. The setting read back must agree with the stored byte each time.
  for (const int stored : {0, 1}) {
    p.selectedRow = 0;
    game::MessagesPage{}.select(p);
    EXPECT_EQ(game::RecordStore::loadByte("viewchat"), stored);
    EXPECT_EQ(Panel::worldChatOn(), stored == 1);
    EXPECT_EQ(shownMenu(), nullptr);
    EXPECT_EQ(p.selectedRow, 0);
  }
  // On touch the toggle leaves no row selected.
  canvas->viewport().isTouch = true;
  // The third toggle in a row, so the stored byte returns to 0 while the selection is dropped.
  game::MessagesPage{}.select(p);
  EXPECT_EQ(p.selectedRow, -1);
  EXPECT_EQ(game::RecordStore::loadByte("viewchat"), 0);
}

TEST_F(PanelMenusPeopleTest, ATopListOpenedAsAChoiceSendsTheRowAtOnce) {
  Panel& p = panel();
  p.type = Panel::TYPE_RANK;
  // The title travels in the request as a two-byte length and its characters: 0, 2, 'A', 'b'. The
  // row number 3 follows as a single byte.
  p.rankTitle = "Ab";
  p.rankFlag = true;
  game::World::instance().social.clearRanks();
  for (int i = 0; i < 4; ++i)
    game::World::instance().social.addRank(std::make_shared<game::RankEntry>());
  p.selectedRow = 3;
  game::RankPage{}.select(p);
  const auto got = allSent();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].first, static_cast<int>(Request::LIST_CHOICE));
  EXPECT_EQ(got[0].second, (net::Bytes{0, 2, 'A', 'b', 3}));
  EXPECT_EQ(shownMenu(), nullptr);
}

// Gives every page one row just past its end, one far past it and no row at all, and expects no
// menu, dialog or request. The lists hold few entries so that the first invalid row is a small,
// known number.
TEST_F(PanelMenusPeopleTest, ARowPastItsListOrNoRowOpensNothing) {
  Panel& p = panel();
  p.messageList.clear();
  p.messageList.add(std::make_shared<game::ChatBubbleEntry>("một"));
  game::World::instance().social.clearFriends();
  game::World::instance().social.addFriend(std::make_shared<game::FriendEntry>());
  game::World::instance().social.clearEnemies();
  game::World::instance().social.clearRanks();
  game::World::instance().social.addRank(std::make_shared<game::RankEntry>());
  p.itemList.clear();
  p.itemList.add(std::make_shared<game::Item>());
  Char::player().statChoices = {{"Chí mạng +1%"}};
  // Five orders without the permanent fusion, so row 5 is past the end here although it is valid
  // when a sixth order is present.
  p.petCommands = {"Đi theo", "Bảo vệ", "Tấn công", "Về nhà", "Hợp thể"};
  const struct {
    int type;
    std::function<void(Panel&)> select;
    // The first row that holds nothing. It equals the number of entries, except on the messages
    // page, where the toggle takes row 0 and a single line makes it 2. The stat menu has the fixed
    // rows 0 to 4, hence 5.
    int pastRow;
  } cases[] = {
      {Panel::TYPE_MESSAGE, &pageSelect<game::MessagesPage>, 2},
      {Panel::TYPE_FRIEND, &pageSelect<game::FriendsPage>, 1},
      {Panel::TYPE_ENEMY, &pageSelect<game::EnemiesPage>, 0},
      {Panel::TYPE_RANK, &pageSelect<game::RankPage>, 1},
      {Panel::TYPE_ITEM_LIST, [](Panel& p) { game::FlagPage{}.select(p); }, 1},
      {Panel::TYPE_INFO_TEXT, [](Panel& p) { game::InfoTextPage{}.select(p); }, 1},
      {Panel::TYPE_PET, &game::PetPage::showStatRaiseMenu, 5},
      {Panel::TYPE_PET, &game::PetPage::giveOrder, 5},
  };
  for (const auto& c : cases) {
    for (const int row : {c.pastRow, 1000, -1}) {
      SCOPED_TRACE(std::to_string(c.type) + " row " + std::to_string(row));
      p.type = c.type;
      p.currentTab = 0;
      // With the flag on, a valid top list row would be sent at once, so a row that slips past the
      // bounds check shows up as a request.
      p.rankFlag = true;
      p.selectedRow = row;
      c.select(p);
      EXPECT_EQ(shownMenu(), nullptr);
      EXPECT_EQ(canvas->currentDialog, nullptr);
      EXPECT_TRUE(allSent().empty());
    }
  }
  // A stat choice of a tab the server sent no texts for.
  p.type = Panel::TYPE_INFO_TEXT;
  // Only tab 0 has texts, so here the tab index is out of range although row 0 looks valid.
  p.currentTab = 1;
  p.selectedRow = 0;
  game::InfoTextPage{}.select(p);
  EXPECT_EQ(shownMenu(), nullptr);
}

// --- The followers' stat raises.

struct RaiseCase {
  // A case expects either a message or a menu. Both fields are compared each time, so the empty
  // one states that the other kind must not appear.
  const char* name;
  int row;
  int64_t base;
  int64_t potential;
  // The not-enough or question text, or else the menu's captions (the automation's last).
  std::string message;
  std::vector<std::string> menu;
};

class FollowerRaiseTest : public PanelMenusPeopleTest {
 protected:
  // The steps and the attack factor are set on the player alone. The cases set just the follower's
  // base and potential, yet expect these numbers in their captions and costs.
  void SetUp() override {
    PanelMenusPeopleTest::SetUp();
    Char& player = Char::player();
    player.hpPerPoint = 20;
    player.kiPerPoint = 20;
    player.damagePerPoint = 1;
    player.criticalPerPoint = 1;
    player.damageCostFactor = 100;
  }
  // Maps a menu row to the field it raises. Armour and critical are 32-bit fields, so a base for
  // rows 3 and 4 has to fit that range; the largest one used is the 32-bit maximum.
  static void setBase(Char& f, int row, int64_t base) {
    switch (row) {
      case 0:
        f.baseHp = base;
        break;
      case 1:
        f.baseKi = base;
        break;
      case 2:
        f.baseDamage = base;
        break;
      case 3:
        f.baseArmor = static_cast<int32_t>(base);
        break;
      default:
        f.baseCritical = static_cast<int32_t>(base);
        break;
    }
  }
};

TEST_F(FollowerRaiseTest, TheRowsCostsDecideBetweenTheMessageTheQuestionAndTheMenu) {
  const std::string more = " điểm tiềm năng. Hãy luyện tập thêm để có đủ ";
  // A cost for n raises is the sum of n single costs, each with the base already raised. For HP
  // from 0 that is 1000 + 1020 + ... + 1180 = 10900 for ten; for attack from 10 it is (10 + ... +
  // 19) x 100 = 14500. Having exactly the cost is enough, so the cases sit on it and one below.
  // The armour test is (base + 50) x 1000, which for the top 32-bit base gives 2147483697000 and
  // so needs 64 bits.
  const std::vector<RaiseCase> cases{
      // HP with base 0: c1 1000, c10 10900, c100 199000.
      {"hp short", 0, 0, 999, "Bạn chỉ có 999" + more + "1000", {}},
      {"hp c1", 0, 0, 1000, "Bạn có muốn dùng 1000 tiềm năng để tăng vào 20 HP không?", {}},
      {"hp below c10", 0, 0, 10899, "Bạn có muốn dùng 1000 tiềm năng để tăng vào 20 HP không?", {}},
      {"hp c10", 0, 0, 10900, "", {"Tăng\n20HP\n-1000", "Tăng\n200HP\n-10,9k", "Tăng\ntới\nmức"}},
      {"hp c100",
       0,
       0,
       199000,
       "",
       {"Tăng\n20HP\n-1000", "Tăng\n200HP\n-10,9k", "Tăng\n2000HP\n-199k", "Tăng\ntới\nmức"}},
      {"ki c1", 1, 4000, 5000, "Bạn có muốn dùng 5000 tiềm năng để tăng vào 20 KI không?", {}},
      // Costs past the 64-bit range hold at its end rather than wrapping to a bargain.
      {"hp saturated short",
       0,
       kMax - 10,
       kMax - 1,
       "Bạn chỉ có " + std::to_string(kMax - 1) + more + std::to_string(kMax),
       {}},
      {"ki saturated",
       1,
       kMax - 10,
       kMax,
       "",
       {"Tăng\n20KI\n-" + game::Util::formatThousands(kMax),
        "Tăng\n200KI\n-" + game::Util::formatThousands(kMax),
        "Tăng\n2000KI\n-" + game::Util::formatThousands(kMax), "Tăng\ntới\nmức"}},
      // Attack with base 10 and factor 100: the test 1000, c10 14500, c100 595000; shown 1000.
      {"attack short", 2, 10, 999, "Bạn chỉ có 999" + more + "1000", {}},
      {"attack question",
       2,
       10,
       14499,
       "Bạn có muốn dùng 1000 tiềm năng để tăng vào 1 sức đánh không?",
       {}},
      {"attack c10",
       2,
       10,
       14500,
       "",
       {"Tăng\n1\nSức đánh\n-1000", "Tăng\n10\nSức đánh\n-14,5k", "Tăng\ntới\nmức"}},
      {"attack saturated",
       2,
       kMax / 2,
       kMax - 1,
       "Bạn chỉ có " + std::to_string(kMax - 1) + more + std::to_string(kMax),
       {}},
      // Armour with base 0: the test 50000; every raise is offered past it.
      {"armour short", 3, 0, 49999, "Bạn chỉ có 49.999" + more + "50.000", {}},
      {"armour enough",
       3,
       0,
       50000,
       "",
       {"Tăng\n1 Giáp\n500k", "Tăng\n10 Giáp\n9,5Tr", "Tăng\n100 Giáp\n545Tr", "Tăng\ntới\nmức"}},
      {"armour top base",
       3,
       std::numeric_limits<int32_t>::max(),
       0,
       "Bạn chỉ có 0" + more + "2.147.483.697.000",
       {}},
      // Critical: the cost is the table's entry of the base, the index held to 0..13.
      {"critical short",
       4,
       0,
       49999999,
       "Bạn chỉ có " + game::Util::formatThousands(49999999) + more +
           game::Util::formatThousands(50000000),
       {}},
      {"critical first",
       4,
       0,
       50000000,
       "Bạn có muốn dùng " + game::Util::formatMillions(50000000) +
           " tiềm năng để tăng vào 1 chí mạng không?",
       {}},
      {"critical past the table",
       4,
       20,
       170000000000LL,
       "Bạn có muốn dùng " + game::Util::formatMillions(170000000000LL) +
           " tiềm năng để tăng vào 1 chí mạng không?",
       {}},
      {"critical 13 short",
       4,
       13,
       169999999999LL,
       "Bạn chỉ có " + game::Util::formatThousands(169999999999LL) + more +
           game::Util::formatThousands(170000000000LL),
       {}},
      {"critical negative",
       4,
       -3,
       50000000,
       "Bạn có muốn dùng " + game::Util::formatMillions(50000000) +
           " tiềm năng để tăng vào 1 chí mạng không?",
       {}},
  };
  Panel& p = panel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Char& f = Char::disciple();
    // The disciple is shared between cases, so all five bases go back to 0 before the one under
    // test is set.
    for (int row = 0; row <= 4; ++row) setBase(f, row, 0);
    setBase(f, c.row, c.base);
    f.potential = c.potential;
    p.type = Panel::TYPE_PET;
    p.selectedRow = c.row;
    // messageShown() and menuCommands() read the canvas, so an outcome of the previous case has to
    // be removed first.
    canvas->currentDialog = nullptr;
    dropMenu();
    game::PetPage::showStatRaiseMenu(p);
    EXPECT_EQ(messageShown(), c.message);
    std::vector<std::string> captions;
    // Only captions are compared here; the action numbers behind them are checked in the next
    // test.
    for (const auto& [caption, action] : menuCommands()) captions.push_back(caption);
    EXPECT_EQ(captions, c.menu);
    EXPECT_TRUE(allSent().empty());
  }
}

TEST_F(FollowerRaiseTest, EachPanelPricesAndRaisesItsOwnFollower) {
  Panel& p = panel();
  // The disciple could not afford a raise its companion can.
  for (Char* f : {&Char::disciple(), &Char::secondDisciple()})
    for (int row = 0; row <= 4; ++row) setBase(*f, row, 0);
  // 199000 is exactly the price of a hundred HP raises from base 0, so the companion gets the full
  // menu while the disciple, with 0, gets the message. Reading the wrong follower would swap the
  // two.
  Char::disciple().potential = 0;
  Char::secondDisciple().potential = 199000;
  for (const bool companion : {false, true}) {
    SCOPED_TRACE(companion ? "companion" : "disciple");
    p.type = companion ? Panel::TYPE_PET2 : Panel::TYPE_PET;
    p.selectedRow = 0;
    canvas->currentDialog = nullptr;
    dropMenu();
    game::PetPage::showStatRaiseMenu(p);
    if (!companion) {
      EXPECT_EQ(shownMenu(), nullptr);
      EXPECT_NE(messageShown().find("Bạn chỉ có 0 "), std::string::npos);
      continue;
    }
    const auto items = shownMenu()->items;
    ASSERT_EQ(items.size(), 4u);
    // One, ten and a hundred raises, then the automation's raise to a level.
    const int actions[] = {9000, 9006, 9007, 100};
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->actionId, actions[i]);
    // The automation's entry names the row and the target around a dash.
    EXPECT_EQ(items[3]->listener, &uitest::recordingHooks().menuListener());
    EXPECT_EQ(game::paramText(items[3]->param), "0-20");
    // The cost box beside the menu.
    EXPECT_NE(p.infoBox, nullptr);
    items[1]->performAction();
    const auto got = allSent();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first, static_cast<int>(Request::PLAYER));
    // The target 20 (the companion), the stat row 0, then the amount 10 in two bytes.
    EXPECT_EQ(got[0].second, (net::Bytes{20, 0, 0, 10}));
  }

  // The question's "Tăng" carries the target too: the disciple's is 18.
  Char::disciple().potential = 1000;
  p.type = Panel::TYPE_PET;
  p.selectedRow = 1;
  game::PetPage::showStatRaiseMenu(p);
  ASSERT_EQ(canvas->currentDialog, canvas->messageDialog.get());
  auto yes = canvas->messageDialog->leftCommand;
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->caption, "Tăng");
  EXPECT_EQ(canvas->messageDialog->rightCommand->actionId, 4007);
  yes->performAction();
  const auto got = allSent();
  ASSERT_EQ(got.size(), 1u);
  // The target 18, row 1 for KI, then the amount 1 in two bytes.
  EXPECT_EQ(got[0].second, (net::Bytes{18, 1, 0, 1}));
}

// --- The followers' orders.

TEST_F(PanelMenusPeopleTest, AnOrderIsSentAndShownAtOnceExceptTheFusions) {
  Panel& p = panel();
  p.petCommands = {"Đi theo", "Bảo vệ", "Tấn công", "Về nhà", "Hợp thể", "Hợp thể vĩnh viễn"};
  for (const bool companion : {false, true}) {
    for (int row = 0; row <= 4; ++row) {
      SCOPED_TRACE((companion ? "companion row " : "disciple row ") + std::to_string(row));
      Char& f = companion ? Char::secondDisciple() : Char::disciple();
      // A known starting status, so that the fusion row can be seen to leave it at 2.
      f.discipleStatus = 2;
      p.type = companion ? Panel::TYPE_PET2 : Panel::TYPE_PET;
      p.selectedRow = row;
      game::PetPage::giveOrder(p);
      const auto got = allSent();
      ASSERT_EQ(got.size(), 1u);
      EXPECT_EQ(got[0].first,
                static_cast<int>(companion ? Request::SECOND_PET : Request::DISCIPLE_STATUS));
      // Braced initialisation does not accept an int variable where a narrower byte is needed, so
      // the row is converted first.
      const auto r = static_cast<int8_t>(row);
      // The companion's request has a leading 1 before the order, the disciple's is the order
      // alone.
      EXPECT_EQ(got[0].second, companion ? (net::Bytes{1, r}) : (net::Bytes{r}));
      EXPECT_EQ(f.discipleStatus, row == 4 ? 2 : row);
    }
  }
}

TEST_F(PanelMenusPeopleTest, ThePermanentFusionAsksFirstAndTheGameScreenAnswers) {
  Panel& p = panel();
  p.petCommands = {"Đi theo", "Bảo vệ", "Tấn công", "Về nhà", "Hợp thể", "Hợp thể vĩnh viễn"};
  for (const bool companion : {false, true}) {
    SCOPED_TRACE(companion ? "companion" : "disciple");
    p.type = companion ? Panel::TYPE_PET2 : Panel::TYPE_PET;
    // The sixth order, which exists only because the list above has six entries.
    p.selectedRow = 5;
    game::PetPage::giveOrder(p);
    // Nothing may go out before the answer; the request is expected only after the left command
    // has run.
    EXPECT_TRUE(allSent().empty());
    ASSERT_EQ(canvas->currentDialog, canvas->messageDialog.get());
    // rfind from position 0 matches only at the start, so this checks the opening words and leaves
    // the rest of the question open.
    EXPECT_EQ(messageShown().rfind("Bạn có chắc muốn kết hợp vĩnh viễn", 0), 0u);
    const auto yes = canvas->messageDialog->leftCommand;
    const auto no = canvas->messageDialog->rightCommand;
    // Both answers go to the game screen's actions and not to the panel, unlike the commands of
    // the page menus above.
    EXPECT_EQ(yes->listener, &game::GameScreen::state().actions);
    EXPECT_EQ(no->listener, &game::GameScreen::state().actions);
    EXPECT_EQ(no->actionId, 2001);
    yes->performAction();
    const auto got = allSent();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first,
              static_cast<int>(companion ? Request::SECOND_PET : Request::DISCIPLE_STATUS));
    EXPECT_EQ(got[0].second, companion ? (net::Bytes{1, 5}) : (net::Bytes{5}));
    EXPECT_EQ(canvas->currentDialog, nullptr);
  }
}

}  // namespace
