#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "automation/xmap/boss_notice.h"
#include "core/account_chooser.h"
#include "core/account_list.h"
#include "core/action_listener.h"
#include "core/image/image.h"
#include "world/items/item.h"

namespace game {

class Char;
class DrawContext;
class InputDialog;
class Npc;
class Targetable;
class UiCommand;

// The tab's automation hub: its settings and switches, the stored "ModSettings", the menus and
// their commands, and the per-frame driver that runs the automation's features. One per tab
// (ModController::instance()); the hub is the listener of every menu entry it makes. The
// switches of both tabs live in the tab's State; tab 2 reads tab 1's debug mode, download
// transform, 32-bit amounts and tab-two switch and never writes them.
class ModController : public ActionListener {
 public:
  // The automatic login's progress while it is switched on.
  struct AutoLoginState {
    bool done = false;
    int64_t lastAttempt = 0;
    bool credentialsApplied = false;
    std::string userName;
  };

  struct State {
    // --- Stored in "ModSettings" (fields 1 to 7; 8 to 10 are tab 1's process-wide switches).
    bool highFrameRate = true;
    bool showZoneCharacters = true;
    bool showShortcutButtons = true;
    bool showMapTravelButtons = true;
    int32_t beanHpPercent = 20;
    int32_t beanMpPercent = 20;
    // The boss notices are shown on the overlay (the notices themselves: bossNoticeList).
    bool bossNotices = true;

    // --- Switches and state that are not stored.
    // Tab 1 only (tab 2 asks tabTwoAllowed()).
    bool tabTwoAllowed = true;
    // The newest last, at most kMaxBossNotices.
    std::vector<BossNotice> bossNoticeList;
    bool showDiscipleInfo = false;
    // The second disciple's record that arrives next opens its page.
    bool showSecondDiscipleOnLoad = false;
    bool autoCrystallize = false;
    std::optional<Item> crystallizeItem;
    int32_t crystallizeTargetStars = -1;
    int32_t crystallizeStars = -1;
    int8_t crystallizeStatus = 0;
    bool autoLogin = false;
    std::optional<AutoLoginState> autoLoginState;
    bool autoWheel = false;
    bool wheelChestFull = false;
    bool accountManagerOpen = false;
    std::vector<Account> accounts;
    // One login and one delete button per account, in the list's order.
    std::vector<std::shared_ptr<UiCommand>> accountButtons;
    std::vector<std::shared_ptr<UiCommand>> accountDeleteButtons;
    // The login screen's opener and closer of the account manager.
    std::shared_ptr<UiCommand> accountManagerButton;
    std::shared_ptr<UiCommand> accountManagerCloseButton;

    // Tab 1 only: handed to the requests at the start, which write it before the sub-command
    // byte of every sub-command request when it is not empty.
    std::string messagePrefix;
    // Nothing turns it on: the item readers would read one more value per item.
    bool extraItemField = false;

    // The overlay's pictures and the quick buttons' size.
    int32_t logoFrameCount = 1;
    std::array<ImagePtr, 30> logoFrames{};
    std::array<ImagePtr, 20> redTicks{};
    std::array<ImagePtr, 20> blueTicks{};
    int32_t buttonSize = 1;

    // --- Fields of the hub object (also one per tab).
    // Set once a map has been loaded: the game screen then runs the hub every frame.
    bool enabled = false;
    bool autoZoneUpdate = false;
    // The zone list that arrives next opens in the panel.
    bool openZoneListOnArrival = false;
    int64_t lastSecondTick = 0;
    int64_t lastGobackTime = 0;

    // The automatic training attacks only the monsters of its slaughter list (empty: any).
    bool slaughterMonsters = false;
    std::vector<int> slaughterList;

    // --- The automatic login.
    // When the automatic login pressed login (valid while its state is done).
    int64_t autoLoginDoneTime = 0;

    // --- The overlay and the on-screen buttons.
    // The zone list's rows as last painted, for the taps on them.
    std::vector<std::weak_ptr<Char>> listedCharacters;
    int64_t disciplePollTime = 0;
    // The focus button's position at the last paint of the quick buttons.
    int32_t quickButtonAnchorX = 0;
    int32_t quickButtonAnchorY = 0;
    // Normal and pressed picture of each quick button, in the buttons' order.
    std::array<std::array<ImagePtr, 2>, 6> quickButtonImages{};
  };
  static constexpr std::size_t kMaxBossNotices = 5;
  static State& state();
  // The tab's hub, made on first use (which reads the stored settings).
  static ModController& instance();

  // Tab 1's switches that tab 2 reads.
  static bool tabTwoAllowed();
  static bool wideValues();
  static bool transformDownloads();
  static bool debugMode();

  // The hub's own menu entries (it is their listener).
  void perform(int action, const ActionParam& param) override;
  // Every command of the game screen, before the screen acts on it.
  static void seeGameScreenAction(int action, const ActionParam& param);
  // The hub's chat commands: true when the line was one of them and is used up.
  static bool chat(const std::string& text);
  // The answers of the hub's number prompts.
  static void setGameSpeed(const std::string& text);
  static void setBeanThreshold(const std::string& text, bool forKi);
  // The training's slaughter list leaves this monster kind out.
  static bool slaughterRejects(int templateId);
  // A typed key the game screen does not use itself; true when it was a shortcut.
  static bool handleShortcutKey(int key);
  // The per-frame driver, while the hub is enabled.
  static void update();

  // "ModSettings" and the training's record: read once when the hub is made, written after
  // every stored change.
  static void loadSettings();
  // The same with the read of the settings text given; a read that throws is a failed read.
  using SettingsRead = std::optional<std::string> (*)(std::string_view name);
  static void loadSettingsWith(SettingsRead read);
  static void saveSettings();
  // Deletes the stored record and puts every behaviour's stored fields back to their defaults.
  static void clearSettings();

  // The hub's drawing over the game screen, and its quick buttons beside the focus button.
  static void paintOverlay(DrawContext& g);
  static void paintQuickButtons(DrawContext& g, int x, int y);
  // A tap on a boss notice's row offers the travel to its map; on a row of the zone list it
  // focuses that character, or steps to it when it is focused already. True when a row took
  // the tap (the rows as last painted).
  static bool tapOverlayRows();

  // --- The menus, the account manager and the hub's small actions.
  // Menu command numbers of the hub (what perform switches on).
  enum Command : int {
    kTravelToBoss = 1,
    kCancelBossTravel = 2,
    kBeansMenu = 3,
    kAutoBeans = 4,
    kBeanHpInput = 5,
    kBeanMpInput = 6,
    kBeanForDisciple = 7,
    kDebugServer = 8,
    kBossMenu = 32,
    kReturnToSpot = 38,
    kAutoAttack = 42,
    kAvoidSuperMonsters = 43,
    kSlaughter = 44,
    kTrainingMenu = 45,
    kBossNotices = 46,
    kBossLines = 47,
    kSlaughterCharacters = 48,
    kSlaughterMonster = 49,
    kClearSlaughterList = 51,
    kFocusBoss = 52,
    kOtherMenu = 53,
    kGameSpeedInput = 54,
    kAutoChat = 55,
    kAutoWorldChat = 56,
    kFillSkillSlots = 57,
    kSaveSettings = 58,
    kClearSettings = 59,
    kSecondTab = 60,
    kCloseSecondTab = 61,
    kMusic = 62,
    kCategoryMenu = 63,
    kCrossTerrain = 76,
    kTeleportToTarget = 80,
    kPickMenu = 89,
    kAutoPick = 90,
    kPickAll = 91,
    kPickFar = 92,
    kStatRaiseInput = 100,
    kOpenAccountManager = 101,
    kLoginWithAccount = 102,
    kDeleteAccount = 103,
    kCloseAccountManager = 104,
    kAddAutoItem = 500,
    kRemoveAutoItem = 501,
    kMapTravelMenu = 883,
  };
  static constexpr const char* kOn = "[Bật]";
  static constexpr const char* kOff = "[Tắt]";
  static constexpr int kNumberInputLength = 10;

  static void showCategoryMenu();
  // The logo at the top centre is also the menu's button while the second tab is allowed:
  // its size on screen, none while it is not a button (or not loaded).
  struct LogoButton {
    int width = 0;
    int height = 0;
  };
  static std::optional<LogoButton> logoButton();
  // The account list as stored, with a login and a delete button per account.
  static void loadAccounts();
  // The account manager's buttons in list order, for the login screen.
  static std::vector<std::pair<std::shared_ptr<UiCommand>, std::shared_ptr<UiCommand>>>
  accountButtonPairs();
  // Every skill of the player into the key slots (the touch slots on touch devices).
  static void fillSkillSlots();
  // The chat text box as a number prompt whose answer the game screen hands back.
  static void openNumberInput(const std::string& title, const std::string& hint);
  // --- The hub's core: life cycle, stored settings, music and the driver's steps.
  // Made by instance(): reads the stored settings.
  ModController();

  // The per-frame driver's steps that act, in the driver's order.
  enum class DriverStep {
    ButtonTouches,
    IntrinsicCycle,
    AutoBuy,
    RaiseStat,
    ReturnToSpot,
    PlayerBeans,
    DiscipleBeans,
    AutoChat,
    WorldChat,
    AutoItem,
    ZoneList,
    Wheel,
    Revive,
    FocusBoss,
    AutoAttack,
    Ticker,
  };
  // The tab's watcher of the driver: told of every step that runs, before it acts (tests
  // watch the gates with it).
  struct DriverWatch {
    std::function<void(DriverStep)> onStep;
  };
  static DriverWatch& driverWatch();

  static constexpr const char* kSettingsRecord = "ModSettings";
  static constexpr const char* kAutoChatRecord = "ModAutoChat";
  static constexpr const char* kAutoWorldChatRecord = "ModAutoChatTG";
  // Tab 1 stores all ten fields, tab 2 the first seven.
  static constexpr std::size_t kSettingsFields = 10;
  static constexpr std::size_t kSecondTabSettingsFields = 7;
  // A stored number that does not read.
  static constexpr int32_t kDefaultPercent = 20;
  // The training's switches that the save keeps, in their own record so that "ModSettings"
  // keeps its fields: pick-up, pick everything, pick from afar, avoid super monsters, cross
  // terrain, teleport to the target; each "1" or "0". The slaughter, the attack and the return
  // spot belong to the session and start off.
  static constexpr const char* kTrainingRecord = "ModTraining";
  static constexpr std::size_t kTrainingFields = 6;

  // Once by each tab root's start: music (tab 1, once per process), game speed, the Auto Item
  // list and the frame rate.
  static void resetAtStart();
  // The target frame rate from highFrameRate, then the settings are stored.
  static void applyFrameRate();
  // The "ModSettings" text of the tab's current values.
  static std::string settingsText();
  // The training record's text of the tab's current switches.
  static std::string trainingText();

  // Steps of the driver whose features live elsewhere in the hub.
  static void handleButtonTouches();
  // Bag look-ups of the crystallization.
  static const Item* bagItemAt(int32_t index);
  static int32_t itemStars(const Item& item);

  // Built-in captions and labels of the hub's own menus and overlay (those the screens show
  // are AutomationHooks').
  static constexpr const char* buyTwentyCaption = "Mua 20 lần";
  static constexpr const char* chooseStatCaption = "Chọn chỉ số";
  static constexpr const char* tapToChatSuffix = " [Ấn để chat]";
  static constexpr const char* useForLoverCaption = "Sử dụng\ncho\nNg.iuu";
  static constexpr const char* bossNoticeHeader = "Thông báo Boss";

  // --- Small actions shared by the hub, the training and the map travel.
  // Moves the player to the point at once; the server hears (x, y) as the last position.
  static void stepMoveTo(int x, int y);
  // The bag index of the first item of the template in slot order, -1 when none.
  static int32_t bagIndexOfTemplate(int templateId);
  // The map of that name (trimmed, any case), -1 when none.
  static int32_t findMapByName(const std::string& name);
  // Walks to the first npc of the template that is not close by, and focuses it.
  static void approachNpc(int npcTemplateId);

  // --- Shortcut keys, touch areas and map exits.
  // Uses the first earring the bag holds; says so when it holds none.
  static void useEarring();
  // Uses the bag item of the template; says so when the bag holds none.
  static void useItemByTemplate(int templateId);

  // --- Chat words, game speed, prompts and the hub's actions.
  // Another box (the panel's) as a number prompt; its answer goes out through ok.
  static void openNumberInput(InputDialog& box, std::shared_ptr<UiCommand> ok,
                              const std::string& title, const std::string& hint);
  static void requestTeleportTo(int32_t charId);
  // The panel's text box for a world-chat line; refused below kWorldChatGems gems and rubies.
  static void openWorldChatInput();
  static constexpr int64_t kWorldChatGems = 5;
  // "Đi tới MAP id" or "Huỷ": the hub's commands 1 and 2.
  static void offerBossTravel(int32_t mapId);
  // What a tap on the target does, without the kill-list warning.
  static void walkToTarget(const std::shared_ptr<Targetable>& target);

  // --- Auto Item, the automatic attack, boss focus, revival and beans.
  // The attack request on that monster alone, or on the focused character alone.
  static void attackMonster(const class Monster& monster);
  static void attackFocusedCharacter();
  static void markSkillUsed(struct Skill& skill);
  // "BOSS", or the race's short name ("" for a race the game does not know).
  static std::string characterTag(const class Char& character);

  // --- The automatic login and the account list.
  // A login pressed that has not brought the game screen after this long is tried again.
  static constexpr int64_t kAutoLoginTimeoutMillis = 30000;
  // The automatic login's step for the server list and login screens; true: the screen skips
  // its own update this frame.
  static bool autoLoginStep();
  // The account list (shared by both tabs through the one stored record).
  static void saveAccounts();
  static void rememberAccount(const std::string& userName, const std::string& password);

  // --- The overlay, its ticker and the on-screen buttons.
  // An animated tick at (x, y), top-left: the blue frames or the red ones.
  static void paintTickFrame(DrawContext& g, bool blue, int x, int y);
  // Once when the tab's application object is made: the logo, its pictures and the quick
  // buttons (which sets buttonSize), then the tick frames.
  static void loadOverlayImages();
  static void loadTickImages();
  // The quick buttons: 0-2 the shortcuts (capsule, earring, zone list), 3-5 the map exits
  // (right, middle, left).
  static constexpr int kQuickButtons = 6;
  struct QuickButtonSquare {
    int x = 0;
    int y = 0;
    int side = 0;
  };
  // The button's touch square about the anchor last painted.
  static QuickButtonSquare quickButtonSquare(int button);
  // Its setting is on.
  static bool quickButtonShown(int button);
  // None of the six is on screen now (no touch device, a box or page over the game, no task
  // yet, the top-up screen); a tap where one was must not fire it.
  static bool quickButtonsHidden();
};

}  // namespace game
