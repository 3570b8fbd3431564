// Panel layout and the set-up of its types.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/device_info.h"
#include "core/format.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "core/text_table.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/gamescreen/tutorial_pointer.h"
#include "ui/panel/pages/bag_page.h"
#include "ui/panel/pages/box_page.h"
#include "ui/panel/pages/combine_page.h"
#include "ui/panel/pages/clan_page.h"
#include "ui/panel/pages/functions_page.h"
#include "ui/panel/pages/messages_page.h"
#include "ui/panel/pages/skill_page.h"
#include "ui/panel/page_kit.h"
#include "ui/panel/panel.h"
#include "ui/settings_lists.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/scroll_controller.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/game_records.h"
#include "world/game_sound.h"
#include "world/items/item.h"
#include "world/map/tile_map.h"
#include "world/notice.h"
#include "world/skill.h"
#include "world/world.h"

namespace game {
namespace {

constexpr int kListTop = 80;
constexpr int kListBottomMargin = 96;

int screenWidth() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->viewport().screenWidth : 0;
}

int screenHeight() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->viewport().screenHeight : 0;
}

Canvas* canvas() { return Canvas::instanceOrNull(); }

using pagekit::sizeOf;

// A scroll that the page keeps while it is open (the notice and information pages).
void clampScrollInPlace(Panel& p) {
  if (p.scrollOffset < 0) {
    p.scrollOffset = p.scrollTarget = 0;
  } else if (p.scrollOffset > p.scrollLimit) {
    p.scrollOffset = p.scrollTarget = p.scrollLimit;
  }
}

// The x and y of a map on the current region's picture, -1 when it is not there.
const Panel::RegionPlace* placeOf(int mapId) {
  for (const Panel::RegionPlace& p : Panel::regionPlaces(TileMap::state().regionId))
    if (p.mapId == mapId) return &p;
  return nullptr;
}

}  // namespace

// --- Layout.

void Panel::setType(int side) {
  const State& s = state();
  const int width = screenWidth();
  const int height = screenHeight();
  shopType = -1;
  frameX = 0;
  frameY = 0;
  frameW = s.panelWidth;
  frameH = height;
  position = side;
  rowHeight = 24;
  if (side == 0) {
    listArea = {2, kListTop, s.panelWidth - 4, height - kListBottomMargin};
    slideTarget = 0;
    slideOffset = listArea.w;
  } else if (side == 1) {
    const int w = s.panelWidth - 4;
    listArea = {width - w, kListTop, w, height - kListBottomMargin};
    frameX = listArea.x - 2;
    slideTarget = width - s.panelWidth;
    slideOffset = -(width + s.panelWidth);
  }
  layoutTabs();
  taskScroller.reset();
}

void Panel::layoutTabs() {
  const std::optional<CaptionSet>& captions =
      captionsByType[static_cast<std::size_t>(std::clamp(type, 0, kTypeCount - 1))];
  // A type whose captions have not come yet (the main type before the task data) shows one
  // empty tab rather than none.
  tabCaptions = captions && !captions->empty() ? *captions : CaptionSet{{""}};
  currentTab = 0;
  tabWidth = state().panelWidth / 5 - 1;
  if (tabCount() <= 4) tabWidth += 5;
  tabsX = listX() + listW() / 2 - tabCount() * tabWidth / 2;
  const auto typeIndex = static_cast<std::size_t>(std::clamp(type, 0, kTypeCount - 1));
  if (scrollsType >= 0 && scrollsType < kTypeCount) {
    scrollsByType[static_cast<std::size_t>(scrollsType)] = tabScroll;
    selectionsByType[static_cast<std::size_t>(scrollsType)] = tabSelected;
  }
  tabSelected.assign(static_cast<std::size_t>(tabCount()), clearedSelection());
  tabScroll.assign(static_cast<std::size_t>(tabCount()), 0);
  // Back on the page it was opened from, the player finds its list as he left it, the row he
  // chose still chosen: a list back at the top would put another row under the pointer, a
  // selection back at the top another row under the arrow keys.
  if (steppingBack && scrollsByType[typeIndex].size() == tabScroll.size())
    tabScroll = scrollsByType[typeIndex];
  if (steppingBack && selectionsByType[typeIndex].size() == tabSelected.size())
    tabSelected = selectionsByType[typeIndex];
  scrollsType = static_cast<int>(typeIndex);
  const int remembered = lastTab[typeIndex];
  if (remembered != -1) currentTab = remembered;
  currentTab = std::clamp(currentTab, 0, tabCount() - 1);
}

void Panel::show() {
  if (closeCommand) {
    if (touchScreen()) {
      closeCommand->x = 156;
      closeCommand->y = 3;
    } else {
      closeCommand->x = screenWidth() - 19;
      closeCommand->y = screenHeight() - 19;
    }
    closeCommand->playClickSound = false;
  }
  Char::state().activeTalkBox.reset();
  GameScreen::hideWaitNotice();
  openGuard = 20;
  isShown = true;
  closing = false;
  GameSound::instance().playPanelOpen();
  if (type == TYPE_SHOP) Char::player().savePartsForRestore();
}

// --- Set-up of the types.

void Panel::showMain() {
  type = TYPE_MAIN;
  setType(0);
  switch (currentTab) {
    case 1:
      BagPage::layoutList(*this, true);
      break;
    case 2:
      SkillPage::layout(*this);
      break;
    case 3:
      if (tabCount() == 4) {
        FunctionsPage::layout(*this);
      } else {
        ClanPage::refresh(*this);
      }
      break;
    case 4:
      FunctionsPage::layout(*this);
      break;
    default:
      break;
  }
  // The page's layout cleared the choice; a step back gives the row the player left chosen.
  if (steppingBack && currentTab >= 0 && static_cast<std::size_t>(currentTab) < tabSelected.size())
    selectedRow = tabSelected[static_cast<std::size_t>(currentTab)];
}

namespace {

// The box and the combine type: their own list, and the bag as their second tab on a narrow
// screen or as a second panel on the right of a wide one.
void setUpWithBag(Panel& p, int panelType, const TextTable::Texts& firstTab,
                  Panel::CaptionSet& tabs) {
  const TextTable& t = TextTable::instance();
  const bool wide = Panel::twoPanelsFit();
  p.type = panelType;
  tabs = wide ? Panel::CaptionSet{firstTab} : Panel::CaptionSet{firstTab, t.bagTab};
  p.captionsByType[static_cast<std::size_t>(panelType)] = tabs;
  p.setType(0);
  if (p.currentTab == 0) {
    if (panelType == Panel::TYPE_BOX) {
      BoxPage::layoutItems(p);
    } else {
      CombinePage::layoutRows(p);
    }
  } else {
    BagPage::layoutList(p, true);
  }
  if (wide) Panel::openBagBeside();
}

}  // namespace

bool Panel::twoPanelsFit() {
  const Canvas* c = canvas();
  return c && 2 * state().panelWidth < c->viewport().screenWidth;
}

void Panel::showBox() {
  setUpWithBag(*this, TYPE_BOX, TextTable::instance().boxTab, state().boxTabs);
}

void Panel::showCombine() {
  setUpWithBag(*this, TYPE_COMBINE, TextTable::instance().combineTab, state().combineTabs);
  combineResult = -1;
  inputEnabled = true;
}

// --- The pages of the functions tab and the notices.

void Panel::openNoticeList() {
  type = TYPE_NOTICE;
  setType(0);
  rowCount = sizeOf(Notice::state().notices.size());
  rowHeight = 24;
  selectedRow = clearedSelection();
  scrollLimit = std::max(0, rowCount * rowHeight - listH());
  clampScrollInPlace(*this);
}

void Panel::openNoticeText() {
  const auto& notices = Notice::state().notices;
  if (selectedNotice < 0 || static_cast<std::size_t>(selectedNotice) >= notices.size() ||
      !notices[static_cast<std::size_t>(selectedNotice)])
    return;
  type = TYPE_NOTICE_TEXT;
  setType(0);
  pagekit::layoutTextLines(*this, notices[static_cast<std::size_t>(selectedNotice)]->text);
}

// --- Paging of the bag and the box.

int Panel::bagSlotCount() {
  const Char& player = Char::player();
  return sizeOf(player.bodyItems.size() + World::instance().playerLists().bag.size());
}

// The 8-bit page count cannot wrap, and the page stays on one of the pages. An empty box keeps
// page 0 rather than -1: its rows would look up slots before the first.
void Panel::setItemPages(int slots) {
  itemPageCount = static_cast<int8_t>(std::min(pagesFor(slots), 127));
  itemPage = std::clamp(itemPage, 0, std::max(0, itemPageCount - 1));
}

int Panel::pagesFor(int slots) {
  if (slots <= 0) return 0;
  return slots / kItemsPerPage + (slots % kItemsPerPage > 0 ? 1 : 0);
}

int Panel::rowsOnPage(int slots, int page) {
  // Without slots only the page row is left, not the page row and twenty empty rows that
  // could be selected but hold nothing.
  if (slots <= 0) return 1;
  const int rest = slots % kItemsPerPage;
  if (rest > 0 && page == pagesFor(slots) - 1) return rest + 1;
  return kItemsPerPage + 1;
}

// --- The region map look-ups.

int Panel::currentMapX() const {
  const RegionPlace* p = placeOf(TileMap::state().mapId);
  return p ? p->x : -1;
}

int Panel::currentMapY() const {
  const RegionPlace* p = placeOf(TileMap::state().mapId);
  return p ? p->y : -1;
}

int Panel::taskMapX() const {
  if (!World::instance().playerLists().task) return -1;
  const RegionPlace* p = placeOf(GameScreen::taskStepValue());
  return p ? p->x : -1;
}

int Panel::taskMapY() const {
  if (!World::instance().playerLists().task) return -1;
  const RegionPlace* p = placeOf(GameScreen::taskStepValue());
  return p ? p->y : -1;
}

// --- The two small lists.

void Panel::addMessage(std::shared_ptr<ChatBubbleEntry> message) {
  messageList.insertAt(std::move(message), 0);
  if (static_cast<std::size_t>(messageList.count()) > kMessageLimit)
    messageList.removeAt(messageList.count() - 1);
  // Whoever brings the line, the open message page counts it: its rows stop at the count.
  if (isShown && type == TYPE_MESSAGE) MessagesPage::layoutRows(*this);
}

void Panel::addCommand(std::shared_ptr<UiCommand> command) { commandList.add(std::move(command)); }

// --- The remembered scroll of a tab.

void Panel::restoreScroll(ScrollRule rule) {
  int remembered = 0;
  if (currentTab >= 0 && static_cast<std::size_t>(currentTab) < tabScroll.size())
    remembered = tabScroll[static_cast<std::size_t>(currentTab)];
  scrollTarget = scrollOffset = remembered;
  const bool below = remembered < 0;
  const bool above = remembered > scrollLimit;
  switch (rule) {
    case ScrollRule::kClamp:
      if (below) scrollTarget = scrollOffset = 0;
      if (above) scrollTarget = scrollOffset = scrollLimit;
      break;
    case ScrollRule::kClampCurrent:
      if (below) scrollTarget = scrollOffset = 0;
      if (above) scrollOffset = scrollLimit;
      break;
    case ScrollRule::kReset:
      if (below || above) scrollTarget = scrollOffset = 0;
      break;
  }
}

void Panel::setRows(int rows, int height, ScrollRule rule) {
  rowCount = rows;
  rowHeight = height;
  scrollLimit = std::max(0, rowCount * rowHeight - listH());
  restoreScroll(rule);
}

}  // namespace game
