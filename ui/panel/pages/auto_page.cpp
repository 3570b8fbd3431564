/*
 * Gives the panel an automation page: opening it sets the type, lays out one row per automation
 * function and zeroes the slide, while the page itself answers for title and header.
 */
#include "ui/panel/pages/auto_page.h"

#include <algorithm>
#include <cstddef>

#include "ui/panel/page_kit.h"
#include "world/char.h"

namespace game {
namespace {

using pagekit::sizeOf;

void layoutRows(Panel& p) {
  p.selectedRow = Panel::clearedSelection();
  p.setRows(sizeOf(Panel::state().autoFunctionRows.size()), 24, Panel::ScrollRule::kClamp);
}

}  // namespace

std::optional<PanelTitle> AutoPage::title(const Panel&) const {
  return PanelTitle{"Chức năng auto", true};
}

Panel::HeaderChoice AutoPage::header(const Panel&) const {
  Panel::HeaderChoice h;
  h.avatar = Char::player().headAvatar();
  h.lines = Panel::HeaderLines::kAccountInfo;
  return h;
}

// The rows are the automation's to answer: the panel's keys do nothing here.
void AutoPage::input(Panel&) const {}

// Both slide values end at zero, so no slide distance is left to cover.
void Panel::openAutoFunctionPage() {
  type = TYPE_AUTO;
  setType(0);
  layoutRows(*this);
  slideTarget = slideOffset = 0;
}

}  // namespace game
