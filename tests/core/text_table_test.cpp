/*
 * Checks the table of game texts: how many entries it has and of which shape, what it holds before
 * and after loading, and how messages are put together from its pieces. The table belongs to the
 * current tab, so the fixture opens a tab scope before it fetches one. forEachEntry walks two
 * tables in step and hands each pair to a visitor, which lets one walk count, compare or search
 * for empty texts. Values that depend on outside settings are chosen during loadTexts, so those
 * tests change a setting and then load again.
 */
#include "core/text_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/platform_services.h"
#include "tab/tab.h"

namespace {

using game::TextTable;

class TextTableTest : public ::testing::Test {
 protected:
  game::Tab tab_{1};
  game::TabScope scope_{tab_};
  // Declared after scope_ on purpose: members are initialised in order, and instance() has to run
  // while tab 1 is current to return that tab's table.
  TextTable& texts_ = TextTable::instance();
};

// Visits every listed entry of two tables side by side.
template <class Visit>
void forEachEntry(const TextTable& a, const TextTable& b, Visit&& visit) {
// The entry list is included with these macros defined, so a TEXT(pleaseWait, ...) in it would
// turn into visit("pleaseWait", a.pleaseWait, b.pleaseWait). An entry added to the list is thus
// visited without a change here, but the totals in the tests have to follow.
#define TEXT(name, text) visit(#name, a.name, b.name);
#define LIST(name, ...) visit(#name, a.name, b.name);
#define LISTS(name, ...) visit(#name, a.name, b.name);
#include "core/text_table_entries.h"
#undef TEXT
#undef LIST
#undef LISTS
  // These four are visited by hand, next to the entries of the list. A field kept outside the list
  // has to be added here or the tests will pass over it.
  visit("raceNames", a.raceNames, b.raceNames);
  visit("masterNames", a.masterNames, b.masterNames);
  visit("passwordRecoveryContact", a.passwordRecoveryContact, b.passwordRecoveryContact);
  visit("modFeatures", a.modFeatures, b.modFeatures);
}

// Overload resolution picks the counter by the entry's type. The visitor is taken by reference, so
// the counts end up in the caller's object and not in a copy.
struct Shape {
  int texts = 0, lists = 0, listsOfLists = 0;
  void operator()(const char*, const std::string&, const std::string&) { ++texts; }
  void operator()(const char*, const TextTable::Texts&, const TextTable::Texts&) { ++lists; }
  void operator()(const char*, const TextTable::TextLists&, const TextTable::TextLists&) {
    ++listsOfLists;
  }
};

TEST_F(TextTableTest, HoldsAllEntriesInTheirThreeShapes) {
  Shape shape;
  forEachEntry(texts_, texts_, shape);
  EXPECT_EQ(shape.texts, 418);
  EXPECT_EQ(shape.lists, 27);
  EXPECT_EQ(shape.listsOfLists, 5);
}

TEST_F(TextTableTest, EntriesAreEmptyButSizedBeforeTheFirstLoad) {
  EXPECT_EQ(texts_.pleaseWait, "");
  EXPECT_FALSE(texts_.textsLoaded);
  // Lists have their full length before any load, so indexing one early gives an empty text and
  // not an access out of range.
  ASSERT_EQ(texts_.shortcutKeyNamesAlt.size(), 10u);
  EXPECT_EQ(texts_.shortcutKeyNamesAlt[0], "");
  ASSERT_EQ(texts_.mainPanelTabsWithClan.size(), 5u);
  EXPECT_EQ(texts_.mainPanelTabsWithClan[4].size(), 2u);
  EXPECT_EQ(texts_.masterNames.size(), 3u);

  texts_.loadTexts(TextTable::kLanguageVietnamese);
  EXPECT_TRUE(texts_.textsLoaded);
  EXPECT_EQ(texts_.pleaseWait, "Xin chờ");
  // The space at the end of this text and the one at the start of the next belong to the values,
  // and exact comparison holds them in place.
  EXPECT_EQ(texts_.connectionLost, "Mất kết nối với máy chủ ");
  EXPECT_EQ(texts_.playedBeforeSuffix, " từ trước ?");
  EXPECT_EQ(texts_.registerNewAccount, "Đăng ký\ntài khoản\nmới");
  EXPECT_EQ(texts_.shortcutKeyNamesAlt[4], "Vào\nphím 11");
  EXPECT_EQ(texts_.shortcutKeyNamesAlt[5], "");
  EXPECT_EQ(texts_.shortcutKeyNamesAlt[9], "");
  EXPECT_EQ(texts_.loadingTips.size(), 13u);
  EXPECT_EQ(texts_.playerActionNames.size(), 10u);
  EXPECT_EQ(texts_.petPanelTabs[2], (TextTable::Texts{"Trạng", "Thái"}));
  EXPECT_EQ(texts_.deathMenu[3], "Hồi sinh\nngay\n(1 ngọc)");
}

TEST_F(TextTableTest, EveryLanguageCodeLoadsTheSameTexts) {
  game::Tab other{2};
  TextTable* second = nullptr;
  {
    game::TabScope scope(other);
    // The pointer is fetched while tab 2 is current but used after that scope has closed; it
    // refers to tab 2's table, and other outlives the loop below.
    second = &TextTable::instance();
  }
  texts_.loadTexts(0);
  for (std::int8_t code : {std::int8_t{1}, std::int8_t{2}}) {
    second->loadTexts(code);
    EXPECT_EQ(second->language, code);
    int compared = 0;
    forEachEntry(texts_, *second, [&](const char* name, const auto& a, const auto& b) {
      EXPECT_EQ(a, b) << name;
      ++compared;
    });
    // The total is 418 + 27 + 5, the three shapes counted above; it shows that the walk reached
    // the whole table.
    EXPECT_EQ(compared, 450);
  }
}

TEST_F(TextTableTest, NoTextIsLeftEmptyExceptTheBlankShortcutNames) {
  texts_.loadTexts(0);
  forEachEntry(texts_, texts_, [](const char* name, const auto& a, const auto&) {
    using T = std::decay_t<decltype(a)>;
    if constexpr (std::is_same_v<T, std::string>) {
      EXPECT_FALSE(a.empty()) << name;
    } else if constexpr (std::is_same_v<T, TextTable::Texts>) {
      // This return leaves the lambda for one entry; the walk goes on with the next.
      if (std::string(name) == "shortcutKeyNamesAlt") return;
      for (const auto& t : a) EXPECT_FALSE(t.empty()) << name;
    } else {
      for (const auto& row : a)
        for (const auto& t : row) EXPECT_FALSE(t.empty()) << name;
    }
  });
}

TEST_F(TextTableTest, SourcesChooseRaceNamesContactAndModTitle) {
  texts_.loadTexts(0);
  EXPECT_EQ(texts_.raceNames, (TextTable::Texts{"Trái đất", "Velani", "Korru"}));
  EXPECT_EQ(texts_.modFeatures, "Chức Năng MOD");
  const auto defaultMasters = texts_.masterNames;

  game::PlatformServices::setClientType(7);
  game::PlatformServices::setCommunityLink("https://forum.example");
  texts_.automationTitle = "Tiêu đề";
  // Changing a setting does not touch texts already loaded. This second load is what brings in the
  // other race and master names, the link and the title set above.
  texts_.loadTexts(0);
  EXPECT_EQ(texts_.raceNames, (TextTable::Texts{"Rồng đất", "Rồng xanh", "Rồng đỏ"}));
  EXPECT_NE(texts_.masterNames, defaultMasters);
  EXPECT_EQ(texts_.modFeatures, "Tiêu đề");
  const std::string& contact = texts_.passwordRecoveryContact;
  // The bracketed link is 23 characters long; without this check a shorter text would make substr
  // start out of range and throw.
  ASSERT_GE(contact.size(), 23u);
  EXPECT_EQ(contact.substr(contact.size() - 23), "(https://forum.example)");

  game::PlatformServices::setClientType(4);
  texts_.loadTexts(0);
  EXPECT_EQ(texts_.raceNames[0], "Trái đất");
  EXPECT_EQ(texts_.masterNames, defaultMasters);
}

TEST_F(TextTableTest, ComposesMessagesFromItsPieces) {
  texts_.loadTexts(0);
  using M = TextTable::Money;
  const std::pair<std::string, std::string> cases[] = {
      {texts_.notEnoughPotential("5", "10"),
       "Bạn chỉ có 5 điểm tiềm năng. Hãy luyện tập thêm để có đủ 10"},
      {texts_.spendPotential("100", "20", TextTable::Stat::Ki),
       "Bạn có muốn dùng 100 tiềm năng để tăng vào 20 KI không?"},
      {texts_.skillUpgraded("Chưởng Mây Bạc", "3"), "Bạn vừa nâng cấp Chưởng Mây Bạc sang cấp 3"},
      {texts_.skillLearned("Chưởng Mây Bạc"), "Bạn học được  Chưởng Mây Bạc"},
      {texts_.nextLevelNeeds("1.000"), "Cấp kế cần 1.000 tiềm năng"},
      {texts_.askJoinClan("Rồng"), "Bạn có muốn xin vào bang Rồng"},
      {texts_.aggressionPoints("7"), "Điểm hiếu chiến của bạn hiện tại là  7"},
      {texts_.notEnoughMoneyOf(M::Gem), "Bạn không đủ ngọc"},
      {texts_.tradeState(true), "Đối phương đã khóa giao dịch"},
      {texts_.tradeState(false), "Đối phương chưa khóa giao dịch"},
      {texts_.tradeRequest("An"), "An muốn giao dịch với bạn, bạn có đồng ý không ?"},
      {texts_.shortcutSlot(0), "Vào ô\nthứ 1"},
      {texts_.loadingProgress(42), "Đang tải 42%"},
      {texts_.confirmCountdown(true, 9), "Nhấn Y để đồng ý (9)"},
      {texts_.confirmCountdown(false, 9), "Nhấn # để đồng ý (9)"},
      {texts_.elapsed("5 phút"), "5 phút trước"},
      {texts_.amountOf("3 Tr", M::Ruby), "3 Tr hồng ngọc"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
  // rfind with position 0 can match only at the start, so this compares the beginning of the
  // message and leaves the rest open.
  EXPECT_EQ(texts_.freeSkillUpgrade("9", "Chưởng Mây Bạc")
                .rfind("Khi có 9 tiềm năng, bạn sẽ được nâng cấp miễn phí Chưởng Mây Bạc", 0),
            0u);
  EXPECT_EQ(texts_.screenSizeLabel(1), "Màn hình lớn");
  EXPECT_EQ(texts_.screenSizeLabel(2), "Màn hình nhỏ");
}

TEST_F(TextTableTest, EachTabHasItsOwnTable) {
  texts_.loadTexts(0);
  game::Tab other{2};
  game::TabScope scope(other);
  EXPECT_EQ(TextTable::instance().pleaseWait, "");
}

}  // namespace
