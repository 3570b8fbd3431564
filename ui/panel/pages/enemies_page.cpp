/*
 * Shows the enemies held in the world's social data and turns a chosen row into a request. Row
 * count, painting and selection all read that same live list, so no copy is kept here. A menu
 * command carries the entry itself, which lets perform work from a character id instead of the
 * selected row.
 */
#include "ui/panel/pages/enemies_page.h"

#include "protocol/requests.h"
#include "ui/panel/page_kit.h"
#include "ui/panel/people_rows.h"
#include "world/social.h"
#include "world/world.h"

namespace game {
namespace {

using namespace peoplerows;

// The actions of the row menu.
constexpr int kRevenge = 10000;
constexpr int kRemove = 10001;

void refreshEnemies(Panel& p) {
  p.setRows(World::instance().social.enemies().count(), p.rowHeight, Panel::ScrollRule::kClamp);
  keepSelectionIn(p);
}

}  // namespace

std::optional<PanelTitle> EnemiesPage::title(const Panel&) const {
  return PanelTitle{"Kẻ thù", true};
}

Panel::HeaderChoice EnemiesPage::header(const Panel&) const { return ownSummary(); }

void EnemiesPage::paint(Panel& p, DrawContext& g) const {
  paintPeople(p, g, World::instance().social.enemies(), "Không có kẻ thù", RowLine::kThirdPiece);
}

void EnemiesPage::select(Panel& p) const {
  const auto entry = entryAt(World::instance().social.enemies(), p.selectedRow);
  if (!entry) return;
  p.selectedEntry = p.selectedRow;
  p.selectedItem.reset();
  p.showRowMenu({command("Trả thù", &p, kRevenge, entry), command("Xóa", &p, kRemove, entry)});
  p.showFriendDetail(entry);
}

void EnemiesPage::stepBack(Panel& p) const { backToAccount(p); }

bool EnemiesPage::perform(Panel&, int action, const ActionParam& param) const {
  switch (action) {
    case kRevenge:
      // An id of -1 sends nothing and leaves the panel open, yet the action still counts as
      // handled.
      if (const int32_t id = charIdOf(param); id != -1) {
        Requests::instance().addEnemy(1, id);
        Panel::main().closeNow();
      }
      return true;
    case kRemove:
      if (const int32_t id = charIdOf(param); id != -1) {
        // The first argument picks the operation: 2 removes the enemy, 1 above takes revenge.
        Requests::instance().addEnemy(2, id);
        pagekit::showWaiting();
      }
      return true;
    default:
      return false;
  }
}

void Panel::showEnemies() {
  type = TYPE_ENEMY;
  setType(0);
  rowHeight = 24;
  // Row height and selection are set before the refresh, which reads both.
  selectedRow = clearedSelection();
  refreshEnemies(*this);
}

}  // namespace game
