// The trade offer lists, the pet's information and orders, the ranking, the
// achievements and the notices.
#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/format.h"
#include "core/image/image_store.h"
#include "core/int32.h"
#include "core/text_font.h"
#include "core/util.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/item_rows.h"
#include "ui/panel/pages/bag_page.h"
#include "ui/panel/panel.h"
#include "world/char.h"
#include "world/effects/small_animation.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/items/item.h"
#include "world/notice.h"
#include "world/skill.h"
#include "world/small_records.h"
#include "world/world.h"

namespace game {
namespace {

using itemrow::drawSmall;
using itemrow::kOptionUpgrade;
using itemrow::optionValueOf;
using itemrow::upgradeTint;

constexpr int32_t kSkillRowFill = 0xFFD084;
constexpr int32_t kSkillRowSelectedFill = 0xFFFB84;

constexpr int kCentred = DrawContext::HCENTER | DrawContext::VCENTER;
constexpr int kTopRight = DrawContext::TOP | DrawContext::RIGHT;
constexpr int kBottomLeft = DrawContext::LEFT | DrawContext::BOTTOM;


constexpr int kLockedSlotEffect = 98;
constexpr int kRankStep = 24;

int frameCount() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->frameCount : 0;
}

}  // namespace

void Panel::paintPetInfo(DrawContext& g) {
  const Char& pet = type == TYPE_PET2 ? Char::secondDisciple() : Char::disciple();
  beginList(g);
  const GameScreen::State::Images& world = GameScreen::state().images;
  const int x = listX();
  const int rows = static_cast<int>(std::min<std::size_t>(pet.skillSlots.size(), 1u << 16)) + 5;
  const std::string words = " tiềm năng: tăng ";
  for (int j = 0; j < rows; ++j) {
    const int y = listY() + j * rowHeight;
    if (!rowTopShown(y)) continue;
    const bool selected = j == selectedRow;
    const bool skillRow = j >= 5;
    g.setColor(skillRow ? (selected ? kSkillRowSelectedFill : kSkillRowFill)
                        : (selected ? Panel::kRowSelected : Panel::kRowNormal));
    g.fillRect(x + 30, y, listW() - 30, rowHeight - 1);
    g.drawImage(world.skillSlot, x, y, 0);
    if (!skillRow) {
      std::string first;
      std::string second;
      int icon = 0;
      switch (j) {
        case 0:
          icon = 567;
          first = "HP gốc: " + Format::formatGrouped(pet.baseHp);
          second = Format::formatGrouped(int32::addSaturated64(pet.baseHp, 1000)) + words +
                   std::to_string(pet.hpPerPoint);
          break;
        case 1:
          icon = 569;
          first = "KI gốc: " + Format::formatGrouped(pet.baseKi);
          second = Format::formatGrouped(int32::addSaturated64(pet.baseKi, 1000)) + words +
                   std::to_string(pet.kiPerPoint);
          break;
        case 2:
          icon = 568;
          first = "Sức đánh gốc: " + Format::formatGrouped(pet.baseDamage);
          second = Format::formatGrouped(int32::scaleSaturated64(pet.baseDamage, 100, 1)) + words +
                   std::to_string(pet.damagePerPoint);
          break;
        case 3:
          icon = 721;
          first = "Giáp gốc: " + Format::formatGrouped(pet.baseArmor);
          second = Format::formatGrouped(int64_t{pet.baseArmor} * 100000 + 500000) + words +
                   std::to_string(pet.armorPerPoint);
          break;
        default:
          icon = 719;
          first = "Chí mạng gốc: " + std::to_string(pet.baseCritical) + "%";
          second = Util::formatThousands(powerStep(std::min(pet.baseCritical, 13))) + words +
                   std::to_string(pet.criticalPerPoint);
          break;
      }
      drawSmall(g, icon, x + 4, y + 4, 0);
      TextFont::font(2).drawString(g, first, x + 35, y + 3, TextFont::LEFT);
      TextFont::font(12).drawString(g, second, x + 35, y + 15, TextFont::LEFT);
      continue;
    }
    g.drawImage(world.skillSlot2, x, y, 0);
    const std::shared_ptr<Skill>& skill = pet.skillSlots[static_cast<std::size_t>(j - 5)];
    if (!skill) continue;
    if (const std::shared_ptr<SkillTemplate> t = skill->templ()) {
      TextFont::font(16).drawString(g, t->name, x + 35, y + 3, TextFont::LEFT);
      TextFont::font(12).drawString(g, "Cấp: " + std::to_string(skill->level), x + 35, y + 15,
                                    TextFont::LEFT);
      drawSmall(g, t->iconId, x + 4, y + 4, 0);
    } else {
      TextFont::font(12).drawString(g, skill->caption, x + 35, y + 3, TextFont::LEFT);
      TextFont::font(12).drawString(g, "Cấp: 0", x + 35, y + 15, TextFont::LEFT);
      const auto& effects = GameData::state().effectTemplates;
      if (static_cast<std::size_t>(kLockedSlotEffect) < effects.size()) {
        const int id = effects[kLockedSlotEffect].imageIdAt(0);
        if (id >= 0) drawSmall(g, id, x + 8, y + 7, 0);
      }
    }
  }
  paintScrollArrows(g);
}

void Panel::paintPetCommands(DrawContext& g) {
  beginList(g);
  const int rows = static_cast<int>(std::min<std::size_t>(petCommands.size(), 1u << 16));
  for (int j = 0; j < rows; ++j) {
    const int y = listY() + j * rowHeight;
    if (!rowTopShown(y)) continue;
    g.setColor(j == selectedRow ? Panel::kRowSelected : Panel::kRowNormal);
    g.fillRect(listX(), y, listW() - 1, rowHeight - 1);
    TextFont::font(5).drawString(g, petCommands[static_cast<std::size_t>(j)], listX() + listW() / 2,
                                 y + 6, TextFont::CENTER);
  }
  paintScrollArrows(g);
}

void Panel::paintRankList(DrawContext& g) {
  if (rowCount == 0) return;
  beginList(g);
  // The rows on screen, by a fixed step whatever the row height.
  const int e = std::max((scrollOffset + listH()) / kRankStep, listH() / kRankStep);
  const int last =
      std::min(e < rowCount ? e + 1 : rowCount, World::instance().social.ranks().count());
  const int first = std::max(0, std::min(scrollOffset / kRankStep, last - 1));
  const int x = listX();
  const int32_t ownId = Char::player().charId;
  const auto& parts = GameData::state().partTemplates;
  for (int j = first; j < last; ++j) {
    const std::shared_ptr<RankEntry> entry = World::instance().social.ranks().get(j);
    const int y = listY() + j * rowHeight;
    const bool selected = j == selectedRow;
    g.setColor(selected ? Panel::kRowSelected : Panel::kRowNormal);
    g.fillRect(x + 24, y, listW() - 24, rowHeight - 1);
    g.setColor(selected ? Panel::kCellSelected : Panel::kCellNormal);
    g.fillRect(x, y, 24, rowHeight - 1);
    if (!entry) continue;
    const int head = entry->parts[0];
    if (entry->icon != -1) {
      drawSmall(g, entry->icon, x, y, 0);
    } else if (head >= 0 && static_cast<std::size_t>(head) < parts.size() && parts[head]) {
      const Char::PartFrame& pose = Char::frameLayouts[0][0];
      const auto& pieces = parts[static_cast<std::size_t>(head)]->pieces;
      if (pose.frame >= 0 && static_cast<std::size_t>(pose.frame) < pieces.size()) {
        const PartPiece& piece = pieces[static_cast<std::size_t>(pose.frame)];
        drawSmall(g, piece.imageId, x + piece.dx, y + rowHeight - 2, kBottomLeft);
      }
    }
    TextFont::font(entry->playerId == ownId ? 1 : 7)
        .drawString(g, entry->name, x + 29, y, TextFont::LEFT);
    TextFont::font(16).drawString(g, entry->firstText, x + listW() - 5, y + 11, TextFont::RIGHT);
    TextFont::font(12).drawString(g, "Hạng: " + std::to_string(entry->rank), x + 29, y + 11,
                                  TextFont::LEFT);
  }
  paintScrollArrows(g);
}

void Panel::paintAchievements(DrawContext& g) {
  beginList(g);
  if (rowCount == 0) {
    TextFont::font(12).drawString(g, "Không có nhiệm vụ", listX() + listW() / 2,
                                  listY() + listH() / 2 - TextFont::font(10).getHeight() / 2,
                                  TextFont::CENTER);
    return;
  }
  const auto& achievements = World::instance().playerLists().achievements;
  // Until the list and the rows agree (a refresh pending) nothing is drawn.
  if (achievements.size() != static_cast<std::size_t>(rowCount)) return;
  const int left = listX() + 5;
  const int right = listX() + listW() - 5;
  const GameScreen::State::Images& world = GameScreen::state().images;
  for (int j = 0; j < rowCount; ++j) {
    const AchievementEntry& a = achievements[static_cast<std::size_t>(j)];
    const int y = listY() + j * rowHeight;
    const bool selected = j == selectedRow;
    g.setColor(selected ? Panel::kRowSelected : Panel::kRowNormal);
    g.fillRect(listX(), y, listW(), rowHeight - 1);
    TextFont::font(10).drawString(g, a.name, left, y, TextFont::LEFT);
    const std::string reward = std::to_string(a.amount) + " hồng ngọc";
    if (!a.finished) {
      TextFont::font(15).drawString(g, a.text, left, y + 11, TextFont::LEFT);
      TextFont::font(17).drawString(g, reward, right, y, TextFont::RIGHT);
    } else if (a.received) {
      TextFont::font(15).drawString(g, a.text, left, y + 11, TextFont::LEFT);
      TextFont::font(17).drawString(g, "Đã nhận", right, y, TextFont::RIGHT);
    } else {
      TextFont::font(16).drawString(g, "Hoàn thành, thưởng " + reward, left, y + 11,
                                    TextFont::LEFT);
      const int bx = listX() + listW() - 20;
      g.drawImage(selected ? world.buttonFocused : world.button, bx, y + (rowHeight - 1) / 2,
                  kCentred);
      TextFont::font(5).drawString(g, "Nhận", bx, y + 6, TextFont::CENTER);
    }
  }
  paintScrollArrows(g);
}

void Panel::paintNoticeList(DrawContext& g) {
  beginList(g);
  const auto& notices = Notice::state().notices;
  const int rows = static_cast<int>(std::min<std::size_t>(notices.size(), 1u << 16));
  const bool markShown = frameCount() % 20 > 10;
  for (int j = 0; j < rows; ++j) {
    const int y = listY() + j * rowHeight;
    if (!rowTopShown(y)) continue;
    g.setColor(j == selectedRow ? Panel::kRowSelected : Panel::kRowNormal);
    g.fillRect(listX(), y, listW() - 1, rowHeight - 1);
    const std::shared_ptr<Notice>& notice = notices[static_cast<std::size_t>(j)];
    if (!notice) continue;
    TextFont::font(5).drawString(g, notice->title, listX() + listW() / 2, y + 6, TextFont::CENTER);
    if (!notice->read && markShown)
      g.drawImage(state().images.newBadge, listX() + 10, y + 10, kCentred);
  }
  paintScrollArrows(g);
}

void Panel::paintNoticeText(DrawContext& g) {
  beginList(g);
  const auto& lines = state().noticeLines;
  const int count = static_cast<int>(std::min<std::size_t>(lines.size(), 1u << 16));
  // The lines stand 15 apart, closer than the rows that size the scroll.
  for (int j = 0; j < count; ++j) {
    const int top = listY() + 15 * j - scrollOffset;
    if (top < listY() - rowHeight || top > listY() + listH()) continue;
    TextFont::font(5).drawString(g, lines[static_cast<std::size_t>(j)], listX() + 5,
                                 listY() + 6 + 15 * j, TextFont::LEFT);
  }
  paintScrollArrows(g);
}

}  // namespace game
