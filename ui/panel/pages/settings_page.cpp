#include "ui/panel/pages/settings_page.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/record_store.h"
#include "ui/app_object.h"
#include "ui/canvas.h"
#include "ui/panel/page_kit.h"
#include "ui/settings_lists.h"
#include "ui/ui_command.h"
#include "world/char.h"

namespace game {
namespace {

// The screen size question's "Có".
constexpr int kNewScreenSize = 170391;
constexpr int kNo = 4005;

// A list's row count, kept within what the rows' tops can hold.
using pagekit::sizeOf;

bool onPhone() { return DeviceInfo::state().isIPhone; }

// The panel keeps its own copies of the lists SettingsLists builds; without the texts the
// builders leave theirs empty and the shown rows stay as they were.
void takeSettingsRows() {
  const SettingsLists& lists = SettingsLists::instance();
  if (!lists.settingsRows.empty()) Panel::state().settingsEntries = lists.settingsRows;
}

// The new screen size takes effect on the next start: nothing stored survives but the zoom.
void exitForScreenSize() {
  RecordStore::clearAll();
  RecordStore::saveByte("levelScreenKN", DrawContext::zoom() > 1 ? 1 : 0);
  if (AppObject* app = AppObject::instanceOrNull()) app->quit();
}

}  // namespace

std::optional<PanelTitle> SettingsPage::title(const Panel&) const {
  return PanelTitle{"Cấu hình", true};
}

Panel::HeaderChoice SettingsPage::header(const Panel&) const {
  Panel::HeaderChoice h;
  h.avatar = Char::player().headAvatar();
  h.lines = Panel::HeaderLines::kAccountInfo;
  return h;
}

void SettingsPage::paint(Panel& p, DrawContext& g) const {
  pagekit::paintOptionRows(p, g, Panel::state().settingsEntries, false);
}

void SettingsPage::select(Panel& p) const {
  if (p.selectedRow < 0) return;
  if (p.selectedRow == 3 && !onPhone()) {
    // The answers are the panel's own commands: the canvas does not know them.
    Panel& m = Panel::main();
    Canvas::instance().showTwoCommands(SettingsLists::kScreenSizeQuestion,
                                       std::make_shared<UiCommand>("Có", &m, kNewScreenSize),
                                       std::make_shared<UiCommand>("Không", &m, kNo));
    return;
  }
  SettingsLists& lists = SettingsLists::instance();
  if (p.selectedRow == 5 && onPhone())
    lists.toggleLastRow();
  else
    lists.onSettingsRow(p.selectedRow);
  takeSettingsRows();
}

void SettingsPage::stepBack(Panel& p) const {
  p.showMain();
  p.slideTarget = p.slideOffset = 0;
}

bool SettingsPage::perform(Panel&, int action, const ActionParam&) const {
  if (action != kNewScreenSize) return false;
  exitForScreenSize();
  return true;
}

void Panel::openSettingsList() {
  SettingsLists& lists = SettingsLists::instance();
  lists.buildSettingsList();
  // Without the texts or the canvas the list is not rebuilt: the rows stay as they were.
  if (!lists.settingsRows.empty()) state().settingsEntries = lists.settingsRows;
  setRows(sizeOf(state().settingsEntries.size()), 24, ScrollRule::kClamp);
  selectedRow = clearedSelection();
}

}  // namespace game
