#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Every fixed text of the user interface, one set per tab (Tab::current().get<TextTable>()).
// Entries are read directly by name. Before the first loadTexts every text is empty and every
// array already has its final length, filled with empty texts, so a reader never meets a
// missing entry. The texts themselves live in text_table_entries.h.
class TextTable {
 public:
  using Texts = std::vector<std::string>;
  using TextLists = std::vector<Texts>;

  static constexpr std::int8_t kLanguageVietnamese = 0;
  static constexpr std::int8_t kLanguage1 = 1;
  static constexpr std::int8_t kLanguage2 = 2;
  // The client type whose race and trainer names are the dragon set.
  static constexpr int kDragonClientType = 7;

  static constexpr const char* kDefaultAutomationTitle = "Chức Năng MOD";
  // The game's name; the window carries it as its title before any tab has loaded its texts.
  static constexpr const char* kGameTitle = "Brennmark";

  TextTable();

  static TextTable& instance();

  // Stores the language code and (re)assigns every entry. Every load yields the same texts;
  // only the entries taken from the tab at the load can differ between loads: the race and
  // trainer names by the client type, the recovery contact by the community address (both of
  // PlatformServices), and modFeatures from automationTitle.
  void loadTexts(std::int8_t language);

  // The title of the tab's automation settings, which the automation owns.
  std::string automationTitle = kDefaultAutomationTitle;

  std::int8_t language = kLanguageVietnamese;
  // Set by the first load and never cleared; the toggle-settings menus wait for it.
  bool textsLoaded = false;

#define TEXT(name, text) std::string name;
#define LIST(name, ...) Texts name;
#define LISTS(name, ...) TextLists name;
#include "core/text_table_entries.h"
#undef TEXT
#undef LIST
#undef LISTS

  Texts raceNames;
  TextLists masterNames;
  std::string passwordRecoveryContact;
  std::string modFeatures;

  // Sentences composed from the pieces above; amounts come formatted by the caller.
  std::string notEnoughPotential(std::string_view have, std::string_view need) const;
  enum class Stat { Hp, Ki, Damage, Armor, Critical };
  std::string spendPotential(std::string_view amount, std::string_view value, Stat stat) const;
  std::string freeSkillUpgrade(std::string_view amount, std::string_view skill) const;
  std::string skillUpgraded(std::string_view skill, std::string_view level) const;
  std::string skillLearned(std::string_view skill) const;
  std::string nextLevelNeeds(std::string_view amount) const;
  std::string askJoinClan(std::string_view clan) const;
  std::string aggressionPoints(std::string_view points) const;
  enum class Money { Gold, Gem, Ruby };
  std::string notEnoughMoneyOf(Money money) const;
  std::string tradeState(bool partnerLocked) const;
  std::string tradeRequest(std::string_view player) const;
  // slot counts from 0; the text counts from 1.
  std::string shortcutSlot(int slot) const;
  std::string loadingProgress(int percent) const;
  std::string confirmCountdown(bool fullKeyboard, int countdown) const;
  std::string elapsed(std::string_view duration) const;
  std::string amountOf(std::string_view amount, Money money) const;
  // largeScreen below zoom 2, smallScreen from zoom 2.
  const std::string& screenSizeLabel(int zoom) const;

 private:
  const std::string& moneyWord(Money money) const;
};

}  // namespace game
