// The people pages and the plain text pages.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/object_list.h"
#include "core/text_font.h"
#include "core/util.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/small_records.h"
#include "world/tick_badge.h"
#include "world/world.h"

namespace game {
namespace {

constexpr int kInfoLineStep = 15;
// The text pages and the information lines show one row above the list still (the clip cuts
// it), whatever the page's row height.
constexpr int kRowAbove = 24;

// The list's rows cannot outnumber what a server count could ever fill on screen; a huge
// rowCount from a bad message must not spin the paint.
constexpr int kMaxRows = 1 << 16;

int rowsOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, kMaxRows)); }

}  // namespace

void Panel::paintTravelList(DrawContext& g) {
  beginList(g);
  const std::vector<std::string>& names = World::instance().travelNames.names();
  const std::vector<std::string>& travelNotes = World::instance().travelNames.notes();
  const int rows = rowsOf(names.size());
  // The page always opens at the screen's left edge: its texts stand from the frame's.
  const int x = frameX + 5;
  for (int j = 0; j < rows; ++j) {
    const int top = rowTop(j);
    if (!rowTopShown(top)) continue;
    paintPlainRowBack(g, j, listW());
    const auto k = static_cast<std::size_t>(j);
    TextFont::font(2).drawString(g, names[k], x, top + 1, TextFont::LEFT);
    if (k < travelNotes.size())
      TextFont::font(14).drawString(g, travelNotes[k], x, top + 11, TextFont::LEFT);
  }
  paintScrollArrows(g);
}

namespace {

// A page of one-line option rows, at x (left-aligned) or centred on the list.
void paintOptionRows(Panel& p, DrawContext& g, const std::vector<std::string>& entries,
                     bool centred) {
  p.beginList(g);
  const int rows = rowsOf(entries.size());
  const int x = centred ? p.listX() + p.listW() / 2 : p.listX() + 10;
  const int align = centred ? TextFont::CENTER : TextFont::LEFT;
  for (int j = 0; j < rows; ++j) {
    const int top = p.rowTop(j);
    if (!p.rowTopShown(top)) continue;
    p.paintPlainRowBack(g, j, p.listW() - 1);
    TextFont::font(5).drawString(g, entries[static_cast<std::size_t>(j)], x, top + 6, align);
  }
  p.paintScrollArrows(g);
}

}  // namespace

void Panel::paintSettingsList(DrawContext& g) {
  paintOptionRows(*this, g, state().settingsEntries, false);
}

void Panel::paintAccountPage(DrawContext& g) {
  paintOptionRows(*this, g, state().accountEntries, true);
}

void Panel::paintAutoOptions(DrawContext& g) {
  paintOptionRows(*this, g, state().autoOptionEntries, false);
}

void Panel::paintInfoText(DrawContext& g) {
  beginList(g);
  const auto& lines = state().noticeLines;
  const int count = rowsOf(lines.size());
  // The test takes the line's top without the text's offset, so a text starting at the bottom
  // edge is still drawn (and clipped).
  for (int j = 0; j < count; ++j) {
    const int top = listY() + kInfoLineStep * j - scrollOffset;
    if (top < listY() - kRowAbove || top > listY() + listH()) continue;
    TextFont::font(5).drawString(g, lines[static_cast<std::size_t>(j)], listX() + 5,
                                 listY() + 6 + kInfoLineStep * j, TextFont::LEFT);
  }
  paintScrollArrows(g);
}

}  // namespace game
