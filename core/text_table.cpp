/*
 * Holds the interface texts of one tab and builds sentences from them. The constructor gives each
 * list its final shape with blank entries; loadTexts then assigns the real texts by including
 * text_table_entries.h again under other macro bodies. The composing methods are const and only
 * join stored pieces with the caller's values, so before the first load they return little more
 * than those values.
 */
#include "core/text_table.h"

#include "core/platform_services.h"
#include "tab/tab.h"

namespace game {

namespace {

const TextTable::Texts kRaceNames{"Trái đất", "Velani", "Korru"};
// Keep this as long as kRaceNames: the constructor sizes raceNames from that list alone, and a
// load may put this one in its place.
const TextTable::Texts kDragonRaceNames{"Rồng đất", "Rồng xanh", "Rồng đỏ"};
// The trainers of each race, in the order of the race names.
const TextTable::TextLists kMasterNames{{"Sư phụ Aldor", "Sư phụ Brim", "Sư phụ Casvel"},
                                        {"Sư phụ Dorin", "Sư phụ Elwyn", "Sư phụ Farro"},
                                        {"Sư phụ Gorum", "Sư phụ Halvek", "Sư phụ Istra"}};
// Same shape as kMasterNames, three rows of three, with row r belonging to entry r of
// kDragonRaceNames.
const TextTable::TextLists kDragonMasterNames{{"Trưởng lão Đất", "Thầy Đá", "Thầy Cát"},
                                              {"Trưởng lão Lam", "Thầy Sóng", "Thầy Gió"},
                                              {"Trưởng lão Hỏa", "Thầy Lửa", "Thầy Tro"}};
// Ends in an open bracket; loadTexts appends the community link and the closing bracket.
const char kRecoverySentence[] =
    "Để lấy lại mật khẩu, xin liên hệ ban quản trị trò chơi tại nhóm hỗ trợ của cộng đồng (";

TextTable::Texts blanks(std::size_t n) { return TextTable::Texts(n); }
// Reads only the row lengths of shape: kMasterNames gives three rows of three empty strings.
TextTable::TextLists blanks(const TextTable::TextLists& shape) {
  TextTable::TextLists out;
  for (const auto& row : shape) out.push_back(blanks(row.size()));
  return out;
}

}  // namespace

// TEXT expands to nothing because a string starts empty by itself. LIST and LISTS bring their own
// leading comma, so the entries chain on after language and the lone comma below continues the
// chain to raceNames.
TextTable::TextTable()
#define TEXT(name, text)
#define LIST(name, ...) , name(blanks(Texts __VA_ARGS__.size()))
#define LISTS(name, ...) , name(blanks(TextLists __VA_ARGS__))
    : language(kLanguageVietnamese)
#include "core/text_table_entries.h"
#undef TEXT
#undef LIST
#undef LISTS
      ,
      raceNames(blanks(kRaceNames.size())),
      masterNames(blanks(kMasterNames)) {
}

TextTable& TextTable::instance() { return Tab::current().get<TextTable>(); }

// The code is stored but selects nothing here, and no value of it is refused.
void TextTable::loadTexts(std::int8_t code) {
  language = code;
  // Every entry is replaced by a new value, never changed in place: a reader holding a copy of
  // an old array keeps it intact.
#define TEXT(name, text) name = text;
// The variadic argument is needed because the commas inside a braced list would otherwise split it
// into several macro arguments.
#define LIST(name, ...) name = Texts __VA_ARGS__;
#define LISTS(name, ...) name = TextLists __VA_ARGS__;
#include "core/text_table_entries.h"
#undef TEXT
#undef LIST
#undef LISTS

  // Read once, so race and trainer names come from the same set.
  const int clientType = PlatformServices::clientType();
  raceNames = clientType == kDragonClientType ? kDragonRaceNames : kRaceNames;
  masterNames = clientType == kDragonClientType ? kDragonMasterNames : kMasterNames;
  // The link is copied into the sentence, so a later change of address shows only after another
  // load.
  passwordRecoveryContact = kRecoverySentence + PlatformServices::communityLink() + ")";
  // Also a copy: a new automationTitle reaches modFeatures at the next load.
  modFeatures = automationTitle;
  // Set last, after the entries it vouches for are assigned.
  textsLoaded = true;
}

namespace {
// Adds up the lengths first so the result is allocated once. The parts are views; a temporary such
// as std::to_string(...) in the caller's list lives until the call has returned.
std::string join(std::initializer_list<std::string_view> parts) {
  std::size_t n = 0;
  for (auto p : parts) n += p.size();
  std::string out;
  out.reserve(n);
  for (auto p : parts) out += p;
  return out;
}
}  // namespace

std::string TextTable::notEnoughPotential(std::string_view have, std::string_view need) const {
  return join({youOnlyHavePrefix, have, potentialTrainMoreInfix, need});
}

// A pointer holds the suffix because a reference could not be re-aimed in the switch. It starts at
// the HP text, so it is valid even for a value outside the enum.
std::string TextTable::spendPotential(std::string_view amount, std::string_view value,
                                      Stat stat) const {
  const std::string* suffix = &raiseHpSuffix;
  switch (stat) {
    case Stat::Hp:
      suffix = &raiseHpSuffix;
      break;
    case Stat::Ki:
      suffix = &raiseKiSuffix;
      break;
    case Stat::Damage:
      suffix = &raiseDamageSuffix;
      break;
    case Stat::Armor:
      suffix = &raiseArmorSuffix;
      break;
    case Stat::Critical:
      suffix = &raiseCriticalSuffix;
      break;
  }
  return join({askUsePrefix, amount, potentialToRaiseInfix, value, *suffix});
}

std::string TextTable::freeSkillUpgrade(std::string_view amount, std::string_view skill) const {
  return join({whenHavePrefix, amount, freeUpgradeInfix, skill, buySkillBookSuffix});
}

std::string TextTable::skillUpgraded(std::string_view skill, std::string_view level) const {
  return join({youUpgradedPrefix, skill, toLevelInfix, level});
}

// The space is added here, whereas skillUpgraded joins its pieces exactly as stored.
std::string TextTable::skillLearned(std::string_view skill) const {
  return join({youLearnedPrefix, " ", skill});
}

std::string TextTable::nextLevelNeeds(std::string_view amount) const {
  return join({nextLevelNeedsPrefix, amount, " ", potentialWord});
}

std::string TextTable::askJoinClan(std::string_view clan) const {
  return join({askJoinClanPrefix, clan});
}

std::string TextTable::aggressionPoints(std::string_view points) const {
  return join({aggressionPointsPrefix, " ", points});
}

// Gold leaves the switch for the final return, which also catches values outside the enum. The
// result refers to the table's own string, so the next loadTexts changes what it shows.
const std::string& TextTable::moneyWord(Money money) const {
  switch (money) {
    case Money::Gem:
      return gemWord;
    case Money::Ruby:
      return rubyWord;
    case Money::Gold:
      break;
  }
  return goldWord;
}

std::string TextTable::notEnoughMoneyOf(Money money) const {
  return join({notEnoughPrefix, " ", moneyWord(money)});
}

std::string TextTable::tradeState(bool partnerLocked) const {
  return join({partnerLabel, partnerLocked ? hasLockedTradeSuffix : hasNotLockedTradeSuffix});
}

std::string TextTable::tradeRequest(std::string_view player) const {
  return join({player, wantsToTradeSuffix});
}

std::string TextTable::shortcutSlot(int slot) const {
  return join({toSlotPrefix, std::to_string(slot + 1)});
}

// The percentage is printed as given, without limiting it to 0..100.
std::string TextTable::loadingProgress(int percent) const {
  return join({loadingPrefix, std::to_string(percent), "%"});
}

// Only the closing bracket is added here; the opening one has to come with the chosen piece.
std::string TextTable::confirmCountdown(bool fullKeyboard, int countdown) const {
  return join({fullKeyboard ? pressYToAgree : pressHashToAgree, std::to_string(countdown), ")"});
}

std::string TextTable::elapsed(std::string_view duration) const {
  return join({duration, " ", agoWord});
}

std::string TextTable::amountOf(std::string_view amount, Money money) const {
  return join({amount, " ", moneyWord(money)});
}

const std::string& TextTable::screenSizeLabel(int zoom) const {
  return zoom < 2 ? largeScreen : smallScreen;
}

}  // namespace game
