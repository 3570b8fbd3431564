/*
 * Shows the achievements held in the world's player lists and sends a claim for a finished one.
 * showAchievements sets the row count and the type by which PanelPage::of finds this page; paint
 * and select then read the same list by row index. The list can change under an open page, so both
 * check it against the panel's numbers first.
 */
#include "ui/panel/pages/achievements_page.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "protocol/requests.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/input_state.h"
#include "ui/panel/page_kit.h"
#include "ui/panel/people_rows.h"
#include "world/game_records.h"
#include "world/player_lists.h"
#include "world/world.h"

namespace game {
namespace {

constexpr int kCentred = DrawContext::HCENTER | DrawContext::VCENTER;

// A server list past what a screen could show is held at a count the rows can still take.
using pagekit::sizeOf;

}  // namespace

std::optional<PanelTitle> AchievementsPage::title(const Panel&) const {
  return PanelTitle{"Nhiệm vụ thành tích", true};
}

Panel::HeaderChoice AchievementsPage::header(const Panel&) const {
  return peoplerows::ownSummary();
}

void AchievementsPage::paint(Panel& p, DrawContext& g) const {
  p.beginList(g);
  if (p.rowCount == 0) {
    TextFont::font(12).drawString(g, "Không có nhiệm vụ", p.listX() + p.listW() / 2,
                                  p.listY() + p.listH() / 2 - TextFont::font(10).getHeight() / 2,
                                  TextFont::CENTER);
    return;
  }
  const auto& achievements = World::instance().playerLists().achievements;
  // Until the list and the rows agree (a refresh pending) nothing is drawn.
  if (achievements.size() != static_cast<std::size_t>(p.rowCount)) return;
  const int left = p.listX() + 5;
  const int right = p.listX() + p.listW() - 5;
  const GameScreen::State::Images& world = GameScreen::state().images;
  for (int j = 0; j < p.rowCount; ++j) {
    const AchievementEntry& a = achievements[static_cast<std::size_t>(j)];
    // Rows stand in list order, as select uses the row number as the index of the entry.
    const int y = p.listY() + j * p.rowHeight;
    const bool selected = j == p.selectedRow;
    g.setColor(selected ? Panel::kRowSelected : Panel::kRowNormal);
    // One pixel less than the row height leaves a gap between neighbouring rows.
    g.fillRect(p.listX(), y, p.listW(), p.rowHeight - 1);
    TextFont::font(10).drawString(g, a.name, left, y, TextFont::LEFT);
    const std::string reward = std::to_string(a.amount) + " hồng ngọc";
    // The received flag counts only once an entry is finished, so there are three looks: progress
    // with the reward, progress with the received mark, and the claim button.
    if (!a.finished) {
      TextFont::font(15).drawString(g, a.text, left, y + 11, TextFont::LEFT);
      TextFont::font(17).drawString(g, reward, right, y, TextFont::RIGHT);
    } else if (a.received) {
      TextFont::font(15).drawString(g, a.text, left, y + 11, TextFont::LEFT);
      TextFont::font(17).drawString(g, "Đã nhận", right, y, TextFont::RIGHT);
    } else {
      TextFont::font(16).drawString(g, "Hoàn thành, thưởng " + reward, left, y + 11,
                                    TextFont::LEFT);
      // This is the button's centre, 20 in from the right edge. In a list 176 wide at x 0 it
      // stands at 156, and select takes touches past 136.
      const int bx = p.listX() + p.listW() - 20;
      g.drawImage(selected ? world.buttonFocused : world.button, bx, y + (p.rowHeight - 1) / 2,
                  kCentred);
      TextFont::font(5).drawString(g, "Nhận", bx, y + 6, TextFont::CENTER);
    }
  }
  p.paintScrollArrows(g);
}

// On touch devices only the claim button at the row's right end claims.
void AchievementsPage::select(Panel& p) const {
  const auto& rows = World::instance().playerLists().achievements;
  if (p.selectedRow < 0 || static_cast<std::size_t>(p.selectedRow) >= rows.size()) return;
  const AchievementEntry& row = rows[static_cast<std::size_t>(p.selectedRow)];
  if (!row.finished || row.received) return;
  if (Panel::touchScreen() && Canvas::instance().input().pointerX <= p.listX() + p.listW() - 40)
    return;
  // The request carries the row's index. The entry is not changed here, so the button stays until
  // the list itself says the reward was received.
  Requests::instance().claimAchievement(p.selectedRow);
}

void Panel::showAchievements() {
  // paint draws rows only while this count equals the list's size, so it must be taken again when
  // the list's length changes.
  rowCount = sizeOf(World::instance().playerLists().achievements.size());
  // The tabs and the remembered tab stay those of the type the panel had.
  setType(0);
  type = TYPE_ACHIEVEMENT;
  // The limit comes before the scroll is restored. Ten rows of 24 in a list 150 high give 90; a
  // list that fits gives 0.
  scrollLimit = std::max(0, rowCount * rowHeight - listH());
  restoreScroll(ScrollRule::kReset);
  selectedRow = clearedSelection();
}

}  // namespace game
