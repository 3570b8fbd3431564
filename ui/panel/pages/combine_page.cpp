#include "ui/panel/pages/combine_page.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/input_state.h"
#include "ui/panel/pages/bag_page.h"
#include "ui/panel/page_kit.h"
#include "ui/ui_command.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/npc.h"
#include "world/world.h"

namespace game {
namespace {

using pagekit::command;
using pagekit::CommandList;

constexpr const char* kStarTarget = "Nhập số sao cần đập";

// The actions of the rows' menus.
constexpr int kPlace = 6000;
constexpr int kTakeOut = 6001;
constexpr int kAskStars = 8010;

// Small image of the header where the map has no combining character.
constexpr int kCombineAvatar = 1410;
// Lists whose rows fit still scroll this far.
constexpr int kShortListScroll = 9;

// The avatar of the last character of the map made from the combining template.
int combineAvatar(int templateId) {
  const std::vector<std::shared_ptr<Npc>> made = World::instance().npcsByTemplate(templateId);
  return made.empty() ? kCombineAvatar : made.back()->avatarId;
}

// The automation's forging mode keeps copies of the placed items.
bool forgingModeOn() { return AutomationHooks::get().isOn(AutomationHooks::Switch::kCrystallize); }
void forgeAdd(const std::shared_ptr<Item>& item) { AutomationHooks::get().setCrystallizeItem(*item); }
void forgeForget() { AutomationHooks::get().forgetCrystallizeItem(); }

// The combine row asks the server to combine the placed items.
void sendCombine(Panel& p, const Panel& m) {
  // The remembered row would bring the combine row back with the result.
  if (p.currentTab >= 0 && static_cast<std::size_t>(p.currentTab) < p.tabSelected.size())
    p.tabSelected[static_cast<std::size_t>(p.currentTab)] = -1;
  p.selectedRow = Panel::clearedSelection();
  Canvas::instance().showWaiting();
  std::vector<std::optional<int32_t>> slots;
  for (int i = 0; i < m.combineList.count(); ++i)
    if (const auto& item = m.combineList.get(i)) slots.emplace_back(item->index);
  Requests::instance().combine(1, slots);
}

}  // namespace

std::optional<PanelTitle> CombinePage::title(const Panel&) const {
  if (Panel::second() != nullptr) return PanelTitle{"Nâng cấp", true};
  return std::nullopt;
}

Panel::HeaderChoice CombinePage::header(const Panel& p) const {
  Panel::HeaderChoice h;
  if (p.currentTab == 0) {
    h.avatar = combineAvatar(p.combineNpcId);
    h.lines = Panel::HeaderLines::kCombineInfo;
  } else if (p.currentTab == 1) {
    h.avatar = Char::player().headAvatar();
    h.lines = Panel::HeaderLines::kMySummary;
  }
  return h;
}

void CombinePage::paint(Panel& p, DrawContext& g) const {
  if (p.currentTab == 0)
    p.paintCombineList(g);
  else if (p.currentTab == 1)
    BagPage::paintList(p, g);
}

void CombinePage::layoutRows(Panel& p) {
  p.rowCount = p.combineList.count() + 1;
  p.rowHeight = 24;
  p.scrollLimit = p.rowCount * p.rowHeight - p.listH();
  if (p.scrollLimit <= 0) p.scrollLimit = kShortListScroll;
  p.restoreScroll(Panel::ScrollRule::kClamp);
  p.selectedRow = Panel::clearedSelection();
}

void CombinePage::shown(Panel& p) const {
  if (p.currentTab == 0) layoutRows(p);
  if (p.currentTab == 1) BagPage::layoutList(p, true);
}

// The bag tab answers like a list; the combine row is pressed, not only selected.
void CombinePage::input(Panel& p) const {
  p.updateList();
  if (p.currentTab != 0) return;
  p.upgradePressed = false;
  Canvas* c = Canvas::instanceOrNull();
  if (c && p.selectedRow == p.combineList.count() && c->input().pointerPressed) {
    c->input().pointerPressed = false;
    p.upgradePressed = true;
  }
}

void CombinePage::select(Panel& p) const {
  if (p.currentTab == 1) {
    BagPage::selectItem(p);
    return;
  }
  if (p.currentTab != 0) return;
  Panel& m = Panel::main();
  if (p.selectedRow == -1 || m.combineList.count() == 0) return;
  if (p.selectedRow > m.combineList.count()) return;
  if (p.selectedRow == m.combineList.count()) {
    sendCombine(p, m);
    return;
  }
  p.selectedItem = pagekit::at(m.combineList, p.selectedRow);
  if (!p.selectedItem) {
    p.infoBox = nullptr;
    return;
  }
  CommandList cmds{command("Lấy ra", &p, kTakeOut, p.selectedItem)};
  if (AutomationHooks::get().isOn(AutomationHooks::Switch::kCrystallize))
    cmds.push_back(command("Nhập số sao", &p, kAskStars, p.selectedItem));
  p.showRowMenu(std::move(cmds));
}

// The placed items are the main panel's, whichever panel the bag row was on.
bool CombinePage::perform(Panel& p, int action, const ActionParam& param) const {
  const auto item = pagekit::paramAs<Item>(param);
  switch (action) {
    case kPlace: {
      if (!item) break;
      Panel& m = Panel::main();
      for (const auto& have : m.combineList) {
        if (have && have->templateId() == item->templateId()) {
          pagekit::showMessage("Đã có vật phẩm này");
          return true;
        }
      }
      item->inCombine = true;
      m.combineList.add(item);
      if (m.currentTab == 0) layoutRows(m);
      if (forgingModeOn()) forgeAdd(item);
      break;
    }
    case kTakeOut: {
      if (!item) break;
      Panel& m = Panel::main();
      item->inCombine = false;
      m.combineList.remove(item);
      if (m.currentTab == 0) layoutRows(m);
      if (forgingModeOn()) forgeForget();
      break;
    }
    case kAskStars:
      // The automation's prompt in the panel's box: the panel reads its answer.
      AutomationHooks::get().openNumberInput(
          pagekit::ensureTextBox(p),
          std::make_shared<UiCommand>("OK", &p, Panel::kTextEntered,
                                      ActionParam(std::string(kStarTarget))),
          kStarTarget, "Chỉ được nhập số");
      break;
    default:
      return false;
  }
  return true;
}

// The automation's star count answers in the notice lines, not in a message.
bool CombinePage::textEntered(Panel& p, const std::string& title, const std::string& text) const {
  if (title != kStarTarget) return false;
  if (!pagekit::typedText(p, text).empty()) {
    AutomationHooks& automation = AutomationHooks::get();
    if (const auto n = pagekit::wholeNumber(text); n && *n > 0) {
      const std::string name = automation.crystallizeItemName();
      GameScreen::addInfoLine("Đập " + name + " đến " + std::to_string(*n) + " sao");
      automation.setCrystallizeTargetStars(*n);
    } else {
      GameScreen::addInfoLine("Số sao đã nhập không đúng");
    }
  }
  pagekit::hideTextBox(p);
  return true;
}

}  // namespace game
