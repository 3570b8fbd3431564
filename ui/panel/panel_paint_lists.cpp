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

// Paints two scrolling pages about the pet: its base stats with its skills, and the orders it can
// be given. Both call beginList first, skip rows outside the view with rowTopShown, and draw the
// scroll arrows last, over the rows. Row numbers carry meaning: the first five rows of the info
// page are stats and the rest are skill slots, and a row of the order page is an index into
// petCommands.
constexpr int32_t kSkillRowFill = 0xFFD084;
constexpr int32_t kSkillRowSelectedFill = 0xFFFB84;

constexpr int kCentred = DrawContext::HCENTER | DrawContext::VCENTER;
constexpr int kTopRight = DrawContext::TOP | DrawContext::RIGHT;


// An index into the effect templates; the first picture of that effect marks a slot whose skill
// has no template.
constexpr int kLockedSlotEffect = 98;

}  // namespace

void Panel::paintPetInfo(DrawContext& g) {
  // The panel's type decides which of the two disciples is shown; the rest of the method is the
  // same for both.
  const Char& pet = type == TYPE_PET2 ? Char::secondDisciple() : Char::disciple();
  beginList(g);
  const GameScreen::State::Images& world = GameScreen::state().images;
  const int x = listX();
  // Five stat rows come before the skills. The cap of 65536 slots keeps the cast to int and the
  // row positions in range.
  const int rows = static_cast<int>(std::min<std::size_t>(pet.skillSlots.size(), 1u << 16)) + 5;
  const std::string words = " tiềm năng: tăng ";
  for (int j = 0; j < rows; ++j) {
    const int y = listY() + j * rowHeight;
    // Skipped rows cost no drawing, but j still counts them, so positions and the selection stay
    // right while scrolling.
    if (!rowTopShown(y)) continue;
    const bool selected = j == selectedRow;
    const bool skillRow = j >= 5;
    // Skill rows have their own pair of fills, so the two groups can be told apart even when
    // selected.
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
          // The second line gives the potential needed and then the gain: base HP 2000 reads as
          // 3000 for hpPerPoint more. The addition stops at the limit instead of wrapping; KI
          // follows the same rule.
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
          // Damage costs 100 times its base value, again held at the limit.
          second = Format::formatGrouped(int32::scaleSaturated64(pet.baseDamage, 100, 1)) + words +
                   std::to_string(pet.damagePerPoint);
          break;
        case 3:
          icon = 721;
          first = "Giáp gốc: " + Format::formatGrouped(pet.baseArmor);
          // Widened before multiplying, since the product can pass the 32-bit range: armour 10
          // costs 10 * 100000 + 500000 = 1500000.
          second = Format::formatGrouped(int64_t{pet.baseArmor} * 100000 + 500000) + words +
                   std::to_string(pet.armorPerPoint);
          break;
        default:
          icon = 719;
          first = "Chí mạng gốc: " + std::to_string(pet.baseCritical) + "%";
          // The cost comes from a table step, not a formula; from critical 13 upwards the step
          // stays at 13.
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
    // Skill rows start at 5, so row 5 shows slot 0. An empty slot keeps just its background.
    const std::shared_ptr<Skill>& skill = pet.skillSlots[static_cast<std::size_t>(j - 5)];
    if (!skill) continue;
    // A skill with a template shows its name, level and icon. One without shows its caption, level
    // 0 and the picture of kLockedSlotEffect.
    if (const std::shared_ptr<SkillTemplate> t = skill->templ()) {
      TextFont::font(16).drawString(g, t->name, x + 35, y + 3, TextFont::LEFT);
      TextFont::font(12).drawString(g, "Cấp: " + std::to_string(skill->level), x + 35, y + 15,
                                    TextFont::LEFT);
      drawSmall(g, t->iconId, x + 4, y + 4, 0);
    } else {
      TextFont::font(12).drawString(g, skill->caption, x + 35, y + 3, TextFont::LEFT);
      TextFont::font(12).drawString(g, "Cấp: 0", x + 35, y + 15, TextFont::LEFT);
      const auto& effects = GameData::state().effectTemplates;
      // The effect list may be shorter than the index, and an effect may have no picture, given as
      // a negative id; either way only the text is shown.
      if (static_cast<std::size_t>(kLockedSlotEffect) < effects.size()) {
        const int id = effects[kLockedSlotEffect].imageIdAt(0);
        if (id >= 0) drawSmall(g, id, x + 8, y + 7, 0);
      }
    }
  }
  paintScrollArrows(g);
}

// The rows follow the order of petCommands, which is also how paintDiscipleStatus looks up the
// current order, so reordering the list changes both.
void Panel::paintPetCommands(DrawContext& g) {
  beginList(g);
  // Capped as in paintPetInfo; an empty list draws no rows, just the arrows' step.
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

}  // namespace game
