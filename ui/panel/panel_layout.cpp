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
#include "ui/panel/pages/skill_page.h"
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
// Boxes and combine lists whose rows fit still scroll this far.
constexpr int kShortListScroll = 9;

int screenWidth() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->viewport().screenWidth : 0;
}

int screenHeight() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->viewport().screenHeight : 0;
}

Canvas* canvas() { return Canvas::instanceOrNull(); }

bool hasSecondPanel() {
  const Canvas* c = canvas();
  return c && c->secondPanel;
}

int sizeOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, 1u << 20)); }

Panel::CaptionSet captionsOf(const TextTable::TextLists& lists) {
  Panel::CaptionSet set;
  for (const auto& caption : lists) set.push_back(caption);
  return set;
}

// A scroll that the page keeps while it is open (the notice and information pages).
void clampScrollInPlace(Panel& p) {
  if (p.scrollOffset < 0) {
    p.scrollOffset = p.scrollTarget = 0;
  } else if (p.scrollOffset > p.scrollLimit) {
    p.scrollOffset = p.scrollTarget = p.scrollLimit;
  }
}

// Text lines of a page of lines 16 high, wrapped to the list less its margins.
void layoutTextLines(Panel& p, const std::string& text) {
  std::vector<std::string>& lines = Panel::state().noticeLines;
  lines = TextFont::font(14).splitLines(text, p.listW() - 40);
  p.rowCount = sizeOf(lines.size());
  p.rowHeight = 16;
  p.selectedRow = Panel::clearedSelection();
  p.scrollLimit = std::max(0, p.rowCount * p.rowHeight - p.listH());
  clampScrollInPlace(p);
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
  tabSelected.assign(static_cast<std::size_t>(tabCount()), clearedSelection());
  tabScroll.assign(static_cast<std::size_t>(tabCount()), 0);
  const int remembered = lastTab[static_cast<std::size_t>(std::clamp(type, 0, kTypeCount - 1))];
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

void Panel::showZones() {
  type = TYPE_ZONE;
  setType(0);
  refreshZones();
  slideTarget = slideOffset = 0;
}

void Panel::showMap() {
  if (TileMap::isBeyondRegionMap(TileMap::state().mapId) || !state().mapEnabled) return;
  if (TutorialPointer::isTaskStep(2, 0)) {
    TutorialPointer::state().mapSeenInTask2 = true;
    GameScreen::addInfoLine("Hãy đến vị trí chớp nháy trên bản đồ để làm nhiệm vụ");
  }
  if (TutorialPointer::isTaskStep(3, 0)) TutorialPointer::state().mapSeenInTask3 = true;
  type = TYPE_MAP;
  const std::optional<CaptionSet>& captions = captionsByType[TYPE_MAP];
  tabCaptions = captions && !captions->empty() ? *captions : CaptionSet{{""}};
  tabsX = listX() + listW() / 2 - tabCount() * tabWidth / 2;
  slideTarget = slideOffset = 0;
  refreshMap();
}

void Panel::showTravel() {
  type = TYPE_TRAVEL;
  setType(0);
  refreshTravel();
  slideTarget = slideOffset = 0;
}

namespace {

void setUpPet(Panel& p, int panelType) {
  const TextTable& t = TextTable::instance();
  // With the bag beside it in a second panel the pet type has no bag tab of its own.
  Panel::CaptionSet& tabs = Panel::state().petTabs;
  tabs = captionsOf(hasSecondPanel() ? t.petPanelTabsShort : t.petPanelTabs);
  p.captionsByType[static_cast<std::size_t>(panelType)] = tabs;
  p.petCommands = {"Đi theo", "Bảo vệ", "Tấn công", "Về nhà", "Hợp thể"};
  if (Char::player().race == 1) p.petCommands.emplace_back("Hợp thể vĩnh viễn");
  p.type = panelType;
  p.setType(2);
  const bool second = panelType == Panel::TYPE_PET2;
  switch (p.currentTab) {
    case 0:
      p.refreshPetEquipment(second);
      break;
    case 1:
      p.refreshPetInfo(second);
      break;
    case 2:
      p.refreshPetCommands();
      break;
    case 3:
      BagPage::layoutList(p, true);
      break;
    default:
      break;
  }
}

}  // namespace

void Panel::showPet() { setUpPet(*this, TYPE_PET); }
void Panel::showPet2() { setUpPet(*this, TYPE_PET2); }

// --- The pages of the functions tab and the notices.

void Panel::openSettingsList() {
  SettingsLists& lists = SettingsLists::instance();
  lists.buildSettingsList();
  // Without the texts or the canvas the list is not rebuilt: the rows stay as they were.
  if (!lists.settingsRows.empty()) state().settingsEntries = lists.settingsRows;
  setRows(sizeOf(state().settingsEntries.size()), 24, ScrollRule::kClamp);
  selectedRow = clearedSelection();
}

void Panel::openAutoList() {
  SettingsLists& lists = SettingsLists::instance();
  lists.buildAutomationList();
  if (!lists.automationRows.empty()) state().autoOptionEntries = lists.automationRows;
  setRows(sizeOf(state().autoOptionEntries.size()), 24, ScrollRule::kClamp);
  selectedRow = clearedSelection();
}

void Panel::openAccountList() {
  std::vector<std::string>& rows = state().accountEntries;
  rows = {"Mã bảo vệ", "Bạn bè", "Kẻ thù", "Tin nhắn"};
  if (!DeviceInfo::state().isIPhone) rows.emplace_back("Nạp tiền");
  if (GameScreen::state().automationAllowed) rows.emplace_back("Chức năng auto");
  setRows(sizeOf(rows.size()), 24, ScrollRule::kClamp);
  selectedRow = clearedSelection();
}

void Panel::openAutoFunctionPage() {
  type = TYPE_AUTO;
  setType(0);
  refreshAuto();
  slideTarget = slideOffset = 0;
}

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
  layoutTextLines(*this, notices[static_cast<std::size_t>(selectedNotice)]->text);
}

void Panel::openStatChoice() {
  type = TYPE_INFO_TEXT;
  setType(0);
  currentTab = 0;
  openIconListPage();
}

void Panel::openIconListPage() { refreshInfoText(); }

void Panel::showPlayerInfo() {
  type = TYPE_STATS;
  setType(0);
  layoutTextLines(*this, playerInfoText(Char::player()));
}

std::string Panel::playerInfoText(const Char& p) {
  const auto yesNo = [](bool on) { return std::string(on ? "Có" : "Không"); };
  const auto n = [](int64_t v) { return std::to_string(v); };
  const char* race = p.race == 0 ? "Trái Đất" : p.race == 1 ? "Velani" : "Korru";
  return std::string("Tộc: ") + race + "\nHP: " + Format::formatGrouped(p.hp) + " / " +
         Format::formatGrouped(p.maxHp) + "\nKI: " + Format::formatGrouped(p.currentKi) + " / " +
         Format::formatGrouped(p.maxKi) + "\nSĐ: " + Format::formatGrouped(p.damage) +
         "\nChí mạng: " + n(p.critical) + "%\nGiảm sát thương: " + n(p.damageReduction) +
         "%\nPhản sát thương: " + n(p.damageReflect) + "%\nNé đòn: " + n(p.dodge) +
         "%\nHút HP: " + n(p.hpDrain) + "%\nHút KI: " + n(p.kiDrain) +
         "%\nGiảm TDHS: " + n(p.freezeReduction) + "%\nGiảm TDHS: " + n(p.freezeReductionSeconds) +
         " giây\nKháng TDHS: " + yesNo(p.freezeResist) + "\nKháng lạnh: " + yesNo(p.coldResist) +
         "\nVô hình: " + yesNo(p.invisibleBonus) + "\nDịch chuyển: " + yesNo(p.teleportBonus) +
         "\n";
}

// --- Rows of one tab's list.

void Panel::refreshTravel() {
  setRows(sizeOf(World::instance().travelNames.names().size()), 24, ScrollRule::kClampCurrent);
  selectedRow = clearedSelection();
}

void Panel::refreshAuto() {
  selectedRow = clearedSelection();
  setRows(sizeOf(state().autoFunctionRows.size()), 24, ScrollRule::kClamp);
}

void Panel::refreshPetEquipment(bool second) {
  const Char& pet = second ? Char::secondDisciple() : Char::disciple();
  setRows(sizeOf(pet.bodyItems.size()), 30, ScrollRule::kReset);
  selectedRow = clearedSelection();
}

void Panel::refreshPetInfo(bool second) {
  // A pet's slots include those not yet opened: each is a row of its own.
  const Char& pet = second ? Char::secondDisciple() : Char::disciple();
  setRows(sizeOf(pet.skillSlots.size()) + 5, 30, ScrollRule::kClampCurrent);
  selectedRow = clearedSelection();
}

void Panel::refreshPetCommands() {
  selectedRow = clearedSelection();
  setRows(sizeOf(petCommands.size()), 24, ScrollRule::kClamp);
}

void Panel::refreshZones() {
  rowCount = World::instance().zones.count();
  rowHeight = 24;
  // No lower bound: a list that fits has a negative limit, which the glide never reaches.
  scrollLimit = rowCount * rowHeight - listH();
  scrollTarget = scrollOffset = 0;
  selectedRow = clearedSelection();
}

void Panel::refreshMap() {
  State& s = state();
  if (!s.mapEnabled) return;
  const int region = TileMap::state().regionId;
  // A picture dropped when a panel closed is loaded again.
  if (s.mapImageRegion != region || !s.images.map) {
    Util::log("LOAD TAM HINH");
    s.images.map = Canvas::loadImageZoomed("/img/map" + std::to_string(region) + ".png");
    s.mapImageRegion = region;
  }
  const int ownX = currentMapX();
  const int ownY = currentMapY();
  mapScrollX = ownX - listW() / 2;
  mapScrollY = ownY - listH() / 2;
  mapDragX = mapScrollX;
  mapDragY = mapScrollY;
  mapMaxX = std::max(0, kRegionMapWidth - listW());
  mapMaxY = std::max(0, kRegionMapHeight - listH());
  if (const RegionPlace* here = placeOf(TileMap::state().mapId)) {
    cursorX = here->x + listX();
    cursorY = here->y + listY() + 5;
  }
  ownMapX = ownX + listX();
  ownMapY = ownY + listY();
  mapTaskX = taskMapX() + listX();
  mapTaskY = taskMapY() + listY();
  PlatformServices::freeMemory();
}

// --- Paging of the bag and the box.

int Panel::bagSlotCount() {
  const Char& player = Char::player();
  return sizeOf(player.bodyItems.size() + World::instance().playerLists().bag.size());
}

// The 8-bit page count cannot wrap, and the page stays on one of the pages (0 without any).
void Panel::setItemPages(int slots) {
  itemPageCount = static_cast<int8_t>(std::min(pagesFor(slots), 127));
  itemPage = std::clamp(itemPage, 0, std::max(0, itemPageCount - 1));
}

int Panel::pagesFor(int slots) {
  if (slots <= 0) return 0;
  return slots / kItemsPerPage + (slots % kItemsPerPage > 0 ? 1 : 0);
}

int Panel::rowsOnPage(int slots, int page) {
  // Without slots only the page row is left.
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
