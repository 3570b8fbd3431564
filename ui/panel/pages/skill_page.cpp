/*
 * Draws and drives a list of stat rows, one intrinsic row and the class's skills. A chosen row
 * passes through chooseRow, which sends it to a stat menu, a server request or a skill menu; the
 * commands of the skill menu come back to perform with the skill or template they carry. Costs are
 * worked out from the player's current base stats at each use, so nothing is cached between
 * painting and choosing. The row order is shared by layout, painting and choosing and has to
 * change in all of them together.
 */
#include "ui/panel/pages/skill_page.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/format.h"
#include "core/image/image_store.h"
#include "core/int32.h"
#include "core/text_font.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/panel/item_rows.h"
#include "ui/panel/page_kit.h"
#include "ui/ui_command.h"
#include "ui/widgets/menu.h"
#include "world/char.h"
#include "world/skill.h"
#include "world/world.h"

namespace game {
namespace {

using itemrow::drawSmall;

using pagekit::CommandList;

constexpr int kTopLeft = 0;
constexpr int kLineStep = 12;

constexpr int32_t kIntrinsicRowFill = 0xFFD084;
constexpr int32_t kIntrinsicRowSelectedFill = 0xFFFB84;
constexpr int32_t kMasteryBarBack = 0x6D646E;
constexpr int32_t kMasteryBar = 0xB6FD36;
// Tied to the division by 20 in paintMastery: changing the width alone moves the count at which
// the bar is full.
constexpr int kMasteryBarWidth = 50;

// Rows 0 to 2 are HP, KI and attack, 3 armour, 4 critical, 5 the intrinsic and 6 onwards the
// skills. The bare case numbers 0, 1 and 2 in the switches below follow the same order.
constexpr int kIntrinsicRow = 5;
constexpr int kFirstSkillRow = 6;
constexpr int kCriticalRow = 4;
constexpr int kArmourRow = 3;
// The player's own stats; the disciples' raises name their own targets.
constexpr int kOwnTarget = 16;

// The actions of the skill menus.
constexpr int kRaiseOnce = 9000;
constexpr int kUpgrade = 9002;
constexpr int kHotKey = 9003;
constexpr int kLearn = 9004;
constexpr int kRaiseTen = 9006;
constexpr int kRaiseHundred = 9007;
// perform has no case for this action, so declining changes nothing on this page.
constexpr int kNo = 4007;

const TextFont& font(int style) { return TextFont::font(style); }


// Server numbers may sit near the ends of the 64-bit range: the costs are held there.
int64_t add(int64_t a, int64_t b) { return int32::addSaturated64(a, b); }
int64_t mul(int64_t a, int64_t b) { return int32::scaleSaturated64(a, b, 1); }
std::string str(int64_t n) { return std::to_string(n); }

using pagekit::sizeOf;

// --- The rows' texts.

struct StatRow {
  int icon;
  std::string label;
  std::string value;
  std::string cost;
  int step;
};

// Builds the texts of one stat row from the base value and the cost of a single raise. Any row not
// listed falls to the critical case, so callers pass only 0 to 4.
StatRow statRow(const Char& p, int row) {
  switch (row) {
    case 0:
      return {567, "HP", Format::formatGrouped(p.baseHp),
              Format::formatGrouped(int32::addSaturated64(p.baseHp, 1000)), p.hpPerPoint};
    case 1:
      return {569, "KI", Format::formatGrouped(p.baseKi),
              Format::formatGrouped(int32::addSaturated64(p.baseKi, 1000)), p.kiPerPoint};
    case 2:
      // The shown cost uses the factor 100, like the `one` cost in costsOf, and not
      // damageCostFactor.
      return {568, "Sức đánh", Format::formatGrouped(p.baseDamage),
              Format::formatGrouped(int32::scaleSaturated64(p.baseDamage, 100, 1)),
              p.damagePerPoint};
    case 3:
      // The same amount as (armour + 5) * 100000 in costsOf: an armour of 10 gives 1500000 both
      // ways. The cast widens the value before it is multiplied.
      return {721, "Giáp", Format::formatGrouped(p.baseArmor),
              Format::formatGrouped(static_cast<int64_t>(p.baseArmor) * 100000 + 500000),
              p.armorPerPoint};
    default:
      // The argument is held at 13, so from that critical value on the caption's cost stays the
      // same.
      return {719, "Chí mạng", std::to_string(p.baseCritical) + "%",
              Util::formatThousands(Panel::powerStep(std::min(p.baseCritical, 13))),
              p.criticalPerPoint};
  }
}

// The record at index k holds the cost of going from level k to k + 1, so index 0 is the cost of
// learning the skill. A null record costs 0.
int64_t levelCost(const SkillTemplate& t, int level) {
  const std::shared_ptr<Skill> record = pagekit::at(t.levels, level);
  return record ? record->potentialNeeded : 0;
}

// The three masters' pupils learn from another teacher.
bool learntElsewhere(int templateId) { return templateId >= 24 && templateId <= 26; }

// --- Painting.

void paintStatRow(const Panel& p, DrawContext& g, int row, int y) {
  const int x0 = p.listX();
  const int tx = x0 + 35;
  const StatRow r = statRow(Char::player(), row);
  drawSmall(g, r.icon, x0 + 4, y + 4, kTopLeft);
  font(2).drawString(g, r.label + " gốc: " + r.value, tx, y + 3, TextFont::LEFT);
  font(12).drawString(g, r.cost + " tiềm năng: tăng " + std::to_string(r.step), tx, y + 15,
                      TextFont::LEFT);
}

void paintIntrinsicRow(const Panel& p, DrawContext& g, int y) {
  const std::string& intrinsic = World::instance().intrinsicText;
  // paint has already drawn the row's fill and slot, so without a text the row stays visible but
  // blank.
  if (intrinsic.empty()) return;
  const int x0 = p.listX();
  const int tx = x0 + 35;
  drawSmall(g, Panel::state().intrinsicIcon, x0 + 4, y + 4, kTopLeft);
  const std::vector<std::string> lines = font(10).splitLines(intrinsic, 120);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    font(12).drawString(g, lines[k], tx, y + 3 + kLineStep * static_cast<int>(k), TextFont::LEFT);
  }
}

// The mastery of a kind-4 skill as a bar after its label.
void paintMastery(const Panel& p, DrawContext& g, const Skill& learnt, int y) {
  const int x0 = p.listX();
  const int w = p.listW();
  const int tx = x0 + 35;
  const std::string label = "Thành thạo: ";
  font(12).drawString(g, label, tx, y + 15, TextFont::LEFT);
  font(12).drawString(g, "(" + learnt.percentText() + ")", x0 + w - 5, y + 15, TextFont::RIGHT);
  // The bar starts where the measured label ends, so a changed label moves it along.
  const int bx = tx + font(12).getWidth(label);
  g.setColor(kMasteryBarBack);
  g.fillRect(bx, y + 19, kMasteryBarWidth, 5);
  // A server count past complete still fills only the bar.
  const int filled = std::clamp(static_cast<int>(learnt.percent) / 20, 0, kMasteryBarWidth);
  g.setColor(kMasteryBar);
  g.fillRect(bx, y + 19, filled, 5);
}

void paintSkillRow(const Panel& p, DrawContext& g, const SkillTemplate& t, int y) {
  const Char& player = Char::player();
  const int x0 = p.listX();
  const int w = p.listW();
  const int tx = x0 + 35;
  drawSmall(g, t.iconId, x0 + 4, y + 4, kTopLeft);
  // No learnt skill means the row shows the cost of level 1 and where to learn it; everything
  // after this branch may rely on learnt being set.
  const std::shared_ptr<Skill> learnt = player.findSkill(t.templateId);
  if (!learnt) {
    font(7).drawString(g, t.name, tx, y + 3, TextFont::LEFT);
    const std::string ending = learntElsewhere(t.templateId) ? "tiềm năng đến Oster học"
                                                             : "tiềm năng đến Sư phụ để học";
    font(12).drawString(g, "Đủ " + Util::formatThousands(levelCost(t, 0)) + " " + ending, tx,
                        y + 15, TextFont::LEFT);
    return;
  }
  font(2).drawString(g, t.name, tx, y + 3, TextFont::LEFT);
  font(16).drawString(g, "Cấp: " + std::to_string(learnt->level), x0 + w - 5, y + 3,
                      TextFont::RIGHT);
  // Tested before the kind, so a kind-4 skill at its top level shows this text instead of its
  // mastery bar.
  if (learnt->level == t.maxLevel) {
    font(12).drawString(g, "Đã đạt cấp tối đa", tx, y + 15, TextFont::LEFT);
  } else if (t.isKind4()) {
    paintMastery(p, g, *learnt, y);
  } else {
    // At level 3 the caption names level 4 and takes its cost from index 3, the record of the next
    // raise.
    font(12).drawString(g,
                        "Cấp " + std::to_string(learnt->level + 1) + " cần " +
                            Util::formatThousands(levelCost(t, learnt->level)) + " tiềm năng",
                        tx, y + 15, TextFont::LEFT);
  }
}

// --- Choosing.

// One stat row's costs: one raise as its captions show it, ten and a hundred raises, and what
// the player must hold for any raise at all.
struct StatCosts {
  int64_t one = 0;
  int64_t ten = 0;
  int64_t hundred = 0;
  int64_t needed = 0;
};

// Each raise makes the next one dearer, so ten and a hundred raises are sums of a rising series
// and not plain multiples. The arithmetic saturates, so huge server values stay at the limit
// instead of wrapping to a negative cost that would look affordable.
StatCosts costsOf(const Char& p, int row) {
  StatCosts c;
  switch (row) {
    case 0:
    case 1: {
      const int64_t base = row == 0 ? p.baseHp : p.baseKi;
      c.one = add(base, 1000);
      // 900 is 20 * (0 + 1 + ... + 9) and 99000 is 20 * (0 + 1 + ... + 99), as each raise adds 20
      // to the base. A base of 2000 costs 3000 for one raise, 30900 for ten and 399000 for a
      // hundred. The constants hold for that step only, whatever hpPerPoint says.
      c.ten = add(mul(c.one, 10), 900);
      c.hundred = add(mul(c.one, 100), 99000);
      c.needed = c.one;
      break;
    }
    case 2:
      // The captions show the factor 100; the server charges by its own factor.
      c.one = mul(p.baseDamage, 100);
      // Here the base grows by 1 a raise, so the extra terms are 45 for ten and 4950 for a
      // hundred. With a base of 50 the ten raises cost 545 times the factor.
      c.ten = mul(add(mul(p.baseDamage, 10), 45), p.damageCostFactor);
      c.hundred = mul(add(mul(p.baseDamage, 100), 4950), p.damageCostFactor);
      c.needed = mul(p.baseDamage, p.damageCostFactor);
      break;
    case kArmourRow:
      c.one = mul(add(p.baseArmor, 5), 100000);
      // 95 is ten times the fixed 5 plus 45, and 5450 is a hundred times 5 plus 4950.
      c.ten = mul(add(mul(p.baseArmor, 10), 95), 100000);
      c.hundred = mul(add(mul(p.baseArmor, 100), 5450), 100000);
      c.needed = add(mul(p.baseArmor, 1000), 50000);
      break;
    default:
      // ten and hundred stay 0 for the critical row; chooseStat returns before it reads them.
      c.one = Panel::powerStep(p.baseCritical);
      c.needed = c.one;
      break;
  }
  return c;
}

// The payload's static type matters: perform asks for Skill or SkillTemplate by type, so a command
// has to carry the type its action expects.
template <typename T>
std::shared_ptr<UiCommand> command(const std::string& caption, ActionListener* listener, int action,
                                   const std::shared_ptr<T>& payload) {
  return std::make_shared<UiCommand>(caption, listener, action, ActionParam{payload});
}

// The selected row's menu, under the row.
void showMenu(Panel& p, Canvas& c, CommandList commands) {
  // The menu opens at the lower edge of the row: with rows of 30, row 6 and a scroll of 60 it lies
  // 150 below the list's top. If the canvas's menu is of another kind, nothing opens.
  if (auto m = std::dynamic_pointer_cast<Menu>(c.menu))
    m->openAt(std::move(commands), p.frameX,
              p.listY() + p.rowHeight * (p.selectedRow + 1) - p.scrollOffset);
}

// A class skill's row: learn it, raise it, or give it a key, with its details beside.
void chooseSkill(Panel& p, Canvas& c) {
  const Char& player = Char::player();
  // chooseRow passes only rows from 6 on, so row 8 is skill 2. The size test below also stops a
  // selection that outlived a change of class.
  const auto index = static_cast<std::size_t>(p.selectedRow - kFirstSkillRow);
  if (!player.charClass || index >= player.charClass->skills.size()) return;
  const std::shared_ptr<SkillTemplate> templ = player.charClass->skills[index];
  if (!templ) return;
  const std::shared_ptr<Skill> learned = player.findSkill(templ->templateId);
  // Gives null for a level outside the template's records, so a skill whose next record is absent
  // still gets its menu.
  const auto levelRecord = [&](int32_t level) -> std::shared_ptr<Skill> {
    if (level < 0 || static_cast<std::size_t>(level) >= templ->levels.size()) return nullptr;
    return templ->levels[static_cast<std::size_t>(level)];
  };
  // Stays null at the top level, where there is no further level to describe.
  std::shared_ptr<Skill> next;
  CommandList commands;
  if (learned && learned->level >= templ->maxLevel) {
    commands.push_back(command("Gán ô\nphím tắt", &p, kHotKey, templ));
    // No listener: the game screen's handler closes the menu.
    commands.push_back(std::make_shared<UiCommand>("Đóng", 2));
  } else if (learned) {
    // The current level is itself the index of the next record, as in levelCost.
    next = levelRecord(learned->level);
    commands.push_back(command("Nâng cấp", &p, kUpgrade, next));
    commands.push_back(command("Gán ô\nphím tắt", &p, kHotKey, templ));
  } else {
    next = levelRecord(0);
    commands.push_back(command("Học", &p, kLearn, next));
  }
  showMenu(p, c, std::move(commands));
  p.buildSkillInfo(templ, learned, next);
}

// The potential falls short of one raise: how much more the row needs.
void refuseRaise(Canvas& c, int row, const StatCosts& cost) {
  // The number is plain for HP, KI and attack, grouped for armour and shortened for critical. Only
  // the HP row uses the cancelable message.
  const Char& player = Char::player();
  // The attack row names its shown cost, not the one it tested.
  const std::string needed = row <= 2            ? str(cost.one)
                             : row == kArmourRow ? Format::formatGrouped(cost.needed)
                                                 : Util::formatThousands(cost.needed);
  const std::string text = "Bạn chỉ có " + str(player.potential) +
                           " điểm tiềm năng. Hãy luyện tập thêm để có đủ " + needed;
  if (row == 0)
    c.showCancelable(text);
  else
    c.showMessage(text);
}

// One caption per raise count: the gain, then the cost.
std::string raiseCaption(int row, int step, int times, int64_t amount) {
  // The gain is the step times the count, so a step of 20 and ten raises read 200HP; widening the
  // step first keeps the product from overflowing. The armour caption shows the count alone and
  // ignores the step.
  const std::string spent = Util::formatThousands(amount);
  switch (row) {
    case 0:
      return "Tăng\n" + str(int64_t{step} * times) + "HP\n-" + spent;
    case 1:
      return "Tăng\n" + str(int64_t{step} * times) + "KI\n-" + spent;
    case 2:
      return "Tăng\n" + str(int64_t{step} * times) + "\nSức đánh\n-" + spent;
    default:
      return "Tăng\n" + str(times) + " Giáp\n" + spent;
  }
}

// A stat row: a confirmation of one raise where only one is affordable, else the menu of
// raise counts with the automation's own raise-to entry.
void chooseStat(Panel& p, Canvas& c) {
  // The tests run from the strictest answer to the widest: refusal, then the critical row's single
  // confirmation, then a confirmation for one raise, and last the menu.
  const Char& player = Char::player();
  const int row = p.selectedRow;
  const StatCosts cost = costsOf(player, row);
  if (player.potential < cost.needed) {
    refuseRaise(c, row, cost);
    return;
  }
  const auto confirm = [&](const std::string& amount, int step, const char* suffix) {
    c.showTwoCommands(
        "Bạn có muốn dùng " + amount + " tiềm năng để tăng vào " + str(step) + suffix,
        std::make_shared<UiCommand>("Tăng", &p, kRaiseOnce),
        std::make_shared<UiCommand>("Hủy", &p, kNo));
  };
  // Has to return before kSuffixes is indexed, since that table ends at the attack row.
  if (row == kCriticalRow) {
    confirm(Util::formatMillions(cost.one), player.criticalPerPoint, " chí mạng không?");
    return;
  }
  static constexpr const char* kSuffixes[] = {" HP không?", " KI không?", " sức đánh không?"};
  // The armour row also gets the attack step here, which is harmless as its caption does not use
  // it.
  const int step =
      row == 0 ? player.hpPerPoint : row == 1 ? player.kiPerPoint : player.damagePerPoint;
  // With a base HP of 2000 and 20000 potential, one raise at 3000 is affordable but ten at 30900
  // are not, so only the question for one appears. The armour test comes first and also keeps row
  // 3 away from kSuffixes.
  if (row != kArmourRow && player.potential < cost.ten) {
    confirm(str(cost.one), step, kSuffixes[row]);
    return;
  }
  CommandList commands;
  // The one-raise caption of the attack row shows the factor 100, as the confirmation does.
  commands.push_back(
      std::make_shared<UiCommand>(raiseCaption(row, step, 1, cost.one), &p, kRaiseOnce));
  commands.push_back(
      std::make_shared<UiCommand>(raiseCaption(row, step, 10, cost.ten), &p, kRaiseTen));
  // HP, KI and attack get this entry only when the potential covers all hundred raises; the armour
  // row lists it without that test.
  if (row == kArmourRow || player.potential >= cost.hundred)
    commands.push_back(
        std::make_shared<UiCommand>(raiseCaption(row, step, 100, cost.hundred), &p, kRaiseHundred));
  // The parameter is the row and the target joined by a dash, "0-16" for the player's HP. This
  // command goes to the automation's listener and not to the panel.
  commands.push_back(std::make_shared<UiCommand>(
      AutomationHooks::raiseToCaption, &AutomationHooks::get().menuListener(),
      AutomationHooks::kStatRaiseInput,
      ActionParam(std::to_string(row) + "-" + std::to_string(kOwnTarget))));
  showMenu(p, c, std::move(commands));
  p.showPotentialCost(row);
}

void chooseRow(Panel& p) {
  if (p.selectedRow < 0) return;
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  // Checked before the rows are told apart, so a dead player can neither raise, learn nor ask for
  // the intrinsic.
  if (Char::player().status == Char::kDead) {
    c->showMessage("Không thể thực hiện khi đang kiệt sức");
    return;
  }
  if (p.selectedRow >= kFirstSkillRow) {
    chooseSkill(p, *c);
  } else if (p.selectedRow == kIntrinsicRow) {
    // This row has no menu here: choosing it sends a request straight away.
    Requests::instance().requestIntrinsic(0);
  } else {
    chooseStat(p, *c);
  }
}

// --- The menus' actions.

void learningMessage(const std::shared_ptr<Skill>& skill, const char* kindFour) {
  // A level record may be absent, and then the action ends silently. Kind-4 skills get the
  // caller's text; the others, and those without a template, get the message with the potential
  // they need.
  if (!skill) return;
  const auto templ = skill->templ();
  if (templ && templ->kind == 4) {
    pagekit::showMessage(kindFour);
    return;
  }
  pagekit::showMessage("Khi có " + std::to_string(skill->potentialNeeded) +
                       " tiềm năng, bạn sẽ được nâng cấp miễn phí " + skill->caption +
                       ". Ngoài ra bạn có thể mua Bí Kíp từ Pellam để học nhanh");
}

// Key captions where keys drive the game, the on-screen slots otherwise.
void openHotKeyMenu(int templateId) {
  // A PC with a touch screen still gets the keys, because either condition is enough.
  if (!Panel::touchScreen() || DeviceInfo::state().isPC)
    GameScreen::chooseKeySlot(templateId);
  else
    GameScreen::chooseScreenSlot(templateId);
}

}  // namespace

Panel::HeaderChoice SkillPage::header(const Panel&) const {
  Panel::HeaderChoice h;
  h.avatar = Char::player().headAvatar();
  h.lines = Panel::HeaderLines::kStandingInfo;
  return h;
}

void SkillPage::paint(Panel& p, DrawContext& g) const {
  const Char& player = Char::player();
  const int x0 = p.listX();
  const int w = p.listW();
  // templates is a reference, so this empty list has to be a named local that lives as long as the
  // painting. Without a class the page still shows its first 6 rows.
  const std::vector<std::shared_ptr<SkillTemplate>> none;
  const auto& templates = player.charClass ? player.charClass->skills : none;
  const int rows = static_cast<int>(templates.size()) + kFirstSkillRow;
  const ImagePtr& slot = GameScreen::state().images.skillSlot;

  p.beginList(g);
  for (int j = 0; j < rows; ++j) {
    if (!p.rowShown(j)) continue;
    const int y = p.rowTop(j);
    const bool selected = j == p.selectedRow;
    if (j == kIntrinsicRow) {
      g.setColor(selected ? kIntrinsicRowSelectedFill : kIntrinsicRowFill);
    } else {
      g.setColor(selected ? Panel::kRowSelected : Panel::kRowNormal);
    }
    // The fill leaves the first 30 pixels to the slot image and one pixel at the bottom as the gap
    // between rows.
    g.fillRect(x0 + 30, y, w - 30, p.rowHeight - 1);
    g.drawImage(slot, x0, y, kTopLeft);
    if (j < kIntrinsicRow) {
      paintStatRow(p, g, j, y);
    } else if (j == kIntrinsicRow) {
      paintIntrinsicRow(p, g, y);
    } else if (const std::shared_ptr<SkillTemplate>& t =
                   templates[static_cast<std::size_t>(j - kFirstSkillRow)]) {
      // A null template leaves the row with its fill and slot but no text, and the rows after it
      // keep their places.
      paintSkillRow(p, g, *t, y);
    }
  }
  p.paintScrollArrows(g);
}

void SkillPage::shown(Panel& p) const { layout(p); }

void SkillPage::select(Panel& p) const {
  pagekit::guarded([&] { chooseRow(p); });
}

// Returns true for the three actions of the skill menu, even when their parameter yields nothing
// to show. The raise counts fall to the default and return false, as this page does not carry them
// out.
bool SkillPage::perform(Panel&, int action, const ActionParam& param) const {
  switch (action) {
    case kUpgrade:
      learningMessage(pagekit::paramAs<Skill>(param),
                      "Khi đạt tối đa thành thạo, hãy đến Oster (Hành tinh Drenn) để nâng cấp "
                      "tuyệt kỹ");
      return true;
    case kLearn:
      learningMessage(pagekit::paramAs<Skill>(param), "Tới Oster (Hành tinh Drenn) để học tuyệt kỹ");
      return true;
    case kHotKey:
      // The skill menus carry the learnt skill's template; a level record names its own.
      if (const auto templ = pagekit::paramAs<SkillTemplate>(param))
        openHotKeyMenu(templ->templateId);
      else if (const auto skill = pagekit::paramAs<Skill>(param); skill && skill->templ())
        openHotKeyMenu(skill->templateId());
      return true;
    default:
      return false;
  }
}

void SkillPage::layout(Panel& p) {
  const auto& charClass = Char::player().charClass;
  const int templates = charClass ? sizeOf(charClass->skills.size()) : 0;
  // The 6 has to match kFirstSkillRow, which paint adds to the same number of skills: 8 skills
  // make 14 rows. At 30 pixels a row holds the two text lines drawn at 3 and 15.
  p.setRows(templates + 6, 30, Panel::ScrollRule::kClampCurrent);
  p.selectedRow = Panel::clearedSelection();
}

// Puts the cost of one raise into the info box beside the menu. An unlisted row shows a cost of 0
// and no hint.
void Panel::showPotentialCost(int row) {
  const Char& p = Char::player();
  int64_t value = 0;
  switch (row) {
    case 0:
      value = add(p.baseHp, 1000);
      break;
    case 1:
      value = add(p.baseKi, 1000);
      break;
    case 2:
      // This is the charged cost, the one chooseStat tests against the potential, while the menu's
      // caption shows the factor 100.
      value = mul(p.baseDamage, p.damageCostFactor);
      break;
    case kArmourRow:
      value = add(mul(p.baseArmor, 100000), 500000);
      break;
    default:
      break;
  }
  static constexpr const char* kHints[] = {"để tăng 20 HP gốc", "để tăng 20 MP gốc",
                                           "để tăng 1 sức mạnh gốc", "để tăng 1 sức mạnh gốc"};
  std::string text = "|5|2|Sử dụng " + str(value) + " tiềm năng";
  // kHints has four entries, for rows 0 to 3, and this test keeps other rows from reading outside
  // it.
  if (row >= 0 && row <= kArmourRow) text += std::string("\n|5|2|") + kHints[row];
  // The details of an earlier item, character or icon are dropped first, so they do not stay
  // beside the new text.
  selectedItem.reset();
  infoParts.reset();
  infoCharacter.reset();
  infoIcon = -1;
  auto box = std::make_shared<TalkBox>();
  placeInfoBox(*box, text);
  infoBox = std::move(box);
}

}  // namespace game
