/*
 * Gives tests a replacement for the automation behind the screens. Requests append a line to one
 * shared list through add, queries answer from public fields that a test sets beforehand, and
 * commands handed over are kept so that a test can perform them. installRecordingHooks must run
 * first: it gives the object to game::AutomationHooks, and recordingHooks later fetches that same
 * object for setting answers and reading calls. Nothing here resets it, so a test that shares it
 * puts back what it changed.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/account_chooser.h"
#include "core/action_listener.h"
#include "ui/automation_hooks.h"
#include "world/items/item.h"
#include "world/items/item_template.h"

namespace uitest {

// Stands in for the tab's hub: keeps what the screens asked of it, one line per call
// ("toggle wheel", "setGameSpeed 3"), and answers with values a test sets, so that a screen
// test needs no automation. The frame and paint hooks are many a frame: they are counted, not
// recorded. The switches start as the hub's do and toggle flips them; nothing is stored.
class RecordingAutomationHooks : public game::AutomationHooks {
 public:
  using Switch = game::AutomationHooks::Switch;

  // In call order; queries such as isOn and the frame and paint hooks leave no line.
  std::vector<std::string> calls;
  int frameSteps = 0;
  int overlayPaints = 0;
  int quickButtonPaints = 0;
  // Asked every touch pass; a row takes the tap when set.
  int overlayTapChecks = 0;
  bool overlayRowTakesTap = false;
  // Where the quick buttons were last painted; -1, -1 until the first paint.
  std::pair<int, int> quickButtonsAt{-1, -1};
  // The automation's top button; hidden unless a test shows it.
  TopButton topButtonAnswer;

  // What the hooks answer.
  std::map<Switch, bool> switches{{Switch::kHighFrameRate, true},
                                  {Switch::kZoneCharacters, true},
                                  {Switch::kShortcutButtons, true},
                                  {Switch::kMapTravelButtons, true}};
  // The answer for whatever key is passed; the call is recorded with either value.
  bool usesShortcutKeys = false;
  bool usesChat = false;
  // When set, noticeShown answers it in place of the notice.
  std::string replacedNotice;
  // A flag of its own, so that an empty replacedNotice can be the answer too.
  bool replacesNotice = false;
  bool skipsLoginUpdate = false;
  bool debug = false;
  bool managerOpen = false;
  std::vector<game::ItemAuto> items;
  // Template ids that slaughterRejects answers true for.
  std::vector<int> slaughterRefused;
  bool zoneListAsked = false;
  // First the button that picks an account, then the one that removes it. Callers get a copy of
  // the list sharing the same commands.
  std::vector<std::pair<std::shared_ptr<game::UiCommand>, std::shared_ptr<game::UiCommand>>>
      accountButtons;

  // What the screens handed over.
  std::shared_ptr<game::UiCommand> numberInputOk;
  std::shared_ptr<game::UiCommand> managerOpener;
  std::shared_ptr<game::UiCommand> managerCloser;
  std::string crystallizeName;

  // The hub's listener of its menu entries: keeps the commands it is handed.
  class Listener : public game::ActionListener {
   public:
    explicit Listener(RecordingAutomationHooks& hooks) : hooks_(hooks) {}
    void perform(int action, const game::ActionParam&) override {
      // Action 102 is kept as "menu 102"; the parameter is dropped.
      hooks_.add("menu " + std::to_string(action));
    }

   private:
    RecordingAutomationHooks& hooks_;
  };
  // Holds a reference back to this object, so the hooks must stay where they were made;
  // installRecordingHooks puts them on the heap.
  Listener listener{*this};

  // The lines with this start ("toggle"), in order.
  std::vector<std::string> callsStartingWith(const std::string& start) const {
    // A plain prefix test: setIntrinsicTarget also finds setIntrinsicTargetName lines unless the
    // start ends with a space, and an empty start finds every line.
    std::vector<std::string> found;
    for (const std::string& c : calls)
      if (c.compare(0, start.size(), start) == 0) found.push_back(c);
    return found;
  }

  void frameStep() override { ++frameSteps; }
  void paintOverlay(game::DrawContext&) override { ++overlayPaints; }
  void paintQuickButtons(game::DrawContext&, int x, int y) override {
    ++quickButtonPaints;
    quickButtonsAt = {x, y};
  }
  bool shortcutKey(int key) override {
    add("shortcutKey " + std::to_string(key));
    return usesShortcutKeys;
  }
  game::ActionListener& menuListener() override { return listener; }
  void gameScreenAction(int action, const game::ActionParam&) override {
    add("gameScreenAction " + std::to_string(action));
  }
  void enteredGame() override { add("enteredGame"); }
  void leftGame() override { add("leftGame"); }
  void loadPictures() override { add("loadPictures"); }
  TopButton topButton() const override { return topButtonAnswer; }
  void openAutomationMenu() override { add("openAutomationMenu"); }
  bool tapOverlayRows() override {
    ++overlayTapChecks;
    return overlayRowTakesTap;
  }

  bool chat(const std::string& text) override {
    add("chat " + text);
    return usesChat;
  }
  std::string noticeShown(const std::string& text) override {
    add("noticeShown " + text);
    // The line just recorded holds the notice as it came, even when another text is answered.
    return replacesNotice ? replacedNotice : text;
  }
  void bossAppeared(const std::string& text) override { add("bossAppeared " + text); }
  void setGameSpeed(const std::string& text) override { add("setGameSpeed " + text); }
  void setStatRaiseTarget(const std::string& text) override { add("setStatRaiseTarget " + text); }
  void setBeanThreshold(const std::string& text, bool forKi) override {
    // The text 30 with forKi set gives "setBeanThreshold 30 ki".
    add("setBeanThreshold " + text + (forKi ? " ki" : " hp"));
  }
  void setIntrinsicTarget(int32_t percent) override {
    add("setIntrinsicTarget " + std::to_string(percent));
  }
  void openNumberInput(game::InputDialog&, std::shared_ptr<game::UiCommand> ok,
                       const std::string& title, const std::string& hint) override {
    // Only the last confirm command is kept, and a test can perform it to play the player's OK;
    // the dialog itself is not touched.
    numberInputOk = std::move(ok);
    add("openNumberInput " + title + " | " + hint);
  }
  void openWorldChatInput() override { add("openWorldChatInput"); }

  bool isOn(Switch which) const override {
    auto found = switches.find(which);
    // A switch without an entry is off, and asking adds none, so kWheel starts off.
    return found != switches.end() && found->second;
  }
  void toggle(Switch which) override {
    // The first toggle of a switch without an entry turns it on. The line names the switch but not
    // its new state, which isOn tells.
    switches[which] = !isOn(which);
    add("toggle " + name(which));
  }
  void startAutoLogin(const std::string& userName) override {
    // Sets the switch directly, so isOn agrees though no toggle line is recorded.
    switches[Switch::kAutoLogin] = true;
    add("startAutoLogin " + userName);
  }
  void stopAutoLogin() override {
    switches[Switch::kAutoLogin] = false;
    add("stopAutoLogin");
  }
  bool slaughterRejects(int templateId) const override {
    for (int refused : slaughterRefused)
      if (refused == templateId) return true;
    return false;
  }

  const std::vector<game::ItemAuto>& autoItems() const override { return items; }
  void setCrystallizeItem(const game::Item& item) override {
    // An item without a template leaves the name empty instead of reading through a null pointer.
    crystallizeName = item.itemTemplate ? item.itemTemplate->name : std::string();
    add("setCrystallizeItem " + std::to_string(item.templateId()));
  }
  void forgetCrystallizeItem() override {
    crystallizeName.clear();
    add("forgetCrystallizeItem");
  }
  std::string crystallizeItemName() const override { return crystallizeName; }
  void setCrystallizeTargetStars(int32_t stars) override {
    add("setCrystallizeTargetStars " + std::to_string(stars));
  }
  void setRepeatPurchase(const game::Item& item) override {
    add("setRepeatPurchase " + std::to_string(item.templateId()));
  }
  void setIntrinsicTargetName(const std::string& text) override {
    add("setIntrinsicTargetName " + text);
  }
  void requestTeleportTo(int32_t charId) override {
    add("requestTeleportTo " + std::to_string(charId));
  }
  void openZoneListOnArrival() override {
    zoneListAsked = true;
    add("openZoneListOnArrival");
  }
  bool takeZoneListOpening() override {
    // One request opens the list once: the first call after it answers true and clears the flag,
    // the next answers false. No line is recorded.
    const bool was = zoneListAsked;
    zoneListAsked = false;
    return was;
  }
  void openSecondDiscipleOnLoad() override { add("openSecondDiscipleOnLoad"); }

  bool debugMode() const override { return debug; }
  bool autoLoginStep() override { return skipsLoginUpdate; }
  void attachAccountManager(std::shared_ptr<game::UiCommand> open,
                            std::shared_ptr<game::UiCommand> close) override {
    // Kept in place of any earlier pair, so a test can open and close the manager with them.
    managerOpener = std::move(open);
    managerCloser = std::move(close);
    add("attachAccountManager");
  }
  bool accountManagerOpen() const override { return managerOpen; }
  std::vector<std::pair<std::shared_ptr<game::UiCommand>, std::shared_ptr<game::UiCommand>>>
  accountButtonPairs() override {
    return accountButtons;
  }
  void rememberAccount(const std::string& userName, const std::string& password) override {
    add("rememberAccount " + userName + " " + password);
  }

  void mapListChoice(int row) override { add("mapListChoice " + std::to_string(row)); }

 private:
  static std::string name(Switch which) {
    // These words end the toggle lines, so changing one changes what a test must expect. With no
    // default label, compilers can warn when a new Switch value has no case; until it gets one it
    // is recorded by number.
    switch (which) {
      case Switch::kHighFrameRate:
        return "highFrameRate";
      case Switch::kZoneUpdate:
        return "zoneUpdate";
      case Switch::kZoneCharacters:
        return "zoneCharacters";
      case Switch::kDiscipleInfo:
        return "discipleInfo";
      case Switch::kCrystallize:
        return "crystallize";
      case Switch::kWheel:
        return "wheel";
      case Switch::kRevive:
        return "revive";
      case Switch::kAutoLogin:
        return "autoLogin";
      case Switch::kShortcutButtons:
        return "shortcutButtons";
      case Switch::kMapTravelButtons:
        return "mapTravelButtons";
      case Switch::kSlaughterMonsters:
        return "slaughterMonsters";
    }
    return "switch " + std::to_string(static_cast<int>(which));
  }
  void add(std::string line) { calls.push_back(std::move(line)); }
};

// Sets recording hooks for the tab in scope and answers them.
inline RecordingAutomationHooks& installRecordingHooks() {
  auto hooks = std::make_unique<RecordingAutomationHooks>();
  // Taken before the move, which leaves the pointer null. The reference lasts as long as
  // game::AutomationHooks keeps this object.
  RecordingAutomationHooks& made = *hooks;
  game::AutomationHooks::set(std::move(hooks));
  return made;
}

// The tab's hooks, which the test binary set as recording ones (throws otherwise).
inline RecordingAutomationHooks& recordingHooks() {
  return dynamic_cast<RecordingAutomationHooks&>(game::AutomationHooks::get());
}

}  // namespace uitest
