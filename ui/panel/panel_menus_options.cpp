// The settings, account and automation option rows.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/platform_services.h"
#include "core/text_table.h"
#include "engine/browser.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/app_object.h"
#include "ui/automation_hooks.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/top_up_card_screen.h"
#include "ui/settings_lists.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/text_field.h"
#include "world/char.h"
#include "world/game_records.h"

namespace game {
namespace {

constexpr int64_t kCrystallizeGold = 1000000000;
// The card top-up is for players past the six-star ball task.
constexpr int kLastTaskBeforeTopUp = 10;
constexpr const char* kTopUpQuery = "coda/?username=";

bool onPhone() { return DeviceInfo::state().isIPhone; }

// The panel keeps its own copies of the lists SettingsLists builds; without the texts the
// builders leave theirs empty and the shown rows stay as they were.
void takeSettingsRows() {
  const SettingsLists& lists = SettingsLists::instance();
  if (!lists.settingsRows.empty()) Panel::state().settingsEntries = lists.settingsRows;
}

void rebuildAutoRows() {
  SettingsLists& lists = SettingsLists::instance();
  lists.buildAutomationList();
  if (!lists.automationRows.empty()) Panel::state().autoOptionEntries = lists.automationRows;
}

const LoginScreen* loginScreen() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? dynamic_cast<const LoginScreen*>(c->loginScreen.get()) : nullptr;
}

std::string loginUserName() {
  const LoginScreen* login = loginScreen();
  return login ? login->accountField.text() : std::string();
}

void openTopUp() {
  Panel::main().closeNow();
  if (TextTable::instance().language == TextTable::kLanguage2) {
    AppObject* app = AppObject::instanceOrNull();
    // No host set, nothing to open; a browser that cannot start changes nothing here. The
    // name is encoded so that it cannot add keys to the address.
    if (!app || app->topUpWebHost.empty()) return;
    app->openLink("http://" + app->topUpWebHost + "/" + std::string(kTopUpQuery) +
                  engine::browser::encodeQueryValue(loginUserName()));
    return;
  }
  const auto& task = World::instance().playerLists().task;
  if (!task || task->taskId <= kLastTaskBeforeTopUp) {
    Canvas::instance().showMessage(
        "Bạn phải hoàn thành nhiệm vụ tìm ngọc 6 sao mới có thể nạp tiền");
    return;
  }
  TopUpCardScreen::instance().switchTo();
}

}  // namespace

void Panel::selectOnSettingsPage() {
  if (selectedRow < 0) return;
  if (selectedRow == 3 && !onPhone()) {
    // The answers are the panel's own commands: the canvas does not know them.
    Panel& m = main();
    Canvas::instance().showTwoCommands(SettingsLists::kScreenSizeQuestion,
                                       std::make_shared<UiCommand>("Có", &m, 170391),
                                       std::make_shared<UiCommand>("Không", &m, 4005));
    return;
  }
  SettingsLists& lists = SettingsLists::instance();
  if (selectedRow == 5 && onPhone())
    lists.toggleLastRow();
  else
    lists.onSettingsRow(selectedRow);
  takeSettingsRows();
}

void Panel::selectOnAccountPage() {
  const std::vector<std::string>& rows = state().accountEntries;
  if (selectedRow < 0 || static_cast<std::size_t>(selectedRow) >= rows.size()) return;
  // By caption: on a phone the top-up row is missing and the later rows move up.
  const std::string& row = rows[static_cast<std::size_t>(selectedRow)];
  auto ensureBox = [this] {
    if (inputDialog) return;
    inputDialog = std::make_shared<InputDialog>();
    if (const Canvas* c = Canvas::instanceOrNull())
      inputDialog->textField.y = c->viewport().screenHeight - inputDialog->textField.height - 35;
  };
  if (row == "Mã bảo vệ") {
    Canvas::instance().closeDialog();
    ensureBox();
    const std::string title = "Nhập mã bảo vệ";
    inputDialog->open(title,
                      std::make_shared<UiCommand>("OK", &main(), kTextEntered, ActionParam(title)),
                      TextField::NUMBER);
    TextField& f = inputDialog->textField;
    f.hint = title;
    f.maxLength = TextField::kDefaultMaxLength;
    if (touchScreen()) f.prepareTouchInput();
    // Only the phone's own keyboard opens by itself; the others wait for a tap.
    if (onPhone()) f.focus();
  } else if (row == "Bạn bè") {
    Requests::instance().friendAction(0, -1);
    Canvas::instance().showWaiting();
  } else if (row == "Kẻ thù") {
    Requests::instance().addEnemy(0, -1);
    Canvas::instance().showWaiting();
  } else if (row == "Tin nhắn") {
    showMessages();
    ensureBox();
  } else if (row == "Nạp tiền") {
    openTopUp();
  } else if (row == "Chức năng auto") {
    openAutoFunctionPage();
  }
}

void Panel::selectOnAutoOptionsPage() {
  if (selectedRow < 0) return;
  using Switch = AutomationHooks::Switch;
  AutomationHooks& automation = AutomationHooks::get();
  switch (selectedRow) {
    case 0:
      automation.toggle(Switch::kHighFrameRate);
      break;
    case 1:
      automation.toggle(Switch::kZoneUpdate);
      break;
    case 2:
      automation.toggle(Switch::kZoneCharacters);
      break;
    case 3:
      automation.toggle(Switch::kDiscipleInfo);
      break;
    case 4:
      if (!Tab::current().isSecond() && Char::player().gold < kCrystallizeGold) {
        GameScreen::addInfoLine("Không đủ vàng để tự động pha lê hoá");
        return;
      }
      // The hub's frame driver crystallizes while the switch is on.
      automation.toggle(Switch::kCrystallize);
      break;
    case 5:
      if (!automation.isOn(Switch::kWheel)) closeNow();
      automation.toggle(Switch::kWheel);
      break;
    case 6:
      automation.toggle(Switch::kRevive);
      break;
    case 7:
      if (automation.isOn(Switch::kAutoLogin))
        automation.stopAutoLogin();
      else
        automation.startAutoLogin(loginUserName());
      break;
    case 8:
      automation.toggle(Switch::kShortcutButtons);
      break;
    case 9:
      automation.toggle(Switch::kMapTravelButtons);
      break;
    default:
      return;
  }
  rebuildAutoRows();
}

// Every command these rows open (the screen-size answers, the restart, the entered code) is
// handled by perform itself or by the canvas.
bool Panel::performOptionRow(int, const ActionParam&) { return false; }

}  // namespace game
