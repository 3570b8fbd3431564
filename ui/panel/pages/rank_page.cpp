/*
 * Paints a ranking from World's social state and answers the choice of a row. Panel::showRank sets
 * the panel up, refreshRank sizes the list, and select either replies to the server with the row
 * number or opens a menu whose command comes back through perform. The rank list stays shared with
 * World and is looked up again on use, so paint and select both cope with a row that has no entry.
 */
#include "ui/panel/pages/rank_page.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "protocol/requests.h"
#include "ui/panel/item_rows.h"
#include "ui/panel/page_kit.h"
#include "ui/panel/people_rows.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/small_records.h"
#include "world/social.h"
#include "world/world.h"

namespace game {
namespace {

using itemrow::drawSmall;
using peoplerows::command;
using peoplerows::entryAt;

constexpr int kBottomLeft = DrawContext::LEFT | DrawContext::BOTTOM;
constexpr int kRankStep = 24;
constexpr int kChallenge = 9999;

// The row count comes from the shared list, so this has to run again when that list changes
// length. p.rowHeight must already be set, and the selection is checked only after the new count
// is in place.
void refreshRank(Panel& p) {
  p.setRows(World::instance().social.ranks().count(), p.rowHeight, Panel::ScrollRule::kClamp);
  peoplerows::keepSelectionIn(p);
}

}  // namespace

std::optional<PanelTitle> RankPage::title(const Panel& p) const {
  return PanelTitle{p.rankTitle, true};
}

Panel::HeaderChoice RankPage::header(const Panel&) const { return peoplerows::ownSummary(); }

void RankPage::paint(Panel& p, DrawContext& g) const {
  if (p.rowCount == 0) return;
  p.beginList(g);
  // The rows on screen, by a fixed step whatever the row height.
  const int e = std::max((p.scrollOffset + p.listH()) / kRankStep, p.listH() / kRankStep);
  // With a list 240 high scrolled by 48, e is 288 / 24 = 12, so last is 13 and first is 2. The
  // second bound, the list's own count, guards against a list that has become shorter than
  // rowCount.
  const int last =
      std::min(e < p.rowCount ? e + 1 : p.rowCount, World::instance().social.ranks().count());
  // Scrolling above the top gives a negative quotient, which becomes 0. An empty list gives last -
  // 1 = -1, which also becomes 0, and the loop does not run.
  const int first = std::max(0, std::min(p.scrollOffset / kRankStep, last - 1));
  const int x = p.listX();
  const int32_t ownId = Char::player().charId;
  const auto& parts = GameData::state().partTemplates;
  for (int j = first; j < last; ++j) {
    const std::shared_ptr<RankEntry> entry = World::instance().social.ranks().get(j);
    const int y = p.listY() + j * p.rowHeight;
    const bool selected = j == p.selectedRow;
    g.setColor(selected ? Panel::kRowSelected : Panel::kRowNormal);
    g.fillRect(x + 24, y, p.listW() - 24, p.rowHeight - 1);
    g.setColor(selected ? Panel::kCellSelected : Panel::kCellNormal);
    g.fillRect(x, y, 24, p.rowHeight - 1);
    // The row's background is already painted, so a missing entry shows as a blank row instead of
    // shifting the others.
    if (!entry) continue;
    const int head = entry->parts[0];
    // An icon of -1 means the entry has none, and the picture is then put together from the first
    // body part.
    if (entry->icon != -1) {
      drawSmall(g, entry->icon, x, y, 0);
    } else if (head >= 0 && static_cast<std::size_t>(head) < parts.size() && parts[head]) {
      // The head takes its frame and offset from the first standing layout. Both the part index
      // and the frame are checked, because the part number comes from the entry and may not be
      // among the loaded templates.
      const Char::PartFrame& pose = Char::frameLayouts[0][0];
      const auto& pieces = parts[static_cast<std::size_t>(head)]->pieces;
      if (pose.frame >= 0 && static_cast<std::size_t>(pose.frame) < pieces.size()) {
        const PartPiece& piece = pieces[static_cast<std::size_t>(pose.frame)];
        drawSmall(g, piece.imageId, x + piece.dx, y + p.rowHeight - 2, kBottomLeft);
      }
    }
    TextFont::font(entry->playerId == ownId ? 1 : 7)
        .drawString(g, entry->name, x + 29, y, TextFont::LEFT);
    TextFont::font(16).drawString(g, entry->firstText, x + p.listW() - 5, y + 11, TextFont::RIGHT);
    TextFont::font(12).drawString(g, "Hạng: " + std::to_string(entry->rank), x + 29, y + 11,
                                  TextFont::LEFT);
  }
  p.paintScrollArrows(g);
}

void RankPage::select(Panel& p) const {
  const auto entry = entryAt(World::instance().social.ranks(), p.selectedRow);
  if (!entry) return;
  // A list opened as a choice answers with the row itself.
  if (p.rankFlag) {
    Requests::instance().sendListChoice(p.rankTitle, p.selectedRow);
    return;
  }
  p.selectedItem.reset();
  p.showRowMenu({command("Thách đấu", &p, kChallenge, entry)});
  p.buildRankInfo(entry);
}

void RankPage::closed(Panel&) const { Requests::instance().sendChallenge(-1); }

bool RankPage::perform(Panel&, int action, const ActionParam& param) const {
  if (action != kChallenge) return false;
  // A parameter of another type sends nothing, yet the action still counts as handled.
  if (const auto entry = pagekit::paramAs<RankEntry>(param))
    Requests::instance().sendChallenge(entry->playerId);
  return true;
}

void Panel::showRank(int8_t flag) {
  type = TYPE_RANK;
  setType(0);
  // The height is set before refreshRank, which passes it on to setRows. rankTitle is not touched
  // here, though title and select both read it.
  rowHeight = 24;
  selectedRow = clearedSelection();
  refreshRank(*this);
  rankFlag = flag != 0;
}

}  // namespace game
