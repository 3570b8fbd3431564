// The panel's pages by type and tab. A row with kAnyTab serves every tab of its type; a row
// with a condition serves only while it holds. The first matching row is the page.
#include <vector>

#include "ui/panel/panel.h"
#include "ui/panel/panel_page.h"
#include "ui/panel/pages/trade_page.h"
// The bag, the box and the flags.
#include "ui/panel/pages/bag_page.h"
#include "ui/panel/pages/box_page.h"
#include "ui/panel/pages/flag_page.h"
// The shop, the consignment and the combine.
#include "ui/panel/pages/combine_page.h"
#include "ui/panel/pages/shop_page.h"
#include "ui/panel/pages/side_shop_page.h"
// The people, rankings, notices and the character menu.
#include "ui/panel/pages/messages_page.h"
#include "ui/panel/pages/friends_page.h"
#include "ui/panel/pages/enemies_page.h"
#include "ui/panel/pages/rank_page.h"
#include "ui/panel/pages/achievements_page.h"
#include "ui/panel/pages/character_menu_page.h"
#include "ui/panel/pages/notices_page.h"
#include "ui/panel/pages/notice_text_page.h"
// The main panel's task, skills, functions and clan tabs.
#include "ui/panel/pages/clan_page.h"
#include "ui/panel/pages/functions_page.h"
#include "ui/panel/pages/skill_page.h"
#include "ui/panel/pages/task_page.h"
// Places, settings and the disciples.
#include "ui/panel/pages/account_page.h"
#include "ui/panel/pages/auto_options_page.h"
#include "ui/panel/pages/auto_page.h"
#include "ui/panel/pages/info_text_page.h"
#include "ui/panel/pages/map_page.h"
#include "ui/panel/pages/pet_page.h"
#include "ui/panel/pages/settings_page.h"
#include "ui/panel/pages/stats_page.h"
#include "ui/panel/pages/travel_page.h"
#include "ui/panel/pages/zone_page.h"

namespace game {
namespace {

constexpr int kAnyTab = -1;

struct PageRow {
  int type;
  int tab;
  bool (*holds)(const Panel&);
  const PanelPage& page;
};

const TradePage kTrade;
// The bag, the box and the flags.
const BagPage kBag;
const BagBesideBoxPage kBagBesideBox;
const BoxPage kBox;
const FlagPage kFlags;
// The shop, the consignment and the combine.
const ShopPage kShop;
const SideShopPage kSideShop;
const CombinePage kCombine;

// The people, rankings, notices and the character menu.
const MessagesPage kMessages;
const FriendsPage kFriends;
const EnemiesPage kEnemies;
const RankPage kRank;
const AchievementsPage kAchievements;
const CharacterMenuPage kCharacterMenu;
const NoticesPage kNotices;
const NoticeTextPage kNoticeText;

// The main panel's task, skills, functions and clan tabs.
const TaskPage kTask;
const SkillPage kSkills;
const FunctionsPage kFunctions;
const ClanPage kClan;

// The clan's tab stands third where the main panel has five tabs; of four, the functions do.
bool fourMainTabs(const Panel& p) { return p.mainTabCaptions && p.mainTabCaptions->size() == 4; }
// Places, settings and the disciples.
const SettingsPage kSettings;
const AccountPage kAccount;
const AutoPage kAuto;
const AutoOptionsPage kAutoOptions;
const ZonePage kZone;
const TravelPage kTravel;
const MapPage kMap;
const StatsPage kStats;
const InfoTextPage kInfoText;
const PetPage kPet;

const std::vector<PageRow>& table() {
  static const std::vector<PageRow> rows{
      {Panel::TYPE_TRADE, kAnyTab, nullptr, kTrade},
      // The bag, the box and the flags.
      {Panel::TYPE_MAIN, 1, nullptr, kBag},
      {Panel::TYPE_BAG, kAnyTab, &BagBesideBoxPage::holds, kBagBesideBox},
      {Panel::TYPE_BAG, kAnyTab, nullptr, kBag},
      {Panel::TYPE_BOX, kAnyTab, nullptr, kBox},
      {Panel::TYPE_ITEM_LIST, kAnyTab, nullptr, kFlags},
      // The shop, the consignment and the combine.
      {Panel::TYPE_SHOP, kAnyTab, nullptr, kShop},
      {Panel::TYPE_SIDE_SHOP, kAnyTab, nullptr, kSideShop},
      {Panel::TYPE_COMBINE, kAnyTab, nullptr, kCombine},
      // The people, rankings, notices and the character menu.
      {Panel::TYPE_MESSAGE, kAnyTab, nullptr, kMessages},
      {Panel::TYPE_FRIEND, kAnyTab, nullptr, kFriends},
      {Panel::TYPE_ENEMY, kAnyTab, nullptr, kEnemies},
      {Panel::TYPE_RANK, kAnyTab, nullptr, kRank},
      {Panel::TYPE_ACHIEVEMENT, kAnyTab, nullptr, kAchievements},
      {Panel::TYPE_CHARACTER_MENU, kAnyTab, nullptr, kCharacterMenu},
      {Panel::TYPE_NOTICE, kAnyTab, nullptr, kNotices},
      {Panel::TYPE_NOTICE_TEXT, kAnyTab, nullptr, kNoticeText},
      // The main panel's task, skills, functions and clan tabs.
      {Panel::TYPE_MAIN, 0, nullptr, kTask},
      {Panel::TYPE_MAIN, 2, nullptr, kSkills},
      {Panel::TYPE_MAIN, 3, fourMainTabs, kFunctions},
      {Panel::TYPE_MAIN, 3, nullptr, kClan},
      {Panel::TYPE_MAIN, 4, nullptr, kFunctions},
      // Places, settings and the disciples.
      {Panel::TYPE_SETTINGS, kAnyTab, nullptr, kSettings},
      {Panel::TYPE_ACCOUNT, kAnyTab, nullptr, kAccount},
      {Panel::TYPE_AUTO, kAnyTab, nullptr, kAuto},
      {Panel::TYPE_AUTO_SETTINGS, kAnyTab, nullptr, kAutoOptions},
      {Panel::TYPE_ZONE, kAnyTab, nullptr, kZone},
      {Panel::TYPE_TRAVEL, kAnyTab, nullptr, kTravel},
      {Panel::TYPE_MAP, kAnyTab, nullptr, kMap},
      {Panel::TYPE_STATS, kAnyTab, nullptr, kStats},
      {Panel::TYPE_INFO_TEXT, kAnyTab, nullptr, kInfoText},
      {Panel::TYPE_PET, kAnyTab, nullptr, kPet},
      {Panel::TYPE_PET2, kAnyTab, nullptr, kPet},
  };
  return rows;
}

}  // namespace

const PanelPage* PanelPage::of(const Panel& panel) {
  for (const PageRow& row : table()) {
    if (row.type != panel.type) continue;
    if (row.tab != kAnyTab && row.tab != panel.currentTab) continue;
    if (row.holds && !row.holds(panel)) continue;
    return &row.page;
  }
  return nullptr;
}

const std::vector<const PanelPage*>& PanelPage::all() {
  static const std::vector<const PanelPage*> pages = [] {
    std::vector<const PanelPage*> once;
    for (const PageRow& row : table()) {
      bool seen = false;
      for (const PanelPage* p : once) seen = seen || p == &row.page;
      if (!seen) once.push_back(&row.page);
    }
    return once;
  }();
  return pages;
}

}  // namespace game
