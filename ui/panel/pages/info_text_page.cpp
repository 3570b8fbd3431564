#include "ui/panel/pages/info_text_page.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/text_font.h"
#include "ui/automation_hooks.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/page_kit.h"
#include "ui/panel/pages/bag_page.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "world/char.h"

namespace game {
namespace {

constexpr int kCentred = DrawContext::HCENTER | DrawContext::VCENTER;
// The icon list visits its rows by this pitch whatever the row height.
constexpr int kIconListStep = 24;
constexpr int kIconTextWidth = 140;

// The row menu's "Chọn chỉ số", and the automation's question that follows it.
constexpr int kChooseStat = 8011;
constexpr const char* kWantedValue = "Nhập chỉ số mong muốn";

using pagekit::sizeOf;

void drawSmall(DrawContext& g, int id, int x, int y, int anchor) {
  if (id >= 0) ImageStore::drawImageById(g, id, x, y, DrawContext::TRANS_NONE, anchor);
}

template <typename T>
const T* at(const std::vector<T>& v, std::size_t i) {
  return i < v.size() ? &v[i] : nullptr;
}

}  // namespace

Panel::HeaderChoice InfoTextPage::header(const Panel&) const {
  Panel::HeaderChoice h;
  h.avatar = Char::player().headAvatar();
  h.lines = Panel::HeaderLines::kMySummary;
  return h;
}

void InfoTextPage::paint(Panel& p, DrawContext& g) const {
  if (p.rowCount <= 0) return;
  p.beginList(g);
  const int h = p.listH();
  const int last =
      std::min(std::max((p.scrollOffset + h) / kIconListStep, h / kIconListStep) + 1, p.rowCount);
  const int first = std::max(0, std::min(p.scrollOffset / kIconListStep, last - 1));
  const auto tab = static_cast<std::size_t>(std::max(p.currentTab, 0));
  static const std::vector<std::string> noTexts;
  static const std::vector<int16_t> noIcons;
  const auto& allTexts = Char::player().statChoices;
  const std::vector<std::string>& texts =
      p.currentTab >= 0 && tab < allTexts.size() ? allTexts[tab] : noTexts;
  const std::vector<int16_t>& icons =
      p.currentTab >= 0 && tab < p.iconListIcons.size() ? p.iconListIcons[tab] : noIcons;
  const int x0 = p.listX();
  const int d = p.rowHeight - 1;
  const TextFont& font = TextFont::font(14);
  for (int j = first; j < last; ++j) {
    const auto i = static_cast<std::size_t>(j);
    const int top = p.rowTop(j);
    p.paintRowBack(g, j, 24, 24);
    if (const int16_t* icon = at(icons, i)) drawSmall(g, *icon, x0 + 12, top + d / 2, kCentred);
    if (i >= texts.size()) continue;
    // A long text runs on below its row; the next row's fill covers what overlaps.
    const std::vector<std::string> lines = font.splitLines(texts[i], kIconTextWidth);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      font.drawString(g, lines[k], x0 + 29, top + 11 * static_cast<int>(k) + 1, TextFont::LEFT);
    }
  }
  p.paintScrollArrows(g);
}

void InfoTextPage::shown(Panel& p) const { layoutRows(p); }

// The page shares the shop's step: on its last tab in the panel alone the bag's keys answer.
void InfoTextPage::input(Panel& p) const {
  if (p.shopType == 0 && p.currentTab == p.tabCount() - 1 && !Panel::second())
    BagPage::inputList(p);
  else
    p.updateList();
}

void InfoTextPage::select(Panel& p) const {
  // The rows shown are the current tab's texts: the choice is the text of the row shown.
  const auto& tabs = Char::player().statChoices;
  if (p.currentTab < 0 || static_cast<std::size_t>(p.currentTab) >= tabs.size()) return;
  const auto& texts = tabs[static_cast<std::size_t>(p.currentTab)];
  if (p.selectedRow < 0 || static_cast<std::size_t>(p.selectedRow) >= texts.size()) return;
  const std::string text = texts[static_cast<std::size_t>(p.selectedRow)];
  GameScreen::addInfoLine(text);
  p.selectedItem.reset();
  p.showRowMenu({std::make_shared<UiCommand>("Chọn chỉ số", &p, kChooseStat, ActionParam(text))});
}

bool InfoTextPage::perform(Panel& p, int action, const ActionParam& param) const {
  if (action != kChooseStat) return false;
  if (const auto text = paramText(param)) {
    // The automation aims its intrinsic rerolls at the chosen option text.
    AutomationHooks::get().setIntrinsicTargetName(*text);
    // The automation's prompt in the panel's box: the panel reads its answer.
    InputDialog& box = pagekit::ensureTextBox(p);
    AutomationHooks::get().openNumberInput(
        box,
        std::make_shared<UiCommand>("OK", &p, Panel::kTextEntered,
                                    ActionParam(std::string(kWantedValue))),
        kWantedValue, "Chỉ nhập số");
  }
  return true;
}

// The automation's number prompt answers in the notice lines, not in a message.
bool InfoTextPage::textEntered(Panel& p, const std::string& title, const std::string& text) const {
  if (title != kWantedValue) return false;
  if (!pagekit::typedText(p, text).empty()) {
    if (const auto n = pagekit::wholeNumber(text))
      AutomationHooks::get().setIntrinsicTarget(*n);
    else
      GameScreen::addInfoLine("Chỉ số đã nhập không hợp lệ");
  }
  pagekit::hideTextBox(p);
  return true;
}

void InfoTextPage::layoutRows(Panel& p) {
  const auto& texts = Char::player().statChoices;
  const bool known = p.currentTab >= 0 && static_cast<std::size_t>(p.currentTab) < texts.size();
  const int rows = known ? sizeOf(texts[static_cast<std::size_t>(p.currentTab)].size()) : 0;
  p.setRows(rows, 24, Panel::ScrollRule::kClamp);
  p.selectedRow = Panel::clearedSelection();
}

void Panel::openStatChoice() {
  type = TYPE_INFO_TEXT;
  setType(0);
  currentTab = 0;
  openIconListPage();
}

void Panel::openIconListPage() { InfoTextPage::layoutRows(*this); }

}  // namespace game
