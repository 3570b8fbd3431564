// The panel's frame: which page and header each type and tab gets, the money bar, the title
// against the tab bar, the list rows at the edges, the scroll arrows and the combine branch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/image/small.h"
#include "core/text_font.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/fixtures/text_contrast.h"
#include "tests/ui/gamescreen/fight_fixture.h"
#include "tests/ui/panel/panel_screen.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/panel/pages/achievements_page.h"
#include "ui/panel/pages/bag_page.h"
#include "ui/panel/pages/box_page.h"
#include "ui/panel/pages/character_menu_page.h"
#include "ui/panel/pages/clan_page.h"
#include "ui/panel/pages/combine_page.h"
#include "ui/panel/pages/enemies_page.h"
#include "ui/panel/pages/flag_page.h"
#include "ui/panel/pages/friends_page.h"
#include "ui/panel/pages/functions_page.h"
#include "ui/panel/pages/messages_page.h"
#include "ui/panel/pages/notice_text_page.h"
#include "ui/panel/pages/notices_page.h"
#include "ui/panel/pages/rank_page.h"
#include "ui/panel/pages/shop_page.h"
#include "ui/panel/pages/side_shop_page.h"
#include "ui/panel/pages/skill_page.h"
#include "ui/panel/pages/task_page.h"
#include "ui/panel/pages/account_page.h"
#include "ui/panel/pages/auto_options_page.h"
#include "ui/panel/pages/auto_page.h"
#include "ui/panel/pages/info_text_page.h"
#include "ui/panel/pages/map_page.h"
#include "ui/panel/pages/pet_page.h"
#include "ui/panel/pages/settings_page.h"
#include "ui/panel/pages/stats_page.h"
#include "ui/panel/pages/trade_page.h"
#include "ui/panel/pages/travel_page.h"
#include "ui/panel/pages/zone_page.h"
#include "ui/panel/panel_page.h"
#include "ui/ui_command.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/items/map_item.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/world.h"

namespace {

using game::Panel;
using Kind = fixtures::RecordingRenderer::Kind;
using Lines = Panel::HeaderLines;

// The ids differ from one another, so a header that takes the wrong character's picture fails with
// a number that tells whose it took. The first four reach the code through the avatarIds table in
// SetUp, the fifth through the Npc constructor.
constexpr int kPlayerAvatar = 901;
constexpr int kPetAvatar = 902;
constexpr int kCompanionAvatar = 903;
constexpr int kTargetAvatar = 904;
constexpr int kNpcAvatar = 905;

// A drawn colour as 0xRRGGBB.
uint32_t hex(engine::Color c) {
  // Rounded rather than cut off, because a channel held as a float may come out a hair under its
  // whole value, and truncation would then give a colour one step too dark.
  const auto byte = [](float v) { return static_cast<uint32_t>(std::lround(v * 255.0f)); };
  return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// The style is used as an index without a check, so it must be a valid position in kStyleColors.
uint32_t styleColour(int style) {
  return static_cast<uint32_t>(game::TextFont::kStyleColors[style]);
}

// Colours equal to a step of rounding, as the renderer's colour path gives them.
bool near(uint32_t a, uint32_t b) {
  // Channels are compared one at a time, each allowed to differ by 2. So 0x664400 and 0x654600 are
  // near (1, 2 and 0 apart), while 0x664400 and 0x664700 are not, their green being 3 apart.
  for (int shift : {16, 8, 0}) {
    // The cast to int comes before the subtraction, since unsigned values would wrap round to a
    // huge number whenever b is the brighter one.
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2)
      return false;
  }
  return true;
}
// The same packing for a colour read from a picture or a rendered frame, whose channels are bytes
// already. Alpha is dropped, so a transparent pixel compares like an opaque one.
uint32_t hex(engine::Rgba c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

// The colour of a fill: fills are drawn as one-colour textures.
uint32_t fillColour(const fixtures::RecordingRenderer::Call& c) {
  // One pixel stands for the whole fill, which holds for one-colour textures only. A call without
  // a texture gives 0, the same value as black, so a test for black can't tell the two apart.
  return c.texture ? hex(c.texture->pixel(0, 0)) : 0;
}

// The reverse of hex, with full alpha. The casts to uint8_t keep the low byte of each shifted
// value: 0xDAC9B4 becomes 0xDA, 0xC9 and 0xB4.
engine::Rgba rgba(uint32_t v) {
  return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
          255};
}

// Sets up one main panel on a touch-screen canvas, with known avatars and money texts. The tests
// bring a panel into a given state with open or openSecond, then either ask it for a decision
// directly or paint it into a recorder or a pixel frame.
class PanelPaintTest : public fighttest::FightTest {
 protected:
  // The base fixture goes first, because canvas and player, used below, come from it. The panel
  // must also be given to the canvas, as some of the painting depends on whether a panel is the
  // main or the second one.
  void SetUp() override {
    FightTest::SetUp();
    paneltest::useTouchScreen(*canvas, 176);
    Panel::loadImages();
    panel = std::make_shared<Panel>();
    canvas->panel = panel;

    game::Char::State& cs = game::Char::state();
    // The two lists are read side by side: the position of a head id in the first gives the avatar
    // id in the second. Head 32, given to the disciple below, is at position 1 and so yields
    // kPetAvatar.
    cs.avatarHeadIds = {31, 32, 33, 34};
    cs.avatarIds = {kPlayerAvatar, kPetAvatar, kCompanionAvatar, kTargetAvatar};
    player->head = 31;
    game::Char::disciple().head = 32;
    game::Char::secondDisciple().head = 33;
    // Three texts unlike one another, which the money bar test looks up word for word. Changing
    // one here means changing it there and in the contrast test.
    player->goldText = "1.250";
    player->gemText = "48";
    player->rubyText = "7";
  }

  // The panel shows the type with that many tabs, each captioned with its index.
  static void open(Panel& p, int type, int tab, int tabs = 1) {
    // The type and its captions have to be in place before setType, which works from them. The tab
    // is set afterwards, so that the one asked for stands whatever setType leaves there. With tabs
    // = 3 the captions are Tab0, Tab1 and Tab2, each with an empty second line.
    p.type = type;
    Panel::CaptionSet captions;
    for (int j = 0; j < tabs; ++j) captions.push_back({"Tab" + std::to_string(j), ""});
    p.captionsByType[static_cast<std::size_t>(type)] = captions;
    p.setType(0);
    p.currentTab = tab;
    // Puts the panel at the end of its slide. A panel still on its way is painted at another place
    // and without its close command.
    p.slideOffset = p.slideTarget;
    p.isShown = true;
  }

  // A second panel beside the main one.
  std::shared_ptr<Panel> openSecond(int type, int tab, int tabs = 1) {
    // The canvas gets the panel before it is opened, so that it already counts as the second one.
    // It stays there until canvas->secondPanel is reset, which the looping tests do at the end of
    // a case; otherwise the next case would find two panels.
    auto second = std::make_shared<Panel>();
    canvas->secondPanel = second;
    open(*second, type, tab, tabs);
    return second;
  }

  // Paints into a fresh recorder, so the texts returned come from this one painting and not from
  // an earlier one.
  std::vector<std::string> paintTexts(Panel& p) {
    fixtures::RecordingRenderer rec{{640, 360}};
    game::DrawContext g(rec);
    p.paint(g);
    return rec.texts();
  }

  // Compares whole strings, so looking for "7" does not succeed on a text such as "17".
  static bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  // Shared with canvas->panel, so a change made through this pointer is seen by the code that asks
  // the canvas for its main panel.
  std::shared_ptr<Panel> panel;
};

// Asks PanelPage::of for the page and compares its class, without painting anything.
TEST_F(PanelPaintTest, EachTypeAndTabPaintsItsOwnPage) {
  const struct {
    // The number of main tab captions matters for the main type: with four, tab 3 is the functions
    // page, and with five, tab 3 is the clan page and the functions move to tab 4. The other types
    // leave it at 0.
    int type, tab, mainTabs;
    bool onSecond;
    // The page class the table gives; none for the unused types.
    const std::type_info* pageClass;
  } cases[] = {
      {Panel::TYPE_MAIN, 0, 4, false, &typeid(game::TaskPage)},
      {Panel::TYPE_MAIN, 1, 4, false, &typeid(game::BagPage)},
      {Panel::TYPE_MAIN, 2, 4, false, &typeid(game::SkillPage)},
      {Panel::TYPE_MAIN, 3, 4, false, &typeid(game::FunctionsPage)},
      {Panel::TYPE_MAIN, 3, 5, false, &typeid(game::ClanPage)},
      {Panel::TYPE_MAIN, 4, 5, false, &typeid(game::FunctionsPage)},
      {Panel::TYPE_SHOP, 2, 0, false, &typeid(game::ShopPage)},
      {Panel::TYPE_SIDE_SHOP, 0, 0, false, &typeid(game::SideShopPage)},
      {Panel::TYPE_BOX, 0, 0, false, &typeid(game::BoxPage)},
      {Panel::TYPE_BOX, 1, 0, false, &typeid(game::BoxPage)},
      {Panel::TYPE_ZONE, 0, 0, false, &typeid(game::ZonePage)},
      {Panel::TYPE_MAP, 0, 0, false, &typeid(game::MapPage)},
      {Panel::TYPE_BAG, 0, 0, true, &typeid(game::BagPage)},
      {Panel::TYPE_MESSAGE, 0, 0, false, &typeid(game::MessagesPage)},
      {Panel::TYPE_ACHIEVEMENT, 0, 0, false, &typeid(game::AchievementsPage)},
      {Panel::TYPE_CHARACTER_MENU, 0, 0, false, &typeid(game::CharacterMenuPage)},
      {Panel::TYPE_FRIEND, 0, 0, false, &typeid(game::FriendsPage)},
      {Panel::TYPE_COMBINE, 0, 0, false, &typeid(game::CombinePage)},
      {Panel::TYPE_COMBINE, 1, 0, false, &typeid(game::CombinePage)},
      {Panel::TYPE_TRADE, 0, 0, false, &typeid(game::TradePage)},
      {Panel::TYPE_TRADE, 0, 0, true, &typeid(game::TradePage)},
      {Panel::TYPE_TRADE, 2, 0, false, &typeid(game::TradePage)},
      {Panel::TYPE_TRAVEL, 0, 0, false, &typeid(game::TravelPage)},
      {Panel::TYPE_RANK, 0, 0, false, &typeid(game::RankPage)},
      {Panel::TYPE_ENEMY, 0, 0, false, &typeid(game::EnemiesPage)},
      {Panel::TYPE_ITEM_LIST, 0, 0, false, &typeid(game::FlagPage)},
      {Panel::TYPE_SETTINGS, 0, 0, false, &typeid(game::SettingsPage)},
      {Panel::TYPE_ACCOUNT, 0, 0, false, &typeid(game::AccountPage)},
      {Panel::TYPE_PET, 0, 0, false, &typeid(game::PetPage)},
      {Panel::TYPE_PET2, 1, 0, false, &typeid(game::PetPage)},
      {Panel::TYPE_PET, 2, 0, false, &typeid(game::PetPage)},
      {Panel::TYPE_PET2, 3, 0, false, &typeid(game::PetPage)},
      {Panel::TYPE_NOTICE, 0, 0, false, &typeid(game::NoticesPage)},
      {Panel::TYPE_NOTICE_TEXT, 0, 0, false, &typeid(game::NoticeTextPage)},
      {Panel::TYPE_INFO_TEXT, 1, 0, false, &typeid(game::InfoTextPage)},
      {Panel::TYPE_AUTO_SETTINGS, 0, 0, false, &typeid(game::AutoOptionsPage)},
      {Panel::TYPE_STATS, 0, 0, false, &typeid(game::StatsPage)},
      {Panel::TYPE_AUTO, 0, 0, false, &typeid(game::AutoPage)},
      {5, 0, 0, false, nullptr},
      {6, 0, 0, false, nullptr},
      {Panel::TYPE_PET, 4, 0, false, &typeid(game::PetPage)},
  };
  // One panel object serves all the cases that are not on the second panel, so the fields that
  // decide the page are written anew in each round.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " tab " << c.tab << " main tabs "
                                    << c.mainTabs << (c.onSecond ? " on the second panel" : ""));
    // openSecond returns a temporary pointer. The reference stays good because the canvas holds
    // the panel too, until the reset at the end of the round.
    Panel& p = c.onSecond ? *openSecond(c.type, c.tab) : *panel;
    p.type = c.type;
    p.currentTab = c.tab;
    // The size of this set is what counts here; the texts "a" and "b" are fillers.
    p.mainTabCaptions = Panel::CaptionSet(static_cast<std::size_t>(c.mainTabs), {"a", "b"});
    const game::PanelPage* page = game::PanelPage::of(p);
    if (!c.pageClass) {
      EXPECT_EQ(page, nullptr);
    } else {
      // An assertion and not an expectation, because typeid on a dereferenced null pointer throws.
      // With a real object it gives the class of the object itself rather than PanelPage.
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(typeid(*page), *c.pageClass);
    }
    canvas->secondPanel.reset();
  }
}

// Checks the header as a decision, through headerChoice, so neither pictures nor text painting
// come into it.
TEST_F(PanelPaintTest, EachTypeAndTabHasItsHeaderPictureAndLines) {
  auto target = std::make_shared<game::Char>();
  // Head 34 is the last entry of avatarHeadIds, so this character's picture is kTargetAvatar.
  target->head = 34;
  auto shopKeeper = std::make_shared<game::Npc>(-1, 0, 10, 10, 0, kNpcAvatar);
  // An avatar of -1 is a header with no picture: the clan tab, the shop's tab 0 with no npc in
  // focus, the character menu without a target, and type 6. The shop rows also show that tab 2
  // gives the player's picture on the main panel but the npc's on the second.
  const struct {
    int type, tab, tabs, mainTabs;
    bool second, ownSummary, withTarget, withNpcFocus;
    int avatar;
    Lines lines;
    bool companion;
  } cases[] = {
      {Panel::TYPE_MAIN, 0, 4, 4, false, false, false, false, kPlayerAvatar, Lines::kMySummary,
       false},
      {Panel::TYPE_MAIN, 1, 4, 4, false, false, false, false, kPlayerAvatar, Lines::kMyStats,
       false},
      {Panel::TYPE_MAIN, 1, 4, 4, false, true, false, false, kPlayerAvatar, Lines::kMySummary,
       false},
      {Panel::TYPE_MAIN, 2, 4, 4, false, false, false, false, kPlayerAvatar, Lines::kStandingInfo,
       false},
      {Panel::TYPE_MAIN, 3, 5, 5, false, false, false, false, -1, Lines::kClanInfo, false},
      {Panel::TYPE_MAIN, 3, 4, 4, false, false, false, false, kPlayerAvatar, Lines::kAccountInfo,
       false},
      {Panel::TYPE_MAIN, 4, 5, 5, false, false, false, false, kPlayerAvatar, Lines::kAccountInfo,
       false},
      {Panel::TYPE_AUTO, 0, 1, 0, false, false, false, false, kPlayerAvatar, Lines::kAccountInfo,
       false},
      {Panel::TYPE_SHOP, 2, 3, 0, false, false, false, true, kPlayerAvatar, Lines::kShopInfo,
       false},
      {Panel::TYPE_SHOP, 0, 3, 0, false, false, false, true, kNpcAvatar, Lines::kShopInfo, false},
      {Panel::TYPE_SHOP, 2, 3, 0, true, false, false, true, kNpcAvatar, Lines::kShopInfo, false},
      {Panel::TYPE_SHOP, 0, 3, 0, false, false, false, false, -1, Lines::kShopInfo, false},
      {Panel::TYPE_BOX, 0, 2, 0, false, false, false, false, 526, Lines::kBoxInfo, false},
      {Panel::TYPE_BOX, 1, 2, 0, false, false, false, false, kPlayerAvatar, Lines::kMyStats, false},
      {Panel::TYPE_ZONE, 0, 1, 0, false, false, false, false, 561, Lines::kZoneInfo, false},
      {Panel::TYPE_TRAVEL, 0, 1, 0, false, false, false, false, kPlayerAvatar, Lines::kMapInfo,
       false},
      {Panel::TYPE_COMBINE, 0, 2, 0, false, false, false, false, 1410, Lines::kCombineInfo, false},
      {Panel::TYPE_COMBINE, 1, 2, 0, false, false, false, false, kPlayerAvatar, Lines::kMySummary,
       false},
      {Panel::TYPE_NOTICE_TEXT, 0, 1, 0, false, false, false, false, kPlayerAvatar,
       Lines::kMySummary, false},
      {Panel::TYPE_TRADE, 1, 2, 0, false, false, true, false, kPlayerAvatar, Lines::kTradeSteps,
       false},
      {Panel::TYPE_TRADE, 0, 1, 0, true, false, true, false, kTargetAvatar,
       Lines::kCharacterSummary, false},
      {Panel::TYPE_TRADE, 2, 3, 0, false, false, true, false, kTargetAvatar,
       Lines::kCharacterSummary, false},
      {Panel::TYPE_CHARACTER_MENU, 0, 1, 0, false, false, true, false, kTargetAvatar,
       Lines::kCharacterSummary, false},
      {Panel::TYPE_CHARACTER_MENU, 0, 1, 0, false, false, false, false, -1, Lines::kNone, false},
      {Panel::TYPE_PET, 0, 4, 0, false, false, false, false, kPetAvatar, Lines::kDiscipleSummary,
       false},
      {Panel::TYPE_PET, 2, 4, 0, false, false, false, false, kPetAvatar, Lines::kDiscipleStatus,
       false},
      {Panel::TYPE_PET2, 1, 4, 0, false, false, false, false, kCompanionAvatar,
       Lines::kDiscipleInfo, true},
      {Panel::TYPE_PET2, 3, 4, 0, false, false, false, false, kPlayerAvatar, Lines::kMyStats,
       false},
      {6, 0, 1, 0, false, false, false, false, -1, Lines::kNone, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " tab " << c.tab);
    Panel& p = c.second ? *openSecond(c.type, c.tab, c.tabs) : *panel;
    // The second panel has been opened by openSecond already; the main one is opened again in each
    // round, which clears away the type and tab of the round before.
    if (!c.second) open(p, c.type, c.tab, c.tabs);
    p.mainTabCaptions = Panel::CaptionSet(static_cast<std::size_t>(c.mainTabs), {"a", "b"});
    // This flag turns the lines of main tab 1 from kMyStats into kMySummary and leaves the avatar
    // as it is.
    p.showOwnSummary = c.ownSummary;
    p.targetCharacter = c.withTarget ? target : nullptr;
    // The player outlives the round, so the focus is written in both directions; a focus left over
    // would give the next shop row the npc's picture.
    player->targetNpc = c.withNpcFocus ? shopKeeper : nullptr;
    const Panel::HeaderChoice h = p.headerChoice();
    EXPECT_EQ(h.avatar, c.avatar);
    EXPECT_EQ(h.lines, c.lines);
    EXPECT_EQ(h.companion, c.companion);
    // The character goes with the summary lines and not with the target as such: trade tab 1 has a
    // target set, but its lines are kTradeSteps, and there the pointer must be null.
    EXPECT_EQ(h.character, c.lines == Lines::kCharacterSummary ? target : nullptr);
    canvas->secondPanel.reset();
  }
}

TEST_F(PanelPaintTest, AFixedTitleStandsInPlaceOfTheTabBar) {
  open(*panel, Panel::TYPE_MAIN, 1, 4);
  // These captions replace the ones that open has generated, so the assignment has to follow it.
  panel->tabCaptions = {{"Nhiệm", "Vụ"}, {"Hành", "Trang"}, {"Kỹ", "Năng"}, {"Chức", "Năng"}};
  // The pointer is on tab 2 while tab 1 is open, which keeps the shine of the one apart from the
  // dark green captions of the other.
  panel->hoverTab = 2;
  ASSERT_TRUE(game::MapItem::images().flareImage);
  // The pointer's tab shines: a picture centred on the tab at y 62.
  const auto flareAt = [](const fixtures::RecordingRenderer& r, float cx) {
    const auto textures = r.callsOf(Kind::Texture);
    return std::any_of(textures.begin(), textures.end(), [&](const auto& t) {
      // The width test leaves out the one-pixel pieces that borders and fills are made of. The
      // centres are compared exactly, which works as long as the picture's size puts its middle on
      // a whole or half pixel.
      const engine::RectF o = t.outputRect();
      return o.w > 1 && o.x + o.w / 2 == cx && o.y + o.h / 2 == 62;
    });
  };
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  panel->paint(g);
  EXPECT_TRUE(
      flareAt(rec, static_cast<float>(panel->tabsX + 2 * panel->tabWidth + panel->tabWidth / 2)));
  std::vector<std::string> captions;
  for (const auto& call : rec.callsOf(Kind::Text)) {
    // Keeps the texts of the tab bar: the header's lines lie above y 40, and the list starts below
    // 78.
    if (call.rect.y < 40 || call.rect.y > 78) continue;
    captions.push_back(call.text);
    // The open tab's caption is the dark green, the others grey.
    EXPECT_PRED2(near, hex(call.color),
                 styleColour(call.text == "Hành" || call.text == "Trang" ? 12 : 14))
        << call.text;
  }
  // The order counts as well as the content: tabs from left to right, and within a tab the upper
  // line before the lower.
  EXPECT_EQ(captions, (std::vector<std::string>{"Nhiệm", "Vụ", "Hành", "Trang", "Kỹ", "Năng",
                                                "Chức", "Năng"}));

  open(*panel, Panel::TYPE_ZONE, 0);
  // The pointer is put on the first tab on purpose, so that the missing shine below is due to the
  // title and not to a pointer that is elsewhere.
  panel->hoverTab = 0;
  // The same recorder is used again; without clearing it the captions and the shine of the first
  // painting would still be found.
  rec.clear();
  panel->paint(g);
  const auto texts = rec.texts();
  EXPECT_TRUE(has(texts, "Chọn khu vực"));
  EXPECT_FALSE(has(texts, "Tab0"));
  EXPECT_FALSE(flareAt(rec, static_cast<float>(panel->tabsX + panel->tabWidth / 2)));
  const auto title = rec.callsOf(Kind::Text);
  const auto it = std::find_if(title.begin(), title.end(),
                               [](const auto& c) { return c.text == "Chọn khu vực"; });
  // Guards the dereference of the iterator in the next check.
  ASSERT_NE(it, title.end());
  EXPECT_PRED2(near, hex(it->color), styleColour(5));
}

// The main panel loses its money bar on tab 2 of the trade alone; its other two trade tabs keep
// it.
TEST_F(PanelPaintTest, TheMoneyBarIsLeftOutOnTheReceivedOffersAndOnTheSecondPanel) {
  const struct {
    int type, tab, tabs;
    bool onSecond, shown;
  } cases[] = {
      {Panel::TYPE_MAIN, 1, 4, false, true},  {Panel::TYPE_TRADE, 0, 3, false, true},
      {Panel::TYPE_TRADE, 1, 3, false, true}, {Panel::TYPE_TRADE, 2, 3, false, false},
      {Panel::TYPE_TRADE, 0, 1, true, false}, {Panel::TYPE_BAG, 0, 1, true, false},
      {Panel::TYPE_AUTO, 0, 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " tab " << c.tab
                                    << (c.onSecond ? " on the second panel" : ""));
    Panel& p = c.onSecond ? *openSecond(c.type, c.tab, c.tabs) : *panel;
    if (!c.onSecond) open(p, c.type, c.tab, c.tabs);
    const auto texts = paintTexts(p);
    // All three amounts are tested against the same flag, so a bar painted in part fails in either
    // kind of case.
    for (const char* money : {"1.250", "48", "7"}) EXPECT_EQ(has(texts, money), c.shown) << money;
    canvas->secondPanel.reset();
  }
}

TEST_F(PanelPaintTest, RowsOneHeightAboveTheListAndDownToItsBottomEdgeAreDrawn) {
  open(*panel, Panel::TYPE_FRIEND, 0);
  // Set by hand after opening, because the table below is worked out for rows of 24.
  panel->rowHeight = 24;
  // The two sizes are asserted first: with another list area the numbers in the table would mean
  // nothing.
  ASSERT_EQ(panel->listY(), 80);
  ASSERT_EQ(panel->listH(), 264);
  // A row's top is 80 + 24 * row - scroll, and it is shown from 56 (80 - 24) to 344 (80 + 264),
  // both included. Row 0 at scroll 24 has its top at 56 and is shown, at 25 it is at 55 and is
  // not. Row 12 at scroll 24 has its top at 344 and is shown, at 23 it is at 345 and is not.
  const struct {
    int scroll, row;
    bool shown;
  } cases[] = {
      {0, -1, true},   // its top at listY - rowHeight
      {0, -2, false},  // a pixel past that
      {0, 11, true},   // its top on the bottom edge
      {0, 12, false}, {48, 1, true},  {48, 0, false},  {24, 0, true},
      {25, 0, false}, {24, 12, true}, {23, 12, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scroll " << c.scroll << " row " << c.row);
    panel->scrollOffset = c.scroll;
    EXPECT_EQ(panel->rowShown(c.row), c.shown);
  }

  // The list is clipped to its area and scrolled; a row's background leaves a pixel of gap.
  panel->scrollOffset = 30;
  panel->selectedRow = 1;
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  // beginList leaves the clip and the translation on the context for the row painters that follow,
  // so a row is painted at its unscrolled place and lands 30 pixels higher.
  panel->beginList(g);
  EXPECT_TRUE(g.clipOn());
  EXPECT_EQ(g.getTranslateY(), -30);

  // The recorder keeps calls and not their clipped result, so the cut at the list's edge is read
  // from real pixels.
  fixtures::HeadlessFrame frame(640, 360);
  frame.render([&](engine::Renderer& r) {
    game::DrawContext hg(r);
    panel->beginList(hg);
    // The range starts before the first row and leaves the choice to rowShown. At scroll 30 the
    // tops are 26, 50, 74 and 98, so rows -1 and 0 are skipped and rows 1 and 2 are painted.
    for (int row = -1; row < 3; ++row) {
      if (panel->rowShown(row)) panel->paintRowBack(hg, row, 26, 24);
    }
  });
  // Row 0 lies above the clip; row 1 (selected) from y 74 is cut at the list's top (80).
  EXPECT_PRED2(near, hex(frame.at(10, 79)), 0x000000);
  // The selected row has a colour of its own for the cell at the left and for the rest of the row,
  // so both are sampled.
  EXPECT_PRED2(near, hex(frame.at(10, 85)), Panel::kCellSelected);
  EXPECT_PRED2(near, hex(frame.at(100, 85)), Panel::kRowSelected);
  EXPECT_PRED2(near, hex(frame.at(25, 85)), Panel::kCellSelected);
  EXPECT_PRED2(near, hex(frame.at(26, 85)), 0x000000);   // between the cell and the row
  // Row 1 takes the pixels from 74 to 97 but fills them to 96 only; row 2 begins at 98 with the
  // normal colours.
  EXPECT_PRED2(near, hex(frame.at(100, 97)), 0x000000);  // the gap under row 1
  EXPECT_PRED2(near, hex(frame.at(10, 100)), Panel::kCellNormal);
  EXPECT_PRED2(near, hex(frame.at(100, 100)), Panel::kRowNormal);
}

// Calls paintScrollArrows alone, so the textures recorded are the arrows and nothing else of the
// panel.
TEST_F(PanelPaintTest, ScrollArrowsShowWhereTheListGoesOnAndAlwaysOnAPagedShop) {
  // Asserted up front, since without the sheet the cases that expect no arrow would say nothing.
  ASSERT_TRUE(game::Monster::arrowSheet());
  // The upper arrow needs a scroll of more than 24, so 24 is still the top and 25 is not. With no
  // rows neither is shown, even at scroll 50 of 100. Shop type 2 with more than one page shows
  // both on the main panel, rows or not, while one page, the second panel or shop type 0 does not.
  const struct {
    const char* name;
    int scroll, limit, rows, shopType, pages;
    bool mainPanel, up, down;
  } cases[] = {
      {"at the top", 0, 100, 5, -1, 0, true, false, true},
      {"just past the top", 25, 100, 5, -1, 0, true, true, true},
      {"24 down is still the top", 24, 100, 5, -1, 0, true, false, true},
      {"at the bottom", 100, 100, 5, -1, 0, true, true, false},
      {"no rows", 50, 100, 0, -1, 0, true, false, false},
      {"paged shop, no rows", 0, 0, 0, 2, 3, true, true, true},
      {"paged shop of one page", 0, 0, 0, 2, 1, true, false, false},
      {"paged shop on the second panel", 0, 0, 0, 2, 3, false, false, false},
      {"shop of another kind", 0, 0, 0, 0, 3, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<Panel> p = panel;
    if (!c.mainPanel) p = openSecond(Panel::TYPE_SHOP, 0, 2);
    if (c.mainPanel) open(*p, Panel::TYPE_SHOP, 0, 2);
    // Set after opening, as opening the panel may write the scroll and row values itself.
    p->scrollOffset = c.scroll;
    p->scrollLimit = c.limit;
    p->rowCount = c.rows;
    p->shopType = c.shopType;
    // The page counts belong to the single World and outlast a round. They are reset first and
    // then set for tab 0, the tab that is open here.
    game::World::instance().shopPages.reset(2);
    game::World::instance().shopPages.setCount(0, c.pages);
    fixtures::RecordingRenderer rec{{640, 360}};
    game::DrawContext g(rec);
    // The painter has to drop this offset before drawing: the places expected below are counted
    // from the panel's own list and contain neither the 5 nor the -40.
    g.translate(5, -40);  // where a list painter leaves it
    p->paintScrollArrows(g);
    bool up = false;
    bool down = false;
    for (const auto& t : rec.callsOf(Kind::Texture)) {
      const engine::RectF r = t.outputRect();
      EXPECT_EQ(r.x, p->listX() + p->listW() - 12);
      // A picture drawn upside down may come with a negative height, in which case r.y is its
      // lower edge. With y 100 and height -6 the top is 94, which the smaller of the two values
      // gives.
      const float top = std::min(r.y, r.y + r.h);
      // The upper arrow starts 3 pixels below the list's top, the lower one 8 above its bottom.
      // The place decides which arrow was found, as both are cut from the same sheet.
      if (top == p->listY() + 3) up = true;
      if (top == p->listY() + p->listH() - 8) down = true;
    }
    EXPECT_EQ(up, c.up);
    EXPECT_EQ(down, c.down);
    canvas->secondPanel.reset();
  }
}

// The main panel's combineResult governs both panels: at 0 the animation is running, at -1 the
// frames are back.
TEST_F(PanelPaintTest, WhileTheMainPanelCombinesNeitherPanelDrawsItsFrame) {
  open(*panel, Panel::TYPE_COMBINE, 0, 2);
  auto second = openSecond(Panel::TYPE_BAG, 0);
  panel->combineResult = 0;
  panel->combineKind = 3;
  // Hidden items and a result icon of -1 leave the animation itself nothing to draw, so whatever
  // text or frame colour turned up would come from the panel.
  panel->combine.itemsShown = false;
  panel->combine.resultIcon = -1;

  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  second->paint(g);
  // The second panel must make no call at all, not even a fill, though the combining state is set
  // on the other panel.
  EXPECT_TRUE(rec.calls().empty());

  panel->paint(g);
  // The recorder is still empty from the second panel's turn, so it needs no clearing here.
  EXPECT_TRUE(rec.texts().empty());
  fixtures::HeadlessFrame frame(640, 360);
  const auto paintMain = [&] {
    frame.render([&](engine::Renderer& r) {
      game::DrawContext hg(r);
      panel->paint(hg);
    });
  };
  paintMain();
  // A colour of the panel's frame serves as the witness, counted with a tolerance of 2 per channel
  // over the left 176 columns.
  EXPECT_EQ(frame.countColor({0, 0, 176, 360}, rgba(0xDAC9B4), 2), 0);

  panel->combineResult = -1;
  paintMain();
  // The counterpart to the zero above: the same count on the same area passes 1000 once the frame
  // is painted, which shows that the colour is a fit sign of it.
  EXPECT_GT(frame.countColor({0, 0, 176, 360}, rgba(0xDAC9B4), 2), 1000);
}

TEST_F(PanelPaintTest, TheComparisonMarkShowsTheDistanceFromTheWornItem) {
  open(*panel, Panel::TYPE_BAG, 0);
  panel->infoBox = std::make_shared<game::TalkBox>();
  panel->infoBox->x = 200;
  panel->infoBox->y = 90;
  // With no picture for the info box, the extras come down to the mark being tested.
  panel->infoIcon = -1;
  auto t = std::make_shared<game::ItemTemplate>(12, 1, 0, "Giáp Sương", "", 1, 0, 40, -1, true);
  panel->selectedItem = std::make_shared<game::Item>();
  panel->selectedItem->itemTemplate = t;
  // The mark shows the size of the difference and leaves its sign to the colour: -2 is written "2"
  // in style 1, and 3 is written "3" in style 7.
  const struct {
    int value;
    std::string text;
    int style;
  } cases[] = {{-1, "", 0}, {0, "", 0}, {-2, "2", 1}, {3, "3", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    panel->selectedItem->compareValue = c.value;
    fixtures::RecordingRenderer rec{{640, 360}};
    game::DrawContext g(rec);
    panel->paintInfoBoxExtras(g);
    std::vector<std::string> marks;
    for (const auto& text : rec.callsOf(Kind::Text)) {
      // Other texts are passed over, so the count below says how often the expected mark was
      // written; twice would fail as well as not at all.
      if (text.text != c.text) continue;
      marks.push_back(text.text);
      EXPECT_PRED2(near, hex(text.color), styleColour(c.style));
    }
    EXPECT_EQ(marks.size(), c.text.empty() ? 0u : 1u);
  }
}

TEST_F(PanelPaintTest, ThePanelsOwnTextsReadOnItsFrame) {
  // The readings of both paintings are gathered first and judged together at the end, which also
  // lets the last checks search them all.
  std::vector<fixtures::TextReading> all;
  // Paints the panel through readTexts and keeps a reading for each text found. The name goes into
  // the picture's file name, so it has to differ between calls.
  const auto read = [&](Panel& p, const std::string& name) {
    const auto readings = fixtures::readTexts(
        640, 360,
        [&](engine::Renderer& r) {
          game::DrawContext g(r);
          p.paint(g);
        },
        "contrast/panel_" + name + ".png");
    // A painting that gives no readings would otherwise pass, as the loop over the ratios would
    // have nothing to test.
    EXPECT_FALSE(readings.empty()) << name;
    all.insert(all.end(), readings.begin(), readings.end());
  };
  // The main type brings the tab bar and the travel type a fixed title, so the two paintings cover
  // both kinds of bar.
  open(*panel, Panel::TYPE_MAIN, 1, 4);
  panel->tabCaptions = {{"Nhiệm", "Vụ"}, {"Hành", "Trang"}, {"Kỹ", "Năng"}, {"Chức", "Năng"}};
  read(*panel, "tabs");
  open(*panel, Panel::TYPE_TRAVEL, 0);
  read(*panel, "title");
  for (const auto& reading : all) {
    // Printed for passing texts too, so the output shows how far each one is from the limit.
    std::cout << fixtures::describe(reading) << '\n';
    EXPECT_GE(reading.ratio, 4.5) << fixtures::describe(reading);
  }
  // The ratio loop says nothing about a text that was not read. These checks make sure that a tab
  // caption, a fixed title and an amount from the money bar were among those measured.
  const auto seen = [&](const std::string& text) {
    return std::any_of(all.begin(), all.end(), [&](const auto& r) { return r.text == text; });
  };
  EXPECT_TRUE(seen("Hành"));
  EXPECT_TRUE(seen("Chọn nơi muốn đến"));
  EXPECT_TRUE(seen("1.250"));
}

// Some types choose by what stands beside them: combine and box keep their tabs when alone and
// turn to a title when a second panel is open. The trade does so by side, with tabs on the main
// panel and a title on the second.
TEST_F(PanelPaintTest, EachTypeShowsItsTitleOrTheTabBar) {
  const struct {
    const char* name;
    int type;
    // secondExists matters for the rows on the main panel, where a bag is opened beside it; a row
    // on the second panel makes its own through openSecond.
    bool onSecond, secondExists;
    std::string title;  // empty: the tab bar
    bool atListCentre;
  } cases[] = {
      {"trade on the main panel", Panel::TYPE_TRADE, false, true, "", false},
      {"trade on the second panel", Panel::TYPE_TRADE, true, true, "Item nhận", true},
      {"combine alone", Panel::TYPE_COMBINE, false, false, "", false},
      {"combine beside the bag", Panel::TYPE_COMBINE, false, true, "Nâng cấp", true},
      {"box alone", Panel::TYPE_BOX, false, false, "", false},
      {"box beside the bag", Panel::TYPE_BOX, false, true, "Rương đồ", true},
      {"bag beside the box", Panel::TYPE_BAG, true, true, "Trang bị", false},
      {"messages", Panel::TYPE_MESSAGE, false, false, "Tin nhắn [Ấn để chat]", false},
      {"ranking", Panel::TYPE_RANK, false, false, "Bảng Gió Lặng", true},
      {"achievements", Panel::TYPE_ACHIEVEMENT, false, false, "Nhiệm vụ thành tích", true},
      {"travel", Panel::TYPE_TRAVEL, false, false, "Chọn nơi muốn đến", false},
      {"side shop", Panel::TYPE_SIDE_SHOP, false, false, "Kí gửi", false},
      {"automation", Panel::TYPE_AUTO, false, false, "Chức năng auto", true},
      {"automation options", Panel::TYPE_AUTO_SETTINGS, false, false, "Chức Năng MOD", true},
      {"player information", Panel::TYPE_STATS, false, false, "Thông tin player", true},
      {"shop", Panel::TYPE_SHOP, false, false, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Three tabs, so that the first tab's centre is not the list's.
    if (c.secondExists && !c.onSecond) openSecond(Panel::TYPE_BAG, 0);
    Panel& p = c.onSecond ? *openSecond(c.type, 0, 3) : *panel;
    if (!c.onSecond) open(p, c.type, 0, 3);
    // Given to the panel in every round, but expected in the ranking row alone, whose title is
    // this text and not a fixed one.
    p.rankTitle = "Bảng Gió Lặng";
    fixtures::RecordingRenderer rec{{640, 360}};
    game::DrawContext g(rec);
    p.paint(g);
    const auto texts = rec.callsOf(Kind::Text);
    // The title in the bar; the header above may name the page too.
    const auto titled = std::find_if(texts.begin(), texts.end(), [&](const auto& t) {
      // An empty title matches no tab caption here; for those rows the iterator is not used.
      return t.text == c.title && t.outputRect().y >= 40 && t.outputRect().y < 78;
    });
    if (c.title.empty()) {
      // The first and the last of the three captions are looked for, so a bar cut short would
      // fail.
      EXPECT_TRUE(has(rec.texts(), "Tab0") && has(rec.texts(), "Tab2"));
    } else {
      EXPECT_FALSE(has(rec.texts(), "Tab0"));
      ASSERT_NE(titled, texts.end());
      const engine::RectF r = titled->outputRect();
      const float centre = r.x + r.w / 2;
      // A title stands either over the middle of the list or over the middle of the first tab, and
      // this picks the place the row expects, measured from the panel's own corner.
      const int x = c.atListCentre ? p.listX() + p.listW() / 2 : p.tabsX + p.tabWidth / 2;
      // If the two middles were the same, the check below could not tell which one the title was
      // centred on.
      ASSERT_NE(p.listX() + p.listW() / 2, p.tabsX + p.tabWidth / 2);
      // frameX takes the place from the panel to the screen, which matters for a second panel that
      // stands further right. The tolerance covers the halves lost in the integer divisions.
      EXPECT_NEAR(centre, p.frameX + x, 1.0f);
      EXPECT_PRED2(near, hex(titled->color), styleColour(5));
    }
    // Either way the orange line closes the bar at y 78.
    const auto fills = rec.callsOf(Kind::Texture);
    // The line is recognised by place, size and colour together, since many other fills share one
    // or two of them.
    EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const auto& f) {
      const engine::RectF r = f.outputRect();
      return r.y == 78 && r.h == 1 && r.w == p.frameW - 2 && near(fillColour(f), 0xCE5E0C);
    }));
    canvas->secondPanel.reset();
  }
}

TEST_F(PanelPaintTest, TabCaptionsSitOnTheirLinesAndTheClanTabShinesForNews) {
  open(*panel, Panel::TYPE_MAIN, 0, 5);
  // The last two captions are both of one line but built differently, one with an empty second
  // text and one without a second entry, and the painter has to treat them alike.
  panel->tabCaptions = {{"Nhiệm", "Vụ"}, {"Hành", "Trang"}, {"Kỹ", "Năng"}, {"Bang", ""}, {"Chức"}};
  // The clan tab exists when the main type has five captions, so this set has to agree with the
  // one being shown.
  panel->mainTabCaptions = panel->tabCaptions;
  game::World::instance().social.setClanNews(true);
  const game::ImagePtr& flare = game::MapItem::images().flareImage;
  // Counts the shines whose middle is that of tab 3 and whose lower edge is at y 77. The tab sizes
  // are read at each call, so it still fits after the panel is opened with another number of tabs.
  const auto flaresOnTheClanTab = [&](const fixtures::RecordingRenderer& rec) {
    const float cx = static_cast<float>(panel->tabsX + 3 * panel->tabWidth + panel->tabWidth / 2);
    const auto textures = rec.callsOf(Kind::Texture);
    return std::count_if(textures.begin(), textures.end(), [&](const auto& t) {
      const engine::RectF o = t.outputRect();
      return t.texture == flare->texture().get() && o.x + o.w / 2 == cx && o.y + o.h == 77;
    });
  };
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  // Set before painting, because the mark depends on the frame number: 8 is a frame on which it
  // shows.
  canvas->frameCount = 8;
  panel->paint(g);
  EXPECT_GT(flaresOnTheClanTab(rec), 0);

  // A caption of two lines starts at 55 and 66 (two below 53 and 64, so that the first line's
  // accents clear the button's top border), one of one line (an empty or no second) at 59; the
  // font lifts them by its own label shift.
  const int lift = game::TextFont::labelShift() - game::TextFont::font(14).lift();
  const struct {
    std::string text;
    int y;
  } lines[] = {{"Nhiệm", 55}, {"Vụ", 66}, {"Hành", 55}, {"Bang", 59}, {"Chức", 59}};
  for (const auto& line : lines) {
    SCOPED_TRACE(line.text);
    const auto texts = rec.callsOf(Kind::Text);
    const auto it = std::find_if(texts.begin(), texts.end(),
                                 [&](const auto& t) { return t.text == line.text; });
    ASSERT_NE(it, texts.end());
    // The lift is added because the font moves the glyphs from the line they are asked for, and
    // outputRect reports where they ended up.
    EXPECT_EQ(it->outputRect().y, line.y + lift);
  }
  // The open tab's box is the highlighted one.
  const auto fills = rec.callsOf(Kind::Texture);
  // Finds the fill inside a tab's box, 10 pixels in from the tab's left edge at y 62. The first
  // match counts, so it must be checked against end before it is read.
  const auto boxFill = [&](int tab) {
    return std::find_if(fills.begin(), fills.end(), [&](const auto& f) {
      return f.outputRect().x == panel->tabsX + tab * panel->tabWidth + 10 &&
             f.outputRect().y == 62;
    });
  };
  ASSERT_NE(boxFill(0), fills.end());
  ASSERT_NE(boxFill(1), fills.end());
  EXPECT_PRED2(near, fillColour(*boxFill(0)), 0xB7E8B0);
  EXPECT_PRED2(near, fillColour(*boxFill(1)), 0xFFE5C7);

  // The mark blinks on every fourth frame, and only on the main panel's five tabs.
  rec.clear();
  canvas->frameCount = 9;
  panel->paint(g);
  EXPECT_EQ(flaresOnTheClanTab(rec), 0);
  open(*panel, Panel::TYPE_MAIN, 0, 4);
  // Back to a frame on which the mark would show, so that its absence now comes from the four tabs
  // and not from the blinking.
  canvas->frameCount = 8;
  rec.clear();
  panel->paint(g);
  EXPECT_EQ(flaresOnTheClanTab(rec), 0);
  // The news flag sits in the single World and would otherwise stay on for the tests that run
  // later.
  game::World::instance().social.setClanNews(false);
}

TEST_F(PanelPaintTest, TheCloseCommandWaitsForTheSlideAndTheMenu) {
  const struct {
    const char* name;
    bool sliding, menuOpen, drawn;
  } cases[] = {
      {"at rest", false, false, true},
      {"sliding", true, false, false},
      {"under the menu", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening again in each round puts the panel back at the end of its slide, which undoes the
    // offset of the sliding case.
    open(*panel, Panel::TYPE_BAG, 0);
    // Both pointers are followed below, and a command without a picture could not be found among
    // the textures anyway.
    ASSERT_TRUE(panel->closeCommand && panel->closeCommand->image);
    // Any distance from slideTarget counts as sliding; 30 is well clear of it.
    if (c.sliding) panel->slideOffset = panel->slideTarget + 30;
    menu->shows = c.menuOpen;
    fixtures::RecordingRenderer rec{{640, 360}};
    game::DrawContext g(rec);
    panel->paint(g);
    const auto textures = rec.callsOf(Kind::Texture);
    // The command is known by its texture, so its place on the panel may change without touching
    // this test.
    EXPECT_EQ(std::any_of(textures.begin(), textures.end(),
                          [&](const auto& t) {
                            return t.texture == panel->closeCommand->image->texture().get();
                          }),
              c.drawn);
  }
  menu->shows = false;
}

// The two rounds expect the same numbers, which is how the test shows that the lift has no
// influence on the panel.
TEST_F(PanelPaintTest, TheKeyboardLiftLeavesThePanelInPlace) {
  open(*panel, Panel::TYPE_BAG, 0);
  for (int lift : {0, 94}) {
    SCOPED_TRACE(lift);
    // The lift is a static value shared by all contexts, so it has to be set back to 0 after the
    // loop.
    game::DrawContext::setKeyboardLift(lift);
    fixtures::RecordingRenderer rec{{640, 360}};
    game::DrawContext g(rec);
    // An offset left by an earlier painter. The panel has to start from its own corner, or the
    // border below would begin at 7, 30.
    g.translate(7, 30);
    panel->paint(g);
    const auto fills = rec.callsOf(Kind::Texture);
    // Asserted because front() on an empty list is undefined.
    ASSERT_FALSE(fills.empty());
    EXPECT_PRED2(near, fillColour(fills.front()), 0x664400);
    // The frame's border first, at the panel's own place.
    EXPECT_EQ(fills.front().outputRect().x, 0);
    EXPECT_EQ(fills.front().outputRect().y, 0);
    EXPECT_EQ(fills.front().outputRect().h, panel->frameH);
    // What the canvas draws next starts from the panel's corner, lifted with the screen.
    EXPECT_EQ(g.getTranslateX(), panel->frameX - panel->slideOffset);
    EXPECT_EQ(g.getTranslateY(), panel->frameY);
  }
  game::DrawContext::setKeyboardLift(0);
}

// Records which icon is drawn where, and in what order, for the ways a combine can be animated.
TEST_F(PanelPaintTest, TheCombineAnimationPlacesItsIconsByKind) {
  auto& smalls = game::ImageStore::state().smallImages;
  // The icons are indexed by id without a check, so the list has to reach past the highest id used
  // here, 705.
  smalls.resize(800);
  // Each id gets a texture of its own, by which a recorded call is traced back to its icon.
  const auto put = [&](int id, int side) {
    smalls[static_cast<std::size_t>(id)] = std::make_shared<game::Small>(
        std::make_shared<game::Image>(engine::Texture::create(side, side, {90, 40, 200, 255})), id);
  };
  constexpr int kMain = 701, kExtra = 702, kResult = 703, kOrbitA = 704, kOrbitB = 705;
  // The sides come out as 6, 8, 10, 12 and 14. They are even, so the middle of an icon falls on a
  // whole pixel and the conversion to int below loses nothing.
  for (int id : {kMain, kExtra, kResult, kOrbitA, kOrbitB}) put(id, 2 * (id - 698));
  using Drawn = std::vector<std::array<int, 3>>;  // icon, centre x, centre y
  const auto at = [](int icon, int x, int y) { return std::array<int, 3>{icon, x, y}; };
  // While the items are shown, kind 0 puts the main icon in the centre and the extra one on a
  // slot, once per slot; kind 1 alternates the two over the slots, and draws the round twice; kind
  // 2 puts the main icon on every slot; kind 3 has it in the centre alone; kind 4 gives each slot
  // its own icon. Once hidden, kinds 1 to 4 draw the result in the centre, but kind 0 stays with
  // the main icon.
  const struct {
    int kind;
    bool shown;
    int result, slots;
    Drawn drawn;
  } cases[] = {
      {0,
       true,
       kResult,
       2,
       {at(kMain, 200, 150), at(kExtra, 300, 100), at(kMain, 200, 150), at(kExtra, 320, 110)}},
      {0, false, kResult, 2, {at(kMain, 200, 150), at(kMain, 200, 150)}},
      {1,
       true,
       kResult,
       2,
       {at(kMain, 300, 100), at(kExtra, 320, 110), at(kMain, 300, 100), at(kExtra, 320, 110)}},
      {1, false, kResult, 2, {at(kResult, 200, 150)}},
      {2, true, kResult, 2, {at(kMain, 300, 100), at(kMain, 320, 110)}},
      {2, true, kResult, 9, {at(kMain, 300, 100), at(kMain, 320, 110)}},  // count past the slots
      {2, false, kResult, 2, {at(kResult, 200, 150)}},
      {3, true, kResult, 2, {at(kMain, 200, 150)}},
      {3, false, kResult, 2, {at(kResult, 200, 150)}},
      {4, true, kResult, 2, {at(kOrbitA, 300, 100), at(kOrbitB, 320, 110)}},
      {4, false, kResult, 2, {at(kResult, 200, 150)}},
      {4, false, -1, 2, {}},
      {5, true, kResult, 2, {}},
  };
  open(*panel, Panel::TYPE_COMBINE, 0, 2);
  // Any result other than -1 would not do by guesswork: 0 is the value that the frame test also
  // uses to bring paint into its combine branch.
  panel->combineResult = 0;
  panel->combineCentreX = 200;
  panel->combineCentreY = 150;
  game::Panel::CombineAnimation& a = panel->combine;
  // Two slots, at 300, 100 and 320, 110. The lists are shorter than the count of 9 in one of the
  // rows, and that row expects two icons, so the drawing has to stop at the slots that exist.
  a.orbitX = {300, 320};
  a.orbitY = {100, 110};
  a.mainIcon = kMain;
  a.extraIcon = kExtra;
  a.orbitIcons = {kOrbitA, kOrbitB};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "kind " << c.kind << (c.shown ? " shown" : " hidden") << " slots " << c.slots);
    panel->combineKind = c.kind;
    a.itemsShown = c.shown;
    a.resultIcon = c.result;
    a.orbitCount = c.slots;
    fixtures::RecordingRenderer rec{{640, 360}};
    game::DrawContext g(rec);
    panel->paint(g);
    Drawn drawn;
    for (const auto& t : rec.callsOf(Kind::Texture)) {
      for (int id : {kMain, kExtra, kResult, kOrbitA, kOrbitB}) {
        // Textures that belong to none of the five icons are passed over, so the comparison is
        // about the icons and their order alone.
        if (t.texture != smalls[static_cast<std::size_t>(id)]->image->texture().get()) continue;
        const engine::RectF o = t.outputRect();
        // The centre is kept and not the corner, as the icons differ in size: one of 6 pixels
        // centred on 200 starts at 197, one of 10 at 195.
        drawn.push_back(at(id, static_cast<int>(o.x + o.w / 2), static_cast<int>(o.y + o.h / 2)));
      }
    }
    EXPECT_EQ(drawn, c.drawn);
  }
}

TEST_F(PanelPaintTest, TheInfoBoxPictureStandsWhereThePageWantsIt) {
  auto& smalls = game::ImageStore::state().smallImages;
  smalls.resize(800);
  constexpr int kIcon = 706;
  // A side of 6 puts the middle 3 pixels from the corner, which is the 3 added in the checks
  // below.
  smalls[kIcon] = std::make_shared<game::Small>(
      std::make_shared<game::Image>(engine::Texture::create(6, 6, {30, 160, 90, 255})), kIcon);
  // The offsets run from the box's corner to the picture's middle. With the box at 190, 96 the
  // bag's picture is centred on 203, 107 and the ranking's on 208, 133. On the clan tab the offset
  // depends on whether the list is being shown: 8 across with it, 13 without.
  const struct {
    const char* name;
    int type, tab;
    bool clanList;
    int dx, dy;
  } cases[] = {
      {"bag", Panel::TYPE_BAG, 0, false, 13, 11},
      {"ranking", Panel::TYPE_RANK, 0, false, 18, 37},
      {"clan list", Panel::TYPE_MAIN, 3, true, 8, 11},
      {"clan tab, no list", Panel::TYPE_MAIN, 3, false, 13, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened with five tabs for every row, so that tab 3 of the main type is the clan tab.
    open(*panel, c.type, c.tab, 5);
    panel->infoBox = std::make_shared<game::TalkBox>();
    panel->infoBox->x = 190;
    panel->infoBox->y = 96;
    panel->infoIcon = kIcon;
    // Written in every round, because the two clan rows differ in nothing else.
    panel->clanListView = c.clanList;
    fixtures::RecordingRenderer rec{{640, 360}};
    game::DrawContext g(rec);
    panel->paintInfoBoxExtras(g);
    const auto textures = rec.callsOf(Kind::Texture);
    const auto icon = std::find_if(textures.begin(), textures.end(), [&](const auto& t) {
      return t.texture == smalls[kIcon]->image->texture().get();
    });
    ASSERT_NE(icon, textures.end());
    EXPECT_EQ(icon->outputRect().x + 3, 190 + c.dx);
    EXPECT_EQ(icon->outputRect().y + 3, 96 + c.dy);
  }
  // No box, no picture.
  panel->infoBox.reset();
  fixtures::RecordingRenderer rec{{640, 360}};
  game::DrawContext g(rec);
  // The icon is still set from the last round, so it is the missing box that keeps the picture
  // away.
  panel->paintInfoBoxExtras(g);
  EXPECT_TRUE(rec.calls().empty());
}

}  // namespace
