/*
 * Lists the automation switches as check box rows and flips the one chosen. The row texts live in
 * the panel's shared state: openAutoList fills them and sizes the list, paint reads them, and
 * select rebuilds them after each change.
 */
#include "ui/panel/pages/auto_options_page.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "tab/tab.h"
#include "ui/automation_hooks.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/page_kit.h"
#include "ui/settings_lists.h"
#include "world/char.h"

namespace game {
namespace {

constexpr int64_t kCrystallizeGold = 1000000000;

using pagekit::sizeOf;

void rebuildAutoRows() {
  SettingsLists& lists = SettingsLists::instance();
  lists.buildAutomationList();
  // An empty build leaves the earlier rows in place, so the page does not go blank.
  if (!lists.automationRows.empty()) Panel::state().autoOptionEntries = lists.automationRows;
}

}  // namespace

std::optional<PanelTitle> AutoOptionsPage::title(const Panel&) const {
  return PanelTitle{"Chức Năng MOD", true};
}

Panel::HeaderChoice AutoOptionsPage::header(const Panel&) const {
  Panel::HeaderChoice h;
  h.avatar = Char::player().headAvatar();
  h.lines = Panel::HeaderLines::kAccountInfo;
  return h;
}

void AutoOptionsPage::paint(Panel& p, DrawContext& g) const {
  pagekit::paintOptionRows(p, g, Panel::state().autoOptionEntries, false);
}

void AutoOptionsPage::select(Panel& p) const {
  if (p.selectedRow < 0) return;
  using Switch = AutomationHooks::Switch;
  AutomationHooks& automation = AutomationHooks::get();
  // Rows are told apart by position alone, so these cases must keep the order in which
  // buildAutomationList makes its rows.
  switch (p.selectedRow) {
    case 0:
      automation.toggle(Switch::kHighFrameRate);
      break;
    case 1:
      automation.toggle(Switch::kZoneUpdate);
      break;
    case 2:
      automation.toggle(Switch::kZoneCharacters);
      break;
    case 3:
      automation.toggle(Switch::kDiscipleInfo);
      break;
    case 4:
      // Exactly 1,000,000,000 gold is enough, and on the second tab the gold is not looked at. The
      // early return leaves the switch and the rows as they were.
      if (!Tab::current().isSecond() && Char::player().gold < kCrystallizeGold) {
        GameScreen::addInfoLine("Không đủ vàng để tự động pha lê hoá");
        return;
      }
      // The hub's frame driver crystallizes while the switch is on.
      automation.toggle(Switch::kCrystallize);
      break;
    case 5:
      // Tested before the toggle, while the switch still has its old state: the panel closes only
      // when the wheel is being turned on.
      if (!automation.isOn(Switch::kWheel)) p.closeNow();
      automation.toggle(Switch::kWheel);
      break;
    case 6:
      automation.toggle(Switch::kRevive);
      break;
    case 7:
      if (automation.isOn(Switch::kAutoLogin))
        automation.stopAutoLogin();
      else
        automation.startAutoLogin(pagekit::loginUserName());
      break;
    case 8:
      automation.toggle(Switch::kShortcutButtons);
      break;
    case 9:
      automation.toggle(Switch::kMapTravelButtons);
      break;
    default:
      return;
  }
  // Renews the texts, from whose prefix each check box is read. The row count and scroll stay as
  // openAutoList set them.
  rebuildAutoRows();
}

void AutoOptionsPage::stepBack(Panel& p) const {
  p.showMain();
  p.slideTarget = p.slideOffset = 0;
}

void Panel::openAutoList() {
  SettingsLists& lists = SettingsLists::instance();
  lists.buildAutomationList();
  if (!lists.automationRows.empty()) state().autoOptionEntries = lists.automationRows;
  // The count is taken from the stored entries, not the fresh build, so it also fits when an empty
  // build kept the old rows.
  setRows(sizeOf(state().autoOptionEntries.size()), 24, ScrollRule::kClamp);
  selectedRow = clearedSelection();
}

}  // namespace game
