// The panel's layout: tab geometry, tab memory, paging, the scroll rules and the type set-ups.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "tests/ui/gamescreen/fight_fixture.h"
#include "tests/ui/panel/panel_screen.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/panel/pages/bag_page.h"
#include "ui/panel/pages/character_menu_page.h"
#include "ui/panel/pages/clan_page.h"
#include "ui/panel/pages/stats_page.h"
#include "ui/panel/pages/travel_page.h"
#include "ui/settings_lists.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "world/notice.h"
#include "world/world.h"

namespace {

using game::Panel;

// Each test gets a fresh panel on a touch screen that the expected values treat as 640 by 360,
// with the panel 240 wide. Much of what the tests set up, such as Panel::state(),
// World::instance() and the player, lies outside the panel, so a test that depends on one of those
// values sets it first.
class PanelLayoutTest : public fighttest::FightTest {
 protected:
  // The base set-up runs first, and the screen is sized before the panel is constructed, so the
  // panel starts from the dimensions the expected numbers are worked out for.
  void SetUp() override {
    FightTest::SetUp();
    paneltest::useTouchScreen(*canvas, 240);
    panel = std::make_shared<Panel>();
  }

  // A panel whose current type has the given number of tabs.
  static void giveTabs(Panel& p, int type, int tabs) {
    // The captions are stored under the type, and setType() later builds the tabs from them.
    // Calling this alone changes no geometry. The type must be a valid index into captionsByType.
    p.type = type;
    p.captionsByType[static_cast<std::size_t>(type)] =
        Panel::CaptionSet(static_cast<std::size_t>(tabs), Panel::Caption{"a", "b"});
  }

  // Fills both lists with null items, because paging depends on the number of slots and not on
  // what they hold. Worn and carried slots count together.
  static void fillBag(int worn, int bag) {
    game::Char& player = game::Char::player();
    player.bodyItems.assign(static_cast<std::size_t>(worn), nullptr);
    game::World::instance().playerLists().bag.assign(static_cast<std::size_t>(bag), nullptr);
  }

  std::shared_ptr<Panel> panel;
};

TEST_F(PanelLayoutTest, TabGeometryFollowsThePanelWidthTheTabCountAndTheSide) {
  const struct {
    int panelWidth, tabs, side;
    // Worked for 240 wide: five tabs share 240 - 4, so 236 / 5 gives 47, while fewer tabs stop at
    // 52. The tabs are centred: 120 - 5 * 47 / 2 = 3. On side 1 the slide target is 640 - 240 =
    // 400, the frame stands 2 further in at 402, the list at 404, and the start offset is -(640 +
    // 240) = -880. At 176 wide the tab width stops at 39.
    int tabWidth, tabsX, listX, frameX, slideTarget, slideOffset;
  } cases[] = {
      {240, 5, 0, 47, 3, 2, 0, 0, 236},          {240, 4, 0, 52, 16, 2, 0, 0, 236},
      {240, 1, 1, 52, 496, 404, 402, 400, -880}, {176, 5, 0, 34, 3, 2, 0, 0, 172},
      {176, 2, 0, 39, 49, 2, 0, 0, 172},         {176, 3, 1, 39, 496, 468, 466, 464, -816},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.panelWidth << " wide, " << c.tabs << " tabs, side " << c.side);
    Panel::state().panelWidth = c.panelWidth;
    // The panel is made after the width is set and is new for each case, so neither tabs nor
    // offsets carry over from the row before.
    Panel p;
    giveTabs(p, Panel::TYPE_FRIEND, c.tabs);
    p.setType(c.side);
    EXPECT_EQ(p.tabWidth, c.tabWidth);
    EXPECT_EQ(p.tabsX, c.tabsX);
    // The list starts at y 80 and is 264 high on a 360 screen, which leaves 96 for what stands
    // above and below it. Its width is the panel's less 4.
    EXPECT_EQ(p.listArea, (engine::RectI{c.listX, 80, c.panelWidth - 4, 264}));
    EXPECT_EQ(p.frameX, c.frameX);
    EXPECT_EQ(p.frameW, c.panelWidth);
    EXPECT_EQ(p.frameH, 360);
    EXPECT_EQ(p.slideTarget, c.slideTarget);
    EXPECT_EQ(p.slideOffset, c.slideOffset);
    // After setType() there is one entry per tab in both vectors: -1 stands for no selected row,
    // and the scroll starts at 0.
    EXPECT_EQ(p.tabSelected, std::vector<int>(static_cast<std::size_t>(c.tabs), -1));
    EXPECT_EQ(p.tabScroll, std::vector<int>(static_cast<std::size_t>(c.tabs), 0));
  }
}

TEST_F(PanelLayoutTest, KeepingThePlaceMovesTheFrameButNotTheList) {
  giveTabs(*panel, Panel::TYPE_FRIEND, 1);
  panel->setType(1);
  panel->shopType = 4;
  // Position 2 puts the frame back at x 0 but leaves the list at 404 and the slide offset at -880,
  // both from the call with side 1. The shop type is cleared to -1 on the way, which is why it is
  // set to 4 beforehand.
  panel->setType(2);
  EXPECT_EQ(panel->frameX, 0);
  EXPECT_EQ(panel->listX(), 404);
  EXPECT_EQ(panel->slideOffset, -880);
  EXPECT_EQ(panel->position, 2);
  EXPECT_EQ(panel->shopType, -1);
}

TEST_F(PanelLayoutTest, TheRememberedTabIsClampedIntoTheTabs) {
  giveTabs(*panel, Panel::TYPE_PET, 3);
  // With three tabs the valid indexes are 0 to 2, so 9 becomes 2, -1 becomes 0 and 1 stays.
  for (const auto& [remembered, expected] :
       std::vector<std::pair<int, int>>{{9, 2}, {-1, 0}, {1, 1}}) {
    panel->lastTab[Panel::TYPE_PET] = remembered;
    panel->setType(0);
    EXPECT_EQ(panel->currentTab, expected) << remembered;
  }
  // Before the task data the main type has no captions: one empty tab.
  panel->type = Panel::TYPE_MAIN;
  panel->captionsByType[Panel::TYPE_MAIN].reset();
  panel->lastTab[Panel::TYPE_MAIN] = 3;
  panel->setType(0);
  // The fallback is one tab with an empty caption, not zero tabs, so the remembered index 3 has a
  // tab to be clamped to.
  EXPECT_EQ(panel->tabCaptions, (Panel::CaptionSet{{""}}));
  EXPECT_EQ(panel->currentTab, 0);
}

TEST_F(PanelLayoutTest, PagingOfTwentyItemsAPagePlusThePageRow) {
  const struct {
    int slots, pages, lastPageRows;
  } cases[] = {{0, 0, 1}, {20, 1, 21}, {40, 2, 21}, {41, 3, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slots);
    EXPECT_EQ(Panel::pagesFor(c.slots), c.pages);
    EXPECT_EQ(Panel::rowsOnPage(c.slots, std::max(0, c.pages - 1)), c.lastPageRows);
    // A page past the end is brought back to the last one, never below the first.
    fillBag(c.slots / 2, c.slots - c.slots / 2);
    // Page 7 lies past the end in every case. With zero pages the last index would be -1, hence
    // the lower bound of 0 in the expectation.
    panel->itemPage = 7;
    game::BagPage::layoutList(*panel, true);
    EXPECT_EQ(panel->itemPageCount, c.pages);
    EXPECT_EQ(panel->itemPage, std::max(0, c.pages - 1));
    EXPECT_EQ(panel->rowCount, c.lastPageRows);
  }
  // A full page in the middle of the list has 20 items and the page row, whatever the last page
  // holds.
  EXPECT_EQ(Panel::rowsOnPage(41, 0), 21);
}

TEST_F(PanelLayoutTest, TheThreeScrollRulesOfTheRememberedScroll) {
  giveTabs(*panel, Panel::TYPE_FRIEND, 1);
  panel->setType(0);
  // 20 rows of 24 in a list 264 high: the limit is 216 (240 for the bag's 21 rows).
  for (int i = 0; i < 20; ++i) panel->addCommand(std::make_shared<game::UiCommand>("", nullptr, 0));
  game::World::instance().travelNames.replace(std::vector<std::string>(20, "Đồi Gió"));
  fillBag(0, 20);
  const auto commands = [&] { game::CharacterMenuPage::layoutRows(*panel); };
  const auto travel = [&] { game::TravelPage::layoutRows(*panel); };
  const auto bag = [&] { game::BagPage::layoutList(*panel, false); };
  const struct {
    const char* rule;
    std::function<void()> refresh;
    int remembered, target, offset;
  } cases[] = {
      {"clamp", commands, -5, 0, 0},
      {"clamp", commands, 1000, 216, 216},
      {"clamp", commands, 100, 100, 100},
      {"clamp-current", travel, -5, 0, 0},
      {"clamp-current", travel, 1000, 1000, 216},
      {"reset", bag, 1000, 0, 0},
      {"reset", bag, -5, 0, 0},
      {"reset", bag, 240, 240, 240},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rule << " " << c.remembered);
    // The refresh reads the scroll remembered for the current tab, so the value goes into
    // tabScroll and not into scrollOffset, which the refresh overwrites.
    panel->tabScroll[0] = c.remembered;
    c.refresh();
    EXPECT_EQ(panel->scrollTarget, c.target);
    EXPECT_EQ(panel->scrollOffset, c.offset);
  }
}

TEST_F(PanelLayoutTest, ABoxOrCombineListThatFitsStillScrollsNinePixels) {
  game::World::instance().playerLists().box.assign(3, nullptr);
  panel->showBox();
  ASSERT_EQ(panel->currentTab, 0);
  // Three box slots and the page row make four rows, 96 pixels in a list of 264. The rows fit, but
  // the limit is still 9 and not 0.
  EXPECT_EQ(panel->rowCount, 4);
  EXPECT_EQ(panel->scrollLimit, 9);
  panel->showCombine();
  EXPECT_EQ(panel->rowCount, 1);
  EXPECT_EQ(panel->scrollLimit, 9);
}

TEST_F(PanelLayoutTest, BoxAndCombineShowTheBagBesideThemOnAWideScreenOnly) {
  for (const bool combine : {false, true}) {
    SCOPED_TRACE(combine ? "combine" : "box");
    // 2 x 240 is less than 640: wide.
    canvas->viewport().screenWidth = 640;
    canvas->secondPanel.reset();
    // Both fields are set to values that showCombine() must change, so the checks below cannot
    // pass on what an earlier pass left behind.
    panel->combineResult = 0;
    panel->inputEnabled = false;
    combine ? panel->showCombine() : panel->showBox();
    EXPECT_EQ(panel->type, combine ? Panel::TYPE_COMBINE : Panel::TYPE_BOX);
    EXPECT_EQ(panel->tabCount(), 1);
    // The second panel is held through a more general type, so the cast also proves that it is a
    // Panel before its members are read.
    auto* bag = dynamic_cast<Panel*>(canvas->secondPanel.get());
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->type, Panel::TYPE_BAG);
    EXPECT_EQ(bag->position, 1);
    EXPECT_TRUE(bag->isShown);
    EXPECT_EQ(bag->tabCaptions, (Panel::CaptionSet{{""}}));
    if (combine) {
      EXPECT_EQ(panel->combineResult, -1);
      EXPECT_TRUE(panel->inputEnabled);
    }

    // At 480 the test 2 * 240 < 480 fails, since equal does not count as wide. The bag then
    // becomes the second tab of the same panel, and no second panel is made.
    canvas->viewport().screenWidth = 480;
    canvas->secondPanel.reset();
    combine ? panel->showCombine() : panel->showBox();
    EXPECT_EQ(panel->tabCount(), 2);
    EXPECT_EQ(panel->tabCaptions[1], (Panel::Caption{"Hành", "Trang"}));
    EXPECT_EQ(canvas->secondPanel, nullptr);
  }
}

TEST_F(PanelLayoutTest, TheMapOpensOnlyOnTheRegionsAndWhileEnabled) {
  game::TileMap::state().regionId = 0;
  game::World::instance().taskMapTable = {2, 3};
  giveTabs(*panel, Panel::TYPE_FRIEND, 1);
  // setType(0) puts the list at (2, 80). The map coordinates expected further down are offsets
  // from that corner.
  panel->setType(0);

  // Each refusal is checked by the type staying TYPE_FRIEND: first map 63 with the map enabled
  // state untouched, then map 5, which is on the picture, with the map disabled.
  game::TileMap::state().mapId = 63;
  panel->showMap();
  EXPECT_EQ(panel->type, Panel::TYPE_FRIEND);
  game::TileMap::state().mapId = 5;
  Panel::state().mapEnabled = false;
  panel->showMap();
  EXPECT_EQ(panel->type, Panel::TYPE_FRIEND);

  Panel::state().mapEnabled = true;
  panel->showMap();
  EXPECT_EQ(panel->type, Panel::TYPE_MAP);
  // The map opens fully in place, with no slide left to run.
  EXPECT_EQ(panel->slideOffset, 0);
  // Map 5 stands at (165, 95) of region 0; the task's step 0 is in map 2 at (93, 96).
  EXPECT_EQ(panel->ownMapX, 165 + 2);
  EXPECT_EQ(panel->ownMapY, 95 + 80);
  // The cursor starts 5 below the player's own mark: 95 + 80 + 5 = 180.
  EXPECT_EQ(panel->cursorY, 95 + 80 + 5);
  EXPECT_EQ(panel->mapTaskX, 93 + 2);
  // The scroll is taken from the position on the picture without the list's offset: 165 - 118 =
  // 47.
  EXPECT_EQ(panel->mapScrollX, 165 - 118);
  EXPECT_EQ(panel->mapMaxX, 14);
  EXPECT_EQ(panel->mapMaxY, 0);
  // A map of another region is not on this picture.
  game::TileMap::state().mapId = 7;
  // A coordinate of -1 means there is nothing to mark. The same value comes back for the task when
  // the player has none.
  EXPECT_EQ(panel->currentMapX(), -1);
  game::World::instance().playerLists().task.reset();
  EXPECT_EQ(panel->taskMapY(), -1);
}

TEST_F(PanelLayoutTest, TheMessageListKeepsTheNewestTwenty) {
  // The twenty-first message pushes out the oldest, "m0". New messages go to the front, so index 0
  // is "m20" and index 19 is "m1".
  for (int i = 0; i < 21; ++i)
    panel->addMessage(std::make_shared<game::ChatBubbleEntry>("m" + std::to_string(i)));
  ASSERT_EQ(panel->messageList.count(), 20);
  EXPECT_EQ(panel->messageList.get(0)->text, "m20");
  EXPECT_EQ(panel->messageList.get(19)->text, "m1");
}

// A line that arrives while the message page is open gets its row at once, whichever way it
// came; a hidden panel or another page keeps its rows.
TEST_F(PanelLayoutTest, ALineArrivingOnTheOpenMessagePageGetsItsRow) {
  const struct {
    const char* what;
    bool shown;
    bool messagePage;
    int rows;
  } cases[] = {
      {"open message page", true, true, 3},
      {"hidden panel", false, true, 2},
      {"another page", true, false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    panel->messageList.clear();
    panel->addMessage(std::make_shared<game::ChatBubbleEntry>("a|b|Chào"));
    // With one message the page has two rows, as there is one row more than messages. The second
    // message therefore gives three, but only when the panel is shown and the type is
    // TYPE_MESSAGE.
    panel->showMessages();
    panel->show();
    // The type and the shown flag are changed directly after the layout, so the row count stays at
    // 2 and the check below sees only what addMessage() does.
    if (!c.messagePage) panel->type = Panel::TYPE_FRIEND;
    if (!c.shown) panel->isShown = false;
    ASSERT_EQ(panel->rowCount, 2);
    panel->addMessage(std::make_shared<game::ChatBubbleEntry>("a|b|Đi săn không?"));
    EXPECT_EQ(panel->rowCount, c.rows);
  }
}

TEST_F(PanelLayoutTest, TheNoticeListAndTheTextOfOneNotice) {
  auto& notices = game::Notice::state().notices;
  notices.clear();
  for (int i = 0; i < 3; ++i) {
    auto n = std::make_shared<game::Notice>();
    n->id = static_cast<int16_t>(i);
    n->title = "Tin " + std::to_string(i);
    n->text = "Dòng một\nDòng hai\nDòng ba";
    notices.push_back(n);
  }
  // A negative offset is left in place first, to show that opening the list brings it back to 0.
  panel->scrollOffset = -4;
  panel->openNoticeList();
  EXPECT_EQ(panel->type, Panel::TYPE_NOTICE);
  EXPECT_EQ(panel->rowCount, 3);
  EXPECT_EQ(panel->rowHeight, 24);
  EXPECT_EQ(panel->selectedRow, -1);
  EXPECT_EQ(panel->scrollOffset, 0);

  // selectedNotice is an index into the notice list. The text is split at its line breaks, so
  // three lines give three rows, now 16 high instead of 24.
  panel->selectedNotice = 2;
  panel->openNoticeText();
  EXPECT_EQ(panel->type, Panel::TYPE_NOTICE_TEXT);
  EXPECT_EQ(Panel::state().noticeLines,
            (std::vector<std::string>{"Dòng một", "Dòng hai", "Dòng ba"}));
  EXPECT_EQ(panel->rowCount, 3);
  EXPECT_EQ(panel->rowHeight, 16);
  // A notice that is not there leaves the page as it was.
  panel->selectedNotice = 3;
  panel->openNoticeText();
  EXPECT_EQ(panel->type, Panel::TYPE_NOTICE_TEXT);
  EXPECT_EQ(panel->rowCount, 3);
}

TEST_F(PanelLayoutTest, ThePlayerInformationText) {
  game::Char p;
  // Large numbers are grouped by threes with dots, so 1234567 reads 1.234.567. Cold resistance and
  // invisibility are not set here and show as "Không". The two freeze reductions share one label
  // and differ in their unit, percent or seconds.
  p.race = 7;
  p.hp = 1234567;
  p.maxHp = 2000000;
  p.currentKi = 999;
  p.maxKi = 1000;
  p.damage = 45000;
  p.critical = 12;
  p.damageReduction = 3;
  p.damageReflect = 4;
  p.dodge = 5;
  p.hpDrain = 6;
  p.kiDrain = 7;
  p.freezeReduction = 8;
  p.freezeReductionSeconds = 9;
  p.freezeResist = true;
  p.teleportBonus = true;
  EXPECT_EQ(game::StatsPage::playerInfoText(p),
            "Tộc: Korru\nHP: 1.234.567 / 2.000.000\nKI: 999 / 1.000\nSĐ: 45.000\n"
            "Chí mạng: 12%\nGiảm sát thương: 3%\nPhản sát thương: 4%\nNé đòn: 5%\n"
            "Hút HP: 6%\nHút KI: 7%\nGiảm TDHS: 8%\nGiảm TDHS: 9 giây\nKháng TDHS: Có\n"
            "Kháng lạnh: Không\nVô hình: Không\nDịch chuyển: Có\n");
  p.race = 0;
  // rfind() with position 0 can match only at the start, so this checks the first line without
  // repeating the whole text.
  EXPECT_EQ(game::StatsPage::playerInfoText(p).rfind("Tộc: Trái Đất\n", 0), 0u);
  p.race = 1;
  EXPECT_EQ(game::StatsPage::playerInfoText(p).rfind("Tộc: Velani\n", 0), 0u);
}

TEST_F(PanelLayoutTest, ThePlayerInformationPageKeepsItsScrollInRange) {
  canvas->viewport().screenHeight = 200;  // a list 104 high: 16 lines of 16 do not fit
  panel->scrollOffset = 5000;
  panel->showPlayerInfo();
  EXPECT_EQ(panel->type, Panel::TYPE_STATS);
  ASSERT_EQ(panel->rowCount, 16);
  EXPECT_EQ(Panel::state().noticeLines.front(), "Tộc: Trái Đất");
  // 16 lines of 16 pixels are 256, and the list is 200 - 96 = 104 high, which leaves 152 to
  // scroll. The offset of 5000 comes down to 152, and -3 comes up to 0 on the next call.
  EXPECT_EQ(panel->scrollLimit, 16 * 16 - 104);
  EXPECT_EQ(panel->scrollOffset, panel->scrollLimit);
  panel->scrollOffset = -3;
  panel->showPlayerInfo();
  EXPECT_EQ(panel->scrollOffset, 0);
}

TEST_F(PanelLayoutTest, TheAccountRowsByDeviceAndByTheServersLeave) {
  panel->openAccountList();
  EXPECT_EQ(Panel::state().accountEntries,
            (std::vector<std::string>{"Mã bảo vệ", "Bạn bè", "Kẻ thù", "Tin nhắn", "Nạp tiền"}));
  EXPECT_EQ(panel->rowCount, 5);
  // An iPhone loses the top-up row, and the server's permission adds the automation row, so the
  // list still has five rows but ends differently.
  game::DeviceInfo::state().isIPhone = true;
  game::World::instance().autoFunctionAllowed = true;
  panel->openAccountList();
  // Both flags are shared beyond this test, so they are put back before the comparison.
  game::DeviceInfo::state().isIPhone = false;
  game::World::instance().autoFunctionAllowed = false;
  EXPECT_EQ(
      Panel::state().accountEntries,
      (std::vector<std::string>{"Mã bảo vệ", "Bạn bè", "Kẻ thù", "Tin nhắn", "Chức năng auto"}));
}

TEST_F(PanelLayoutTest, ShowOpensThePanelWithTheCloseButtonInPlace) {
  panel->show();
  EXPECT_TRUE(panel->isShown);
  EXPECT_EQ(panel->openGuard, 20);
  EXPECT_EQ(panel->closeCommand->x, 156);
  EXPECT_EQ(panel->closeCommand->y, 3);
  EXPECT_FALSE(panel->closeCommand->playClickSound);
  // Without touch the button moves from its fixed place to 19 pixels inside the screen's lower
  // right corner. show() works this out again on each call, even when the panel is already open.
  canvas->viewport().isTouch = false;
  panel->show();
  EXPECT_EQ(panel->closeCommand->x, 640 - 19);
  EXPECT_EQ(panel->closeCommand->y, 360 - 19);
}

TEST_F(PanelLayoutTest, ThePetPanelsTabsAndTheFusionRowForTheSecondRace) {
  // Race 1 has a sixth pet command at the end of the list, the permanent fusion. The race is set
  // before showPet(), which builds the rows.
  player->race = 1;
  panel->showPet();
  EXPECT_EQ(panel->type, Panel::TYPE_PET);
  EXPECT_EQ(panel->tabCount(), 4);
  EXPECT_EQ(panel->petCommands.size(), 6u);
  EXPECT_EQ(panel->petCommands.back(), "Hợp thể vĩnh viễn");
  player->race = 0;
  canvas->secondPanel = std::make_shared<Panel>();
  panel->showPet2();
  EXPECT_EQ(panel->type, Panel::TYPE_PET2);
  EXPECT_EQ(panel->tabCount(), 3);
  EXPECT_EQ(panel->petCommands.size(), 5u);
}

TEST_F(PanelLayoutTest, TheClanTabWithoutAClanSearchesForOne) {
  player->clan.reset();
  game::ClanPage::refresh(*panel);
  EXPECT_TRUE(panel->clanListView);
  EXPECT_FALSE(panel->clanMessagesView);
  EXPECT_EQ(panel->rowCount, 2);
  EXPECT_EQ(panel->clanStatus, "Đang tìm bang");
  // The search goes out as soon as the tab is refreshed, without the player typing anything, and
  // its body is two zero bytes.
  EXPECT_EQ(sentOf(game::Request::CLAN_SEARCH), (std::vector<fighttest::Bytes>{{0, 0}}));
  // The dialog must exist before its field is read. The field is placed from the bottom up: its
  // lower edge is 35 above the end of the 360 high screen.
  ASSERT_TRUE(panel->inputDialog);
  EXPECT_EQ(panel->inputDialog->textField.y, 360 - panel->inputDialog->textField.height - 35);
}

TEST_F(PanelLayoutTest, TheMainTypesFourthTabIsTheClanOnlyWithFiveTabs) {
  player->clan.reset();
  giveTabs(*panel, Panel::TYPE_MAIN, 4);
  // Index 3 is the last of four tabs and the fourth of five, so the same remembered tab leads to
  // the game menu first and to the clan after the tab count changes.
  panel->lastTab[Panel::TYPE_MAIN] = 3;
  panel->showMain();
  EXPECT_EQ(panel->currentTab, 3);
  EXPECT_EQ(panel->rowCount, static_cast<int>(game::SettingsLists::instance().gameMenuRows.size()));
  EXPECT_EQ(Panel::state().functionCaptions, game::SettingsLists::instance().gameMenuRows);
  EXPECT_TRUE(sentOf(game::Request::CLAN_SEARCH).empty());
  giveTabs(*panel, Panel::TYPE_MAIN, 5);
  panel->showMain();
  EXPECT_EQ(sentOf(game::Request::CLAN_SEARCH).size(), 1u);
}

TEST_F(PanelLayoutTest, TheSettingsAndAutomationPagesTakeTheRowsTheSoundObjectBuilds) {
  panel->type = Panel::TYPE_SETTINGS;
  panel->setType(0);
  // The scroll is written after setType(), which fills tabScroll with zeros. 500 is expected to
  // lie beyond the list, so the offset ends at the limit.
  panel->tabScroll[0] = 500;
  panel->openSettingsList();
  ASSERT_FALSE(game::SettingsLists::instance().settingsRows.empty());
  EXPECT_EQ(Panel::state().settingsEntries, game::SettingsLists::instance().settingsRows);
  EXPECT_EQ(panel->rowCount, static_cast<int>(Panel::state().settingsEntries.size()));
  EXPECT_EQ(panel->scrollOffset, panel->scrollLimit);
  panel->openAutoList();
  ASSERT_FALSE(game::SettingsLists::instance().automationRows.empty());
  EXPECT_EQ(Panel::state().autoOptionEntries, game::SettingsLists::instance().automationRows);
}

TEST_F(PanelLayoutTest, TheStatChoiceOpensOnItsFirstTab) {
  player->statChoices = {{"Sức mạnh", "Thể lực", "Nội công"}, {"Tốc độ"}};
  panel->captionsByType[Panel::TYPE_INFO_TEXT] = Panel::CaptionSet{{"Một"}, {"Hai"}};
  // The remembered tab 1 and the main type's tab 2 both differ from 0, so tab 0 can only come from
  // openStatChoice() itself. Its three rows are the first group of choices; the second group has
  // only one.
  panel->lastTab[Panel::TYPE_INFO_TEXT] = 1;
  giveTabs(*panel, Panel::TYPE_MAIN, 4);
  panel->lastTab[Panel::TYPE_MAIN] = 2;
  panel->showMain();
  panel->openStatChoice();
  EXPECT_EQ(panel->type, Panel::TYPE_INFO_TEXT);
  EXPECT_EQ(panel->currentTab, 0);
  EXPECT_EQ(panel->rowCount, 3);
  EXPECT_EQ(panel->rowHeight, 24);
}

}  // namespace
