/*
 * Runs the pages of the player's two followers, the disciple and the companion, over four tabs:
 * equipment, base stats with skill slots, orders, and the player's own bag. The panel type alone
 * decides which follower is meant, and the current tab picks the layout, painting and selection.
 * Opening a page fills captions and orders first and lays out the tab last. A stat choice works
 * out its costs from the follower's base value and potential, then refuses, asks, or offers a
 * menu; the commands it builds name the follower by a target number.
 */
#include "ui/panel/pages/pet_page.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/format.h"
#include "core/int32.h"
#include "core/text_font.h"
#include "core/text_table.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/item_rows.h"
#include "ui/panel/page_kit.h"
#include "ui/panel/pages/bag_page.h"
#include "ui/ui_command.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/skill.h"

namespace game {
namespace {

using CommandList = std::vector<std::shared_ptr<UiCommand>>;
using itemrow::drawSmall;

// The actions of the equipment row's "Bỏ ra": the disciple's and the companion's.
constexpr int kTakeOffDisciple = 2006;
constexpr int kTakeOffCompanion = 2008;

constexpr int32_t kSkillRowFill = 0xFFD084;
constexpr int32_t kSkillRowSelectedFill = 0xFFFB84;
constexpr int kLockedSlotEffect = 98;

// These numbers tell the raise commands which follower to raise; the automation entry gets them as
// text.
constexpr int kDiscipleTarget = 18;
constexpr int kCompanionTarget = 20;

using pagekit::sizeOf;

bool isCompanion(const Panel& p) { return p.type == Panel::TYPE_PET2; }

Char& followerOf(const Panel& p) {
  return isCompanion(p) ? Char::secondDisciple() : Char::disciple();
}

// Server numbers may be anything: the prices hold at the ends of the 64-bit range.
int64_t times(int64_t value, int64_t factor) { return int32::scaleSaturated64(value, factor, 1); }
int64_t plus(int64_t a, int64_t b) { return int32::addSaturated64(a, b); }

// Both amounts come ready formatted, since the stats write their numbers differently.
void notEnough(const std::string& have, const std::string& need) {
  Canvas::instance().showCancelable("Bạn chỉ có " + have +
                                    " điểm tiềm năng. Hãy luyện tập thêm để có đủ " + need);
}

// --- The rows of the pet's pages.

void layoutEquipment(Panel& p, bool second) {
  const Char& pet = second ? Char::secondDisciple() : Char::disciple();
  p.setRows(sizeOf(pet.bodyItems.size()), 30, Panel::ScrollRule::kReset);
  p.selectedRow = Panel::clearedSelection();
}

void layoutInfo(Panel& p, bool second) {
  // A pet's slots include those not yet opened: each is a row of its own.
  const Char& pet = second ? Char::secondDisciple() : Char::disciple();
  // Five base stat rows come before the skill slots, so three slots make 8 rows. paintInfo counts
  // the same way, and showStatRaiseMenu accepts just rows 0 to 4.
  p.setRows(sizeOf(pet.skillSlots.size()) + 5, 30, Panel::ScrollRule::kClampCurrent);
  p.selectedRow = Panel::clearedSelection();
}

void layoutOrders(Panel& p) {
  p.selectedRow = Panel::clearedSelection();
  // The orders must be filled in before this runs, because their number gives the row count.
  p.setRows(sizeOf(p.petCommands.size()), 24, Panel::ScrollRule::kClamp);
}

// The tab's rows; the fourth tab is the player's bag.
void layoutTab(Panel& p, bool second) {
  switch (p.currentTab) {
    case 0:
      layoutEquipment(p, second);
      break;
    case 1:
      layoutInfo(p, second);
      break;
    case 2:
      layoutOrders(p);
      break;
    case 3:
      BagPage::layoutList(p, true);
      break;
    default:
      break;
  }
}

// --- The base stat rows of the information page.

struct StatLine {
  int icon = 0;
  std::string first;
  std::string second;
};

// The row order here must match the switch in showStatRaiseMenu, or a row would show one stat and
// raise another. The first text is the current base, the second the price of a single raise and
// what it adds.
StatLine statLineOf(const Char& pet, int row) {
  const std::string words = " tiềm năng: tăng ";
  StatLine l;
  switch (row) {
    case 0:
      l.icon = 567;
      l.first = "HP gốc: " + Format::formatGrouped(pet.baseHp);
      // A base of 2000 shows a price of 3000, the same sum raiseHpOrKi charges as its single cost.
      l.second = Format::formatGrouped(int32::addSaturated64(pet.baseHp, 1000)) + words +
                 std::to_string(pet.hpPerPoint);
      break;
    case 1:
      l.icon = 569;
      l.first = "KI gốc: " + Format::formatGrouped(pet.baseKi);
      l.second = Format::formatGrouped(int32::addSaturated64(pet.baseKi, 1000)) + words +
                 std::to_string(pet.kiPerPoint);
      break;
    case 2:
      l.icon = 568;
      l.first = "Sức đánh gốc: " + Format::formatGrouped(pet.baseDamage);
      l.second = Format::formatGrouped(int32::scaleSaturated64(pet.baseDamage, 100, 1)) + words +
                 std::to_string(pet.damagePerPoint);
      break;
    case 3:
      l.icon = 721;
      l.first = "Giáp gốc: " + Format::formatGrouped(pet.baseArmor);
      // The product is taken in 64 bits. A base of 3 gives 800000, equal to the (base + 5) *
      // 100000 that raiseArmor puts on its single raise.
      l.second = Format::formatGrouped(int64_t{pet.baseArmor} * 100000 + 500000) + words +
                 std::to_string(pet.armorPerPoint);
      break;
    default:
      l.icon = 719;
      l.first = "Chí mạng gốc: " + std::to_string(pet.baseCritical) + "%";
      // The step index stops at 13, so a critical of 20 shows the price of step 13.
      l.second = Util::formatThousands(Panel::powerStep(std::min(pet.baseCritical, 13))) + words +
                 std::to_string(pet.criticalPerPoint);
      break;
  }
  return l;
}

// A skill slot's row: the learnt skill and its level, or the slot's caption and its lock.
void paintSkillSlot(DrawContext& g, const Skill& skill, int x, int y) {
  // A slot without a template holds no learnt skill: it shows its own caption and level 0 in place
  // of a name and level.
  if (const std::shared_ptr<SkillTemplate> t = skill.templ()) {
    TextFont::font(16).drawString(g, t->name, x + 35, y + 3, TextFont::LEFT);
    TextFont::font(12).drawString(g, "Cấp: " + std::to_string(skill.level), x + 35, y + 15,
                                  TextFont::LEFT);
    drawSmall(g, t->iconId, x + 4, y + 4, 0);
  } else {
    TextFont::font(12).drawString(g, skill.caption, x + 35, y + 3, TextFont::LEFT);
    TextFont::font(12).drawString(g, "Cấp: 0", x + 35, y + 15, TextFont::LEFT);
    const auto& effects = GameData::state().effectTemplates;
    // The effect table may hold fewer than 99 entries; the lock picture is then left out and the
    // texts stay.
    if (static_cast<std::size_t>(kLockedSlotEffect) < effects.size()) {
      const int id = effects[kLockedSlotEffect].imageIdAt(0);
      if (id >= 0) drawSmall(g, id, x + 8, y + 7, 0);
    }
  }
}

// --- The stat raise: its costs, the question or the menu of raises.

struct Raise {
  // Gathers what one raise calculation needs. It holds references and lives only for the call in
  // showStatRaiseMenu, while the commands it makes keep a pointer to the panel, which has to
  // outlive them.
  Panel& panel;
  const Char& f;
  const Char& player;
  int target;
  ActionParam targetParam;
  // The follower's potential.
  int64_t p;

  // Used when the potential covers one raise but not ten, and for critical whenever it covers the
  // cost. Accepting sends the same action 9000 as the first entry of the menu.
  void ask(const std::string& cost, int step, const char* suffix) const {
    Canvas::instance().showTwoCommands(
        "Bạn có muốn dùng " + cost + " tiềm năng để tăng vào " + std::to_string(step) + suffix,
        std::make_shared<UiCommand>("Tăng", &panel, 9000, targetParam),
        std::make_shared<UiCommand>("Hủy", &panel, 4007));
  }

  // The raises the potential reaches (1, 10 or 100 of them), then the automation's entry.
  void menu(int raises, const std::string (&captions)[3]) const {
    // Entry i pairs with captions[i], so the captions must come in the order 1, 10, 100. A raises
    // value of 2 leaves out the hundredfold one.
    static constexpr int kActions[3] = {9000, 9006, 9007};
    CommandList cmds;
    for (int i = 0; i < raises; ++i)
      cmds.push_back(std::make_shared<UiCommand>(captions[i], &panel, kActions[i], targetParam));
    // The parameter joins row and target with a dash: the disciple's damage row gives "2-18".
    cmds.push_back(std::make_shared<UiCommand>(
        AutomationHooks::raiseToCaption, &AutomationHooks::get().menuListener(),
        AutomationHooks::kStatRaiseInput,
        ActionParam(std::to_string(panel.selectedRow) + "-" + std::to_string(target))));
    // A stat row has no item behind it, so an item chosen earlier on another tab is dropped before
    // the menu opens.
    panel.selectedItem.reset();
    panel.showRowMenu(std::move(cmds));
    panel.showPotentialCost(panel.selectedRow);
  }
};

// Prices come from the follower's base, while the step in the texts comes from the player's own
// gain per point. Potential below c1 is refused, below c10 it leads to the single question, and
// from c10 on to the menu, with the third entry added at c100.
void raiseHpOrKi(const Raise& r) {
  const bool hp = r.panel.selectedRow == 0;
  const int64_t c1 = plus(hp ? r.f.baseHp : r.f.baseKi, 1000);
  // The additions 900 and 99000 are 20 * 45 and 20 * 4950, the extra for ten and a hundred raises
  // when each costs 20 more than the one before. A base of 2000 gives 3000, 30900 and 399000, so a
  // potential of 40000 offers two raises.
  const int64_t c10 = plus(times(c1, 10), 900);
  const int64_t c100 = plus(times(c1, 100), 99000);
  const int step = hp ? r.player.hpPerPoint : r.player.kiPerPoint;
  const char* label = hp ? "HP" : "KI";
  if (r.p < c1) {
    notEnough(std::to_string(r.p), std::to_string(c1));
  } else if (r.p < c10) {
    r.ask(std::to_string(c1), step, hp ? " HP không?" : " KI không?");
  } else {
    auto caption = [&](int amount, int64_t cost) {
      return "Tăng\n" + std::to_string(amount) + label + "\n-" + Util::formatThousands(cost);
    };
    const std::string captions[3] = {caption(step, c1), caption(step * 10, c10),
                                     caption(step * 100, c100)};
    r.menu(r.p < c100 ? 2 : 3, captions);
  }
}

void raiseDamage(const Raise& r) {
  const int64_t base = r.f.baseDamage;
  const int64_t factor = r.player.damageCostFactor;
  // The single raise is shown at the factor 100; what it takes is the player's factor.
  const int64_t shown = times(base, 100);
  const int64_t need = times(base, factor);
  // Ten raises cost the sum of base to base + 9, which is 10 * base + 45, times the factor; a
  // hundred add 4950 in the same way. Base 50 at factor 100 gives 54500 and 995000.
  const int64_t c10 = times(plus(times(base, 10), 45), factor);
  const int64_t c100 = times(plus(times(base, 100), 4950), factor);
  const int step = r.player.damagePerPoint;
  if (r.p < need) {
    notEnough(std::to_string(r.p), std::to_string(shown));
  } else if (r.p < c10) {
    r.ask(std::to_string(shown), step, " sức đánh không?");
  } else {
    auto caption = [&](int amount, int64_t cost) {
      return "Tăng\n" + std::to_string(amount) + "\nSức đánh\n-" + Util::formatThousands(cost);
    };
    const std::string captions[3] = {caption(step, shown), caption(step * 10, c10),
                                     caption(step * 100, c100)};
    r.menu(r.p < c100 ? 2 : 3, captions);
  }
}

void raiseArmor(const Raise& r) {
  const int64_t base = r.f.baseArmor;
  const int64_t need = plus(times(base, 1000), 50000);
  if (r.p < need) {
    notEnough(Format::formatGrouped(r.p), Format::formatGrouped(need));
    return;
  }
  // The second and third prices are closed sums of the first as the base grows by one each time.
  // Base 3 gives 800000 for one, 12500000 for ten (125 * 100000) and 575000000 for a hundred.
  const int64_t costs[3] = {times(base + 5, 100000), times(2 * base + 19, 500000),
                            times(2 * base + 109, 5000000)};
  // Past the first threshold all three raises are offered; the server judges the rest.
  const std::string captions[3] = {"Tăng\n1 Giáp\n" + Util::formatThousands(costs[0]),
                                   "Tăng\n10 Giáp\n" + Util::formatThousands(costs[1]),
                                   "Tăng\n100 Giáp\n" + Util::formatThousands(costs[2])};
  r.menu(3, captions);
}

// Critical is raised one step at a time, so there is a refusal or a question but no menu.
void raiseCritical(const Raise& r) {
  const int64_t cost = Panel::powerStep(r.f.baseCritical);
  if (r.p < cost)
    notEnough(Util::formatThousands(r.p), Util::formatThousands(cost));
  else
    r.ask(Util::formatMillions(cost), r.player.criticalPerPoint, " chí mạng không?");
}

}  // namespace

Panel::HeaderChoice PetPage::header(const Panel& p) const {
  const bool companion = isCompanion(p);
  const int pet = (companion ? Char::secondDisciple() : Char::disciple()).headAvatar();
  Panel::HeaderChoice h;
  h.avatar = pet;
  switch (p.currentTab) {
    case 0:
      h.lines = Panel::HeaderLines::kDiscipleSummary;
      break;
    case 1:
      h.lines = Panel::HeaderLines::kDiscipleInfo;
      break;
    case 2:
      h.lines = Panel::HeaderLines::kDiscipleStatus;
      break;
    // The bag tab belongs to the player, so it returns a header of its own and skips the companion
    // flag set after the switch.
    case 3: {
      Panel::HeaderChoice own;
      own.avatar = Char::player().headAvatar();
      own.lines = Panel::HeaderLines::kMyStats;
      return own;
    }
    default:
      return {};
  }
  h.companion = companion;
  return h;
}

void PetPage::paint(Panel& p, DrawContext& g) const {
  switch (p.currentTab) {
    case 0:
      paintEquipment(p, g);
      break;
    case 1:
      paintInfo(p, g);
      break;
    case 2:
      paintOrders(p, g);
      break;
    case 3:
      BagPage::paintList(p, g);
      break;
    default:
      break;
  }
}

void PetPage::paintEquipment(Panel& p, DrawContext& g) {
  const Char& pet = followerOf(p);
  itemrow::enterList(p, g, 0);
  // The slot count is limited before the cast so that it fits an int.
  const int slots = static_cast<int>(std::min<std::size_t>(pet.bodyItems.size(), INT32_MAX));
  for (int j = 0; j < slots; ++j) {
    const int y = p.listY() + j * p.rowHeight;
    if (!p.rowTopShown(y)) continue;
    itemrow::RowLook look{p.listX(), y, p.listW(), p.rowHeight - 1, j == p.selectedRow};
    look.combineMark = true;
    look.optionLine = itemrow::OptionLine::kFirstTwo;
    itemrow::paintListRow(p, g, pet.bodyItems[static_cast<std::size_t>(j)].get(), look);
  }
  p.paintScrollArrows(g);
}

void PetPage::paintInfo(Panel& p, DrawContext& g) {
  const Char& pet = followerOf(p);
  p.beginList(g);
  const GameScreen::State::Images& world = GameScreen::state().images;
  const int x = p.listX();
  const int rows = static_cast<int>(std::min<std::size_t>(pet.skillSlots.size(), 1u << 16)) + 5;
  for (int j = 0; j < rows; ++j) {
    const int y = p.listY() + j * p.rowHeight;
    if (!p.rowTopShown(y)) continue;
    const bool selected = j == p.selectedRow;
    const bool skillRow = j >= 5;
    g.setColor(skillRow ? (selected ? kSkillRowSelectedFill : kSkillRowFill)
                        : (selected ? Panel::kRowSelected : Panel::kRowNormal));
    // The fill starts 30 to the right, leaving the left edge to the slot picture. Skill rows then
    // get a second slot picture over the first.
    g.fillRect(x + 30, y, p.listW() - 30, p.rowHeight - 1);
    g.drawImage(world.skillSlot, x, y, 0);
    if (!skillRow) {
      const StatLine l = statLineOf(pet, j);
      drawSmall(g, l.icon, x + 4, y + 4, 0);
      TextFont::font(2).drawString(g, l.first, x + 35, y + 3, TextFont::LEFT);
      TextFont::font(12).drawString(g, l.second, x + 35, y + 15, TextFont::LEFT);
      continue;
    }
    g.drawImage(world.skillSlot2, x, y, 0);
    // Row 5 is slot 0. A null slot keeps its background and pictures but gets no text.
    const std::shared_ptr<Skill>& skill = pet.skillSlots[static_cast<std::size_t>(j - 5)];
    if (!skill) continue;
    paintSkillSlot(g, *skill, x, y);
  }
  p.paintScrollArrows(g);
}

void PetPage::paintOrders(Panel& p, DrawContext& g) {
  p.beginList(g);
  const int rows = static_cast<int>(std::min<std::size_t>(p.petCommands.size(), 1u << 16));
  for (int j = 0; j < rows; ++j) {
    const int y = p.listY() + j * p.rowHeight;
    if (!p.rowTopShown(y)) continue;
    g.setColor(j == p.selectedRow ? Panel::kRowSelected : Panel::kRowNormal);
    g.fillRect(p.listX(), y, p.listW() - 1, p.rowHeight - 1);
    TextFont::font(5).drawString(g, p.petCommands[static_cast<std::size_t>(j)],
                                 p.listX() + p.listW() / 2, y + 6, TextFont::CENTER);
  }
  p.paintScrollArrows(g);
}

// Row count, height and selection depend on the tab, so they are rebuilt for the one now current.
void PetPage::shown(Panel& p) const { layoutTab(p, isCompanion(p)); }

// The bag tab beside the pet's own is the player's bag, and answers like it.
void PetPage::input(Panel& p) const {
  if (p.currentTab == 3)
    BagPage::inputList(p);
  else
    p.updateList();
}

void PetPage::select(Panel& p) const {
  Char& pet = followerOf(p);
  const int takeOffAction = isCompanion(p) ? kTakeOffCompanion : kTakeOffDisciple;
  switch (p.currentTab) {
    case 0: {
      // The negative test has to come first: cast to size_t, a row of -1 would turn into a huge
      // index.
      if (p.selectedRow < 0 || static_cast<std::size_t>(p.selectedRow) >= pet.bodyItems.size())
        return;
      auto item = pagekit::at(pet.bodyItems, p.selectedRow);
      p.selectedItem = item;
      if (!item) {
        // An empty slot clears the info box, so the details of an item chosen before do not stay
        // on screen.
        p.infoBox = nullptr;
        return;
      }
      p.showRowMenu({pagekit::command("Bỏ ra", &p, takeOffAction, item)});
      break;
    }
    case 1:
      showStatRaiseMenu(p);
      break;
    case 2:
      giveOrder(p);
      break;
    case 3:
      BagPage::selectItem(p);
      break;
    default:
      break;
  }
}

void PetPage::stepBack(Panel& p) const {
  p.showMain();
  p.slideTarget = p.slideOffset = 0;
}

// The parameter is ignored, although the menu passes the item: the request names the slot by
// selectedRow, which must still be the row the menu was opened on.
bool PetPage::perform(Panel& p, int action, const ActionParam&) const {
  switch (action) {
    case kTakeOffDisciple:
      Requests::instance().moveItem(Panel::moveCode(Panel::ItemMove::kTakeOffDisciple),
                                    p.selectedRow);
      return true;
    case kTakeOffCompanion:
      Requests::instance().moveItem(Panel::moveCode(Panel::ItemMove::kTakeOffCompanion),
                                    p.selectedRow);
      return true;
    default:
      return false;
  }
}

void PetPage::showStatRaiseMenu(Panel& p) {
  // Rows from 5 on are skill slots and have no raise; a cleared selection below 0 ends here too.
  if (p.selectedRow < 0 || p.selectedRow > 4) return;
  const bool companion = isCompanion(p);
  const Char& f = companion ? Char::secondDisciple() : Char::disciple();
  const int target = companion ? kCompanionTarget : kDiscipleTarget;
  // The values must follow the order of Raise's fields. The potential is read once here, so all
  // the price comparisons of this call use the same amount.
  const Raise r{p, f, Char::player(), target, ActionParam(int32_t{target}), f.potential};
  switch (p.selectedRow) {
    case 0:
    case 1:
      raiseHpOrKi(r);
      break;
    case 2:
      raiseDamage(r);
      break;
    case 3:
      raiseArmor(r);
      break;
    default:
      raiseCritical(r);
      break;
  }
}

void PetPage::giveOrder(Panel& p) {
  if (p.selectedRow < 0 || p.selectedRow >= static_cast<int>(p.petCommands.size())) return;
  const bool companion = isCompanion(p);
  // Row 5 exists only when setUpPet added the sixth order for race 1; otherwise the range test
  // above has already returned. This order sends nothing here and waits for the answer to the
  // question.
  if (p.selectedRow == 5) {
    // Both answers belong to the game screen's own handler.
    ActionListener* screen = &GameScreen::state().actions;
    Canvas::instance().showTwoCommands(
        "Bạn có chắc muốn kết hợp vĩnh viễn với đệ tử của mình không? Bạn sẽ mất đệ tử và toàn "
        "bộ trang bị đệ tử đang mặc, toàn bộ sức mạnh của đệ tử sẽ chuyển thành tiềm năng của bạn",
        std::make_shared<UiCommand>(
            "Có", screen, companion ? GameScreen::kConfirmSecondPet : GameScreen::kConfirmDisciple),
        std::make_shared<UiCommand>("Không", screen, GameScreen::kDeclineFusion));
    return;
  }
  // The row index itself goes out as the status, so the order of petCommands is part of what the
  // server receives. Row 4 is sent as well but not stored on the follower.
  Requests& rq = Requests::instance();
  if (companion)
    rq.setSecondPetStatus(p.selectedRow);
  else
    rq.setDiscipleStatus(p.selectedRow);
  // The status row shows the new order before the server answers; a fusion is no status.
  if (p.selectedRow <= 3)
    (companion ? Char::secondDisciple() : Char::disciple()).discipleStatus =
        static_cast<int8_t>(p.selectedRow);
}

namespace {

// Without a canvas the answer is no, and setUpPet then takes the longer captions.
bool hasSecondPanel() {
  const Canvas* c = Canvas::instanceOrNull();
  return c && c->secondPanel;
}

Panel::CaptionSet captionsOf(const TextTable::TextLists& lists) {
  Panel::CaptionSet set;
  for (const auto& caption : lists) set.push_back(caption);
  return set;
}

// Both followers share this setup; panelType picks the caption slot and the follower. layoutTab
// must stay last, as it reads the current tab after setType and counts the orders filled in above.
void setUpPet(Panel& p, int panelType) {
  const TextTable& t = TextTable::instance();
  // With the bag beside it in a second panel the pet type has no bag tab of its own.
  Panel::CaptionSet& tabs = Panel::state().petTabs;
  tabs = captionsOf(hasSecondPanel() ? t.petPanelTabsShort : t.petPanelTabs);
  p.captionsByType[static_cast<std::size_t>(panelType)] = tabs;
  p.petCommands = {"Đi theo", "Bảo vệ", "Tấn công", "Về nhà", "Hợp thể"};
  // This becomes index 5, the row giveOrder treats as the permanent fusion, so any order added
  // before it would shift that meaning.
  if (Char::player().race == 1) p.petCommands.emplace_back("Hợp thể vĩnh viễn");
  p.type = panelType;
  p.setType(2);
  layoutTab(p, panelType == Panel::TYPE_PET2);
}

}  // namespace

void Panel::showPet() { setUpPet(*this, TYPE_PET); }
void Panel::showPet2() { setUpPet(*this, TYPE_PET2); }

}  // namespace game
