/*
 * Paints the wrapped lines of one notice from the panel's shared state and returns to the notice
 * list on a step back.
 */
#include "ui/panel/pages/notice_text_page.h"

#include <algorithm>
#include <cstddef>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "ui/panel/people_rows.h"

namespace game {

std::optional<PanelTitle> NoticeTextPage::title(const Panel&) const {
  return PanelTitle{"Thông báo", true};
}

Panel::HeaderChoice NoticeTextPage::header(const Panel&) const { return peoplerows::ownSummary(); }

void NoticeTextPage::paint(Panel& p, DrawContext& g) const {
  p.beginList(g);
  const auto& lines = Panel::state().noticeLines;
  const int count = static_cast<int>(std::min<std::size_t>(lines.size(), 1u << 16));
  // The lines stand 15 apart, closer than the rows that size the scroll.
  for (int j = 0; j < count; ++j) {
    const int top = p.listY() + 15 * j - p.scrollOffset;
    if (top < p.listY() - p.rowHeight || top > p.listY() + p.listH()) continue;
    TextFont::font(5).drawString(g, lines[static_cast<std::size_t>(j)], p.listX() + 5,
                                 p.listY() + 6 + 15 * j, TextFont::LEFT);
  }
  p.paintScrollArrows(g);
}

void NoticeTextPage::stepBack(Panel& p) const { p.openNoticeList(); }

}  // namespace game
