// The hub's menus, its command handler and the account manager's buttons.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/behaviour.h"
#include "automation/mod_controller.h"
#include "core/account_list.h"
#include "core/device_info.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/ui_command.h"
#include "ui/widgets/chat_box.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/skill.h"

namespace game {
namespace {

using hubmenu::entry;
using hubmenu::say;

constexpr int kMenuKind = 0;

void showMenu(std::vector<UiCommandPtr> entries) {
  // With no canvas or no menu object yet, the request is dropped silently.
  Canvas* canvas = Canvas::instanceOrNull();
  if (canvas && canvas->menu) canvas->menu->show(std::move(entries), kMenuKind);
}

// The rows every behaviour adds to the menu, by place.
void showHubMenu(HubMenu menu) {
  std::vector<HubMenuRow> rows;
  for (const AutomationBehaviour* behaviour : hubBehaviours()) behaviour->addRows(menu, rows);
  // The sort must be stable: rows with the same place keep the order of hubBehaviours. Places 2,
  // 1, 2 come out as 1, then the first 2, then the second.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const HubMenuRow& a, const HubMenuRow& b) { return a.place < b.place; });
  std::vector<UiCommandPtr> entries;
  entries.reserve(rows.size());
  for (HubMenuRow& row : rows) entries.push_back(std::move(row.entry));
  showMenu(std::move(entries));
}

// The category menu and the menus it opens are the hub's; what the rows do is the behaviours'.
bool openMenu(int action) {
  switch (action) {
    case ModController::kCategoryMenu:
      // On the second tab nothing opens, but the action still counts as handled, so perform does
      // not offer it to the behaviours.
      if (!Tab::current().isSecond()) ModController::showCategoryMenu();
      return true;
    case ModController::kTrainingMenu:
      showHubMenu(HubMenu::Training);
      return true;
    case ModController::kPickMenu:
      showHubMenu(HubMenu::Pick);
      return true;
    case ModController::kBeansMenu:
      showHubMenu(HubMenu::Beans);
      return true;
    case ModController::kBossMenu:
      showHubMenu(HubMenu::Boss);
      return true;
    case ModController::kOtherMenu:
      showHubMenu(HubMenu::Other);
      return true;
    default:
      return false;
  }
}

}  // namespace

void ModController::showCategoryMenu() {
  // The map travel entry has no case in openMenu, so perform passes it on to the behaviours; the
  // other five open hub menus directly.
  showMenu({
      entry("Bản đồ", kMapTravelMenu),
      entry("Luyện tập", kTrainingMenu),
      entry("Nhặt đồ", kPickMenu),
      entry("Đậu thần", kBeansMenu),
      entry("BOSS", kBossMenu),
      entry("Khác", kOtherMenu),
  });
}

// The hub's own menus come first, then the behaviours in their order until one returns true. An
// action nobody claims is ignored.
void ModController::perform(int action, const ActionParam& param) {
  if (openMenu(action)) return;
  for (AutomationBehaviour* behaviour : hubBehaviours())
    if (behaviour->perform(action, param)) return;
}

void ModController::seeGameScreenAction(int action, const ActionParam& param) {
  // The game screen closes its dialogs with 1 and its menus with 2, the numbers of the boss
  // travel's "go" and "cancel": those reach the hub from its own entries, so closing a menu
  // does not announce a cancelled travel.
  if (action == kTravelToBoss || action == kCancelBossTravel) return;
  instance().perform(action, param);
}

void ModController::loadAccounts() {
  AccountList& list = AccountList::instance();
  list.loadAccounts();
  State& s = state();
  s.accounts = list.accounts();
  // The buttons are rebuilt from nothing, so loading again does not double them. Both lists grow
  // together in the loop, which keeps index i on the same account in each.
  s.accountButtons.clear();
  s.accountDeleteButtons.clear();
  for (const Account& account : s.accounts) {
    auto login =
        std::make_shared<UiCommand>(account.userName, &instance(), kLoginWithAccount, account);
    login->setType();
    auto remove = std::make_shared<UiCommand>("Xoá", &instance(), kDeleteAccount, account);
    remove->setTypeSmall();
    s.accountButtons.push_back(std::move(login));
    s.accountDeleteButtons.push_back(std::move(remove));
  }
}

std::vector<std::pair<UiCommandPtr, UiCommandPtr>> ModController::accountButtonPairs() {
  const State& s = state();
  std::vector<std::pair<UiCommandPtr, UiCommandPtr>> pairs;
  // Pairs by position and stops at the shorter list, so unequal lengths cannot read past an end.
  const std::size_t n = std::min(s.accountButtons.size(), s.accountDeleteButtons.size());
  for (std::size_t i = 0; i < n; ++i)
    pairs.emplace_back(s.accountButtons[i], s.accountDeleteButtons[i]);
  return pairs;
}

void ModController::fillSkillSlots() {
  GameScreen::State& screen = GameScreen::state();
  // Without a touch screen, or on a PC, the key slots are filled; otherwise the on-screen ones.
  const bool keys = !canvasView::touchScreen() || DeviceInfo::state().isPC;
  GameScreen::SkillSlots& slots = keys ? screen.keySkillSlots : screen.screenSkillSlots;
  // A copy of the list, so the loop does not depend on the player's own vector staying unchanged
  // while requests are sent.
  const std::vector<std::shared_ptr<Skill>> skills = Char::player().skills;
  for (std::size_t j = 0; j < skills.size() && j < slots.size(); ++j) {
    const std::shared_ptr<Skill>& skill = skills[j];
    if (!skill) continue;
    // Clears the skill's earlier slots before placing it, so it never sits in two. With skills A,
    // B and slots B, A: A leaves slot 1 and replaces B in slot 0, then B goes to slot 1. A null
    // skill leaves its slot as it was.
    for (std::weak_ptr<Skill>& slot : slots)
      if (slot.lock() == skill) slot.reset();
    slots[j] = skill;
    if (keys)
      GameScreen::sendKeySkills();
    else
      GameScreen::sendScreenSkills();
  }
}

void ModController::openNumberInput(const std::string& title, const std::string& hint) {
  ChatBox& box = ChatBox::instance();
  // The box is reused, so prompt, input type, length and hint are all set before it opens, with
  // empty text and the game screen's text input as its receiver.
  box.prompt = title;
  box.textField.setInputType(TextField::NUMBER);
  box.textField.maxLength = kNumberInputLength;
  box.textField.hint = hint;
  box.open(&GameScreen::state().textInput, "");
}

}  // namespace game
