// The skill page's raises, skills and intrinsic row, and the clan page's buttons, member,
// message and clan rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/text_table.h"
#include "net/bytes.h"
#include "protocol/commands.h"
#include "tests/ui/panel/panel_probe.h"
#include "tests/ui/recording_automation_hooks.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/panel/pages/clan_page.h"
#include "ui/panel/pages/skill_page.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/message_dialog.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/items/item.h"
#include "world/skill.h"
#include "world/world.h"

namespace {

using game::ActionParam;
using game::Char;
using game::Clan;
using game::ClanMember;
using game::ClanMessage;
using game::Panel;
using game::Request;
using Entries = std::vector<std::pair<std::string, int>>;

// Also used as a potential that can pay any cost, so that a refusal must have another reason than
// the price.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Builds the player, the class's skills and the clan in code, selects a row through select() and
// reads the outcome from the canvas, the panel and the captured requests. The order matters:
// reset() comes first, then the data, then refreshRows() for the clan page, and the selection
// last.
class PanelMenusSkillsTest : public worldtest::WorldScreenTest {
 protected:
  // The canvas and its message dialog come from the base set-up, so reset() can run only after it.
  // The texts are loaded because the expectations are literal Vietnamese.
  void SetUp() override {
    WorldScreenTest::SetUp();
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    game::GameScreen::instance().switchTo();
    reset();
  }
  // A fresh player and main panel, no dialog or menu: each case of a table starts here.
  void reset() {
    // With touch on, a choice drops the selected row and column, which the last test of the file
    // checks on purpose.
    canvas->viewport().isTouch = false;
    canvas->currentDialog = nullptr;
    canvas->waiting = false;
    canvas->messageDialog->showIndicator = false;
    dropMenu();
    Char& p = Char::player();
    // A dead player is refused on the skill page whatever else is set, so the status has to be
    // restored for every case.
    p.status = Char::kStand;
    // The tests add a member with id 7 wherever the player itself should be in a clan's list, and
    // a bean request from sender 7 counts as its own.
    p.charId = 7;
    p.potential = 0;
    p.baseHp = p.baseKi = p.baseDamage = 0;
    p.baseArmor = p.baseCritical = 0;
    p.hpPerPoint = p.kiPerPoint = 20;
    p.damagePerPoint = p.criticalPerPoint = 1;
    // Deliberately not 100. The attack row tests the cost with this factor but names it with 100,
    // and the two can be told apart only if they differ.
    p.damageCostFactor = 3;
    p.clan.reset();
    p.roleInClan = 2;
    // The player's class and `classSkills` are the same object, so templates added after a reset
    // appear in the player's list at once. A new object per reset drops those of the previous
    // case.
    classSkills = std::make_shared<game::CharClass>();
    p.charClass = classSkills;
    p.skills.clear();
    Panel& panel = Panel::main();
    panel.type = Panel::TYPE_MAIN;
    panel.mainTabCaptions = Panel::CaptionSet(5, Panel::Caption{"a"});
    panel.listArea = {2, 80, 236, 200};
    panel.rowHeight = 24;
    panel.tabWidth = 47;
    panel.scrollOffset = 0;
    // The per-tab lists get five entries to match the five captions; the tests use tabs 2 and 3.
    panel.tabScroll.assign(5, 0);
    panel.tabSelected.assign(5, 0);
    panel.infoBox.reset();
    panel.selectedItem.reset();
    // No list at all, as opposed to an empty one. A viewed clan's members left over here would
    // take the place of the player's own clan on the member view.
    game::World::instance().social.setClanMembers(std::nullopt);
    game::World::instance().social.setViewedClanMembers(std::nullopt);
    panel.clanSearchResult.reset();
    panel.currentClan.reset();
    panel.currentClanMember.reset();
    panel.currentClanMessage.reset();
    // The messages are shared state outside the panel, and the message view counts them into its
    // rows.
    ClanMessage::state().messages.clear();
    sent.take();
  }
  // The clan messages and the player's clan outlive the fixture, so they are cleared for whatever
  // test runs next in the same process.
  void TearDown() override {
    ClanMessage::state().messages.clear();
    Char::player().clan.reset();
    WorldScreenTest::TearDown();
  }

  static Panel& panel() { return Panel::main(); }

  std::vector<std::pair<int, net::Bytes>> allSent() { return paneltest::allSent(sent); }
  std::vector<net::Bytes> sentOf(Request r) { return paneltest::sentOf(sent, r); }

  game::Menu* openMenu() { return paneltest::shownMenu(*canvas); }
  Entries menuEntries() { return paneltest::menuEntries(*canvas); }
  void dropMenu() { paneltest::dropMenu(*canvas); }
  std::string messageShown() const { return paneltest::messageShown(*canvas); }
  void clearDialogs() {
    canvas->currentDialog = nullptr;
    canvas->messageDialog->showIndicator = false;
    dropMenu();
  }
  // The title the shown input dialog answers with (its shown lines may wrap).
  std::string inputTitle() const {
    const auto& box = panel().inputDialog;
    if (!box || canvas->currentDialog != box.get() || !box->rightCommand) return {};
    return game::paramText(box->rightCommand->param).value_or("");
  }

  // Tab 2 goes to the skill page and any other tab to the clan page. On the clan page the column
  // picks the button within a row, so the default of 0 means the first button.
  void select(int tab, int row, int column = 0) {
    Panel& p = panel();
    p.currentTab = tab;
    p.selectedRow = row;
    p.selectedColumn = column;
    if (tab == 2)
      game::SkillPage{}.select(p);
    else
      game::ClanPage{}.select(p);
  }

  // Adds a skill with one record per level, stored so that levels[i] holds level i + 1. Templates
  // take the rows from 6 on in the order they are added, after five stat rows and the intrinsic
  // row.
  std::shared_ptr<game::SkillTemplate> addTemplate(int id, int maxLevel) {
    auto t = std::make_shared<game::SkillTemplate>();
    t->templateId = static_cast<int8_t>(id);
    t->maxLevel = maxLevel;
    t->name = "Chưởng Mây";
    t->iconId = 300 + id;
    for (int level = 1; level <= maxLevel; ++level) {
      auto s = std::make_shared<game::Skill>();
      s->skillTemplate = t;
      s->level = level;
      s->potentialNeeded = 1000LL * level;
      t->levels.push_back(s);
    }
    classSkills->skills.push_back(t);
    return t;
  }
  // Creates a separate record and not the template's own, so a test that compares pointers can
  // tell which of the two a menu entry carries. The level is not held to the template's maximum,
  // which one test relies on.
  void learn(const std::shared_ptr<game::SkillTemplate>& t, int level) {
    auto s = std::make_shared<game::Skill>();
    s->skillTemplate = t;
    s->level = level;
    Char::player().skills.push_back(s);
  }

  static std::shared_ptr<ClanMember> member(int32_t id, int8_t role) {
    auto m = std::make_shared<ClanMember>();
    m->id = id;
    m->name = "Sương " + std::to_string(id);
    m->role = role;
    return m;
  }
  // The player in a clan of these members, on the given view with its buttons laid out.
  void joinClan(int8_t role, std::vector<std::shared_ptr<ClanMember>> members, bool memberView) {
    // The page reads the role from the player and not from the member list, so both have to be
    // given.
    auto own = std::make_shared<Clan>();
    own->id = 40;
    own->name = "Gió Bắc";
    Char::player().clan = own;
    Char::player().roleInClan = role;
    Panel& p = panel();
    p.currentTab = 3;
    game::World::instance().social.setClanMembers(std::move(members));
    p.clanListView = false;
    p.clanMembersView = memberView;
    p.clanMessagesView = !memberView;
    // Rows and buttons are worked out from the lists and view flags set above, so this has to come
    // last. A test that changes them afterwards must call it again.
    game::ClanPage::refreshRows(p);
  }
  // Leaves the player's clan as it is. After a reset the player is outside a clan; after
  // joinClan() the same view is seen from inside one.
  void searchView(std::vector<std::shared_ptr<Clan>> clans) {
    Panel& p = panel();
    p.currentTab = 3;
    p.clanSearchResult = std::move(clans);
    p.clanListView = true;
    p.clanMembersView = p.clanMessagesView = false;
    game::ClanPage::refreshRows(p);
  }
  static std::shared_ptr<Clan> clan(int32_t id, const std::string& name) {
    auto c = std::make_shared<Clan>();
    c->id = id;
    c->name = name;
    return c;
  }

  // The same object as the player's class until a test clears that pointer.
  std::shared_ptr<game::CharClass> classSkills;
};

// --- The stat rows.

TEST_F(PanelMenusSkillsTest, StatRaisesAtTheBoundariesOfTheirCosts) {
  // A price that is too high gives kBusy on the HP row, a message with the waiting indicator, and
  // kMessage without it on the other rows. Enough for one raise but not for ten gives kConfirm,
  // and enough for ten gives kMenu. Armour has no question and goes straight from message to menu.
  enum Outcome { kBusy, kMessage, kConfirm, kMenu };
  const std::string hpOne = "Tăng\n20HP\n-1000";
  // Ten raises climb by 20 each: 1000 + 1020 + ... + 1180 = 10900. In the same way a hundred cost
  // 199000.
  const std::string hpTen = "Tăng\n200HP\n-10,9k";
  const std::string raiseTo = "Tăng\ntới\nmức";
  // The potentials sit on a cost or one below it. For attack with base 35 and factor 3 one raise
  // costs 105, ten cost (35 + ... + 44) x 3 = 1185 and a hundred cost 25350. The HP and KI cost is
  // the base plus 1000, so a base of 500 needs 1500.
  const struct Case {
    const char* what;
    int row;
    // Left empty when the bases of 0 from reset() are the ones wanted.
    std::function<void(Char&)> stats;
    int64_t potential;
    Outcome outcome;
    std::string text;
    Entries entries;
  } cases[] = {
      {"HP one short",
       0,
       {},
       999,
       kBusy,
       "Bạn chỉ có 999 điểm tiềm năng. Hãy luyện tập thêm để có đủ 1000",
       {}},
      {"HP one raise",
       0,
       {},
       5000,
       kConfirm,
       "Bạn có muốn dùng 1000 tiềm năng để tăng vào 20 HP không?",
       {}},
      {"HP ten short",
       0,
       {},
       10899,
       kConfirm,
       "Bạn có muốn dùng 1000 tiềm năng để tăng vào 20 HP không?",
       {}},
      {"HP ten", 0, {}, 10900, kMenu, "", {{hpOne, 9000}, {hpTen, 9006}, {raiseTo, 100}}},
      {"HP hundred short",
       0,
       {},
       198999,
       kMenu,
       "",
       {{hpOne, 9000}, {hpTen, 9006}, {raiseTo, 100}}},
      {"HP hundred",
       0,
       {},
       199000,
       kMenu,
       "",
       {{hpOne, 9000}, {hpTen, 9006}, {"Tăng\n2000HP\n-199k", 9007}, {raiseTo, 100}}},
      {"KI one short",
       1,
       [](Char& p) { p.baseKi = 500; },
       1499,
       kMessage,
       "Bạn chỉ có 1499 điểm tiềm năng. Hãy luyện tập thêm để có đủ 1500",
       {}},
      {"KI one raise",
       1,
       [](Char& p) { p.baseKi = 500; },
       1500,
       kConfirm,
       "Bạn có muốn dùng 1500 tiềm năng để tăng vào 20 KI không?",
       {}},
      // The attack row tests with its factor (35 x 3) but names the cost by 100.
      {"attack short",
       2,
       [](Char& p) { p.baseDamage = 35; },
       104,
       kMessage,
       "Bạn chỉ có 104 điểm tiềm năng. Hãy luyện tập thêm để có đủ 3500",
       {}},
      {"attack one raise",
       2,
       [](Char& p) { p.baseDamage = 35; },
       105,
       kConfirm,
       "Bạn có muốn dùng 3500 tiềm năng để tăng vào 1 sức đánh không?",
       {}},
      {"attack ten",
       2,
       [](Char& p) { p.baseDamage = 35; },
       1185,
       kMenu,
       "",
       {{"Tăng\n1\nSức đánh\n-3500", 9000}, {"Tăng\n10\nSức đánh\n-1185", 9006}, {raiseTo, 100}}},
      {"attack hundred",
       2,
       [](Char& p) { p.baseDamage = 35; },
       25350,
       kMenu,
       "",
       {{"Tăng\n1\nSức đánh\n-3500", 9000},
        {"Tăng\n10\nSức đánh\n-1185", 9006},
        {"Tăng\n100\nSức đánh\n-25,35k", 9007},
        {raiseTo, 100}}},
      // The armour row tests a cost of its own and always offers all three raises.
      {"armour short",
       3,
       {},
       49999,
       kMessage,
       "Bạn chỉ có 49999 điểm tiềm năng. Hãy luyện tập thêm để có đủ 50.000",
       {}},
      {"armour",
       3,
       {},
       60000,
       kMenu,
       "",
       {{"Tăng\n1 Giáp\n500k", 9000},
        {"Tăng\n10 Giáp\n9,5Tr", 9006},
        {"Tăng\n100 Giáp\n545Tr", 9007},
        {raiseTo, 100}}},
      // Past the table the last cost holds; below it the first.
      {"critical past the table short",
       4,
       [](Char& p) { p.baseCritical = 20; },
       169999999999,
       kMessage,
       "Bạn chỉ có 169999999999 điểm tiềm năng. Hãy luyện tập thêm để có đủ 170Tỉ",
       {}},
      {"critical past the table",
       4,
       [](Char& p) { p.baseCritical = 20; },
       170000000000,
       kConfirm,
       "Bạn có muốn dùng 170Tỉ tiềm năng để tăng vào 1 chí mạng không?",
       {}},
      {"critical below the table",
       4,
       [](Char& p) { p.baseCritical = -3; },
       50000000,
       kConfirm,
       "Bạn có muốn dùng 50Tr tiềm năng để tăng vào 1 chí mạng không?",
       {}},
      // A base at the top of the range holds the cost there instead of wrapping below zero.
      {"HP at the top of the range",
       0,
       [](Char& p) { p.baseHp = kMax - 500; },
       kMax - 1,
       kBusy,
       "Bạn chỉ có 9223372036854775806 điểm tiềm năng. Hãy luyện tập thêm để có đủ "
       "9223372036854775807",
       {}},
      {"attack at the top of the range",
       2,
       [](Char& p) { p.baseDamage = kMax / 2; },
       kMax - 1,
       kMessage,
       "Bạn chỉ có 9223372036854775806 điểm tiềm năng. Hãy luyện tập thêm để có đủ "
       "9223372036854775807",
       {}},
  };
  for (const Case& c : cases) {
    reset();
    Char& p = Char::player();
    // Calling an empty std::function throws, so cases without stats are skipped here.
    if (c.stats) c.stats(p);
    p.potential = c.potential;
    select(2, c.row);
    // The message's words may wrap where the dialog breaks its lines.
    std::string shown = messageShown();
    switch (c.outcome) {
      case kBusy:
      case kMessage:
        EXPECT_EQ(shown, c.text) << c.what;
        // The indicator is the only difference between the two message outcomes, so it is compared
        // in both directions.
        EXPECT_EQ(canvas->messageDialog->showIndicator, c.outcome == kBusy) << c.what;
        EXPECT_TRUE(menuEntries().empty()) << c.what;
        break;
      case kConfirm: {
        EXPECT_EQ(shown, c.text) << c.what;
        const auto& d = *canvas->messageDialog;
        // Stops before the commands are read through null pointers if the dialog came without its
        // answers.
        ASSERT_TRUE(d.leftCommand && d.rightCommand) << c.what;
        EXPECT_EQ(d.leftCommand->caption, "Tăng");
        // The same action number as the single raise in the menu, so both ways lead to the same
        // command.
        EXPECT_EQ(d.leftCommand->actionId, 9000);
        EXPECT_EQ(d.rightCommand->caption, "Hủy");
        EXPECT_EQ(d.rightCommand->actionId, 4007);
        break;
      }
      case kMenu:
        EXPECT_EQ(shown, "") << c.what;
        EXPECT_EQ(menuEntries(), c.entries) << c.what;
        break;
    }
    // Selecting a row only asks or offers. A raise goes out when a command is performed, which the
    // next test does.
    EXPECT_TRUE(allSent().empty()) << c.what;
  }
}

TEST_F(PanelMenusSkillsTest, TheRaiseMenuSendsTheOwnTargetAndShowsTheCostBeside) {
  // Above the 199000 that a hundred HP raises cost from base 0, so the menu has all four entries.
  Char::player().potential = 200000;
  select(2, 0);
  game::Menu* m = openMenu();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->items.size(), 4u);
  EXPECT_EQ(m->itemsX, panel().frameX);
  EXPECT_EQ(m->items[0]->listener, &panel());
  // The panel's own raises carry no parameter, while the automation's entry has to name its row
  // and target: row 0 and target 16 for the player.
  EXPECT_FALSE(m->items[0]->param.has_value());
  const auto& raiseTo = *m->items[3];
  EXPECT_EQ(raiseTo.listener, &uitest::recordingHooks().menuListener());
  EXPECT_EQ(game::paramText(raiseTo.param), "0-16");
  ASSERT_TRUE(panel().infoBox);
  EXPECT_EQ(panel().infoBox->lines,
            (std::vector<std::string>{"|5|2|Sử dụng 1000 tiềm năng", "|5|2|để tăng 20 HP gốc"}));
  EXPECT_EQ(panel().infoIcon, -1);

  m->items[1]->performAction();
  // The target 16, the stat row 0, then the amount 10 in two bytes.
  EXPECT_EQ(sentOf(Request::PLAYER), (std::vector<net::Bytes>{{16, 0, 0, 10}}));

  // The attack row's automation entry names its row too, and its box the server's factor.
  dropMenu();
  // With base 10 and factor 3 even a hundred attack raises cost 17850, so the menu opens again.
  // The box then names 10 x 3 = 30 and not the 1000 that a factor of 100 would give.
  Char::player().baseDamage = 10;
  select(2, 2);
  ASSERT_NE(openMenu(), nullptr);
  EXPECT_EQ(game::paramText(openMenu()->items.back()->param), "2-16");
  EXPECT_EQ(panel().infoBox->lines,
            (std::vector<std::string>{"|5|2|Sử dụng 30 tiềm năng", "|5|2|để tăng 1 sức mạnh gốc"}));
}

TEST_F(PanelMenusSkillsTest, AnExhaustedPlayerRaisesAndLearnsNothing) {
  // Enough for any cost, so the refusal below can come only from the player's status.
  Char::player().potential = kMax;
  addTemplate(1, 3);
  // Covers stat rows, the intrinsic row 5, which would otherwise send its request at once, and the
  // skill row 6.
  for (const int row : {0, 3, 4, 5, 6}) {
    Char::player().status = Char::kDead;
    // Removes the previous row's message, which has the same text and would otherwise hide a row
    // that shows none.
    clearDialogs();
    select(2, row);
    EXPECT_EQ(messageShown(), "Không thể thực hiện khi đang kiệt sức") << row;
    EXPECT_TRUE(menuEntries().empty()) << row;
  }
  EXPECT_TRUE(allSent().empty());
}

TEST_F(PanelMenusSkillsTest, TheIntrinsicRowAsksTheServerAndNoSelectionDoesNothing) {
  select(2, 5);
  // Row 5 sends straight away, without a menu or a question.
  EXPECT_EQ(sentOf(Request::INTRINSIC), (std::vector<net::Bytes>{{0}}));
  select(2, -1);
  EXPECT_TRUE(allSent().empty());
  EXPECT_EQ(messageShown(), "");
}

// --- The skill rows.

TEST_F(PanelMenusSkillsTest, SkillRowsOfferLearningUpgradeOrShortcutByTheLearntLevel) {
  // The three skills land on rows 6, 7 and 8: not learnt, at level 2 of 3, and at the last level.
  const auto fresh = addTemplate(1, 3);
  const auto halfway = addTemplate(2, 3);
  const auto maxed = addTemplate(3, 3);
  learn(halfway, 2);
  learn(maxed, 3);
  const struct {
    int row;
    Entries entries;
    // The level record each entry carries (-1: the template).
    std::vector<int> payloads;
  } cases[] = {
      {6, {{"Học", 9004}}, {0}},
      {7, {{"Nâng cấp", 9002}, {"Gán ô\nphím tắt", 9003}}, {2, -1}},
      {8, {{"Gán ô\nphím tắt", 9003}, {"Đóng", 2}}, {-1, -2}},
  };
  for (const auto& c : cases) {
    dropMenu();
    panel().infoBox.reset();
    select(2, c.row);
    EXPECT_EQ(menuEntries(), c.entries) << c.row;
    const auto& templ = classSkills->skills[static_cast<std::size_t>(c.row - 6)];
    game::Menu* m = openMenu();
    ASSERT_NE(m, nullptr);
    for (std::size_t i = 0; i < c.payloads.size(); ++i) {
      const auto& item = *m->items[i];
      if (c.payloads[i] >= 0) {
        // The pointer form of any_cast gives null on another type instead of throwing, so a wrong
        // payload is reported with its row.
        const auto* level = std::any_cast<std::shared_ptr<game::Skill>>(&item.param);
        ASSERT_TRUE(level) << c.row;
        // Compares the pointers, so the entry has to carry the template's own level record and not
        // the player's copy or an equal one.
        EXPECT_EQ(*level, templ->levels[static_cast<std::size_t>(c.payloads[i])]) << c.row;
      } else if (c.payloads[i] == -1) {
        const auto* t = std::any_cast<std::shared_ptr<game::SkillTemplate>>(&item.param);
        ASSERT_TRUE(t) << c.row;
        EXPECT_EQ(*t, templ) << c.row;
      } else {
        // The plain close goes to the game screen's handler.
        EXPECT_EQ(item.listener, nullptr);
      }
    }
    ASSERT_TRUE(panel().infoBox) << c.row;
    EXPECT_EQ(panel().infoBox->lines.front(), "|0|Chưởng Mây");
  }

  // Rows past the class's skills, and a class without skills, open nothing.
  dropMenu();
  panel().infoBox.reset();
  // Three skills fill rows 6 to 8, so row 9 is the first one past them.
  select(2, 9);
  // Row 6 was valid a moment ago; now the lookup has no class to read from.
  Char::player().charClass.reset();
  select(2, 6);
  EXPECT_TRUE(menuEntries().empty());
  EXPECT_FALSE(panel().infoBox);
}

TEST_F(PanelMenusSkillsTest, ASkillLearntPastItsLastLevelCountsAsMaxed) {
  const auto t = addTemplate(1, 2);
  // Level 5 of a skill with two levels. Taking levels[5] as the next one would read past the list,
  // so any level at or above the last has to give the menu of a finished skill.
  learn(t, 5);
  select(2, 6);
  EXPECT_EQ(menuEntries(), (Entries{{"Gán ô\nphím tắt", 9003}, {"Đóng", 2}}));
}

// --- The clan page's buttons.

TEST_F(PanelMenusSkillsTest, TheButtonsOfEachViewByRoleAndMembers) {
  // What a button does: open an input dialog, send a request, or switch between the message and
  // the member view. Creating a clan does two of these, since it opens the input and sends a
  // request.
  enum Effect { kNothing, kInput, kRequest, kMessages, kMembers };
  enum View { kSearch, kMemberView, kMessageView };
  // The player comes first with id 7, then plain members from id 11 on. The player's entry has
  // role 0 in every case, so the buttons of the plain member case must follow the player's own
  // role.
  const auto members = [](int n) {
    std::vector<std::shared_ptr<ClanMember>> out{member(7, 0)};
    for (int i = 1; i < n; ++i) out.push_back(member(10 + i, 2));
    return out;
  };
  // The column counts only the buttons that are present, so it shifts with the case. The slogan is
  // column 1 for a leader alone and column 2 with others, where the leave button comes before it.
  const struct Case {
    const char* what;
    int role;  // -1: outside a clan
    int members;
    bool memberView;
    int column;
    Effect effect;
    std::string title;  // of the input dialog
    Request request;
    net::Bytes bytes;
  } cases[] = {
      {"outside: search", -1, 0, false, 0, kInput, "Nhập tên bang", {}, {}},
      {"outside: create",
       -1,
       0,
       false,
       1,
       kInput,
       "Nhập tên bang cần tạo",
       Request::CLAN_ICON_ACTION,
       {1}},
      {"outside: past the buttons", -1, 0, false, 2, kNothing, "", {}, {}},
      {"leader alone: messages", 0, 1, true, 0, kMessages, "", {}, {}},
      {"leader alone: slogan", 0, 1, true, 1, kInput, "Nhập khẩu hiệu bang", {}, {}},
      {"leader alone: icon", 0, 1, true, 2, kRequest, "", Request::CLAN_ICON_ACTION, {3}},
      {"leader alone: past the buttons", 0, 1, true, 3, kNothing, "", {}, {}},
      {"leader with others: leave", 0, 3, true, 1, kRequest, "", Request::CLAN_LEAVE, {}},
      {"leader with others: slogan", 0, 3, true, 2, kInput, "Nhập khẩu hiệu bang", {}, {}},
      {"leader with others: icon", 0, 3, true, 3, kRequest, "", Request::CLAN_ICON_ACTION, {3}},
      {"member: leave", 2, 3, true, 1, kRequest, "", Request::CLAN_LEAVE, {}},
      {"member: past the buttons", 2, 3, true, 2, kNothing, "", {}, {}},
      {"messages: clan chat", 2, 3, false, 0, kInput, "Chat bang", {}, {}},
      {"messages: ask for beans", 2, 3, false, 1, kRequest, "", Request::CLAN_MESSAGE, {1}},
      {"messages: members", 2, 3, false, 2, kMembers, "", {}, {}},
      {"messages alone: members", 0, 1, false, 0, kMembers, "", {}, {}},
      {"messages alone: no bean button", 0, 1, false, 1, kNothing, "", {}, {}},
  };
  for (const Case& c : cases) {
    reset();
    Panel& p = panel();
    if (c.role >= 0) {
      joinClan(static_cast<int8_t>(c.role), members(c.members), c.memberView);
    } else {
      searchView({});
    }
    // Drops anything sent while the view was being built, so that only the button's own request is
    // compared.
    sent.take();
    select(3, 0, c.column);
    EXPECT_EQ(inputTitle(), c.title) << c.what;
    std::vector<std::pair<int, net::Bytes>> expected;
    // Leaving a clan has an empty payload, so a request effect is expected whatever its bytes are.
    // For inputs the bytes decide, because among them only creating a clan sends something.
    if (c.effect == kRequest || (c.effect == kInput && !c.bytes.empty()))
      expected.emplace_back(static_cast<int>(c.request), c.bytes);
    EXPECT_EQ(allSent(), expected) << c.what;
    // Works out the view before the button from the case and lets just the two switching effects
    // change it. The three flags are then compared together, so exactly one view may be on.
    const View before = c.role < 0 ? kSearch : c.memberView ? kMemberView : kMessageView;
    const View after = c.effect == kMessages  ? kMessageView
                       : c.effect == kMembers ? kMemberView
                                              : before;
    EXPECT_EQ(p.clanListView, after == kSearch) << c.what;
    EXPECT_EQ(p.clanMembersView, after == kMemberView) << c.what;
    EXPECT_EQ(p.clanMessagesView, after == kMessageView) << c.what;
    if (c.effect == kMessages) {
      // reset() emptied the messages, so what remains are the two rows above the list. The entries
      // of a clan view start at row 2.
      EXPECT_EQ(p.rowCount, 2) << c.what;
      // The leader is alone in this case, and a clan of one has neither the chat nor the bean
      // button.
      EXPECT_EQ(p.clanButtons.size(), 1u) << c.what;
    }
    if (c.effect == kMembers) {
      EXPECT_EQ(p.rowCount, c.members + 2) << c.what;
      // The leader alone has messages, slogan and icon; others messages and leave.
      EXPECT_EQ(p.clanButtons.size(), c.role == 0 ? 3u : 2u) << c.what;
    }
  }
}

TEST_F(PanelMenusSkillsTest, TheClanQuestionsOpenThePanelsDialogWithTheirHints) {
  searchView({});
  select(3, 0, 0);
  ASSERT_TRUE(panel().inputDialog);
  const game::InputDialog& box = *panel().inputDialog;
  EXPECT_EQ(box.textField.hint, "Tên bang");
  ASSERT_TRUE(box.rightCommand);
  EXPECT_EQ(box.rightCommand->actionId, Panel::kTextEntered);
  EXPECT_EQ(box.rightCommand->listener, &panel());
  // The title comes back as the parameter of the answer, so the panel can tell which of its
  // questions was answered.
  EXPECT_EQ(game::paramText(box.rightCommand->param), "Nhập tên bang");

  // Creating a clan waits for the icons the server sends.
  canvas->currentDialog = nullptr;
  // Column 1 outside a clan is the create button.
  select(3, 0, 1);
  EXPECT_EQ(panel().inputDialog->textField.hint, "Nhập tên bang");
  EXPECT_TRUE(canvas->waiting);

  joinClan(0, {member(7, 0), member(8, 2)}, false);
  select(3, 0, 0);
  EXPECT_EQ(panel().inputDialog->textField.hint, "Chat");
  joinClan(0, {member(7, 0)}, true);
  // The only member is its leader, so column 1 is the slogan and not the leave button.
  select(3, 0, 1);
  EXPECT_EQ(panel().inputDialog->textField.hint, "Nhập khẩu hiệu bang");
}

// --- The member rows.

TEST_F(PanelMenusSkillsTest, MemberMenusFollowTheRolesOfBoth) {
  const std::string teleport = "Dịch\nchuyển tới";
  const struct {
    const char* what;
    // Roles run from 0 for the leader over 1 for a deputy to 2 for a plain member. The menu
    // depends on both sides: a deputy may act on a plain member but not on another deputy or the
    // leader.
    int myRole;
    int theirRole;
    bool self;
    Entries entries;
  } cases[] = {
      {"deputy on a deputy", 1, 1, false, {{"Đóng", 8000}, {teleport, 8004}}},
      {"leader on a deputy",
       0,
       1,
       false,
       {{"Đóng", 8000},
        {"Phong\nchủ bang", 5001},
        {"Cắt chức", 5003},
        {"Loại thành viên", 5004},
        {teleport, 8004}}},
      {"leader on a member",
       0,
       2,
       false,
       {{"Phong\nphó bang", 5002},
        {"Phong\nchủ bang", 5001},
        {"Loại thành viên", 5004},
        {teleport, 8004}}},
      {"deputy on a member",
       1,
       2,
       false,
       {{"Phong\nphó bang", 5002}, {"Loại thành viên", 5004}, {teleport, 8004}}},
      {"deputy on the leader", 1, 0, false, {{"Đóng", 8000}, {teleport, 8004}}},
      {"member on a member", 2, 2, false, {{"Đóng", 8000}, {teleport, 8004}}},
      {"leader on itself", 0, 0, true, {{"Đóng", 8000}, {teleport, 8004}}},
  };
  for (const auto& c : cases) {
    dropMenu();
    auto other = member(c.self ? 7 : 21, static_cast<int8_t>(c.theirRole));
    // The member under test is second in the list and so on row 3. When it is the player itself,
    // the first entry gets id 99 so that id 7 appears only once.
    joinClan(static_cast<int8_t>(c.myRole), {member(c.self ? 99 : 7, 0), other}, true);
    select(3, 3);
    EXPECT_EQ(menuEntries(), c.entries) << c.what;
    EXPECT_EQ(panel().currentClanMember, other) << c.what;
    ASSERT_NE(openMenu(), nullptr);
    // The teleport is the last entry in every case and carries the member's id, while the role and
    // removal commands carry the member object.
    EXPECT_EQ(game::paramInt(openMenu()->items.back()->param), other->id) << c.what;
    for (const auto& item : openMenu()->items) {
      if (item->actionId >= 5001 && item->actionId <= 5004) {
        EXPECT_EQ(std::any_cast<std::shared_ptr<ClanMember>>(item->param), other) << c.what;
      }
    }
    ASSERT_TRUE(panel().infoBox) << c.what;
    EXPECT_EQ(panel().infoBox->lines.front(), "|0|1|" + other->name) << c.what;
  }

  // Another clan's members offer only the close and the teleport; rows past the list nothing.
  dropMenu();
  joinClan(0, {member(7, 0)}, true);
  // The viewed members replace the own clan's list on the page. The player leads its own clan, yet
  // the menu must not offer any of a leader's commands.
  game::World::instance().social.setViewedClanMembers(
      std::vector<std::shared_ptr<ClanMember>>{member(30, 2)});
  game::ClanPage::refreshRows(panel());
  // The viewed list has one member, on row 2, so row 3 below is already past it.
  select(3, 2);
  EXPECT_EQ(menuEntries(), (Entries{{"Đóng", 8000}, {teleport, 8004}}));
  dropMenu();
  select(3, 3);
  EXPECT_TRUE(menuEntries().empty());
  EXPECT_TRUE(allSent().empty());
}

// --- The message rows.

TEST_F(PanelMenusSkillsTest, MessageRowsAnswerJoinsAndBeanRequestsOfOthersOnly) {
  // The player is a deputy with id 7, which makes message 504 its own and message 503 another
  // member's.
  joinClan(1, {member(7, 1), member(8, 0)}, false);
  const auto message = [](int32_t id, int kind, int32_t sender,
                          std::optional<std::vector<std::string>> buttons) {
    auto m = std::make_shared<ClanMessage>();
    m->id = id;
    m->kind = kind;
    m->senderId = sender;
    m->senderName = "Lam";
    m->buttons = std::move(buttons);
    return m;
  };
  const std::vector<std::string> yesNo{"Có", "Không"};
  // Message i is shown on row i + 2, so ids 501 to 505 take the rows 2 to 6. The second join
  // request has no buttons at all, which leaves nothing to answer.
  ClanMessage::state().messages = {
      message(501, ClanMessage::kJoin, 30, yesNo), message(502, ClanMessage::kJoin, 31, {}),
      message(503, ClanMessage::kBeans, 8, {}), message(504, ClanMessage::kBeans, 7, {}),
      message(505, ClanMessage::kChat, 8, {})};
  // The messages were set after joinClan() had counted the rows, so they have to be counted again.
  game::ClanPage::refreshRows(panel());
  // A message id travels as four signed bytes, highest first: 501 is 0x01F5, so it ends in 1, -11,
  // and 503 is 0x01F7, ending in 1, -9. A join answer adds 1 for the first button and 0 for the
  // second.
  const struct {
    const char* what;
    int row;
    int column;
    Request request;
    net::Bytes bytes;  // empty: nothing sent
  } cases[] = {
      {"join: accept", 2, 0, Request::CLAN_JOIN_ANSWER, {0, 0, 1, -11, 1}},
      {"join: refuse", 2, 1, Request::CLAN_JOIN_ANSWER, {0, 0, 1, -11, 0}},
      {"join without answers", 3, 0, {}, {}},
      {"another's bean request", 4, 0, Request::CLAN_GIVE_BEANS, {0, 0, 1, -9}},
      {"another's bean request, no button", 4, -1, {}, {}},
      {"own bean request", 5, 0, {}, {}},
      {"past the list", 7, 0, {}, {}},
  };
  for (const auto& c : cases) {
    select(3, c.row, c.column);
    std::vector<std::pair<int, net::Bytes>> expected;
    if (!c.bytes.empty()) expected.emplace_back(static_cast<int>(c.request), c.bytes);
    EXPECT_EQ(allSent(), expected) << c.what;
    EXPECT_TRUE(menuEntries().empty()) << c.what;
  }

  // A chat message has no buttons to answer, so its row opens a menu that offers only the close.
  select(3, 6);
  EXPECT_EQ(menuEntries(), (Entries{{"Đóng", 8000}}));
  EXPECT_EQ(panel().currentClanMessage, ClanMessage::state().messages[4]);
  ASSERT_TRUE(panel().infoBox);
  EXPECT_EQ(panel().infoBox->lines.front(), "|0|Lam");
}

// --- The clan rows and the player outside a clan.

TEST_F(PanelMenusSkillsTest, OutsideAClanTheSearchRowsOfferJoiningAndTheMembers) {
  const auto red = clan(12, "Mây Đỏ");
  searchView({clan(11, "Suối Bạc"), red});
  select(3, 1);
  // The search goes out with an empty name, written as a two-byte length of zero.
  EXPECT_EQ(sentOf(Request::CLAN_SEARCH), (std::vector<net::Bytes>{{0, 0}}));

  // The clans start at row 2, so row 3 is the second of the two and row 4 is past the list.
  select(3, 3);
  EXPECT_EQ(menuEntries(), (Entries{{"Xin vào", 4000}, {"Xem thành\nviên", 4001}}));
  EXPECT_EQ(panel().currentClan, red);
  ASSERT_TRUE(panel().infoBox);
  EXPECT_EQ(panel().infoBox->lines.front(), "|0|Mây Đỏ");
  openMenu()->items[0]->performAction();
  // A first byte of 2 asks to join, followed by the clan's id 12 in four bytes.
  EXPECT_EQ(sentOf(Request::CLAN_MESSAGE), (std::vector<net::Bytes>{{2, 0, 0, 0, 12}}));

  dropMenu();
  select(3, 4);
  EXPECT_TRUE(menuEntries().empty());

  // The viewed clan's members: row 1 asks to join it, a member row only closes.
  Panel& p = panel();
  // The question on row 1 and its request take the clan from here, since the member list does not
  // name it.
  p.currentClan = red;
  game::World::instance().social.setViewedClanMembers(
      std::vector<std::shared_ptr<ClanMember>>{member(40, 0)});
  // The view is switched by hand because joinClan() would put the player in a clan, and this view
  // is about the outside.
  p.clanListView = false;
  p.clanMembersView = true;
  game::ClanPage::refreshRows(p);
  select(3, 1);
  EXPECT_EQ(messageShown(), "Bạn có muốn xin vào bang Mây Đỏ");
  const auto& d = *canvas->messageDialog;
  ASSERT_TRUE(d.leftCommand && d.rightCommand);
  EXPECT_EQ(std::make_pair(d.leftCommand->caption, d.leftCommand->actionId),
            std::make_pair(std::string("Có"), 4000));
  EXPECT_EQ(std::make_pair(d.rightCommand->caption, d.rightCommand->actionId),
            std::make_pair(std::string("Không"), 4005));
  d.leftCommand->performAction();
  // The dialog's answer must send the same bytes as the menu entry above; both use action 4000.
  EXPECT_EQ(sentOf(Request::CLAN_MESSAGE), (std::vector<net::Bytes>{{2, 0, 0, 0, 12}}));

  select(3, 2);
  EXPECT_EQ(menuEntries(), (Entries{{"Đóng", 8000}}));
  EXPECT_EQ(openMenu()->itemsX, 0);
  // The close entry carries the viewed clan, unlike on a member menu of the own clan, where the
  // commands carry the member or its id.
  EXPECT_EQ(std::any_cast<std::shared_ptr<Clan>>(openMenu()->items[0]->param), red);
}

TEST_F(PanelMenusSkillsTest, InsideAClanASearchRowOnlyShowsTheMembers) {
  joinClan(2, {member(7, 2), member(8, 0)}, false);
  // Only the view changes here and the player stays in its clan, which is what removes the join
  // entry.
  searchView({clan(11, "Suối Bạc")});
  select(3, 2);
  EXPECT_EQ(menuEntries(), (Entries{{"Xem thành\nviên", 4001}}));
}

TEST_F(PanelMenusSkillsTest, ATouchScreenForgetsTheSelectionAndNoRowForgetsTheColumn) {
  searchView({clan(11, "Suối Bạc")});
  canvas->viewport().isTouch = true;
  // The selection is dropped only after it has been used: the menu for row 2 is open although no
  // row is selected any more.
  select(3, 2, 0);
  EXPECT_EQ(panel().selectedRow, -1);
  EXPECT_EQ(panel().selectedColumn, -1);
  EXPECT_FALSE(menuEntries().empty());

  canvas->viewport().isTouch = false;
  dropMenu();
  // Without a row a column has no meaning, so it is reset too and nothing is opened or sent.
  select(3, -1, 2);
  EXPECT_EQ(panel().selectedColumn, -1);
  EXPECT_TRUE(menuEntries().empty());
  EXPECT_TRUE(allSent().empty());
}

}  // namespace
