#include "ui/panel/pages/functions_page.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "net/connection.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/panel/page_kit.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/radar_screen.h"
#include "ui/settings_lists.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/text_field.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/game_sound.h"
#include "world/notice.h"
#include "world/world.h"

namespace game {

namespace {

constexpr int kCentred = DrawContext::HCENTER | DrawContext::VCENTER;
constexpr char kNoticesCaption[] = "Thông báo";

// Rows past this are never on screen; it keeps a server count from overflowing row tops.
int rowsOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, 1u << 16)); }
using pagekit::sizeOf;

// The rows of the functions page, in the order the game menu lists them.
enum class Function {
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

LoginScreen* loginScreenOrNull() {
  Canvas* c = Canvas::instanceOrNull();
  return c ? dynamic_cast<LoginScreen*>(c->loginScreen.get()) : nullptr;
}

bool onGuestAccount() {
  const LoginScreen* login = loginScreenOrNull();
  return login && login->guestMode;
}

// The rows the player's state gives, by the same rules the game menu's captions follow: a
// row is known by its place, whatever text the server gave it.
std::vector<Function> functionRows() {
  const Char& player = Char::player();
  std::vector<Function> rows = {Function::kNotices, Function::kAutomation, Function::kPlayerInfo,
                                Function::kCollection};
  if (player.hasDisciple) rows.push_back(Function::kDisciple);
  if (player.hasSecondDisciple) rows.push_back(Function::kCompanion);
  for (Function f : {Function::kFlag, Function::kZone, Function::kWorldChat, Function::kAccount,
                     Function::kSettings, Function::kChangeAccount})
    rows.push_back(f);
  const std::shared_ptr<TaskRecord>& task = World::instance().playerLists().task;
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
  Requests::instance().connection(true).close();
  Panel::main().hide();
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  Screen* screen = c->ensureLoginScreen();
  if (!screen) return;
  screen->switchTo();
  if (auto* login = dynamic_cast<LoginScreen*>(screen)) login->enterRegisterMode();
}

// A page of another type in the panel's place, shown at once rather than sliding in.
void openInPlace(Panel& p, int type, void (Panel::*open)()) {
  p.type = type;
  p.setType(0);
  (p.*open)();
  p.slideTarget = p.slideOffset = 0;
}

}  // namespace

Panel::HeaderChoice FunctionsPage::header(const Panel&) const {
  Panel::HeaderChoice h;
  h.avatar = Char::player().headAvatar();
  h.lines = Panel::HeaderLines::kAccountInfo;
  return h;
}

void FunctionsPage::paint(Panel& p, DrawContext& g) const {
  p.beginList(g);
  const auto& captions = Panel::state().functionCaptions;
  const int rows = rowsOf(captions.size());
  // The mark blinks on the notices row while any notice is unread.
  const bool markShown = canvasView::frameCounter() % 20 > 10 && Notice::anyUnread();
  for (int j = 0; j < rows; ++j) {
    if (!p.rowShown(j)) continue;
    const int top = p.rowTop(j);
    p.paintPlainRowBack(g, j, p.listW() - 1);
    const std::string& caption = captions[static_cast<std::size_t>(j)];
    TextFont::font(5).drawString(g, caption, p.listX() + p.listW() / 2, top + 6, TextFont::CENTER);
    if (markShown && caption == kNoticesCaption)
      g.drawImage(Panel::state().images.newBadge, p.listX() + 10, top + 10, kCentred);
  }
  p.paintScrollArrows(g);
}

void FunctionsPage::shown(Panel& p) const { layout(p); }

void FunctionsPage::select(Panel& p) const {
  pagekit::guarded([&] { choose(p); });
}

void FunctionsPage::layout(Panel& p) {
  p.selectedRow = Panel::clearedSelection();
  SettingsLists& lists = SettingsLists::instance();
  lists.buildGameMenuList();
  Panel::state().functionCaptions = lists.gameMenuRows;
  p.setRows(sizeOf(Panel::state().functionCaptions.size()), 24, Panel::ScrollRule::kClamp);
}

void FunctionsPage::choose(Panel& p) {
  if (p.selectedRow < 0) return;
  const std::vector<Function> rows = functionRows();
  if (static_cast<std::size_t>(p.selectedRow) >= rows.size()) return;
  Requests& rq = Requests::instance();
  switch (rows[static_cast<std::size_t>(p.selectedRow)]) {
    case Function::kNotices:
      p.openNoticeList();
      break;
    case Function::kAutomation:
      openInPlace(p, Panel::TYPE_AUTO_SETTINGS, &Panel::openAutoList);
      break;
    case Function::kPlayerInfo:
      p.showPlayerInfo();
      break;
    case Function::kCollection:
      // openCollection steps back itself.
      p.openCollection();
      break;
    case Function::kDisciple:
      p.openDiscipleInfo();
      break;
    case Function::kCompanion:
      p.openCompanionInfo();
      break;
    case Function::kFlag:
      rq.requestFlagImage(0, 0);
      // Until the flags come: a plain wait would end at the screen's next check, at once
      // when none was due, and the player would see no wait at all.
      if (Canvas* c = Canvas::instanceOrNull()) c->waitForAnswer();
      break;
    case Function::kZone:
      if (Char::player().status == Char::kDead) {
        showMessage("Không thể thực hiện khi đang kiệt sức");
        break;
      }
      AutomationHooks::get().openZoneListOnArrival();
      rq.requestZoneList();
      break;
    case Function::kWorldChat:
      AutomationHooks::get().openWorldChatInput();
      break;
    case Function::kAccount:
      openInPlace(p, Panel::TYPE_ACCOUNT, &Panel::openAccountList);
      break;
    case Function::kSettings:
      openInPlace(p, Panel::TYPE_SETTINGS, &Panel::openSettingsList);
      break;
    case Function::kChangeAccount:
      if (Canvas* c = Canvas::instanceOrNull())
        if (auto* login = dynamic_cast<LoginScreen*>(c->ensureLoginScreen())) login->logout();
      break;
    case Function::kRegister:
      if (onGuestAccount()) openRegistration();
      break;
    case Function::kDeleteAccount:
      rq.requestDeleteAccount();
      break;
  }
}

void Panel::openCollection() {
  hide();
  RadarScreen::openFromPanel();
}

void Panel::openDiscipleInfo() {
  showWaiting();
  state().discipleInfoRequested = true;
  Requests::instance().requestDiscipleInfo();
  openGuard = 20;
}

void Panel::openCompanionInfo() {
  showWaiting();
  AutomationHooks::get().openSecondDiscipleOnLoad();
  Requests::instance().requestSecondPetInfo();
  openGuard = 20;
}

}  // namespace game
