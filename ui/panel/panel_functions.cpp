// The functions page's selection and the pages it opens.
#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "net/connection.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/panel/panel.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/radar_screen.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/text_field.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/game_sound.h"
#include "world/world.h"

namespace game {

namespace {

// The rows of the functions page, in the order the game menu lists them.
enum class Function {
  // These numbers are not row numbers. functionRows builds the visible list, and a row's place in
  // it depends on which optional entries are present.
  kNotices,
  kAutomation,
  kPlayerInfo,
  kCollection,
  kDisciple,
  kCompanion,
  kFlag,
  kZone,
  kWorldChat,
  kAccount,
  kSettings,
  kChangeAccount,
  kRegister,
  kDeleteAccount,
};

// Yields null when there is no canvas, no login screen, or another type of screen in its place; it
// does not ask the canvas to make one.
LoginScreen* loginScreenOrNull() {
  Canvas* c = Canvas::instanceOrNull();
  return c ? dynamic_cast<LoginScreen*>(c->loginScreen.get()) : nullptr;
}

bool onGuestAccount() {
  const LoginScreen* login = loginScreenOrNull();
  // Without a login screen the player counts as not being a guest, so the register row stays away.
  return login && login->guestMode;
}

// The rows the player's state gives, by the same rules the game menu's captions follow: a
// row is known by its place, whatever text the server gave it.
std::vector<Function> functionRows() {
  const Char& player = Char::player();
  std::vector<Function> rows = {Function::kNotices, Function::kAutomation, Function::kPlayerInfo,
                                Function::kCollection};
  // Each optional row pushes the later ones down: row 4 is the flag for a player without
  // disciples, but the disciple for one who has the first, with the flag then on row 5.
  if (player.hasDisciple) rows.push_back(Function::kDisciple);
  if (player.hasSecondDisciple) rows.push_back(Function::kCompanion);
  for (Function f : {Function::kFlag, Function::kZone, Function::kWorldChat, Function::kAccount,
                     Function::kSettings, Function::kChangeAccount})
    rows.push_back(f);
  const std::shared_ptr<TaskRecord>& task = World::instance().playerLists().task;
  // Registration is offered to a guest only once a task record exists and its id is 2 or higher.
  if (onGuestAccount() && task && task->taskId > 1) rows.push_back(Function::kRegister);
  if (GameSound::instance().deleteAccountOption) rows.push_back(Function::kDeleteAccount);
  return rows;
}

void showMessage(const std::string& text) {
  if (Canvas* c = Canvas::instanceOrNull()) c->showMessage(text);
}

void showWaiting() {
  if (Canvas* c = Canvas::instanceOrNull()) c->showWaiting();
}

// The guest keeps playing until the account is made: the login screen's registration.
void openRegistration() {
  // The connection is closed and the panel hidden before the canvas is looked up, so both happen
  // even if no login screen can be shown.
  Requests::instance().connection(true).close();
  Panel::main().hide();
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  Screen* screen = c->ensureLoginScreen();
  if (!screen) return;
  // The screen is switched to first, and only then put into its register mode.
  screen->switchTo();
  if (auto* login = dynamic_cast<LoginScreen*>(screen)) login->enterRegisterMode();
}

}  // namespace

void Panel::selectOnFunctionsPage() {
  if (selectedRow < 0) return;
  // Built afresh for each selection, so the row is matched against the player's state at this
  // moment. If the list has become shorter since it was drawn, the check below ignores a row past
  // its end.
  const std::vector<Function> rows = functionRows();
  if (static_cast<std::size_t>(selectedRow) >= rows.size()) return;
  Requests& rq = Requests::instance();
  switch (rows[static_cast<std::size_t>(selectedRow)]) {
    case Function::kNotices:
      openNoticeList();
      break;
    case Function::kAutomation:
      // The type is assigned before setType and the list is opened after it; the settings and
      // account pages follow the same order. Offset and target both end at 0, so they leave no
      // distance to slide.
      type = TYPE_AUTO_SETTINGS;
      setType(0);
      openAutoList();
      slideTarget = slideOffset = 0;
      break;
    case Function::kPlayerInfo:
      showPlayerInfo();
      break;
    case Function::kCollection:
      // openCollection steps back itself.
      openCollection();
      break;
    case Function::kDisciple:
      openDiscipleInfo();
      break;
    case Function::kCompanion:
      openCompanionInfo();
      break;
    case Function::kFlag:
      rq.requestFlagImage(0, 0);
      showWaiting();
      break;
    case Function::kZone:
      // A dead player gets only the message: the check comes before the hook is set and before the
      // request goes out.
      if (Char::player().status == Char::kDead) {
        showMessage("Không thể thực hiện khi đang kiệt sức");
        break;
      }
      // Set before the request, so the hook is already in place when the zone list arrives.
      AutomationHooks::get().openZoneListOnArrival();
      rq.requestZoneList();
      break;
    case Function::kWorldChat:
      AutomationHooks::get().openWorldChatInput();
      break;
    case Function::kAccount:
      type = TYPE_ACCOUNT;
      setType(0);
      openAccountList();
      slideTarget = slideOffset = 0;
      break;
    case Function::kSettings:
      type = TYPE_SETTINGS;
      setType(0);
      openSettingsList();
      slideTarget = slideOffset = 0;
      break;
    case Function::kChangeAccount:
      // Logging out is left to the login screen; without a canvas or a screen of that type the row
      // does nothing.
      if (Canvas* c = Canvas::instanceOrNull())
        if (auto* login = dynamic_cast<LoginScreen*>(c->ensureLoginScreen())) login->logout();
      break;
    case Function::kRegister:
      // Asked again right before acting, as openRegistration closes the connection.
      if (onGuestAccount()) openRegistration();
      break;
    case Function::kDeleteAccount:
      rq.requestDeleteAccount();
      break;
  }
}

void Panel::openCollection() {
  // The panel hides itself first, then hands over to the radar screen.
  hide();
  RadarScreen::openFromPanel();
}

void Panel::openDiscipleInfo() {
  showWaiting();
  // The flag is raised before the request is sent, so it is already set when the answer comes. The
  // panel is not opened here; the player sees the waiting notice meanwhile.
  state().discipleInfoRequested = true;
  Requests::instance().requestDiscipleInfo();
  openGuard = 20;
}

void Panel::openCompanionInfo() {
  showWaiting();
  // Works like openDiscipleInfo, but marks the pending answer through an automation hook instead
  // of a flag in the panel's state. The hook is again set before the request.
  AutomationHooks::get().openSecondDiscipleOnLoad();
  Requests::instance().requestSecondPetInfo();
  openGuard = 20;
}

// The rows act at once or open a page of their own type: none leaves a command to this file.
bool Panel::performFunction(int, const ActionParam&) { return false; }

}  // namespace game
