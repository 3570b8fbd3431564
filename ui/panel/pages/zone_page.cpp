/*
 * Shows the zones of the current map with their crowding, player counts and top players, and asks
 * the server to move to the chosen one. showZones or shown lays out the rows from World's zone
 * list, and paint reads that same list again each frame. A selection is carried out in
 * chosenOnClose, so selectedRow has to keep its value until then.
 */
#include "ui/panel/pages/zone_page.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "protocol/requests.h"
#include "ui/panel/page_kit.h"
#include "world/char.h"
#include "world/world.h"

namespace game {
namespace {

constexpr int kZoneAvatar = 561;

// Rows past this are never on screen; it keeps a server count from overflowing row tops.
int rowsOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, 1u << 16)); }

void layoutRows(Panel& p) {
  p.rowCount = World::instance().zones.count();
  // The height has to be set before the limit is worked out from it. In a list 150 high, 10 zones
  // give 10 * 24 - 150 = 90 pixels to scroll, and 5 zones give -30.
  p.rowHeight = 24;
  // No lower bound: a list that fits has a negative limit, which the glide never reaches.
  p.scrollLimit = p.rowCount * p.rowHeight - p.listH();
  p.scrollTarget = p.scrollOffset = 0;
  p.selectedRow = Panel::clearedSelection();
}

}  // namespace

std::optional<PanelTitle> ZonePage::title(const Panel&) const {
  return PanelTitle{"Chọn khu vực", false};
}

Panel::HeaderChoice ZonePage::header(const Panel&) const {
  Panel::HeaderChoice h;
  h.avatar = kZoneAvatar;
  h.lines = Panel::HeaderLines::kZoneInfo;
  return h;
}

void ZonePage::paint(Panel& p, DrawContext& g) const {
  p.beginList(g);
  const std::vector<Zone>& zones = World::instance().zones.list();
  const int rows = rowsOf(zones.size());
  const int x0 = p.listX();
  const int d = p.rowHeight - 1;
  for (int j = 0; j < rows; ++j) {
    if (!p.rowShown(j)) continue;
    const Zone& zone = zones[static_cast<std::size_t>(j)];
    const int top = p.rowTop(j);
    g.setColor(j == p.selectedRow ? Panel::kRowSelected : Panel::kRowNormal);
    g.fillRect(x0 + 36, top, p.listW() - 36, d);
    const int crowd = zone.crowd;
    // A crowd level the colours do not know leaves the cell to the panel's fill.
    if (crowd >= 0 && static_cast<std::size_t>(crowd) < Panel::kZoneColours.size()) {
      g.setColor(Panel::kZoneColours[static_cast<std::size_t>(crowd)]);
      g.fillRect(x0, top, 34, d);
    }
    // A zone with id -1 gets its backgrounds but neither number nor player count.
    if (zone.id != -1) {
      // The number is drawn in another font at crowd level 1 than on the other levels.
      TextFont::font(crowd == 1 ? 14 : 13)
          .drawString(g, std::to_string(zone.id), x0 + 17, top + 6, TextFont::CENTER);
      TextFont::font(12).drawString(
          g, std::to_string(zone.players) + "/" + std::to_string(zone.capacity), x0 + 41, top + 6,
          TextFont::LEFT);
    }
    if (!zone.topName1.empty() || !zone.topName2.empty()) {
      const TextFont& font = TextFont::font(14);
      const auto leader = [](const std::string& name, int32_t rank) {
        return name + "(Top " + std::to_string(rank) + ")";
      };
      const int right = x0 + p.listW() - 2;
      // Both lines end 2 pixels inside the right edge, one above the other: a name "An" of rank 3
      // reads "An(Top 3)".
      font.drawString(g, leader(zone.topName1, zone.topRank1), right, top + 1, TextFont::RIGHT);
      font.drawString(g, leader(zone.topName2, zone.topRank2), right, top + 11, TextFont::RIGHT);
    }
  }
  p.paintScrollArrows(g);
}

void ZonePage::shown(Panel& p) const { layoutRows(p); }

void ZonePage::select(Panel& p) const { pagekit::chooseOnClose(p); }

void ZonePage::stepBack(Panel& p) const { pagekit::backUnlessChosen(p); }

// The request carries the row's index and not zone.id, so sorting or filtering the rows would
// change which zone is asked for.
void ZonePage::chosenOnClose(Panel& p) const { Requests::instance().changeZone(p.selectedRow); }

void Panel::showZones() {
  type = TYPE_ZONE;
  setType(0);
  layoutRows(*this);
  slideTarget = slideOffset = 0;
}

}  // namespace game
