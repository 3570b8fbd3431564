/*
 * Lists the notices by title with a blinking badge on the unread ones, and opens the chosen one.
 * Painting and selection index the same shared notice list by row, with no offset.
 */
#include "ui/panel/pages/notices_page.h"

#include <algorithm>
#include <cstddef>
#include <memory>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "ui/canvas.h"
#include "ui/panel/page_kit.h"
#include "ui/panel/people_rows.h"
#include "world/notice.h"

namespace game {
namespace {

constexpr int kCentred = DrawContext::HCENTER | DrawContext::VCENTER;

int frameCount() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->frameCount : 0;
}

}  // namespace

std::optional<PanelTitle> NoticesPage::title(const Panel&) const {
  return PanelTitle{"Thông báo", true};
}

Panel::HeaderChoice NoticesPage::header(const Panel&) const { return peoplerows::ownSummary(); }

void NoticesPage::paint(Panel& p, DrawContext& g) const {
  p.beginList(g);
  const auto& notices = Notice::state().notices;
  const int rows = static_cast<int>(std::min<std::size_t>(notices.size(), 1u << 16));
  // The badge shows while the count modulo 20 is 11 to 19 and hides from 0 to 10. Without a canvas
  // the count is 0, so it stays hidden.
  const bool markShown = frameCount() % 20 > 10;
  for (int j = 0; j < rows; ++j) {
    const int y = p.listY() + j * p.rowHeight;
    if (!p.rowTopShown(y)) continue;
    g.setColor(j == p.selectedRow ? Panel::kRowSelected : Panel::kRowNormal);
    g.fillRect(p.listX(), y, p.listW() - 1, p.rowHeight - 1);
    const std::shared_ptr<Notice>& notice = notices[static_cast<std::size_t>(j)];
    // A null entry keeps its row background, so the rows after it still match their indexes.
    if (!notice) continue;
    TextFont::font(5).drawString(g, notice->title, p.listX() + p.listW() / 2, y + 6,
                                 TextFont::CENTER);
    if (!notice->read && markShown)
      g.drawImage(Panel::state().images.newBadge, p.listX() + 10, y + 10, kCentred);
  }
  p.paintScrollArrows(g);
}

void NoticesPage::select(Panel& p) const {
  const auto& notices = Notice::state().notices;
  const std::shared_ptr<Notice> n = pagekit::at(notices, p.selectedRow);
  if (!n) return;
  // The index is stored and the notice marked read before the text page opens; the read mark also
  // ends the badge's blinking in this list.
  p.selectedNotice = p.selectedRow;
  n->markRead();
  p.openNoticeText();
}

void NoticesPage::stepBack(Panel& p) const { p.showMain(); }

}  // namespace game
