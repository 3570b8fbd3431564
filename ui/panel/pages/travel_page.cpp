/*
 * Lists travel destinations with their notes and hands the chosen row to the automation hooks.
 * showTravel sets up the rows, paint draws the ones in view, and select leaves the choice to the
 * shared choose-on-close helpers, so chosenOnClose acts later, on the row still selected then.
 */
#include "ui/panel/pages/travel_page.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "ui/automation_hooks.h"
#include "ui/panel/page_kit.h"
#include "world/char.h"
#include "world/world.h"

namespace game {
namespace {

// Rows past this are never on screen; a huge count from a bad message must not spin the paint.
int rowsOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, 1u << 16)); }

using pagekit::sizeOf;

}  // namespace

std::optional<PanelTitle> TravelPage::title(const Panel&) const {
  return PanelTitle{"Chọn nơi muốn đến", false};
}

Panel::HeaderChoice TravelPage::header(const Panel&) const {
  Panel::HeaderChoice h;
  h.avatar = Char::player().headAvatar();
  h.lines = Panel::HeaderLines::kMapInfo;
  return h;
}

void TravelPage::paint(Panel& p, DrawContext& g) const {
  p.beginList(g);
  const std::vector<std::string>& names = World::instance().travelNames.names();
  const std::vector<std::string>& travelNotes = World::instance().travelNames.notes();
  const int rows = rowsOf(names.size());
  // The page always opens at the screen's left edge: its texts stand from the frame's.
  const int x = p.frameX + 5;
  for (int j = 0; j < rows; ++j) {
    const int top = p.rowTop(j);
    if (!p.rowTopShown(top)) continue;
    p.paintPlainRowBack(g, j, p.listW());
    const auto k = static_cast<std::size_t>(j);
    TextFont::font(2).drawString(g, names[k], x, top + 1, TextFont::LEFT);
    // The notes are a separate list that may be shorter than the names; a destination without one
    // shows its name alone.
    if (k < travelNotes.size())
      TextFont::font(14).drawString(g, travelNotes[k], x, top + 11, TextFont::LEFT);
  }
  p.paintScrollArrows(g);
}

void TravelPage::select(Panel& p) const { pagekit::chooseOnClose(p); }

void TravelPage::stepBack(Panel& p) const { pagekit::backUnlessChosen(p); }

void TravelPage::chosenOnClose(Panel& p) const {
  // The hook gets a row index, so the rows must stay in the order of the names list.
  AutomationHooks::get().mapListChoice(p.selectedRow);
}

void TravelPage::layoutRows(Panel& p) {
  p.setRows(sizeOf(World::instance().travelNames.names().size()), 24,
            Panel::ScrollRule::kClampCurrent);
  p.selectedRow = Panel::clearedSelection();
}

void Panel::showTravel() {
  type = TYPE_TRAVEL;
  setType(0);
  TravelPage::layoutRows(*this);
  // With target and offset equal, the panel has no distance left to slide.
  slideTarget = slideOffset = 0;
}

}  // namespace game
