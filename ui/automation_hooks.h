#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/account_chooser.h"
#include "core/action_listener.h"

namespace game {

class DrawContext;
class InputDialog;
struct Item;
class UiCommand;

// What the screens need of the tab's automation hub, which they never include: its frame,
// paint and key hooks, its menu entries and prompts, map travel's requests and the switches the
// panel shows. The hub's state stays the hub's: the screens read and change it only through
// these operations. One per tab, set by the composition root before the application object is
// made; reaching it unset is an error (get() throws).
class AutomationHooks {
 public:
  // The hub's switches that the screens show or act on.
  enum class Switch {
    kHighFrameRate,
    kZoneUpdate,
    kZoneCharacters,
    kDiscipleInfo,
    kCrystallize,
    kWheel,
    kRevive,
    kAutoLogin,
    kShortcutButtons,
    kMapTravelButtons,
    kSlaughterMonsters,
  };

  // Command numbers of the hub's entries that the panel puts in its own menus (the hub is their
  // listener: menuListener()).
  static constexpr int kStatRaiseInput = 100;
  static constexpr int kAddAutoItem = 500;
  static constexpr int kRemoveAutoItem = 501;

  // The hub's captions and labels that the panel and the login screen show.
  static constexpr const char* addAutoItemCaption = "Thêm vào\nAutoItem";
  static constexpr const char* removeAutoItemCaption = "Xoá khỏi\nAutoItem";
  static constexpr const char* teleportCaption = "Dịch\nchuyển tới";
  static constexpr const char* raiseToCaption = "Tăng\ntới\nmức";
  static constexpr const char* accountManagerCaption = "Q.L.T.K";
  static constexpr const char* zoneUpdateLabel = "Cập Nhật Khu";
  static constexpr const char* zoneCharactersLabel = "Nhân Vật Trong Khu";
  static constexpr const char* autoReviveLabel = "Tự Động Hồi Sinh";
  static constexpr const char* highFrameRateLabel = "FPS Cao";
  static constexpr const char* loverLabel = "Người iuu";

  virtual ~AutomationHooks() = default;

  // The tab's hooks; throws std::logic_error while none are set.
  static AutomationHooks& get();
  static void set(std::unique_ptr<AutomationHooks> hooks);

  // --- The game screen's frame, paint and keys.
  // Once a game-screen frame, before the screen's own steps: map travel, the hub's driver and
  // the training, each while it may run.
  virtual void frameStep() = 0;
  virtual void paintOverlay(DrawContext& g) = 0;
  // The quick buttons beside the focus button at (x, y).
  virtual void paintQuickButtons(DrawContext& g, int x, int y) = 0;
  // A typed key the game screen does not use itself; true when it was a shortcut.
  virtual bool shortcutKey(int key) = 0;
  // The listener of the hub's own entries in the screens' menus.
  virtual ActionListener& menuListener() = 0;
  // The hub sees every command of the game screen before the screen acts on it.
  virtual void gameScreenAction(int action, const ActionParam& param) = 0;
  // The player is in the game again (the map is shown).
  virtual void enteredGame() = 0;
  // The server list is shown afresh: the wait after entering the game starts again.
  virtual void leftGame() = 0;
  // Once when the tab's application object is made: the overlay's and the ticks' pictures.
  virtual void loadPictures() = 0;
  // The logo at the top centre, which is also the automation's button: shown, and its size on
  // screen (0 x 0 while hidden).
  struct TopButton {
    bool shown = false;
    int width = 0;
    int height = 0;
  };
  virtual TopButton topButton() const = 0;
  // The automation's category menu, as its top button opens it.
  virtual void openAutomationMenu() = 0;
  // A tap on a row of the overlay's lists at the right edge (the boss notices, then the
  // characters of the zone) acts on that row; true when a row took it and the pointer is used
  // up. The game screen asks before its own controls, which the rows overlap.
  virtual bool tapOverlayRows() = 0;

  // --- Chat, notices and prompts.
  // A chat line that is one of the automation's commands (map travel's first); true when used.
  virtual bool chat(const std::string& text) = 0;
  // A notice about to be shown beside the player: map travel and the lucky wheel read it; the
  // text to show (the wheel may replace it).
  virtual std::string noticeShown(const std::string& text) = 0;
  // A server notice that a boss appeared (the hub keeps the newest few for its overlay).
  virtual void bossAppeared(const std::string& text) = 0;
  // The answers of the hub's number prompts.
  virtual void setGameSpeed(const std::string& text) = 0;
  virtual void setStatRaiseTarget(const std::string& text) = 0;
  virtual void setBeanThreshold(const std::string& text, bool forKi) = 0;
  virtual void setIntrinsicTarget(int32_t percent) = 0;
  // The panel's box as a number prompt; its answer goes out through ok.
  virtual void openNumberInput(InputDialog& box, std::shared_ptr<UiCommand> ok,
                               const std::string& title, const std::string& hint) = 0;
  virtual void openWorldChatInput() = 0;

  // --- Switches.
  virtual bool isOn(Switch which) const = 0;
  // Flips it, and applies and stores it as the hub does; the automatic login, which needs its
  // account, is turned on and off below.
  virtual void toggle(Switch which) = 0;
  // The automatic login from now on, for that account; or off.
  virtual void startAutoLogin(const std::string& userName) = 0;
  virtual void stopAutoLogin() = 0;
  // The training's slaughter list leaves this monster kind out.
  virtual bool slaughterRejects(int templateId) const = 0;

  // --- What the panel hands to the automation.
  virtual const std::vector<ItemAuto>& autoItems() const = 0;
  // The crystallization's item (a copy) and its wanted stars; forget drops both.
  virtual void setCrystallizeItem(const Item& item) = 0;
  virtual void forgetCrystallizeItem() = 0;
  // The name of the crystallization's item, "" when none.
  virtual std::string crystallizeItemName() const = 0;
  virtual void setCrystallizeTargetStars(int32_t stars) = 0;
  // The repeated purchase buys a copy of the item.
  virtual void setRepeatPurchase(const Item& item) = 0;
  // The intrinsic rerolls aim at the option of this text.
  virtual void setIntrinsicTargetName(const std::string& text) = 0;
  virtual void requestTeleportTo(int32_t charId) = 0;
  // The zone list that arrives next opens in the panel; take answers once and forgets it.
  virtual void openZoneListOnArrival() = 0;
  virtual bool takeZoneListOpening() = 0;
  // The second disciple's record that arrives next opens its page.
  virtual void openSecondDiscipleOnLoad() = 0;

  // --- The server list and login screens.
  // Tab 1's debug switch.
  virtual bool debugMode() const = 0;
  // The automatic login's step; true: the screen skips its own update this frame.
  virtual bool autoLoginStep() = 0;
  // The account manager: its opener and closer (the hub keeps them), whether it is open, and
  // its login and delete buttons in list order.
  virtual void attachAccountManager(std::shared_ptr<UiCommand> open,
                                    std::shared_ptr<UiCommand> close) = 0;
  virtual bool accountManagerOpen() const = 0;
  virtual std::vector<std::pair<std::shared_ptr<UiCommand>, std::shared_ptr<UiCommand>>>
  accountButtonPairs() = 0;
  virtual void rememberAccount(const std::string& userName, const std::string& password) = 0;

  // --- Map travel.
  // The row chosen in the panel's map list.
  virtual void mapListChoice(int row) = 0;
};

}  // namespace game
