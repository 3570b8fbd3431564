/*
 * Carries the calls the screens make through AutomationHooks to the features behind them: the hub,
 * map travel, training, Auto Item, repeated purchase, stat raising, the intrinsic cycle and
 * revival. Many overrides only forward; the rest change the per-tab State that the hub's own code
 * works from, so a value set here is picked up there without a further call. Notices go to map
 * travel first and may then switch the wheel off or mark its chest as full. The on/off switches
 * share one lookup, flag(), which isOn reads and toggle writes. installAutomationHooks puts the
 * object in place.
 */
#include "automation/hub_hooks.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "automation/behaviours/auto_buy.h"
#include "automation/behaviours/auto_item.h"
#include "automation/behaviours/intrinsic_cycle.h"
#include "automation/behaviours/raise_stat.h"
#include "automation/behaviours/revive.h"
#include "automation/mod_controller.h"
#include "automation/training_settings.h"
#include "automation/xmap/boss_notice.h"
#include "automation/xmap/map_travel.h"
#include "core/platform_services.h"
#include "core/utf8.h"
#include "ui/automation_hooks.h"
#include "ui/gamescreen/message_bubble.h"
#include "world/items/item_template.h"

namespace game {
namespace {

// The screens number these commands by AutomationHooks while the hub's perform switches on its own
// enum, so the two must agree. A changed number on one side stops the build here instead of
// running a different command.
static_assert(AutomationHooks::kStatRaiseInput == ModController::kStatRaiseInput);
static_assert(AutomationHooks::kAddAutoItem == ModController::kAddAutoItem);
static_assert(AutomationHooks::kRemoveAutoItem == ModController::kRemoveAutoItem);

// Plain byte search that respects case, so callers lower the text first and pass a lower-case
// part.
bool contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// Stateless: every call reaches the hub of the tab bound to the running thread.
class HubHooks : public AutomationHooks {
 public:
  // The travel and the hub's driver wait for enabled, which is set once a map has been loaded; the
  // training step is not held back by it.
  void frameStep() override {
    if (ModController::state().enabled) {
      MapTravel::frameStep();
      ModController::update();
    }
    // Read after the travel's own step, so a travel that starts or ends in this frame already
    // counts. Training would otherwise steer the player while the route is being followed.
    if (!MapTravel::state().travelling) TrainingSettings::trainingStep();
  }
  void paintOverlay(DrawContext& g) override { ModController::paintOverlay(g); }
  void paintQuickButtons(DrawContext& g, int x, int y) override {
    ModController::paintQuickButtons(g, x, y);
  }
  // x and c are the hub's (its menu, a capsule) until a travel is under way; then they are
  // the travel's, as its words "xmp" and "csb": x stops the travel, c switches its capsules.
  // A capsule used by hand then would pull the player off the route.
  bool shortcutKey(int key) override {
    // A key the travel does not take falls through to the hub, so the remaining shortcuts keep
    // working on the way.
    if (MapTravel::state().travelling && MapTravel::handleTravelKey(key)) return true;
    return ModController::handleShortcutKey(key);
  }
  ActionListener& menuListener() override { return ModController::instance(); }
  void gameScreenAction(int action, const ActionParam& param) override {
    ModController::seeGameScreenAction(action, param);
  }
  void enteredGame() override {
    // done marks a pressed login that still waits for the game screen. Arriving clears it, so the
    // 30000 ms retry no longer applies, while the record with its user name stays for a later
    // login. There is no record while the automatic login is off.
    if (auto& autoLogin = ModController::state().autoLoginState) autoLogin->done = false;
  }
  void leftGame() override { autoitem::leaveGame(); }
  void loadPictures() override {
    ModController::loadOverlayImages();
    ModController::loadTickImages();
  }
  bool tapOverlayRows() override { return ModController::tapOverlayRows(); }
  TopButton topButton() const override {
    const std::optional<ModController::LogoButton> logo = ModController::logoButton();
    if (!logo) return {};
    return {true, logo->width, logo->height};
  }
  void openAutomationMenu() override { ModController::showCategoryMenu(); }

  bool chat(const std::string& text) override {
    // The travel sees the line first; one it takes is used up and never reaches the hub's
    // commands.
    return MapTravel::Chat(text) || ModController::chat(text);
  }
  // Returns the text to display: the notice itself, or the wheel-off text when a full bag ends the
  // automatic wheel. The travel hears every notice, whether or not the wheel is on.
  std::string noticeShown(const std::string& shown) override {
    MapTravel::onNotice(shown);
    ModController::State& hub = ModController::state();
    if (!hub.autoWheel) return shown;
    // Lowered as UTF-8 because the words hold Vietnamese letters: "Đã đầy" has to become "đã đầy",
    // and lowering ASCII alone would leave the "Đ" and miss the match.
    const std::string lower = utf8::toLower(shown);
    if (contains(lower, MessageBubble::kBagFullText)) {
      hub.autoWheel = false;
      return MessageBubble::kWheelOffText;
    }
    // Both parts must occur, in either order. Unlike a full bag, a full chest leaves the wheel
    // running and the notice unchanged; only the flag is set.
    if (contains(lower, "rương") && contains(lower, "đã đầy")) hub.wheelChestFull = true;
    return shown;
  }
  // Text that does not read as a boss notice adds nothing. At most one entry is added per call, so
  // one erase holds the limit: with five stored, a sixth goes to the end and the oldest, at the
  // front, drops out.
  void bossAppeared(const std::string& text) override {
    auto& notices = ModController::state().bossNoticeList;
    std::optional<BossNotice> notice = BossNotice::fromNotice(text);
    if (notice) notices.push_back(std::move(*notice));
    if (notices.size() > ModController::kMaxBossNotices) notices.erase(notices.begin());
  }
  void setGameSpeed(const std::string& text) override { ModController::setGameSpeed(text); }
  void setStatRaiseTarget(const std::string& text) override { raisestat::setTarget(text); }
  void setBeanThreshold(const std::string& text, bool forKi) override {
    ModController::setBeanThreshold(text, forKi);
  }
  void setIntrinsicTarget(int32_t percent) override { intrinsic::setTarget(percent); }
  void openNumberInput(InputDialog& box, std::shared_ptr<UiCommand> ok, const std::string& title,
                       const std::string& hint) override {
    ModController::openNumberInput(box, std::move(ok), title, hint);
  }
  void openWorldChatInput() override { ModController::openWorldChatInput(); }

  bool isOn(Switch which) const override { return flag(which); }
  void toggle(Switch which) override {
    // Turned on, it needs its account: startAutoLogin.
    if (which == Switch::kAutoLogin) throw std::logic_error("the automatic login is not toggled");
    // A reference into the tab's state, so the flip is the change itself. It has to come before
    // the switch below, because applyFrameRate and saveSettings work from the new value.
    bool& on = flag(which);
    on = !on;
    switch (which) {
      case Switch::kHighFrameRate:
        // Stores the settings as well, so no separate save is needed.
        ModController::applyFrameRate();
        break;
      case Switch::kZoneCharacters:
      case Switch::kShortcutButtons:
      case Switch::kMapTravelButtons:
        ModController::saveSettings();
        break;
      // The other switches are not among the stored fields and last only as long as the tab's
      // state.
      default:
        break;
    }
  }
  // Replaces any earlier record, so done and credentialsApplied start false again. lastAttempt
  // starts at the current time, not 0, so a wait measured from it begins when the login is
  // switched on.
  void startAutoLogin(const std::string& userName) override {
    ModController::State& s = ModController::state();
    s.autoLogin = true;
    ModController::AutoLoginState fresh;
    fresh.lastAttempt = PlatformServices::nowMillis();
    fresh.userName = userName;
    s.autoLoginState = std::move(fresh);
  }
  // Switch and record are cleared together, as startAutoLogin sets them together; a record left
  // behind would still be found by enteredGame.
  void stopAutoLogin() override {
    ModController::State& s = ModController::state();
    s.autoLogin = false;
    s.autoLoginState.reset();
  }
  bool slaughterRejects(int templateId) const override {
    return ModController::slaughterRejects(templateId);
  }

  const std::vector<ItemAuto>& autoItems() const override { return autoitem::state().autoItems; }
  void setCrystallizeItem(const Item& item) override {
    ModController::state().crystallizeItem = item;
  }
  // Puts the item and both star counts back to their unset values, -1 for the counts. The
  // kCrystallize switch is separate and keeps its position.
  void forgetCrystallizeItem() override {
    auto& s = ModController::state();
    s.crystallizeItem.reset();
    s.crystallizeTargetStars = -1;
    s.crystallizeStars = -1;
  }
  // Empty when no item is chosen or the chosen one has no template.
  std::string crystallizeItemName() const override {
    const auto& forged = ModController::state().crystallizeItem;
    return forged && forged->itemTemplate ? forged->itemTemplate->name : std::string();
  }
  void setCrystallizeTargetStars(int32_t stars) override {
    ModController::state().crystallizeTargetStars = stars;
  }
  void setRepeatPurchase(const Item& item) override { autobuy::state().autoBuyItem = item; }
  void setIntrinsicTargetName(const std::string& text) override {
    intrinsic::state().intrinsicTargetName = text;
  }
  void requestTeleportTo(int32_t charId) override { ModController::requestTeleportTo(charId); }
  void openZoneListOnArrival() override { ModController::state().openZoneListOnArrival = true; }
  // Reads and clears in one step, so one request opens one list: the first call after
  // openZoneListOnArrival gives true, the next false.
  bool takeZoneListOpening() override {
    bool& asked = ModController::state().openZoneListOnArrival;
    const bool was = asked;
    asked = false;
    return was;
  }
  void openSecondDiscipleOnLoad() override {
    ModController::state().showSecondDiscipleOnLoad = true;
  }

  bool debugMode() const override { return ModController::debugMode(); }
  bool autoLoginStep() override { return ModController::autoLoginStep(); }
  // Keeps the login screen's two commands, then loads the stored accounts, which also makes the
  // login and delete button of each one.
  void attachAccountManager(std::shared_ptr<UiCommand> open,
                            std::shared_ptr<UiCommand> close) override {
    ModController::State& s = ModController::state();
    s.accountManagerButton = std::move(open);
    s.accountManagerCloseButton = std::move(close);
    ModController::loadAccounts();
  }
  bool accountManagerOpen() const override { return ModController::state().accountManagerOpen; }
  std::vector<std::pair<std::shared_ptr<UiCommand>, std::shared_ptr<UiCommand>>>
  accountButtonPairs() override {
    return ModController::accountButtonPairs();
  }
  void rememberAccount(const std::string& userName, const std::string& password) override {
    ModController::rememberAccount(userName, password);
  }

  void mapListChoice(int row) override { MapTravel::onMapListChoice(row); }

 private:
  // The single place that ties a Switch to its field. A new switch needs a case here, and one in
  // toggle too if its change must be stored or applied at once.
  static bool& flag(Switch which) {
    ModController::State& s = ModController::state();
    switch (which) {
      case Switch::kHighFrameRate:
        return s.highFrameRate;
      case Switch::kZoneUpdate:
        return s.autoZoneUpdate;
      case Switch::kZoneCharacters:
        return s.showZoneCharacters;
      case Switch::kDiscipleInfo:
        return s.showDiscipleInfo;
      case Switch::kCrystallize:
        return s.autoCrystallize;
      case Switch::kWheel:
        return s.autoWheel;
      case Switch::kRevive:
        // Revival keeps its switch in its own state, not in the hub's.
        return revive::state().autoRevive;
      case Switch::kAutoLogin:
        return s.autoLogin;
      case Switch::kShortcutButtons:
        return s.showShortcutButtons;
      case Switch::kMapTravelButtons:
        return s.showMapTravelButtons;
      case Switch::kSlaughterMonsters:
        return s.slaughterMonsters;
    }
    // Reached by a value without a case above; there is no field to refer to, so it throws.
    throw std::logic_error("no such automation switch: " + std::to_string(static_cast<int>(which)));
  }
};

}  // namespace

// The hooks object holds no data of its own, so installing a new one loses no switch or setting.
void installAutomationHooks() { AutomationHooks::set(std::make_unique<HubHooks>()); }

}  // namespace game
