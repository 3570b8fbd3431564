#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/action_listener.h"
#include "core/image/image.h"
#include "core/object_list.h"
#include "engine/geometry.h"
#include "ui/canvas.h"
#include "ui/panel/panel_records.h"

namespace game {

class Char;
class DrawContext;
class InputDialog;
class IconChoiceDialog;
class InputState;
class ScrollController;
class TalkBox;
class TextFont;
class UiCommand;
struct ChatBubbleEntry;
struct Clan;
struct ClanMember;
struct ClanMessage;
struct Item;
struct Skill;
struct SkillTemplate;

// The tall tabbed window that slides in over one side of the world screen: the player's main
// panel (task, bag, skills, clan, functions), shops, the storage box, zones, the region map,
// trade, combine, the pet panels and the other lists. What it shows is its type; each type has
// fixed tabs, each tab one scrolling list. The canvas owns at most two: its main panel, made at
// start and kept for the tab's life, and a second one made where a type shows the player's bag
// beside itself. The class-wide tables, menus and images are the tab's (Panel::state()).
class Panel : public CanvasPanel, public ActionListener {
 public:
  // --- Panel types.
  enum Type : int {
    TYPE_MAIN = 0,
    TYPE_SHOP = 1,
    TYPE_BOX = 2,
    TYPE_ZONE = 3,
    TYPE_MAP = 4,
    TYPE_BAG = 7,
    TYPE_MESSAGE = 8,
    TYPE_ACHIEVEMENT = 9,
    TYPE_CHARACTER_MENU = 10,
    TYPE_FRIEND = 11,
    TYPE_COMBINE = 12,
    TYPE_TRADE = 13,
    TYPE_TRAVEL = 14,
    TYPE_RANK = 15,
    TYPE_ENEMY = 16,
    TYPE_SIDE_SHOP = 17,
    TYPE_ITEM_LIST = 18,
    TYPE_SETTINGS = 19,
    TYPE_ACCOUNT = 20,
    TYPE_PET = 21,
    TYPE_AUTO = 22,
    TYPE_NOTICE = 23,
    TYPE_NOTICE_TEXT = 24,
    TYPE_INFO_TEXT = 25,
    TYPE_AUTO_SETTINGS = 26,
    TYPE_STATS = 27,
    TYPE_PET2 = 28,
  };
  static constexpr int kTypeCount = 29;

  // The panel's own action ids (its command handler).
  enum Action : int {
    kClose = 1003,
  };

  // A tab caption: one or two lines. A caption set: one caption per tab.
  using Caption = std::vector<std::string>;
  using CaptionSet = std::vector<Caption>;

  static constexpr int kInitialPanelWidth = 240;
  // The main panel's tab of the clan.
  static constexpr int kClanTab = 3;
  static constexpr int kItemsPerPage = 20;
  static constexpr std::size_t kMessageLimit = 20;
  // Width of the information box beside the panel, and of its text.
  static constexpr int kInfoBoxWidth = 180;
  static constexpr int kInfoTextWidth = 170;

  // The tab's class-wide state: one set per game tab.
  struct State {
    int panelWidth = kInitialPanelWidth;
    // The region map may open (true while the player's task number is 0 or more), and the
    // task page offers its map button.
    bool mapEnabled = true;
    bool showMapButton = true;
    // Rows of the functions page, the settings page (type 19), the automation settings page
    // (type 26), the account page (type 20) and the auto page (type 22).
    std::vector<std::string> functionCaptions;
    std::vector<std::string> settingsEntries;
    std::vector<std::string> autoOptionEntries;
    std::vector<std::string> accountEntries;
    std::vector<std::string> autoFunctionRows;
    // Caption sets of the types.
    CaptionSet boxTabs, combineTabs, zoneTabs, mapTabs, tradeTabs, petTabs;
    // The wrapped lines of the open notice (type 24) and of the player information (type 27).
    std::vector<std::string> noticeLines;
    std::string shopGreeting;
    // The graphics level is the canvas's (DisplaySettings::panelGraphicsLevel).

    // The item-move request's kind of each move, by ItemMove.
    std::array<int8_t, 9> itemActionCodes{0, 1, 3, 4, 5, 6, 7, 8, 9};
    // The dot border of the upgraded items: sizes, the dots of the last chain drawn.
    std::array<int, 3> dotSizes{2, 1, 1};
    int dotsPerChain = 1;
    // The icon beside the intrinsic ability the server named (the world keeps it).
    int intrinsicIcon = 0;
    // The region whose picture mapImage holds (-1 none yet).
    int mapImageRegion = -1;
    // The panel covers the whole screen: the world's characters are then not drawn.
    bool fullScreen = false;
    // The world chat is listed on the message page (the record "viewchat"; on when never
    // stored). Empty until first asked.
    std::optional<bool> viewWorldChat;
    // The player asked for the disciple's information: its answer opens the disciple page.
    bool discipleInfoRequested = false;

    struct Images {
      ImagePtr hand, close, map, money, goldBar, diamond, lockedDiamond, up, down;
      ImagePtr star, starEmpty, star8, newBadge, ticket;
      // The option marks o_0 .. o_3, loaded on first use.
      std::array<ImagePtr, 4> optionMarks;
      std::array<bool, 4> optionMarksTried{};
    } images;

    // The second panel a close dropped: kept to the next close, as the close may run inside
    // that panel's own update.
    std::shared_ptr<CanvasPanel> droppedSecond;
  };
  static State& state();
  // The moves between the box, the bag, the body and the pets; the request's kind for each is
  // moveCode's.
  enum class ItemMove : std::size_t {
    kBoxToBag,
    kBagToBox,
    kBodyToBox,
    kWear,
    kTakeOff,
    kWearOnDisciple,
    kTakeOffDisciple,
    kWearOnCompanion,
    kTakeOffCompanion,
  };
  static int8_t moveCode(ItemMove move) {
    return state().itemActionCodes[static_cast<std::size_t>(move)];
  }

  // The two fixed parts of the upgrade tables.
  static constexpr std::array<int64_t, 14> kPowerSteps{
      50000000LL,     250000000LL,    1250000000LL,   5000000000LL,  15000000000LL,
      30000000000LL,  45000000000LL,  60000000000LL,  75000000000LL, 90000000000LL,
      110000000000LL, 130000000000LL, 150000000000LL, 170000000000LL};
  // The threshold of a count, the count clamped into 0..13.
  static int64_t powerStep(int index);
  static constexpr std::array<int32_t, 3> kAutoItemColours{0x2382D0, 0x890EB7, 0xFF0606};
  static constexpr std::array<int32_t, 3> kAutoItemSelectedColours{0x45EFFF, 0xFF1CFF, 0xFF0C0C};
  static constexpr std::array<int32_t, 3> kZoneColours{0x00AA00, 0xE0F812, 0xD80000};
  // The seven six-step colour ramps of the dot border, light to dark.
  static const std::array<std::array<int32_t, 6>, 7>& dotColours();

  // The region pictures: per region the map ids drawn on it and their places.
  struct RegionPlace {
    int mapId;
    int x;
    int y;
  };
  static const std::vector<RegionPlace>& regionPlaces(int region);
  static constexpr int kRegionMapWidth = 250;
  static constexpr int kRegionMapHeight = 220;

  // The tab's panels: the canvas's main panel (made when none is there yet) and its second
  // panel (none when there is none).
  static Panel& main();
  static Panel* second();
  static std::shared_ptr<Panel> mainShared();
  // The world chat is listed on the message page: the record "viewchat", on when never stored.
  static bool worldChatOn();
  // The server's menu for the player's target character: one row per entry, each answering
  // with its value; shown as the character's command list.
  struct TargetMenuEntry {
    std::string caption;
    std::string info;
    int16_t value = 0;
  };
  static void openTargetMenu(const std::shared_ptr<Char>& target,
                             const std::vector<TargetMenuEntry>& entries);
  // The game screen's panel key: the item action of the open panel.
  static void itemAction();
  // Makes the tab's class-wide images; the canvas calls it once at start.
  static void loadImages();

  Panel();
  ~Panel() override;

  // --- CanvasPanel: what the canvas calls each frame.
  bool isShowing() const override { return isShown; }
  void update() override;
  void paint(DrawContext& g) override;
  engine::RectI rect() const override;
  void updateInput() override;
  bool popupShowing() const override;
  void updatePopupInput() override;
  void paintPopup(DrawContext& g) override;
  bool closesOnOutsideTouch() const override;
  void close() override { closeNow(); }
  void hidePanel() override { hide(); }
  bool hasCommands() const override { return commandList.count() > 0; }
  void scrollBy(int step) override { scrollByWheel(step); }
  void resetForLogin(bool touch) override;
  int newBadgeWidth() const override;
  void dropInfoBox() override { infoBox.reset(); }
  bool infoBoxTakesPointer() const override;

  // The screen changed size: the open panel fits it again, on its tab and in place.
  void relayout();

  // --- Painting (panel_paint*.cpp). The page painters the frame's dispatch calls, and the
  // shared pieces of the item rows and lists.
  // panel_paint.cpp: the frame and the list conventions.
  void paintScrollArrows(DrawContext& g);
  // panel_paint_items.cpp: the item cells and the item pages.
  static int levelColourClass(int level);
  static int32_t colourOfClass(int colourClass);
  static const TextFont& fontOfClass(int colourClass);
  void paintOptionMark(DrawContext& g, int optionId, int x, int y, int h);
  static void paintStarLights(DrawContext& g, int optionId, int value, int x, int y, int w, int h);
  void paintCombineList(DrawContext& g);
  // --- paint: frame (declarations of panel_paint.cpp's own go here)
  // The list pages' shared frame: colours, the clip and scroll, the rows drawn and their
  // backgrounds (a cell of width cellWidth at the left, the row from offset on).
  static constexpr int32_t kRowSelected = 0xF9FF4A;
  static constexpr int32_t kRowNormal = 0xE7DFD2;
  static constexpr int32_t kCellSelected = 0x919600;
  static constexpr int32_t kCellNormal = 0x987B55;
  static constexpr int32_t kButtonColour = 0xEFECE7;
  void beginList(DrawContext& g);
  int rowTop(int row) const { return listY() + row * rowHeight; }
  bool rowShown(int row) const { return rowTopShown(rowTop(row)); }
  // The same for a row whose top, in list coordinates, is given.
  bool rowTopShown(int top) const;
  void paintRowBack(DrawContext& g, int row, int offset, int cellWidth);
  void paintPlainRowBack(DrawContext& g, int row, int width);
  void paintHeader(DrawContext& g);
  void paintMoneyBar(DrawContext& g);
  void paintTitleBar(DrawContext& g);
  void paintInfoBoxExtras(DrawContext& g);
  void paintCombineAnimation(DrawContext& g);
  // The header's picture and lines by type and tab: a small image id (-1 none) and the line
  // set, with the character or the pet it describes.
  enum class HeaderLines {
    kNone,
    kMySummary,
    kCharacterSummary,
    kMyStats,
    kStandingInfo,
    kClanInfo,
    kAccountInfo,
    kShopInfo,
    kBoxInfo,
    kZoneInfo,
    kMapInfo,
    kCombineInfo,
    kTradeSteps,
    kDiscipleSummary,
    kDiscipleInfo,
    kDiscipleStatus,
  };
  struct HeaderChoice {
    int avatar = -1;
    HeaderLines lines = HeaderLines::kNone;
    std::shared_ptr<Char> character;
    bool companion = false;
  };
  HeaderChoice headerChoice() const;
  // --- paint: items (declarations of panel_paint_items.cpp's own go here)
  // The running lights around a rectangle: n chains of dots of one colour set of dotColours,
  // moving one pixel a canvas update.
  static void paintDotBorder(int x, int y, int w, int h, int chains, int colourSet, DrawContext& g);
  // The place of outline position start + pos on the outline of a w x h rectangle walked
  // clockwise from its top-left corner, for a dot m pixels inside.
  static int dotOffsetX(int start, int pos, int w, int h, int m);
  static int dotOffsetY(int start, int pos, int w, int h, int m);
  // The automation's item entry stands for the selected item (same template id).
  bool isSelectedItemEntry(const struct ItemAuto& entry) const;

  // panel_paint_places.cpp: the combining character, its lights and the map's effects under
  // the combine's icons.
  void paintCombineNpc(DrawContext& g);
  // --- paint: places (declarations of panel_paint_places.cpp's own go here)
  // Per tab of the icon list page (type 25) the small image of each row, beside the player's
  // statChoices texts; a row without an entry shows no icon.
  std::vector<std::vector<int16_t>> iconListIcons;

  // panel_paint_header.cpp: the header's line sets.
  void paintMySummary(DrawContext& g);
  void paintCharacterSummary(DrawContext& g, const std::shared_ptr<Char>& character);
  void paintMyStats(DrawContext& g);
  void paintStandingInfo(DrawContext& g);
  void paintDiscipleSummary(DrawContext& g, bool companion);
  void paintDiscipleInfo(DrawContext& g, bool companion);
  void paintDiscipleStatus(DrawContext& g, bool companion);
  void paintClanInfo(DrawContext& g);
  void paintAccountInfo(DrawContext& g);
  void paintTradeSteps(DrawContext& g);
  void paintZoneInfo(DrawContext& g);
  void paintMapInfo(DrawContext& g);
  void paintShopInfo(DrawContext& g);
  void paintBoxInfo(DrawContext& g);
  void paintCombineInfo(DrawContext& g);
  // --- paint: header (declarations of panel_paint_header.cpp's own go here)
  // The player's four stat lines at any place (the header's are paintMyStats).
  void paintStatsBlock(DrawContext& g, int x, int y);
  // The word of a disciple status code: follow, guard, attack, home; "aaa" for any other.
  static std::string discipleStatusText(int code);

  // --- The later menus: declarations of each file's own go under its line.
  // --- menus: skills (pages/skill_page.cpp)
  // The cost line of a stat row (0-3) of the player's potential, as the box beside the panel.
  void showPotentialCost(int row);
  // --- menus: input results (panel_input_results.cpp)
  // This file's own actions of perform; false for an action it does not know.
  bool performInputResult(int action, const ActionParam& param);
  // The "OK" of a message that refused a typed text: the text's dialog comes back.
  static constexpr int kRefusalSeen = 8098;
  // --- The clan icon chooser (pages/clan_page.cpp)
  // The chooser for the name in the text box, over the panel; the box hides.
  void openIconChoice();
  bool iconChoiceShown() const;
  // The clan icon chooser leaves at once (the player's clan changed under it).
  void closeIconChoice();
  // --- menus: functions (pages/functions_page.cpp)
  // The card collection over the world (its list asked for first while it has none), and the
  // disciple's and the companion's information, asked of the server with the panel held open.
  void openCollection();
  void openDiscipleInfo();
  void openCompanionInfo();
  // --- menus: combine (panel_combine_effect.cpp)
  // The combine animation of a kind 0-4, over the items of combineList; the caller has set the
  // result, the combining character and the centre. Another kind or result shows none.
  void startCombineEffect(int kind);
  // The icons' screen positions on the circle, from the current angle.
  void placeOrbitItems();
  // The combining characters of the map (template id) say the text; kinds 0-2 only.
  void sayAtCombineNpc(int templateId, const std::string& text);

  // --- ActionListener: the panel's commands.
  void perform(int action, const ActionParam& param) override;
  // The text-entry box delivered a text, or was cancelled.
  void onTextEntered(const std::string& text, const std::string& addressee);
  void onTextCancelled();
  // The panel's own text-entry box, made on first use above the soft keys; the panel hears
  // its cancel.
  InputDialog& textBox();

  // --- Construction, the tab memory.
  void resetTabMemory();
  bool isShop() const { return type == TYPE_SHOP; }
  bool isMainPanel() const;
  // The cleared row selection: -1 on touch devices, 0 on devices driven by keys.
  static int clearedSelection();
  static bool touchScreen();

  // --- Layout and type set-up.
  // Whether the screen holds the main panel and a second one beside it.
  static bool twoPanelsFit();
  // The bag as the second panel on the right.
  static void openBagBeside();
  void setType(int side);
  void show();
  void showMain();
  void showShop(int kind);
  void showBox();
  void showZones();
  void showMap();
  void showBag();
  void showMessages();
  void showAchievements();
  void showCharacterMenu(const std::shared_ptr<Char>& c);
  void showFriends();
  void showCombine();
  void showTravel();
  void showRank(int8_t flag);
  void showEnemies();
  void showSideShop();
  void showItemList();
  void showPet();
  void showPet2();
  // Types 19, 20, 22, 23, 24, 25, 26 and 27 (their pages in ui/panel/pages/ hold these).
  void openSettingsList();
  void openAccountList();
  void openAutoFunctionPage();
  void openAutoList();
  void openNoticeList();
  void openNoticeText();
  void openStatChoice();
  void openIconListPage();
  void showPlayerInfo();
  // The consignment shop's own items as the second panel on the right.
  static void openSideShop();

  // Row layouts of one tab's list.
  // The paging of the bag list (worn and bag slots) and of the box list: 20 items a page.
  static int pagesFor(int slots);
  // The bag list's slots: the worn ones and the bag's.
  static int bagSlotCount();
  // The page count for that many slots, and the page brought onto one of them.
  void setItemPages(int slots);
  static int rowsOnPage(int slots, int page);
  // The region map look-ups: -1 when the map is not on the current region's picture.
  int currentMapX() const;
  int currentMapY() const;
  int taskMapX() const;
  int taskMapY() const;
  void addMessage(std::shared_ptr<ChatBubbleEntry> message);
  void addCommand(std::shared_ptr<UiCommand> command);

  // --- Information texts and the box beside the panel.
  void buildItemInfo(const std::shared_ptr<Item>& item);
  void buildClanMessageInfo(const std::shared_ptr<ClanMessage>& message);
  void buildClanMemberInfo(const std::shared_ptr<ClanMember>& member);
  void buildClanInfo(const std::shared_ptr<Clan>& clan);
  void buildRankInfo(const std::shared_ptr<RankEntry>& entry);
  void buildSkillInfo(const std::shared_ptr<SkillTemplate>& skillTemplate,
                      const std::shared_ptr<Skill>& learned, const std::shared_ptr<Skill>& next);
  void showFriendDetail(const std::shared_ptr<FriendEntry>& entry);
  void showChatDetail(const std::shared_ptr<ChatBubbleEntry>& entry);
  void setReceivedCount(int32_t received, int32_t asked);
  // Lays the box out beside the panel under the open menu.
  void placeInfoBox(TalkBox& box, const std::string& text);
  // The first option's value against the worn item of the same type (-1 no item or options,
  // 0 not comparable).
  int64_t compareWithWorn(const std::shared_ptr<Item>& item);
  // The font style of a line code of the information texts (0 -> 5, 1 -> 7, 2 -> 2, 3 -> 15,
  // 4 -> 17, 5 -> 16, 7 -> 1, 8 -> 4, any other -> 10).
  static int fontForCode(int code);
  // The font style of a notice colour (1 -> 7, 3 -> 13, 4 -> 2, 5 -> 4, 6 -> 1, 7 -> 5,
  // any other -> 3).
  static int fontForColour(int colour);

  // --- Text blocks and selection look-ups.
  void drawWrappedText(DrawContext& g, int font, const std::string& text, int x, int y,
                       int alignment);
  void drawColouredLines(DrawContext& g, int font, const std::vector<std::string>& lines, int x,
                         int y, int alignment);
  std::shared_ptr<ClanMember> selectedMember() const;
  std::shared_ptr<Clan> selectedClan() const;
  std::shared_ptr<ClanMessage> selectedClanMessage() const;
  static int gridIndex(int column, int page) { return column + kItemsPerPage * page - 1; }
  static bool hasItemOnFirstPage(int column, int page, int items) {
    return page == 0 && gridIndex(column, page) < items;
  }
  static int indexPastItems(int column, int page, int items) {
    return gridIndex(column, page) - items;
  }

  // --- Scrolling, sliding and closing.
  void updateScroll();
  void clearCombineList();
  void scrollByWheel(int steps);
  void turnBagPage();
  bool pageBarFocused() const;
  // Closes the panel or steps back to the page it was opened from (refused for 20 updates
  // after show); closeNow closes at once, with the same clean-up of a shop, a trade or a
  // ranking.
  void hide();
  void closeNow();
  // The per-update step of a shown panel.
  void updatePanel();

  // --- Input: the keys, the pointer and the text-entry box of a shown panel.
  void updateInputBox() override;
  bool inputBoxOpen() const override;
  void updateTabs();
  void updateList();
  // The row under a list y (scroll included); -1 past the last row.
  void selectRowAt(int y);

  // --- The command handler's helpers and the server's confirmations.
  // The server's item confirmations: the main panel's yes/no dialog, "Có" answering with
  // 2004 (use) or 3003 (sale), "Không" with 4005.
  struct ItemConfirmation {
    int kind = 0;
    int place = 0;
    int index = 0;
  };
  void confirmItemAction(int8_t kind, const std::string& text, int8_t place, int8_t index);
  void confirmItemRequest(int8_t kind, const std::string& text, int16_t value);
  // A bag or box row of the current page: the worn slot (place 0), the bag slot (place 1) or
  // the box slot (place 2) it stands for; none for the page row.
  struct RowSlot {
    int place = 0;
    int index = 0;
  };
  std::optional<RowSlot> slotOfRow(int row, bool boxList) const;
  // The text box's own answer command; what it sent goes to onTextEntered.
  static constexpr int kTextEntered = 8099;

  // --- The per-update step, the selection dispatch and the item menus.
  void runSelection();
  // Handlers of the later pages (messages, people, lists, settings, stats, skills, clan,
  // functions) and their helpers.
  // The page buttons above a paged item list: the button under the pointer becomes the page.
  void setPage(int slots, int tab);
  void previewLook(const std::shared_ptr<Item>& item);
  void updateCombineEffect();
  // True while the grid chooser is shown (its update ran).
  bool updateIconChoice();
  // Opens a row's menu under the row, and the item's details beside the panel.
  void showRowMenu(std::vector<std::shared_ptr<UiCommand>> commands);

  // --- The trade.
  // Opens the trade with the partner, on two panels where the screen holds them.
  void showTrade(const std::shared_ptr<Char>& partner);

  // --- Per-object state.
  int type = TYPE_MAIN;
  // 0 left, 1 right, 2 keep the current place; a panel at 0 is hidden when its slide-out ends.
  int position = 0;
  // -1 none; 0, 4 and 8 the shop kinds; 2 a shop whose pages come from the server.
  int shopType = -1;
  bool isShown = false;
  bool closing = false;
  int openGuard = 0;
  bool actOnClose = false;
  bool runCommandOnClose = false;
  // Updates left until the armed selection is performed; 0 none.
  int fireDelay = 0;
  bool subMenuOpen = false;
  // Only the main panel's is read: false, no panel takes input.
  bool inputEnabled = true;
  // -1 none, 0 success, 1 failure: the combine animation runs while not -1.
  int8_t combineResult = -1;
  int combineKind = 0;
  int combineNpcId = 0;
  int combineCentreX = 0;
  int combineCentreY = 0;
  // The combine animation's counters and pictures.
  struct CombineAnimation {
    int orbitCount = 0;
    std::vector<int> orbitDx, orbitDy, orbitX, orbitY;
    int mainIcon = 0;
    int extraIcon = 0;
    int resultIcon = 0;
    std::vector<int> orbitIcons;
    bool itemsShown = false;
    int orbitRadius = 0;
    int orbitAngle = 0;
    int orbitBase = 0;
    int orbitSpacing = 0;
    int orbitStep = 0;
    int passesLeft = 0;
    int startDelay = 0;
    int pauseCounter = 0;
    int effectCountdown = 0;
    int closingIn = 0;
    // True until an animation starts: an idle panel's step adds no effects.
    bool finishing = true;
  } combine;
  std::vector<std::string> combineHints;

  int frameX = 0;
  int frameY = 0;
  int frameW = 0;
  int frameH = 0;
  engine::RectI listArea{};
  int listX() const { return listArea.x; }
  int listY() const { return listArea.y; }
  int listW() const { return listArea.w; }
  int listH() const { return listArea.h; }
  int rowHeight = 0;
  int tabWidth = 0;
  int tabsX = 0;
  int pageButtonWidth = 0;

  std::array<std::optional<CaptionSet>, kTypeCount> captionsByType;
  CaptionSet tabCaptions;
  std::optional<CaptionSet> shopTabCaptions;
  std::optional<CaptionSet> infoTabCaptions;
  std::optional<CaptionSet> mainTabCaptions;
  int tabCount() const { return static_cast<int>(tabCaptions.size()); }
  int currentTab = 0;
  std::array<int, kTypeCount> lastTab{};
  std::vector<int> tabSelected;
  std::vector<int> tabScroll;
  // Each type's tab scrolls as it was left, and the type whose scrolls tabScroll holds: a step
  // back to a page finds its list where the player left it (a fresh opening starts at the top).
  std::array<std::vector<int>, kTypeCount> scrollsByType;
  // ... and its rows chosen, taken back with the scrolls.
  std::array<std::vector<int>, kTypeCount> selectionsByType;
  int scrollsType = -1;
  bool steppingBack = false;
  int hoverTab = -1;
  int wheelSteps = -1;
  std::vector<int> rowChoices;
  int rowCount = 0;
  int selectedRow = 0;
  int selectedColumn = 0;
  int selectedEntry = 0;
  int scrollTarget = 0;
  int scrollOffset = 0;
  int scrollCarry = 0;
  int scrollSpeed = 0;
  int scrollLimit = 0;
  int flingSpeed = 0;
  bool flingActive = false;
  bool dragging = false;
  int pressFrames = 0;
  int pressY = 0;
  std::array<int, 3> pressHistory{};
  bool pageRequestArmed = false;
  int itemPage = 0;
  int8_t itemPageCount = 0;
  int slideTarget = 0;
  int slideOffset = 0;
  int slideSpeed = 0;
  int slideCarry = 0;

  std::shared_ptr<UiCommand> selectCommand;
  std::shared_ptr<UiCommand> closeCommand;
  std::shared_ptr<InputDialog> inputDialog;
  std::shared_ptr<IconChoiceDialog> iconChoice;
  std::shared_ptr<ScrollController> taskScroller;
  int taskTextScroll = 0;
  int lineCount = 0;
  bool mapButtonPressed = false;
  bool upgradePressed = false;

  std::shared_ptr<TalkBox> infoBox;
  int infoIcon = 0;
  std::optional<std::array<int, 3>> infoParts;
  std::shared_ptr<Char> infoCharacter;
  std::shared_ptr<Item> selectedItem;

  ObjectList<std::shared_ptr<Item>> combineList;
  ObjectList<std::shared_ptr<ChatBubbleEntry>> messageList;
  ObjectList<std::shared_ptr<UiCommand>> commandList;
  ObjectList<std::string> commandValues;
  ObjectList<std::shared_ptr<Item>> itemList;
  ObjectList<std::shared_ptr<Item>> tradeOffer;
  bool tradeLocked = false;
  bool peerLocked = false;
  bool tradeAccepted = false;
  int64_t tradeMoney = 0;
  int64_t peerMoney = 0;
  std::shared_ptr<Char> targetCharacter;
  std::optional<std::vector<std::shared_ptr<Clan>>> clanSearchResult;
  std::shared_ptr<Clan> currentClan;
  std::shared_ptr<ClanMessage> currentClanMessage;
  std::shared_ptr<ClanMember> currentClanMember;
  CaptionSet clanButtons;
  std::string clanTitle;
  std::string clanStatus;
  bool clanListView = false;
  bool clanMessagesView = false;
  bool clanMembersView = false;
  bool clanBox = false;
  std::string rankTitle;
  bool rankFlag = false;
  std::vector<std::string> petCommands;
  // The region map page.
  int mapScrollX = 0;
  int mapScrollY = 0;
  int mapMaxX = 0;
  int mapMaxY = 0;
  int mapDragX = 0;
  int mapDragY = 0;
  bool mapDragging = false;
  int touchX = 0;
  int touchY = 0;
  int ownMapX = 0;
  int ownMapY = 0;
  int mapTaskX = 0;
  int mapTaskY = 0;
  int cursorX = 0;
  int cursorY = 0;
  // The header of type 0 tab 1: the player summary rather than the statistics.
  bool showOwnSummary = false;
  // The wrapped-text window of the task page; the page sets the width each frame.
  int textWidth = 0;
  int textWindowCentre = -1;
  int lineX = 0;
  int firstLineY = 0;
  int lineY = 0;
  // The consignment price prompt.
  bool sellGoldPending = false;
  bool sellGemsPending = false;
  int promptFrames = 0;
  int selectedNotice = 0;

  // --- The input's own state.
  // The canvas frame whose press was last counted: the canvas may give the main panel its
  // input twice in one frame, and a long press counts frames, not calls.
  int pressCountedFrame = -1;
  // The canvas frame of the task scroller's last pointer pass.
  int scrollerPassFrame = -1;
  // The canvas frame whose held keys last moved the task text or the map: their keys stay down
  // from update to update, and each frame moves them once.
  int heldKeyFrame = -1;
  // True once a canvas frame, for the first of its input passes.
  bool firstHeldKeyPass(int frame) { return std::exchange(heldKeyFrame, frame) != frame; }

  // A page's rows: their count and height, the remembered scroll restored by one of three
  // rules: clamp both, clamp the current one, reset both out of range.
  enum class ScrollRule { kClamp, kClampCurrent, kReset };
  void restoreScroll(ScrollRule rule);
  void setRows(int rows, int height, ScrollRule rule);

 private:
  // The current type's tab count at setType time.
  void layoutTabs();
  // The list's input: the keys' moves (false when the paged shop was asked for another page),
  // a press held or dragged over the list, and its release.
  bool moveSelectionByKeys(InputState& in);
  void pressOnList(InputState& in, int frame);
  void releaseOnList(InputState& in);
  void finishSlideOut();
  void cleanUpForClose();
};

}  // namespace game
