#include "ui/panel/pages/stats_page.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/format.h"
#include "core/text_font.h"
#include "ui/panel/page_kit.h"
#include "world/char.h"

namespace game {
namespace {

constexpr int kInfoLineStep = 15;
// The information lines show one row above the list still (the clip cuts it), whatever the
// page's row height.
constexpr int kRowAbove = 24;

// A huge row count from a bad message must not spin the paint.
int rowsOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, 1u << 16)); }

}  // namespace

std::optional<PanelTitle> StatsPage::title(const Panel&) const {
  return PanelTitle{"Thông tin player", true};
}

Panel::HeaderChoice StatsPage::header(const Panel&) const {
  Panel::HeaderChoice h;
  h.avatar = Char::player().headAvatar();
  h.lines = Panel::HeaderLines::kMySummary;
  return h;
}

void StatsPage::paint(Panel& p, DrawContext& g) const {
  p.beginList(g);
  const auto& lines = Panel::state().noticeLines;
  const int count = rowsOf(lines.size());
  // The test takes the line's top without the text's offset, so a text starting at the bottom
  // edge is still drawn (and clipped).
  for (int j = 0; j < count; ++j) {
    const int top = p.listY() + kInfoLineStep * j - p.scrollOffset;
    if (top < p.listY() - kRowAbove || top > p.listY() + p.listH()) continue;
    TextFont::font(5).drawString(g, lines[static_cast<std::size_t>(j)], p.listX() + 5,
                                 p.listY() + 6 + kInfoLineStep * j, TextFont::LEFT);
  }
  p.paintScrollArrows(g);
}

void StatsPage::stepBack(Panel& p) const {
  p.showMain();
  p.slideTarget = p.slideOffset = 0;
}

std::string StatsPage::playerInfoText(const Char& p) {
  const auto yesNo = [](bool on) { return std::string(on ? "Có" : "Không"); };
  const auto n = [](int64_t v) { return std::to_string(v); };
  const char* race = p.race == 0 ? "Trái Đất" : p.race == 1 ? "Velani" : "Korru";
  return std::string("Tộc: ") + race + "\nHP: " + Format::formatGrouped(p.hp) + " / " +
         Format::formatGrouped(p.maxHp) + "\nKI: " + Format::formatGrouped(p.currentKi) + " / " +
         Format::formatGrouped(p.maxKi) + "\nSĐ: " + Format::formatGrouped(p.damage) +
         "\nChí mạng: " + n(p.critical) + "%\nGiảm sát thương: " + n(p.damageReduction) +
         "%\nPhản sát thương: " + n(p.damageReflect) + "%\nNé đòn: " + n(p.dodge) +
         "%\nHút HP: " + n(p.hpDrain) + "%\nHút KI: " + n(p.kiDrain) +
         "%\nGiảm TDHS: " + n(p.freezeReduction) + "%\nGiảm TDHS: " + n(p.freezeReductionSeconds) +
         " giây\nKháng TDHS: " + yesNo(p.freezeResist) + "\nKháng lạnh: " + yesNo(p.coldResist) +
         "\nVô hình: " + yesNo(p.invisibleBonus) + "\nDịch chuyển: " + yesNo(p.teleportBonus) +
         "\n";
}

void Panel::showPlayerInfo() {
  type = TYPE_STATS;
  setType(0);
  pagekit::layoutTextLines(*this, StatsPage::playerInfoText(Char::player()));
}

}  // namespace game
